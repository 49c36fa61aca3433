#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/Platform.h"
#include "engine/platform/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "util/Log.h"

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

// What the renderer says of itself; nothing when SDL cannot say.
Uint32 FlagsOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 ? info.flags : 0;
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
  return (FlagsOf(renderer) & SDL_RENDERER_SOFTWARE) != 0;
}

bool RetainsFrames(SDL_Renderer* renderer, SdlRenderer::FrameMode asked) {
  switch (asked) {
    case SdlRenderer::FrameMode::Retained:
      return true;
    case SdlRenderer::FrameMode::Redrawn:
      return false;
    case SdlRenderer::FrameMode::Auto:
      break;
  }
  const Uint32 flags = FlagsOf(renderer);
  return (flags & SDL_RENDERER_SOFTWARE) == 0 && (flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

std::uint64_t Packed(Color32 color) {
  return (static_cast<std::uint64_t>(color.r) << 24) | (static_cast<std::uint64_t>(color.g) << 16) |
         (static_cast<std::uint64_t>(color.b) << 8) | color.a;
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
      retain(RetainsFrames(renderer, this->settings.frames)),
      // A retained frame's calls are listed before any is drawn, and a copy prepared late
      // in the frame may replace one listed earlier: a retained frame prepares none.
      prepareCopies(!retain && PreparesCopies(renderer, this->settings.copies)),
      // Without prepared copies nothing reads a texture's pixels or a text's glyphs after
      // their upload: the store lets decoded pictures go, the text cache keeps no glyphs.
      texts(renderer, this->settings.fontPath, prepareCopies, this->settings.displayFontPath),
      textures(renderer, !prepareCopies),
      copies(renderer, this->settings.copyBudgetBytes) {}

SdlRenderer::~SdlRenderer() {
  if (frameTexture)
    SDL_DestroyTexture(frameTexture);
}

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
  const SDL_Point output{static_cast<int>(box.outputSize.x), static_cast<int>(box.outputSize.y)};
  barsShow = clip.x > 0 || clip.y > 0 || clip.w < output.x || clip.h < output.y;
  frameClip = clip;
  backgroundPending = true;
  listed.Begin(output, clip);
  drawingNow = !retain;
  if (drawingNow)
    BeginWhole();

  const Pass pass{ToOutput(box)};
  for (const UiObject* root : scene.Roots())
    DrawObject(*root, 1.0f, pass);

  PaintBackground(nullptr);
  if (drawingNow) {
    SDL_RenderSetClipRect(renderer, nullptr);
    lastValid = false;
  } else {
    DrawRetained();
  }
  texts.EndFrame();
  copies.EndFrame(*store);
}

void SdlRenderer::BeginWhole() {
  SDL_RenderSetClipRect(renderer, nullptr);
  if (barsShow) {
    const Color32 bars = Color32::From(settings.barColor);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderSetClipRect(renderer, &frameClip);
  // Untextured geometry and fills use the draw blend mode, which starts as none.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::UseFrameTexture(SDL_Point output) {
  if (frameTexture && frameSize.x == output.x && frameSize.y == output.y)
    return true;
  if (frameTexture) {
    SDL_DestroyTexture(frameTexture);
    frameTexture = nullptr;
  }
  keptValid = false;
  if (output.x <= 0 || output.y <= 0)
    return false;  // a minimised window: nothing to keep
  // The output's own layout of bytes, so that what is copied out is what was drawn in.
  frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   output.x, output.y);
  if (!frameTexture) {
    if (!std::exchange(frameTextureFailed, true))
      Quorlane::Libraries::Log::Error(
          fmt::format("Renderer: no {} x {} texture to keep the frame in ({}); every frame is "
                      "drawn whole",
                      output.x, output.y, SDL_GetError()));
    return false;
  }
  SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeNearest);
  frameSize = output;
  return true;
}

void SdlRenderer::DrawRetained() {
  const FrameDamage sinceKept = FindDamage(keptValid ? &kept : nullptr, listed);
  if (!sinceKept.whole) {
    stats.redrawnWhole = false;
    if (!DrawOverShown()) {
      // The kept picture, and over it whatever changed since it was drawn: a copy and a
      // few small redraws, in one pass over the output.
      SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
      DrawRegions(sinceKept.regions);
      stats.regions = sinceKept.regions.size();
    }
    shownKept = backBufferMisses < MaxBackBufferMisses && ReadOutput(shown);
    lastDrawnDirectly = false;
  } else if (!FindDamage(lastValid ? &last : nullptr, listed).whole &&
             UseFrameTexture(listed.Output()) && SDL_SetRenderTarget(renderer, frameTexture) == 0) {
    // Much changed since the kept picture, little since the last frame: what moved has
    // come to rest, and this picture is the one to keep.
    DrawWhole();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
    kept = listed;
    keptValid = true;
    lastDrawnDirectly = false;
  } else {
    // Still changing from frame to frame: drawn whole onto the output, as it would be
    // without a kept picture, which stays as it was.
    DrawWhole();
    lastDrawnDirectly = true;
  }
  if (stats.redrawnWhole)
    shownKept = false;
  std::swap(last, listed);
  lastValid = true;
}

bool SdlRenderer::ReadOutput(std::vector<std::uint8_t>& pixels, int firstRow, int rows) const {
  const int width = listed.Output().x;
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows) * 4);
  const SDL_Rect strip{0, firstRow, width, rows};
  return SDL_RenderReadPixels(renderer, &strip, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                              width * 4) == 0;
}

