// The floor of the windowed start-up benchmark: the game's own window class, with its
// size and renderer, cleared and presented for as many frames as asked (one by default)
// and closed. What it costs in time and memory is what any windowed game pays before its
// own scene and textures. It prints the line the game prints once its first frame is
// presented, so that both are timed to the same moment.
//   blank_window [FRAMES]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/sdl/SdlWindow.h"

namespace {

const std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
  Quorlane::Engine::Sdl::SdlWindow window{Quorlane::Engine::Sdl::SdlWindow::Settings{}};
  if (!window.IsOpen())
    return 1;
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
    }
    SDL_SetRenderDrawColor(window.Renderer(), 0, 0, 0, 255);
    SDL_RenderClear(window.Renderer());
    SDL_RenderPresent(window.Renderer());
    if (frame == 0) {
      const std::chrono::duration<double, std::milli> since =
          std::chrono::steady_clock::now() - Started;
      std::printf("blank_window: first frame drawn %.0f ms after start\n", since.count());
      std::fflush(stdout);
    }
  }
  return 0;
}
