#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/codecs/TtfTextMetrics.h"
#include "engine/core/Geometry.h"
#include "engine/sdl/DrawList.h"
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
//
// A window's frame may instead be retained: a picture drawn once into a texture of the
// output's size is kept, with the list of drawing calls that made it. Each frame lists its
// calls first and compares them with the kept picture's (DrawList, FindDamage): where few
// places differ, the frame is the kept picture copied 1:1 onto the output with those places
// drawn again over it, clipped, by every call that meets them. A screen at rest whose few
// small things change now and then costs one copy and a few small redraws a frame. A frame
// that differs much from the kept picture but little from the frame before (what moved has
// come to rest) is drawn whole into the texture and kept; while things keep moving, frames
// are drawn whole onto the output and the kept picture stays (KeepLastFrame keeps the last
// of them at a pause).
//
// Many drivers (Mesa's software OpenGL among them) copy a frame out when it is presented
// and leave it in the output. Where the output, read back, still holds the last frame byte
// for byte, only what changed since is drawn over it: the whole-output copy, which costs
// software OpenGL more than the rest of such a frame, is skipped. The check reads the
// output back once a frame; after two frames that fail it, it is not made again.
class SdlRenderer {
 public:
  enum class CopyPreparation {
    Auto,    // prepared copies with the software renderer only: a GPU tints and scales for free
    Always,  // with any renderer
    Never,   // every copy scaled and tinted as it is drawn
  };

  enum class FrameMode {
    Redrawn,   // every frame drawn whole onto the output
    Retained,  // kept in a texture and redrawn where it changed; copies are never prepared
    // Retained unless the renderer is the software one: a GPU clips exactly, so a
    // clipped redraw makes the pixels a whole one would, while SDL's software scaler
    // places a scaled copy's pixels from the rectangle left after clipping.
    Auto,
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
    FrameMode frames = FrameMode::Redrawn;
  };

  struct FrameStats {
    int quads = 0;   // texture copies and filled rectangles
    int texts = 0;   // text elements drawn
    int meshes = 0;  // geometry calls
    // A retained frame: drawn whole, or as the kept picture with `regions` rectangles drawn
    // again over it (none: the kept picture alone).
    bool redrawnWhole = true;
    std::size_t regions = 0;
    bool overLastFrame = false;  // the regions drawn over the output's last frame
  };

  // `renderer` must outlive this object, which owns every texture it makes on it.
  SdlRenderer(SDL_Renderer* renderer, Settings settings);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Rebuilds the scene's out-of-date graphics, clears the output and draws the frame.
  // Presenting is the caller's.
  void DrawFrame(Scene& scene);
  // Makes the last frame the kept picture when it was drawn whole onto the output (while
  // things moved), so that the next frame that changes a little is drawn over it. For a
  // pause: it draws the whole frame again, into the texture. Call it between frames only.
  void KeepLastFrame();
  // The kept picture is not used again: it was lost (the renderer's targets or its device
  // were reset).
  void RedrawWhole() { keptValid = false; }
  // The texture the kept picture is in; null before a picture was first kept and when
  // frames are redrawn.
  SDL_Texture* RetainedFrame() const { return frameTexture; }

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
    DrawOp::Content content = DrawOp::Content::Texture;
    std::uint64_t contentId = 0;  // for other contents than a texture: see DrawOp
    std::uint64_t contentVersion = 0;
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
  // A drawing call of the frame: drawn at once, or kept to draw once the frame is listed.
  void Record(const DrawOp& op);
  void RecordMesh(const DrawOp& op);
  void Execute(const DrawOp& op, const DrawList& list, bool wholeFrame);
  // The bars and the viewport's clip before a whole frame's calls.
  void BeginWhole();
  void DrawRetained();
  // Where the output still holds the last frame exactly as it was presented (drivers that
  // copy a frame out rather than swap buffers), only what changed since is drawn over it:
  // no copy of the kept picture. False, having drawn nothing, where it does not.
  bool DrawOverShown();
  bool ReadOutput(std::vector<std::uint8_t>& pixels) const;
  bool ReadOutput(std::vector<std::uint8_t>& pixels, int firstRow, int rows) const;
  void DrawWhole();
  // Each region clipped, and every listed call that meets it drawn again.
  void DrawRegions(const std::vector<SDL_Rect>& regions);
  // The kept picture's texture at the output's size, made when first needed (the first
  // frames, drawn whole, need none) or remade now; false when there is none to draw into.
  bool UseFrameTexture(SDL_Point output);

  SDL_Renderer* renderer;
  Settings settings;
  bool retain = false;
  // Before the caches: it tells them whether this renderer reads pixels back.
  bool prepareCopies = false;
  TextureStore* store = nullptr;
  SdlTextCache texts;
  SdlTextureCache textures;
  SdlCopyCache copies;
  SDL_Rect frameClip{};  // the viewport of the frame being drawn
  bool barsShow = false;
  bool backgroundPending = false;
  bool drawingNow = true;  // calls are drawn as they are recorded
  DrawList listed;         // this frame's calls
  DrawList last;           // the last frame's, when `lastValid`
  bool lastValid = false;
  bool lastDrawnDirectly = false;  // drawn whole onto the output, not into the kept picture
  // The last frame as read from the output before it was presented, when `shownKept`.
  std::vector<std::uint8_t> shown;
  bool shownKept = false;
  std::vector<std::uint8_t> checked;  // a strip of the output read back
  // After this many frames whose output did not hold the frame before, it is not read
  // again: the driver hands out another buffer each frame.
  static constexpr int MaxBackBufferMisses = 2;
  static constexpr int CheckedRows = 64;
  int backBufferMisses = 0;
  DrawList kept;  // the calls the retained frame's texture holds, when `keptValid`
  bool keptValid = false;
  SDL_Texture* frameTexture = nullptr;
  SDL_Point frameSize{};
  bool frameTextureFailed = false;
  FrameStats stats;
  std::vector<SDL_Vertex> vertexBuffer;
  std::vector<int> indexBuffer;
};

}  // namespace Quorlane::Engine::Sdl
