// The floor of the windowed start-up benchmark: the game's own window class, with its
// size and renderer, cleared and presented for as many frames as asked (one by default)
// and closed. What it costs in time and memory is what any windowed game pays before its
// own scene and textures.
//   blank_window [FRAMES]
#include <SDL.h>

#include <cstdlib>

#include "engine/sdl/SdlWindow.h"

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
  }
  return 0;
}
