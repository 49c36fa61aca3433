#pragma once

#include <memory>

#include "engine/ui/Component.h"
#include "engine/ui/MeshBuilder.h"
#include "util/Color.h"

namespace Quorlane::Engine {

using Quorlane::Libraries::Color;

// A drawable element with a tint colour. Its mesh lives in its layout rectangle's space
// and is filled by OnPopulateMesh, the geometry callback: a custom graphic derives from
// Graphic and overrides it. SetVerticesDirty() marks the mesh out of date; the scene
// rebuilds it at most once per drawn frame (Scene::RebuildGraphics). Changing the tint,
// the size of the rectangle or the graphic's own data marks it.
//
// The plain Graphic draws its rectangle in its tint.
class Graphic : public Component {
 public:
  Color GetColor() const { return color; }
  void SetColor(Color value);
  // Whether the pointer router may pick this graphic (it still needs a group that lets
  // input through).
  bool TakesPointerInput() const { return takesPointerInput; }
  void SetTakesPointerInput(bool value) { takesPointerInput = value; }

  void SetVerticesDirty();
  bool IsVerticesDirty() const { return verticesDirty; }
  // The mesh of the last rebuild.
  const MeshBuilder& Mesh() const { return mesh; }
  int RebuildCount() const { return rebuildCount; }

  // Engine-internal: runs the geometry callback if the mesh is out of date.
  void RebuildMesh();

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Graphic>(*this); }

 protected:
  void OnAttached(AttachKind kind) override;
  virtual void OnPopulateMesh(MeshBuilder& builder);

  // The rectangle of the object's layout, or an empty one without a layout.
  Rect DrawRect() const;

 private:
  Color color = Color::White();
  bool takesPointerInput = true;
  bool verticesDirty = false;
  int rebuildCount = 0;
  MeshBuilder mesh;
};

}  // namespace Quorlane::Engine
