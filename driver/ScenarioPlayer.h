#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/UiObject.h"
#include "scene/GameScene.h"

namespace Quorlane::Engine::Headless {
class RecordingAudioOutput;
}

namespace Quorlane::Game {

// A command the scene cannot carry out: an unknown object, a letter the wheel lacks.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a dump reads what happened outside the scene since the previous dump.
struct ScenarioSources {
  const Engine::Headless::RecordingAudioOutput* Audio = nullptr;
  // Every analytics event name sent so far, in order.
  std::function<std::vector<std::string>()> Events;
  // Every link opened so far, in order.
  std::function<std::vector<std::string>()> Urls;
  // Reminders pending now.
  std::function<int()> PendingReminders;
  // Writes the current frame as a PNG at `path`, as a window of `window` pixels shows it
  // (the scene scaled to fit and centred between bars); false when it could not.
  std::function<bool(const std::filesystem::path& path, Vector2 window)> Screenshot;
};

// Plays the game the way a player would, at a fixed 60 frames per second of game time, as
// fast as the machine allows: pointer events go through the scene's input routing, so
// whatever covers an object takes its presses. Also reads the scene back as one JSON line.
//
// Script lines: `frames N`, `wait S` (each at most an hour of game time), `press NAME` (a
// path `A/B` names B under A; refused for an object wholly off the screen or fully
// transparent, which no player can press), `spell WORD`, `down X Y`, `drag X Y`, `up X Y`
// (canvas units from its lower-left corner, y up), `dump`, `screenshot FILE.png` (a relative
// path is taken from the working folder), `level N` (the progress a long game leaves: global
// level N is the one Play opens; saved), `window W H` (later screenshots show the frame as a
// window of W x H pixels does, the scene letter-boxed in it; 1080 x 1920 until then), `quit`;
// `#` starts a comment.
class ScenarioPlayer {
 public:
  static constexpr float FrameTime = 1.0f / 60.0f;
  // The longest `wait` (and `frames`, at 60 a second) a script may ask for.
  static constexpr int MaxWaitSeconds = 3600;

  struct Failure {
    int Line = 0;
    std::string Reason;
  };

  // The window later screenshots are drawn for, until a `window` line names another.
  static constexpr Vector2 ReferenceWindow{1080.0f, 1920.0f};
  // The largest side a `window` line may give: an 8K display's.
  static constexpr int MaxWindowSide = 7680;

  // Scripts are typed by hand; anything larger is not one.
  static constexpr std::size_t MaxScriptBytes = 4u * 1024u * 1024u;

  ScenarioPlayer(GameScene& game, ScenarioSources sources, std::ostream& out);

  // The whole script file at `path`: a regular file (a link to one is followed) of at most
  // MaxScriptBytes, read without waiting on a pipe. Throws ScenarioError saying why not.
  static std::string ReadScript(const std::filesystem::path& path);

  // Runs every line until `quit` or the end; the first failing line stops it.
  std::optional<Failure> Run(std::istream& script);
  // One line; false after `quit`. Throws ScenarioError.
  bool Execute(std::string_view line);

  void Frames(int count);
  void Wait(float seconds);
  void Press(std::string_view name);
  void Spell(std::string_view word);
  void Down(Vector2 canvasPoint);
  void Drag(Vector2 canvasPoint);
  void Up(Vector2 canvasPoint);
  void SetLevel(int globalLevel);
  // Throws ScenarioError for a side below 1 or above MaxWindowSide.
  void SetWindow(int width, int height);
  // Throws ScenarioError when there is no writer or the file could not be written.
  void TakeScreenshot(const std::filesystem::path& path);
  // The dump line, without its line feed; sounds, events and links since the last dump, and
  // the video panel's countdown while a video plays.
  std::string Dump();

  // The first active object named by `path`, or none.
  Engine::UiObject* FindActive(std::string_view path) const;

 private:
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
  Vector2 ScreenCentre(const Engine::UiObject& object) const;
  // Whether any of the object's rectangle lies on the screen.
  bool OnScreen(const Engine::UiObject& object) const;
  // Whether the object, or something drawn under it, shows at all.
  bool Visible(const Engine::UiObject& object) const;
  void Queue(Engine::PointerInputEvent::Kind kind, Vector2 screenPoint);

  GameScene& game;
  ScenarioSources sources;
  std::ostream& out;
  Engine::HeadlessDriver driver;
  Vector2 window = ReferenceWindow;
  std::size_t soundsSeen = 0;
  std::size_t eventsSeen = 0;
  std::size_t urlsSeen = 0;
};

}  // namespace Quorlane::Game
