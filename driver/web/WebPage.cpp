// The browser calls main once and then drives the frames, so everything the game needs
// lives in one object that the start leaves behind: the page owns it until it closes. The
// assets and the font are preloaded into the page's file system at the paths the desktop
// uses, but for the background pictures, fetched from the site when first shown, and the
// words' meanings, fetched when the first card opens; the data
// folder is the browser's stored one, read in before main is called.
#include "driver/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>
#include <fmt/core.h>

#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "driver/PlatformSetup.h"
#include "driver/ScenarioPlayer.h"
#include "driver/WindowedPlay.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextElement.h"
#include "engine/web/FetchedResources.h"
#include "engine/web/WebLoop.h"
#include "persistence/StorageUtility.h"
#include "playfield/WheelComponent.h"
#include "scene/AdVideoPanel.h"
#include "scene/GameScene.h"
#include "scene/KeyboardPlay.h"
#include "services/BackgroundManager.h"
#include "util/Resources.h"

namespace Quorlane::Driver {
namespace {

constexpr const char* AssetsFolder = "/assets";
constexpr const char* DataFolder = "/data";
// Where the pictures left out of the preloaded files are, relative to the page.
constexpr const char* SiteAssetsFolder = "assets/";

// Declared in the order they are built; nothing here is ever destroyed while the page lives.
struct WebGame {
  std::optional<Libraries::DataFolderLock> folderLock;
  Engine::Sdl::SdlWindow window{Engine::Sdl::SdlWindow::Settings{}};
  std::optional<PlatformSetup> platform;
  std::optional<Engine::Web::FetchedResources> resources;
  std::optional<Engine::ScopedPlatform> fetching;
  std::optional<Game::GameScene> game;
  std::optional<Game::KeyboardPlay> keyboard;
  std::optional<Engine::Web::WebLoop> loop;
};

WebGame* running = nullptr;

// Where a player's finger would land on `object`, in the page's pixels of the canvas.
std::string WindowPoint(const WebGame& page, const Engine::UiObject& object) {
  const Engine::LayoutRect* rect = object.GetLayoutRect();
  const Libraries::Vector2 screen =
      rect ? rect->LocalToScreenPoint(rect->GetRect().Center()) : object.WorldPosition().XY();
  const Libraries::Vector2 window = page.window.Mapping().ScreenToWindow(screen);
  return fmt::format("{:.1f} {:.1f}", window.x, window.y);
}

// The answers live until the next question: the page copies each one at once.
const char* Answer(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

// Read-only questions the page's check asks, so that it plays with real touches on what a
// player sees and reads the outcome from the game itself. Empty while the game is not up.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* glimmerhop_dump() {
  if (!running || !running->game)
    return "";
  std::ostringstream unused;
  Game::ScenarioPlayer reader(*running->game, {}, unused);
  return Answer(reader.Dump());
}

// "X Y" of the first shown object the path names (as the scenario player names them).
EMSCRIPTEN_KEEPALIVE const char* glimmerhop_where(const char* path) {
  if (!running || !running->game || !path)
    return "";
  std::ostringstream unused;
  const Game::ScenarioPlayer reader(*running->game, {}, unused);
  const Engine::UiObject* object = reader.FindActive(path);
  return object ? Answer(WindowPoint(*running, *object)) : "";
}

// "X Y" of the wheel letter at slot `slot`, and the letter: "X Y L"; empty past the last.
EMSCRIPTEN_KEEPALIVE const char* glimmerhop_wheel_letter(int slot) {
  if (!running || !running->game || slot < 0)
    return "";
  const auto& letters = running->game->Wheel->WheelLetters();
  if (static_cast<std::size_t>(slot) >= letters.size())
    return "";
  const auto* letter = letters[static_cast<std::size_t>(slot)].Get();
  if (!letter || letter->IsDestroyRequested() || !letter->Text)
    return "";
  return Answer(WindowPoint(*running, letter->Object()) + " " + letter->Text->Text());
}

// The name of the background picture shown; empty until the first has arrived.
EMSCRIPTEN_KEEPALIVE const char* glimmerhop_background() {
  const Manager::BackgroundManager* backgrounds = Manager::BackgroundManager::Instance;
  if (!running || !backgrounds || !backgrounds->ShownImageName())
    return "";
  return Answer(*backgrounds->ShownImageName());
}

// "FRAMES MEDIAN WORST": how many frames stepped since the last question, and the median
// and worst of their own work in milliseconds (step, draw and present; not the wait for the
// next animation frame). Each question starts the count anew.
EMSCRIPTEN_KEEPALIVE const char* glimmerhop_frame_times() {
  if (!running || !running->loop)
    return "";
  const auto times = running->loop->TakeFrameTimes();
  return Answer(fmt::format("{} {:.3f} {:.3f}", times.frames, times.medianMilliseconds,
                            times.worstMilliseconds));
}

}  // extern "C"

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
    page->resources.emplace(
        SiteAssetsFolder,
        std::vector<Engine::Web::FetchedResources::FetchedFolder>{
            {Manager::BackgroundManager::PictureFolder, ".png"}, {"Data/", ".txt"}});
    Engine::PlatformTable table = Engine::Platform::Installed();
    table.resources = &*page->resources;
    page->fetching.emplace(table);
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
    running = page;
  } catch (const std::exception& e) {
    fmt::print(stderr, "glimmerhop: cannot start: {}\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace Quorlane::Driver