bool SdlRenderer::ReadOutput(std::vector<std::uint8_t>& pixels) const {
  return ReadOutput(pixels, 0, listed.Output().y);
}

bool SdlRenderer::DrawOverShown() {
  if (!shownKept || !lastValid || backBufferMisses >= MaxBackBufferMisses)
    return false;
  const FrameDamage sinceLast = FindDamage(&last, listed);
  if (sinceLast.whole)
    return false;
  // Compared a strip at a time: the strip is all the memory the check takes.
  const std::size_t rowBytes = static_cast<std::size_t>(listed.Output().x) * 4;
  for (int row = 0; row < listed.Output().y; row += CheckedRows) {
    const int rows = std::min(CheckedRows, listed.Output().y - row);
    if (!ReadOutput(checked, row, rows) ||
        std::memcmp(checked.data(), shown.data() + static_cast<std::size_t>(row) * rowBytes,
                    checked.size()) != 0) {
      ++backBufferMisses;
      return false;
    }
  }
  DrawRegions(sinceLast.regions);
  stats.regions = sinceLast.regions.size();
  stats.overLastFrame = true;
  return true;
}

void SdlRenderer::KeepLastFrame() {
  if (!retain || !lastValid || !lastDrawnDirectly || !UseFrameTexture(last.Output()) ||
      SDL_SetRenderTarget(renderer, frameTexture) != 0)
    return;
  // The last frame's state (its viewport and bars) and its textures are still this
  // object's: nothing was pruned since it was drawn.
  std::swap(listed, last);
  DrawWhole();
  // The picture just kept is the last frame's as presented: an output that still holds it
  // is drawn over next time, with no copy of the kept picture.
  shownKept = backBufferMisses < MaxBackBufferMisses && ReadOutput(shown);
  std::swap(listed, last);
  SDL_SetRenderTarget(renderer, nullptr);
  kept = last;
  keptValid = true;
  lastDrawnDirectly = false;
}

