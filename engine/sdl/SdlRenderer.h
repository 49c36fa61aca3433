#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Geometry.h"
#include "engine/headless/TtfTextMetrics.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"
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
// modulation is changed only when it differs from what the texture already has.
class SdlRenderer {
 public:
  struct Settings {
    std::filesystem::path fontPath = Headless::TtfTextMetrics::DefaultFontPath;
    // The scene's screen space: the size its canvas is given.
    Vector2 screenSize = Canvas::ReferenceResolution;
    Quorlane::Libraries::Color barColor{0.06f, 0.06f, 0.08f, 1.0f};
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
  const FrameStats& LastFrame() const { return stats; }
  const SdlTextCache& Texts() const { return texts; }
  const SdlTextureCache& Textures() const { return textures; }

 private:
  struct Pass {
    Affine2D toOutput;  // screen space to output pixels
  };

  void DrawObject(const UiObject& object, float parentAlpha, const Pass& pass);
  void DrawGraphic(const Graphic& graphic, float alpha, const Affine2D& transform);
  void DrawImage(const ImageElement& image, float alpha, const Affine2D& transform);
  void DrawText(const TextElement& text, float alpha, const Affine2D& transform);
  void DrawMesh(const Graphic& graphic, float alpha, const Affine2D& transform);
  void CopyQuad(SDL_Texture* texture, Color32& currentMod, int textureWidth, int textureHeight,
                Rect local, Rect uv, Color32 tint, const Affine2D& transform);
  void FillQuad(Rect local, Color32 tint, const Affine2D& transform);

  SDL_Renderer* renderer;
  Settings settings;
  const TextureStore* store = nullptr;
  SdlTextCache texts;
  SdlTextureCache textures;
  FrameStats stats;
  std::vector<SDL_Vertex> vertexBuffer;
  std::vector<int> indexBuffer;
};

}  // namespace Quorlane::Engine::Sdl
