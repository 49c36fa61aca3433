/*
 * Fills an image's mesh with a single quad or, for a sliced sprite with a border, with up to nine.
 * Positions come from the layout rectangle and texture coordinates from the sprite's pixel
 * rectangle divided by the texture size. Setters only mark the mesh; the geometry is made at the
 * next rebuild.
 */
#include "engine/ui/ImageElement.h"

#include <algorithm>

namespace Quorlane::Engine {

void ImageElement::SetSprite(std::optional<Sprite> value) {
  sprite = std::move(value);
  SetVerticesDirty();
}

void ImageElement::SetType(ImageType value) {
  if (value == type)
    return;
  type = value;
  SetVerticesDirty();
}

void ImageElement::AddQuad(MeshBuilder& builder, Rect area, Rect uv, Color32 tint) const {
  // Slices without area add nothing, so a border of zero on one side simply drops that row or
  // column.
  if (area.width <= 0.0f || area.height <= 0.0f)
    return;
  const int first = builder.VertexCount();
  builder.AddVertex({area.xMin, area.yMin, 0.0f}, tint, {uv.xMin, uv.yMin});
  builder.AddVertex({area.xMin, area.yMax(), 0.0f}, tint, {uv.xMin, uv.yMax()});
  builder.AddVertex({area.xMax(), area.yMax(), 0.0f}, tint, {uv.xMax(), uv.yMax()});
  builder.AddVertex({area.xMax(), area.yMin, 0.0f}, tint, {uv.xMax(), uv.yMin});
  builder.AddTriangle(first, first + 1, first + 2);
  builder.AddTriangle(first + 2, first + 3, first);
}

void ImageElement::OnPopulateMesh(MeshBuilder& builder) {
  builder.Clear();
  const Rect area = DrawRect();
  const Color32 tint = Color32::From(GetColor());
  // A texture size of zero would divide by zero below, so such a sprite is drawn like a missing
  // one.
  if (!sprite || sprite->textureSize.x <= 0.0f || sprite->textureSize.y <= 0.0f) {
    AddQuad(builder, area, {0.0f, 0.0f, 1.0f, 1.0f}, tint);
    return;
  }
  const Vector2 tex = sprite->textureSize;
  const Rect& px = sprite->rect;
  const Rect uv{px.xMin / tex.x, px.yMin / tex.y, px.width / tex.x, px.height / tex.y};
  if (type == ImageType::Simple || sprite->border.IsEmpty()) {
    AddQuad(builder, area, uv, tint);
    return;
  }

  // Nine slices. When the rectangle is smaller than the two borders of an axis, both
  // shrink in proportion so that they meet without overlapping.
  const SpriteBorder& b = sprite->border;
  // Borders of 30 and 10 in a width of 20 are scaled by 20 / 40 to 15 and 5; in a width of 100
  // they stay as they are.
  auto fit = [](float low, float high, float available) {
    const float total = low + high;
    const float scale = total > available && total > 0.0f ? available / total : 1.0f;
    return std::pair{low * scale, high * scale};
  };
  const auto [left, right] = fit(b.left, b.right, area.width);
  const auto [bottom, top] = fit(b.bottom, b.top, area.height);
  const float xs[4] = {area.xMin, area.xMin + left, area.xMax() - right, area.xMax()};
  const float ys[4] = {area.yMin, area.yMin + bottom, area.yMax() - top, area.yMax()};
  // Texture cuts use the full border even when the drawn one was shrunk, so a small panel shows
  // whole corners squeezed rather than cropped.
  const float us[4] = {uv.xMin, (px.xMin + b.left) / tex.x, (px.xMax() - b.right) / tex.x,
                       uv.xMax()};
  const float vs[4] = {uv.yMin, (px.yMin + b.bottom) / tex.y, (px.yMax() - b.top) / tex.y,
                       uv.yMax()};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      AddQuad(builder, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
              {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}, tint);
    }
  }
}

}  // namespace Quorlane::Engine