void SdlRenderer::DrawWhole() {
  BeginWhole();
  for (const DrawOp& op : listed.Ops())
    Execute(op, listed, true);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderer::DrawRegions(const std::vector<SDL_Rect>& regions) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (const SDL_Rect& region : regions) {
    SDL_RenderSetClipRect(renderer, &region);
    for (const DrawOp& op : listed.Ops()) {
      if (SDL_HasIntersection(&op.bounds, &region))
        Execute(op, listed, false);
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderer::Record(const DrawOp& op) {
  listed.Add(op);
  if (drawingNow)
    Execute(listed.Ops().back(), listed, true);
}

void SdlRenderer::RecordMesh(const DrawOp& op) {
  listed.AddMesh(op, vertexBuffer, indexBuffer);
  if (drawingNow)
    Execute(listed.Ops().back(), listed, true);
}

void SdlRenderer::Execute(const DrawOp& op, const DrawList& list, bool wholeFrame) {
  switch (op.kind) {
    case DrawOp::Kind::Background:
      // Not blended: a blended full-screen fill costs the software renderer dearly.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
      // Clearing ignores the clip: a region of a retained frame is filled instead.
      if (wholeFrame && !barsShow)
        SDL_RenderClear(renderer);
      else
        SDL_RenderFillRect(renderer, &op.target);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      break;
    case DrawOp::Kind::Copy:
      if (op.mod)
        SetMod(op.texture, *op.mod, op.color);
      if (op.flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(renderer, op.texture, op.wholeSource ? nullptr : &op.source, &op.target);
      } else {
        SDL_RenderCopyEx(renderer, op.texture, &op.source, &op.target, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(op.flip));
      }
      break;
    case DrawOp::Kind::TurnedCopy:
      SetMod(op.texture, *op.mod, op.color);
      SDL_RenderCopyExF(renderer, op.texture, &op.source, &op.turned, op.angle, nullptr,
                        static_cast<SDL_RendererFlip>(op.flip));
      break;
    case DrawOp::Kind::Fill:
      if (op.blend != SDL_BLENDMODE_BLEND)
        SDL_SetRenderDrawBlendMode(renderer, op.blend);
      SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
      SDL_RenderFillRect(renderer, &op.target);
      if (op.blend != SDL_BLENDMODE_BLEND)
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      break;
    case DrawOp::Kind::Mesh:
      SDL_RenderGeometry(renderer, nullptr, list.Vertices(op), static_cast<int>(op.vertexCount),
                         list.Indices(op), static_cast<int>(op.indexCount));
      break;
  }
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
              prepareCopies ? std::as_const(*store).Get(id) : nullptr,
              DrawOp::Content::Texture,
              id,
              uploaded->version};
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
  CopySource source{entry->texture, &entry->mod, entry->width, entry->height};
  source.content = DrawOp::Content::Text;
  source.contentId = entry->serial;
  if (SDL_Texture* tinted = prepareCopies ? texts.Tinted(*entry, tint) : nullptr) {
    source.texture = tinted;
    source.mod = &entry->mod255;
    source.content = DrawOp::Content::TintedText;
    source.contentVersion = Packed(tint);
    CopyQuad(source, placed->block, {0.0f, 0.0f, 1.0f, 1.0f}, {255, 255, 255, 255}, transform);
  } else {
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
  RecordMesh({});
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
  DrawOp op;
  op.content = from.content;
  op.contentId = from.contentId;
  op.contentVersion = from.contentVersion;
  op.source = source;
  op.color = tint;
  op.texture = from.texture;
  op.mod = from.mod;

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
    op.kind = DrawOp::Kind::Copy;
    op.target = target;
    op.flip = flip;
    Record(op);
  } else {
    // Rotated: a copy turned about its centre. The x axis gives the angle (clockwise in
    // output pixels, as SDL turns); a mirroring transform flips the copy.
    const Vector2 centre = transform.Apply(local.Center());
    const float sx = std::hypot(transform.a, transform.b) * std::fabs(local.width);
    const float sy = std::hypot(transform.c, transform.d) * std::fabs(local.height);
    const double angle = std::atan2(transform.b, transform.a) * 180.0 / 3.14159265358979323846;
    const float det = transform.a * transform.d - transform.b * transform.c;
    PaintBackground(nullptr);
    op.kind = DrawOp::Kind::TurnedCopy;
    op.turned = {centre.x - sx * 0.5f, centre.y - sy * 0.5f, sx, sy};
    op.angle = angle;
    op.flip = det > 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    Record(op);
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
  DrawOp op;
  op.kind = DrawOp::Kind::Background;
  op.target = frameClip;
  op.color = {0, 0, 0, 255};
  op.blend = SDL_BLENDMODE_NONE;
  Record(op);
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
  DrawOp op;
  op.target = target;
  if (prepared->texture) {
    // The piece's own texture, neither scaled nor modulated: named by the piece.
    op.kind = DrawOp::Kind::Copy;
    op.content = DrawOp::Content::PreparedPiece;
    op.contentId = from.id;
    op.contentVersion = from.version;
    op.wholeSource = true;
    op.source = cut;
    op.color = tint;
    op.texture = prepared->texture;
    Record(op);
  } else if (prepared->solid.a > 0) {
    op.kind = DrawOp::Kind::Fill;
    op.color = prepared->solid;
    op.blend = prepared->solid.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    Record(op);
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
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.target = target;
    op.color = tint;
    Record(op);
  } else {
    const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    const Vector2 corners[4] = {
        transform.Apply(local.Min()), transform.Apply({local.xMin, local.yMax()}),
        transform.Apply({local.xMax(), local.yMax()}), transform.Apply({local.xMax(), local.yMin})};
    vertexBuffer.clear();
    for (const Vector2& corner : corners)
      vertexBuffer.push_back({{corner.x, corner.y}, color, {0.0f, 0.0f}});
    indexBuffer.assign({0, 1, 2, 2, 3, 0});
    PaintBackground(nullptr);
    RecordMesh({});
  }
  ++stats.quads;
}

}  // namespace Quorlane::Engine::Sdl
