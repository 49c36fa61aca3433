#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "util/Log.h"

namespace Quorlane::Engine::Sdl {

using Quorlane::Libraries::Log;

namespace {

// Room left for the title bar and the panels.
constexpr float FitMargin = 0.9f;
constexpr float DefaultDpi = 96.0f;

// Video that a probe started and found a display with, kept for the window that follows:
// each start of SDL's X11 video costs tens of milliseconds (a connection to the server,
// its extensions and the keyboard's layout), paid once instead of once a probe.
bool probeHoldsVideo = false;

}  // namespace

Vector2 FitWindowSize(Vector2 preferred, Vector2 usable) {
  if (usable.x <= 0.0f || usable.y <= 0.0f)
    return preferred;
  const float shrink =
      std::min({1.0f, usable.x * FitMargin / preferred.x, usable.y * FitMargin / preferred.y});
  const float factor = std::max(shrink, 0.1f);
  return {std::floor(preferred.x * factor), std::floor(preferred.y * factor)};
}

bool SdlWindow::DisplayAvailable() {
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The dummy driver has no windows to show.
  const bool usable = driver && std::string(driver) != "dummy" && SDL_GetNumVideoDisplays() > 0;
  if (!started && usable)
    probeHoldsVideo = true;
  else if (!started)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return usable;
}

SdlWindow::SdlWindow(Settings value) : settings(std::move(value)) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(fmt::format("Window: no video ({})", SDL_GetError()));
    return;
  }
  videoStarted = true;
  // The probe's start is this window's from now on: it ends with the window.
  if (probeHoldsVideo) {
    probeHoldsVideo = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Rect usable{};
  Vector2 size = settings.size;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    size =
        FitWindowSize(settings.size, {static_cast<float>(usable.w), static_cast<float>(usable.h)});
  window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            static_cast<int>(size.x), static_cast<int>(size.y),
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Log::Error(fmt::format("Window: not opened ({})", SDL_GetError()));
    return;
  }
  SDL_SetWindowMinimumSize(window, 135, 240);
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) {
    Log::Info(
        fmt::format("Window: no accelerated renderer ({}); drawing in software", SDL_GetError()));
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer)
    Log::Error(fmt::format("Window: no renderer ({})", SDL_GetError()));
}

SdlWindow::~SdlWindow() {
  if (renderer)
    SDL_DestroyRenderer(renderer);
  if (window)
    SDL_DestroyWindow(window);
  if (videoStarted)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 SdlWindow::WindowSize() const {
  int width = 0;
  int height = 0;
  if (window)
    SDL_GetWindowSize(window, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 SdlWindow::DrawableSize() const {
  int width = 0;
  int height = 0;
  if (renderer)
    SDL_GetRendererOutputSize(renderer, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

float SdlWindow::Dpi() const {
  float dpi = 0.0f;
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (SDL_GetDisplayDPI(std::max(display, 0), &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f)
    dpi = DefaultDpi;
  const Vector2 points = WindowSize();
  const Vector2 pixels = DrawableSize();
  return points.x > 0.0f ? dpi * pixels.x / points.x : dpi;
}

PointerMapping SdlWindow::Mapping() const {
  return PointerMapping(settings.screenSize, WindowSize(), DrawableSize());
}

}  // namespace Quorlane::Engine::Sdl
