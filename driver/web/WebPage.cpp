// The browser calls main once and then drives the frames, so everything the game needs
// lives in one object that the start leaves behind: the page owns it until it closes. The
// assets and the font are preloaded into the page's file system at the paths the desktop
// uses; the data folder is in the page's memory for now.
#include "driver/web/WebPage.h"

#include <SDL.h>
#include <fmt/core.h>

#include <exception>
#include <memory>
#include <optional>

#include "driver/PlatformSetup.h"
#include "driver/WindowedPlay.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/web/WebLoop.h"
#include "persistence/StorageUtility.h"
#include "scene/AdVideoPanel.h"
#include "scene/GameScene.h"
#include "scene/KeyboardPlay.h"
#include "util/Resources.h"

namespace Quorlane::Driver {
namespace {

constexpr const char* AssetsFolder = "/assets";
constexpr const char* DataFolder = "/data";

// Declared in the order they are built; nothing here is ever destroyed while the page lives.
struct WebGame {
  std::optional<Libraries::DataFolderLock> folderLock;
  Engine::Sdl::SdlWindow window{Engine::Sdl::SdlWindow::Settings{}};
  std::optional<PlatformSetup> platform;
  std::optional<Game::GameScene> game;
  std::optional<Game::KeyboardPlay> keyboard;
  std::optional<Engine::Web::WebLoop> loop;
};

}  // namespace

int StartInPage() {
  Libraries::Resources::SetAssetsFolder(AssetsFolder);
  Libraries::Utility::StorageUtility::SetPersistentDataFolder(DataFolder);
  const Uint64 started = SDL_GetPerformanceCounter();
  try {
    // Left behind on purpose: the frames run after main returns.
    auto* page = new WebGame();
    page->folderLock = LockDataFolder(DataFolder, [] { return false; });
    if (!page->folderLock)
      return 1;
    if (!page->window.IsOpen()) {
      fmt::print(stderr, "glimmerhop: cannot start: no canvas to draw on\n");
      return 1;
    }
    PlatformSetup::Options options;
    options.DataFolder = DataFolder;
    options.OpenLinks = false;
    options.Window = &page->window;
    page->platform.emplace(options);
    page->game.emplace(page->platform->Configure({}));
    page->platform->Follow(page->game->GetScene());
    page->platform->PresentVideosOn(*page->game->AdVideo);
    page->keyboard.emplace(*page->game);
    page->loop.emplace(page->game->GetScene(), page->window);
    page->loop->SetEventHook([page](const SDL_Event& event) {
      if (const auto key = ToPlayKey(event))
        page->keyboard->Handle(*key);
    });
    page->loop->SetFirstFrameHook([started] {
      const double ms = static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 /
                        static_cast<double>(SDL_GetPerformanceFrequency());
      fmt::print("glimmerhop: first frame drawn {:.0f} ms after start\n", ms);
    });
    page->loop->Start();
  } catch (const std::exception& e) {
    fmt::print(stderr, "glimmerhop: cannot start: {}\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace Quorlane::Driver
