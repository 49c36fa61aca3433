#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/codecs/TtfTextMetrics.h"
#include "engine/core/Geometry.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlCopyCache.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"
#include "engine/ui/Canvas.h"
#include "util/Color.h"

namespace Quorlane::Engine {
class Graphic;
class ImageElement;
class Scene;
class TextElement;
class TextureStore;
class UiObject;
}  // namespace Quorlane::Engine

namespace Quorlane::Engine::Sdl {

// Draws a scene's UI into an SDL renderer (a window's, or a software one on a surface).
//
// The tree is walked in the order the pointer router hit-tests (roots in order, an object
// before its children), so what takes the pointer is what is drawn on top. Every active
// graphic is drawn with its tint and the product of the group opacities above it:
// images as one copy per quad of their mesh (nine for a sliced sprite), rotated and
// scaled by their object's transform; texts from the text cache, placed by their
// alignment in their rectangle; any other graphic's mesh through SDL_RenderGeometry.
// The scene's screen space is letter-boxed into the output, bars in `barColor`.
//
// Tinting is what costs in the software renderer, so a texture's colour and alpha
// modulation is changed only when it differs from what the texture already has, and
// with a software renderer the pieces of sprites that stay put are drawn from copies
// scaled and tinted beforehand (SdlCopyCache).
class SdlRenderer {
 public:
  enum class CopyPreparation {
    Auto,    // prepared copies with the software renderer only: a GPU tints and scales for free
    Always,  // with any renderer
    Never,   // every copy scaled and tinted as it is drawn
  };

  struct Settings {
    std::filesystem::path fontPath = Codecs::TtfTextMetrics::DefaultFontPath;
    // The display face's font; the installed assets folder's when empty.
    std::filesystem::path displayFontPath{};
    // The scene's screen space: the size its canvas is given.
    Vector2 screenSize = Canvas::ReferenceResolution;
    Quorlane::Libraries::Color barColor{0.06f, 0.06f, 0.08f, 1.0f};
    CopyPreparation copies = CopyPreparation::Auto;
    std::size_t copyBudgetBytes = SdlCopyCache::DefaultBudgetBytes;
  };

  struct FrameStats {
    int quads = 0;   // texture copies and filled rectangles
    int texts = 0;   // text elements drawn
    int meshes = 0;  // geometry calls
  };

  // `renderer` must outlive this object, which owns every texture it makes on it.
  SdlRenderer(SDL_Renderer* renderer, Settings settings);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Rebuilds the scene's out-of-date graphics, clears the output and draws the frame.
  // Presenting is the caller's.
  void DrawFrame(Scene& scene);

  // Where the screen space sits in the current output.
  Letterbox CurrentLetterbox() const;
  // Where `text` is drawn in the current output, in the scene's screen space: the
  // rectangle its glyphs are copied to, as rendered at the pixel size it shows at there;
  // none when it draws nothing.
  std::optional<Rect> DrawnTextBounds(const TextElement& text);
  const FrameStats& LastFrame() const { return stats; }
  const SdlTextCache& Texts() const { return texts; }
  const SdlTextureCache& Textures() const { return textures; }
  const SdlCopyCache& Copies() const { return copies; }

 private:
  struct Pass {
    Affine2D toOutput;  // screen space to output pixels
  };

  struct PlacedText {
    SdlTextCache::Entry* entry = nullptr;
    Rect block;  // in the text's local space
  };

  // What a quad is copied from: an uploaded texture, and for sprites the store's pixels
  // that a prepared copy is made from.
  struct CopySource {
    SDL_Texture* texture = nullptr;
    Color32* mod = nullptr;  // what `texture` is modulated with now
    int width = 0;
    int height = 0;
    TextureId id = 0;
    std::uint64_t version = 0;
    const Texture* pixels = nullptr;  // null: always copied directly
  };

  void DrawObject(const UiObject& object, float parentAlpha, const Pass& pass);
  void DrawGraphic(const Graphic& graphic, float alpha, const Affine2D& transform);
  void DrawImage(const ImageElement& image, float alpha, const Affine2D& transform);
  void DrawText(const TextElement& text, float alpha, const Affine2D& transform);
  std::optional<PlacedText> PlaceText(const TextElement& text, const Affine2D& transform);
  void DrawMesh(const Graphic& graphic, float alpha, const Affine2D& transform);
  void CopyQuad(const CopySource& source, Rect local, Rect uv, Color32 tint,
                const Affine2D& transform);
  bool CopyPrepared(const CopySource& source, const SDL_Rect& cut, const SDL_Rect& target,
                    Color32 tint);
  void FillQuad(Rect local, Color32 tint, const Affine2D& transform);
  // Paints the viewport black before the frame's first drawing, unless that drawing is
  // opaque and covers the whole viewport (a full-screen background): then the black
  // would never show. Every drawing call comes after this.
  void PaintBackground(const SDL_Rect* opaqueCover);

  SDL_Renderer* renderer;
  Settings settings;
  // Before the caches: it tells them whether this renderer reads pixels back.
  bool prepareCopies = false;
  TextureStore* store = nullptr;
  SdlTextCache texts;
  SdlTextureCache textures;
  SdlCopyCache copies;
  SDL_Rect frameClip{};  // the viewport of the frame being drawn
  bool barsShow = false;
  bool backgroundPending = false;
  FrameStats stats;
  std::vector<SDL_Vertex> vertexBuffer;
  std::vector<int> indexBuffer;
};

}  // namespace Quorlane::Engine::Sdl
