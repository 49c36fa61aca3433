/*
 * Keeps a graphic's mesh in step with its tint and rectangle through a dirty flag. The first
 * change after a rebuild queues the graphic with the scene; RebuildMesh later clears the flag and
 * refills the mesh through OnPopulateMesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine {

void Graphic::SetColor(Color value) {
  if (value == color)
    return;
  color = value;
  SetVerticesDirty();  // vertices carry the tint
}

void Graphic::SetVerticesDirty() {
  if (verticesDirty)
    return;
  verticesDirty = true;
  // Before attachment there is no scene to queue with, so only the flag is set; OnAttached does
  // the queueing.
  if (IsAttached())
    GetScene().MarkGraphicDirty(*this);
}

void Graphic::OnAttached(AttachKind) {
  verticesDirty = false;  // a clone copies the flag but is not yet queued
  SetVerticesDirty();
}

void Graphic::RebuildMesh() {
  if (!verticesDirty)
    return;
  // Cleared before the callback, so that a change made during OnPopulateMesh marks the graphic
  // again instead of being lost.
  verticesDirty = false;
  ++rebuildCount;
  OnPopulateMesh(mesh);
}

Rect Graphic::DrawRect() const {
  const LayoutRect* layout = Object().GetLayoutRect();
  return layout ? layout->GetRect() : Rect{};
}

void Graphic::OnPopulateMesh(MeshBuilder& builder) {
  builder.Clear();
  const Rect r = DrawRect();
  const Color32 tint = Color32::From(color);
  builder.AddVertex({r.xMin, r.yMin, 0.0f}, tint, {0.0f, 0.0f});
  builder.AddVertex({r.xMin, r.yMax(), 0.0f}, tint, {0.0f, 1.0f});
  builder.AddVertex({r.xMax(), r.yMax(), 0.0f}, tint, {1.0f, 1.0f});
  builder.AddVertex({r.xMax(), r.yMin, 0.0f}, tint, {1.0f, 0.0f});
  builder.AddTriangle(0, 1, 2);
  builder.AddTriangle(2, 3, 0);
}

}  // namespace Quorlane::Engine
