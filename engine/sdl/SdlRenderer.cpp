#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/platform/Platform.h"
#include "engine/platform/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine::Sdl {

namespace {

constexpr float AxisTolerance = 1e-4f;

Color32 Modulate(Color color, float alpha) {
  color.a *= alpha;
  return Color32::From(color);
}

// Screen space (y up) to output pixels (y down).
Affine2D ToOutput(const Letterbox& box) {
  return {box.scale,  0.0f,         0.0f,
          -box.scale, box.offset.x, box.offset.y + box.screenSize.y * box.scale};
}

bool AxisAligned(const Affine2D& m) {
  return std::fabs(m.b) < AxisTolerance && std::fabs(m.c) < AxisTolerance;
}

// Each edge rounded on its own, so that neighbouring pieces of a sliced sprite, which
// share an edge value, share the pixel column or row where they meet: no gap, no overlap.
// Truncating a float position and a float size separately (as SDL does) leaves gaps.
SDL_Rect WholeRect(float left, float top, float right, float bottom) {
  const int x0 = static_cast<int>(std::lround(left));
  const int y0 = static_cast<int>(std::lround(top));
  return {x0, y0, static_cast<int>(std::lround(right)) - x0,
          static_cast<int>(std::lround(bottom)) - y0};
}

bool PreparesCopies(SDL_Renderer* renderer, SdlRenderer::CopyPreparation asked) {
  switch (asked) {
    case SdlRenderer::CopyPreparation::Always:
      return true;
    case SdlRenderer::CopyPreparation::Never:
      return false;
    case SdlRenderer::CopyPreparation::Auto:
      break;
  }
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SetMod(SDL_Texture* texture, Color32& current, Color32 wanted) {
  if (current.r != wanted.r || current.g != wanted.g || current.b != wanted.b)
    SDL_SetTextureColorMod(texture, wanted.r, wanted.g, wanted.b);
  if (current.a != wanted.a)
    SDL_SetTextureAlphaMod(texture, wanted.a);
  current = wanted;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Settings settings)
    : renderer(renderer),
      settings(std::move(settings)),
      prepareCopies(PreparesCopies(renderer, this->settings.copies)),
      // Without prepared copies nothing reads a texture's pixels or a text's glyphs after
      // their upload: the store lets decoded pictures go, the text cache keeps no glyphs.
      texts(renderer, this->settings.fontPath, prepareCopies, this->settings.displayFontPath),
      textures(renderer, !prepareCopies),
      copies(renderer, this->settings.copyBudgetBytes) {}

Letterbox SdlRenderer::CurrentLetterbox() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return Letterbox::Fit(settings.screenSize,
                        {static_cast<float>(width), static_cast<float>(height)});
}

void SdlRenderer::DrawFrame(Scene& scene) {
  scene.RebuildGraphics();
  stats = {};
  store = &Platform::Textures();
  textures.Prune(*store);

  const Letterbox box = CurrentLetterbox();
  const Vector2 viewport = box.ViewportSize();
  const SDL_Rect clip{static_cast<int>(box.offset.x), static_cast<int>(box.offset.y),
                      static_cast<int>(std::lround(viewport.x)),
                      static_cast<int>(std::lround(viewport.y))};
  SDL_RenderSetClipRect(renderer, nullptr);
  barsShow = clip.x > 0 || clip.y > 0 || clip.w < static_cast<int>(box.outputSize.x) ||
             clip.h < static_cast<int>(box.outputSize.y);
  if (barsShow) {
    const Color32 bars = Color32::From(settings.barColor);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderSetClipRect(renderer, &clip);
  frameClip = clip;
  backgroundPending = true;
  // Untextured geometry and fills use the draw blend mode, which starts as none.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  const Pass pass{ToOutput(box)};
  for (const UiObject* root : scene.Roots())
    DrawObject(*root, 1.0f, pass);

  PaintBackground(nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  texts.EndFrame();
  copies.EndFrame(*store);
}

void SdlRenderer::DrawObject(const UiObject& object, float parentAlpha, const Pass& pass) {
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested())
    return;
  float alpha = parentAlpha;
  object.ForEachComponent<GroupAlpha>(
      [&alpha](const GroupAlpha& group) { alpha *= std::clamp(group.Alpha(), 0.0f, 1.0f); });
  if (alpha <= 0.0f)
    return;  // nothing under a transparent group shows
  // Drawing adds and removes no component, so the object's own list is walked in place.
  std::optional<Affine2D> transform;
  object.ForEachComponent<Graphic>([&](const Graphic& graphic) {
    if (graphic.IsDestroyRequested())
      return;
    if (!transform)
      transform = pass.toOutput * object.WorldMatrix();
    DrawGraphic(graphic, alpha, *transform);
  });
  for (const UiObject* child : object.Children())
    DrawObject(*child, alpha, pass);
}

void SdlRenderer::DrawGraphic(const Graphic& graphic, float alpha, const Affine2D& transform) {
  if (graphic.GetColor().a * alpha <= 0.0f)
    return;
  if (const auto* text = dynamic_cast<const TextElement*>(&graphic)) {
    DrawText(*text, alpha, transform);
  } else if (const auto* image = dynamic_cast<const ImageElement*>(&graphic)) {
    DrawImage(*image, alpha, transform);
  } else {
    DrawMesh(graphic, alpha, transform);
  }
}

void SdlRenderer::DrawImage(const ImageElement& image, float alpha, const Affine2D& transform) {
  const Color32 tint = Modulate(image.GetColor(), alpha);
  const auto& vertices = image.Mesh().Vertices();
  CopySource source;
  if (image.GetSprite()) {
    const TextureId id = image.GetSprite()->texture;
    SdlTextureCache::Entry* uploaded = textures.Get(*store, id);
    if (!uploaded)
      return;  // a sprite of a missing texture draws nothing
    source = {uploaded->texture,
              &uploaded->mod,
              uploaded->width,
              uploaded->height,
              id,
              uploaded->version,
              prepareCopies ? std::as_const(*store).Get(id) : nullptr};
  }
  // The image's mesh is quads of four vertices: lower left, upper left, upper right,
  // lower right.
  for (std::size_t at = 0; at + 3 < vertices.size(); at += 4) {
    const UiVertex& low = vertices[at];
    const UiVertex& high = vertices[at + 2];
    const Rect local{low.position.x, low.position.y, high.position.x - low.position.x,
                     high.position.y - low.position.y};
    if (!image.GetSprite()) {
      FillQuad(local, tint, transform);
    } else {
      const Rect uv{low.uv.x, low.uv.y, high.uv.x - low.uv.x, high.uv.y - low.uv.y};
      CopyQuad(source, local, uv, tint, transform);
    }
  }
}

std::optional<SdlRenderer::PlacedText> SdlRenderer::PlaceText(const TextElement& text,
                                                              const Affine2D& transform) {
  if (text.ShownText().empty() || !text.Object().GetLayoutRect())
    return std::nullopt;
  // Rendered at the pixel size it shows at, so that glyphs stay sharp at every scale.
  const float unitsToPixels = std::hypot(transform.c, transform.d);
  if (unitsToPixels <= 0.0f)
    return std::nullopt;
  const float pixels = text.ShownFontSize() * unitsToPixels;
  SdlTextCache::Entry* entry = nullptr;
  if (!text.KeepsInside()) {
    entry = texts.Get(text.ShownText(), static_cast<int>(std::round(pixels)), text.Alignment(),
                      text.Face());
  } else {
    // A text fitted to its rectangle is fitted by widths that scale with the font size,
    // but a font drawn a few pixels high rounds its advances and line height up: it is
    // drawn a pixel size smaller until it fits again.
    const Vector2 room = text.Object().GetLayoutRect()->GetRect().Size() * unitsToPixels;
    for (int size = static_cast<int>(std::floor(pixels)), tries = 0; size > 0 && tries < 4;
         --size, ++tries) {
      entry = texts.Get(text.ShownText(), size, text.Alignment(), text.Face());
      if (!entry || (static_cast<float>(entry->width) <= room.x + 1.0f &&
                     static_cast<float>(entry->height) <= room.y + 1.0f))
        break;
    }
  }
  if (!entry)
    return std::nullopt;
  Rect block = text.BlockRect({static_cast<float>(entry->width) / unitsToPixels,
                               static_cast<float>(entry->height) / unitsToPixels});
  // Whole output pixels, so that the 1:1 copy is not resampled.
  if (AxisAligned(transform)) {
    const Vector2 corner = transform.Apply({block.xMin, block.yMax()});
    const Vector2 snapped{std::round(corner.x), std::round(corner.y)};
    const auto inverse = transform.Inverse();
    if (inverse) {
      const Vector2 back = inverse->Apply(snapped);
      block.xMin = back.x;
      block.yMin = back.y - block.height;
    }
  }
  return PlacedText{entry, block};
}

std::optional<Rect> SdlRenderer::DrawnTextBounds(const TextElement& text) {
  const Affine2D& world = text.Object().WorldMatrix();
  const auto placed = PlaceText(text, ToOutput(CurrentLetterbox()) * world);
  if (!placed)
    return std::nullopt;
  const Rect& local = placed->block;
  const Vector2 corners[] = {world.Apply(local.Min()), world.Apply({local.xMax(), local.yMin}),
                             world.Apply({local.xMin, local.yMax()}),
                             world.Apply({local.xMax(), local.yMax()})};
  Vector2 low = corners[0];
  Vector2 high = corners[0];
  for (const Vector2& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

void SdlRenderer::DrawText(const TextElement& text, float alpha, const Affine2D& transform) {
  const Color32 tint = Modulate(text.GetColor(), alpha);
  if (tint.a == 0)
    return;
  const auto placed = PlaceText(text, transform);
  if (!placed)
    return;
  SdlTextCache::Entry* entry = placed->entry;
  if (SDL_Texture* tinted = prepareCopies ? texts.Tinted(*entry, tint) : nullptr) {
    const CopySource source{tinted, &entry->mod255, entry->width, entry->height};
    CopyQuad(source, placed->block, {0.0f, 0.0f, 1.0f, 1.0f}, {255, 255, 255, 255}, transform);
  } else {
    const CopySource source{entry->texture, &entry->mod, entry->width, entry->height};
    CopyQuad(source, placed->block, {0.0f, 0.0f, 1.0f, 1.0f}, tint, transform);
  }
  ++stats.texts;
}

void SdlRenderer::DrawMesh(const Graphic& graphic, float alpha, const Affine2D& transform) {
  const MeshBuilder& mesh = graphic.Mesh();
  if (mesh.Indices().empty())
    return;
  vertexBuffer.clear();
  indexBuffer.clear();
  for (const UiVertex& vertex : mesh.Vertices()) {
    const Vector2 p = transform.Apply(vertex.position.XY());
    const auto a = static_cast<std::uint8_t>(std::lround(vertex.color.a * alpha));
    vertexBuffer.push_back(
        {{p.x, p.y}, {vertex.color.r, vertex.color.g, vertex.color.b, a}, {0.0f, 0.0f}});
  }
  for (const std::uint32_t index : mesh.Indices())
    indexBuffer.push_back(static_cast<int>(index));
  PaintBackground(nullptr);
  SDL_RenderGeometry(renderer, nullptr, vertexBuffer.data(), static_cast<int>(vertexBuffer.size()),
                     indexBuffer.data(), static_cast<int>(indexBuffer.size()));
  ++stats.meshes;
}

void SdlRenderer::CopyQuad(const CopySource& from, Rect local, Rect uv, Color32 tint,
                           const Affine2D& transform) {
  if (local.width == 0.0f || local.height == 0.0f || tint.a == 0)
    return;
  // uv counts from the texture's lower left; SDL's rows from the top. The rectangle is
  // clamped to the texture, as sprites may reach past it.
  const float w = static_cast<float>(from.width);
  const float h = static_cast<float>(from.height);
  const float left = std::clamp(uv.xMin * w, 0.0f, w);
  const float right = std::clamp(uv.xMax() * w, 0.0f, w);
  const float top = std::clamp((1.0f - uv.yMax()) * h, 0.0f, h);
  const float bottom = std::clamp((1.0f - uv.yMin) * h, 0.0f, h);
  const SDL_Rect source = WholeRect(left, top, right, bottom);
  if (source.w <= 0 || source.h <= 0)
    return;
  SDL_Texture* texture = from.texture;

  if (AxisAligned(transform)) {
    const Vector2 a = transform.Apply(local.Min());
    const Vector2 b = transform.Apply({local.xMax(), local.yMax()});
    const SDL_Rect target =
        WholeRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    if (target.w <= 0 || target.h <= 0)
      return;
    // Output y runs down, so an unmirrored image has b above a.
    const int flip = (b.x < a.x ? SDL_FLIP_HORIZONTAL : 0) | (b.y > a.y ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0 && from.pixels && CopyPrepared(from, source, target, tint)) {
      ++stats.quads;
      return;
    }
    PaintBackground(nullptr);
    SetMod(texture, *from.mod, tint);
    if (flip == 0) {
      SDL_RenderCopy(renderer, texture, &source, &target);
    } else {
      SDL_RenderCopyEx(renderer, texture, &source, &target, 0.0, nullptr,
                       static_cast<SDL_RendererFlip>(flip));
    }
  } else {
    // Rotated: a copy turned about its centre. The x axis gives the angle (clockwise in
    // output pixels, as SDL turns); a mirroring transform flips the copy.
    const Vector2 centre = transform.Apply(local.Center());
    const float sx = std::hypot(transform.a, transform.b) * std::fabs(local.width);
    const float sy = std::hypot(transform.c, transform.d) * std::fabs(local.height);
    const double angle = std::atan2(transform.b, transform.a) * 180.0 / 3.14159265358979323846;
    const float det = transform.a * transform.d - transform.b * transform.c;
    const SDL_FRect target{centre.x - sx * 0.5f, centre.y - sy * 0.5f, sx, sy};
    PaintBackground(nullptr);
    SetMod(texture, *from.mod, tint);
    SDL_RenderCopyExF(renderer, texture, &source, &target, angle, nullptr,
                      det > 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  }
  ++stats.quads;
}

void SdlRenderer::PaintBackground(const SDL_Rect* opaqueCover) {
  if (!backgroundPending)
    return;
  backgroundPending = false;
  SDL_Rect covered{};
  if (opaqueCover && SDL_IntersectRect(opaqueCover, &frameClip, &covered) &&
      SDL_RectEquals(&covered, &frameClip))
    return;  // the first thing drawn hides every pixel of it
  // Not blended: a blended full-screen fill costs the software renderer dearly.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  if (barsShow)
    SDL_RenderFillRect(renderer, &frameClip);
  else
    SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::CopyPrepared(const CopySource& from, const SDL_Rect& cut, const SDL_Rect& target,
                               Color32 tint) {
  if (!SDL_HasIntersection(&target, &frameClip))
    return true;  // wholly outside the viewport: nothing to prepare or draw
  const SdlCopyCache::Prepared* prepared =
      copies.Get({from.id, from.version, cut, target.w, target.h, tint}, *from.pixels);
  if (!prepared)
    return false;
  const bool opaque = prepared->texture ? prepared->opaque : prepared->solid.a == 255;
  PaintBackground(opaque ? &target : nullptr);
  if (prepared->texture) {
    SDL_RenderCopy(renderer, prepared->texture, nullptr, &target);
  } else if (prepared->solid.a > 0) {
    const Color32 c = prepared->solid;
    if (c.a == 255)
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer, &target);
    if (c.a == 255)
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  return true;
}

void SdlRenderer::FillQuad(Rect local, Color32 tint, const Affine2D& transform) {
  if (tint.a == 0)
    return;
  if (AxisAligned(transform)) {
    const Vector2 a = transform.Apply(local.Min());
    const Vector2 b = transform.Apply({local.xMax(), local.yMax()});
    const SDL_Rect target =
        WholeRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    if (target.w <= 0 || target.h <= 0)
      return;
    PaintBackground(tint.a == 255 ? &target : nullptr);
    SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
    SDL_RenderFillRect(renderer, &target);
  } else {
    const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    const Vector2 corners[4] = {
        transform.Apply(local.Min()), transform.Apply({local.xMin, local.yMax()}),
        transform.Apply({local.xMax(), local.yMax()}), transform.Apply({local.xMax(), local.yMin})};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i)
      quad[i] = {{corners[i].x, corners[i].y}, color, {0.0f, 0.0f}};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    PaintBackground(nullptr);
    SDL_RenderGeometry(renderer, nullptr, quad, 4, indices, 6);
  }
  ++stats.quads;
}

}  // namespace Quorlane::Engine::Sdl
