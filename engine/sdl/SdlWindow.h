#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Geometry.h"
#include "engine/sdl/Letterbox.h"

namespace Quorlane::Engine::Sdl {

// The game's window and its renderer: portrait, resizable, sharp on high-density
// screens (the drawable may have more pixels than the window has points).
class SdlWindow {
 public:
  struct Settings {
    std::string title = "Glimmerhop";
    // The preferred size in points; shrunk to fit the display's usable area.
    Vector2 size{540.0f, 960.0f};
    // The scene's screen space, letter-boxed into the drawable.
    Vector2 screenSize{1080.0f, 1920.0f};
    bool vsync = true;
  };

  // Starts SDL's video; IsOpen() tells whether a window could be made (logged if not).
  explicit SdlWindow(Settings settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // True when SDL can open a window here (a display, or the offscreen driver). The video
  // it started for the question then stays started for the window expected next.
  static bool DisplayAvailable();

  bool IsOpen() const { return renderer != nullptr; }
  SDL_Window* Window() const { return window; }
  SDL_Renderer* Renderer() const { return renderer; }
  Vector2 WindowSize() const;
  Vector2 DrawableSize() const;
  // Dots per inch of the display the window is on, scaled to the drawable's pixels.
  float Dpi() const;
  PointerMapping Mapping() const;
  Vector2 ScreenSize() const { return settings.screenSize; }

 private:
  Settings settings;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// The size in points a window opens at: `preferred`, shrunk uniformly to fit `usable`
// (the display's area without panels) with a margin, and never below a tenth.
Vector2 FitWindowSize(Vector2 preferred, Vector2 usable);

}  // namespace Quorlane::Engine::Sdl
