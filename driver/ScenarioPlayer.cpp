/*
 * Plays a text script against a running game. Run reads the script line by line and hands each
 * line to Execute, which splits it into words, checks the arguments and calls the method behind
 * the command. Pointer commands queue events on the scene's input and then run a frame, so the
 * game moves on before the next line is read. A command that cannot be carried out throws
 * ScenarioError, which Run turns into the failing line's number and reason. Dump writes the game's
 * state as JSON and remembers how far it has reported sounds, events and links, so each dump lists
 * just the new ones.
 */
#include "driver/ScenarioPlayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/headless/RecordingAudioOutput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextElement.h"
#include "flow/GameScreen.h"
#include "model/LetterState.h"
#include "persistence/GameStateManager.h"
#include "playfield/CoinCounterComponent.h"
#include "playfield/SelectionComponent.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelLetter.h"
#include "scene/AdVideoPanel.h"
#include "scene/Reach.h"
#include "util/CharConv.h"
#include "util/StringExtensions.h"
#include "util/Utf8.h"

namespace Quorlane::Game {

namespace {

using Engine::PointerInputEvent;
using Engine::UiObject;
using Kind = Engine::PointerInputEvent::Kind;

// The words are views into `line` and live no longer than its characters. Runs of blanks and tabs
// give no empty words: "down  10 20" is three words, a blank line none.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < line.size()) {
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
      ++start;
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t')
      ++end;
    // After trailing blanks start and end both stand at the end of the line; without this test an
    // empty word would be added there.
    if (end > start)
      words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

// The whole text has to be the number: "12x" stops at the x, short of the end, and is refused like
// an empty text.
template <typename T>
T Number(std::string_view text, std::string_view what) {
  T value{};
  const auto [end, error] = Libraries::FromChars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw ScenarioError(fmt::format("{} is not a number: '{}'", what, text));
  return value;
}

// The command itself is words[0], hence the one more: "down 10 20" is three words for two
// arguments. It must run before words[1] or words[2] is read.
void Expect(const std::vector<std::string_view>& words, std::size_t arguments,
            std::string_view usage) {
  if (words.size() != arguments + 1)
    throw ScenarioError(fmt::format("usage: {}", usage));
}

// Searches depth first, a parent before its children, so the first match in that order wins when
// names repeat. An inactive object, or one about to be destroyed, hides everything below it as
// well.
const UiObject* FindActiveIn(const UiObject& object, std::string_view name) {
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested())
    return nullptr;
  if (object.Name() == name)
    return &object;
  for (const UiObject* child : object.Children()) {
    if (const UiObject* found = FindActiveIn(*child, name))
      return found;
  }
  return nullptr;
}

// Draws the grid as one string a row: '.' where no word passes, '#' for a hidden letter, the
// upper-case letter once revealed. CAT laid across from column 1 of a five-column row, with its A
// revealed, gives ".#A#.".
std::vector<std::string> TileRows(const Model::UX::UXLevel& level) {
  const int rows = level.GetRows();
  const int columns = level.GetColumns();
  // A cell per letter (code point), which may take more than a byte.
  std::vector<std::vector<std::string>> cells(
      static_cast<std::size_t>(rows),
      std::vector<std::string>(static_cast<std::size_t>(columns), "."));
  for (const auto& word : level.Words) {
    const auto letters =
        Libraries::Utf8::Split(word.ActualWord ? std::string_view(*word.ActualWord) : "");
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const int offset = static_cast<int>(i);
      const bool vertical = word.Direction == Model::UX::Direction::Vertical;
      // The third letter (offset 2) of a word at row 1, column 4 lands on row 3, column 4 when
      // vertical and on row 1, column 6 otherwise.
      const int row = word.Row + (vertical ? offset : 0);
      const int column = word.Column + (vertical ? 0 : offset);
      // A letter beyond the grid is left out, as it would index past the cells.
      if (row < 0 || row >= rows || column < 0 || column >= columns)
        continue;
      bool revealed = false;
      // Being revealed belongs to the cell, not to the word, so two words crossing here agree on
      // it. Without a letter grid, or with nothing in the cell, the letter counts as hidden.
      if (level.Letters) {
        const auto& letter = (*level.Letters)(row, column);
        revealed = letter && letter->LetterState != Model::UX::LetterState::Hidden;
      }
      cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
          revealed ? Libraries::Extensions::StringExtensions::ToUpperInvariant(letters[i]) : "#";
    }
  }
  std::vector<std::string> lines;
  for (const auto& row : cells) {
    std::string& line = lines.emplace_back();
    for (const std::string& cell : row)
      line += cell;
  }
  return lines;
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(GameScene& game, ScenarioSources sources, std::ostream& out)
    : game(game), sources(std::move(sources)), out(out), driver(game.GetScene()) {}

// Gives the file's whole text, or throws a ScenarioError with the path and the cause. `fail` only
// builds the error; each caller throws it.
std::string ScenarioPlayer::ReadScript(const std::filesystem::path& path) {
  auto fail = [&](std::string_view why) {
    return ScenarioError(fmt::format("cannot read the script {}: {}", path.string(), why));
  };
  // Non-blocking, so that a pipe with no writer is refused below rather than waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    throw fail(std::strerror(errno));
  // Closes the descriptor on every way out, the throws below included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor rather than the path, so the checks hold for the very file that
  // is read, even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0)
    throw fail(std::strerror(errno));
  // A folder opens for reading without an error, so it has to be refused here; the next check
  // would catch it too, but with a vaguer reason.
  if (S_ISDIR(info.st_mode))
    throw fail("it is a folder");
  if (!S_ISREG(info.st_mode))
    throw fail("it is not a regular file");
  // Checked before the buffer is made, so that an oversized file costs no memory.
  if (static_cast<std::uintmax_t>(info.st_size) > MaxScriptBytes)
    throw fail(fmt::format("it is larger than {} bytes", MaxScriptBytes));
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    // A read may give less than was asked for. Ten bytes arriving as six and then four take `done`
    // from 0 to 6 to 10. A file that grows meanwhile is read only up to the size found above.
    const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
    // A signal came in before any byte was read: nothing is lost, so try again.
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      throw fail(std::strerror(errno));
    if (got == 0)
      break;  // shrunk while being read: what was there is the script
    done += static_cast<std::size_t>(got);
  }
  // Drops the zero bytes left at the end when the file shrank.
  text.resize(done);
  return text;
}

// Gives nothing both at the end of the script and after quit, and stops at the first failing line.
// Blank and comment lines are counted too, from 1, so the number matches what an editor shows.
// Exceptions other than ScenarioError pass through to the caller.
std::optional<ScenarioPlayer::Failure> ScenarioPlayer::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    try {
      if (!Execute(line))
        return std::nullopt;
    } catch (const ScenarioError& error) {
      return Failure{number, error.what()};
    }
  }
  return std::nullopt;
}

// Answers false for quit alone; an empty line is a success. Arguments are parsed and checked
// before the command acts on them.
bool ScenarioPlayer::Execute(std::string_view line) {
  // A '#' starts a comment anywhere in the line, so no argument can contain one, not even a file
  // name.
  if (const std::size_t comment = line.find('#'); comment != std::string_view::npos)
    line = line.substr(0, comment);
  const std::vector<std::string_view> words = Words(line);
  if (words.empty())
    return true;
  const std::string_view command = words[0];
  if (command == "frames") {
    Expect(words, 1, "frames N");
    const int count = Number<int>(words[1], "the frame count");
    // The same limit as for wait, counted at 60 frames a second.
    if (count < 0 || count > MaxWaitSeconds * 60)
      throw ScenarioError(
          fmt::format("the frame count must be 0 to {}: '{}'", MaxWaitSeconds * 60, words[1]));
    Frames(count);
  } else if (command == "wait") {
    Expect(words, 1, "wait SECONDS");
    // A NaN fails every comparison, so the test below asks for "not inside the range"; asking for
    // "outside" would let it through.
    const float seconds = Number<float>(words[1], "the wait");
    // A wait of game time still costs machine time: past an hour a script only hangs.
    if (!(seconds >= 0.0f && seconds <= static_cast<float>(MaxWaitSeconds)))
      throw ScenarioError(
          fmt::format("the wait must be 0 to {} seconds: '{}'", MaxWaitSeconds, words[1]));
    Wait(seconds);
  } else if (command == "press") {
    Expect(words, 1, "press NAME");
    Press(words[1]);
  } else if (command == "spell") {
    Expect(words, 1, "spell WORD");
    Spell(words[1]);
  } else if (command == "down" || command == "drag" || command == "up") {
    Expect(words, 2, fmt::format("{} X Y", command));
    const Vector2 point{Number<float>(words[1], "x"), Number<float>(words[2], "y")};
    if (command == "down")
      Down(point);
    else if (command == "drag")
      Drag(point);
    else
      Up(point);
  } else if (command == "dump") {
    Expect(words, 0, "dump");
    out << Dump() << '\n';
    // Flushed so that a program reading the output through a pipe has the dump at once, even if
    // the script goes on to a long wait.
    out.flush();
  } else if (command == "screenshot") {
    Expect(words, 1, "screenshot FILE.png");
    TakeScreenshot(std::filesystem::path(words[1]));
  } else if (command == "level") {
    Expect(words, 1, "level N");
    const int level = Number<int>(words[1], "the level");
    if (level < 1)
      throw ScenarioError("the level must be 1 or more");
    SetLevel(level);
  } else if (command == "window") {
    Expect(words, 2, "window W H");
    SetWindow(Number<int>(words[1], "the width"), Number<int>(words[2], "the height"));
  } else if (command == "quit") {
    Expect(words, 0, "quit");
    return false;
  } else {
    throw ScenarioError(fmt::format("unknown command '{}'", command));
  }
  return true;
}

// Changes the saved level number only; nothing here loads that level onto the screen.
void ScenarioPlayer::SetLevel(int globalLevel) {
  auto& state = game.State();
  const int before = state.Settings.LevelNumber;
  state.Settings.LevelNumber = globalLevel;
  try {
    state.SaveSettings();
  } catch (const std::exception& error) {
    // What the game holds stays what the disk holds: the rest of the script would otherwise
    // play a level the next start never sees.
    state.Settings.LevelNumber = before;
    // Rethrown as a ScenarioError so that Run reports the script line rather than letting the
    // exception end the run.
    throw ScenarioError(fmt::format("cannot save level {}: {}", globalLevel, error.what()));
  }
}

// Each frame advances the game by the fixed FrameTime, however long the machine takes over it, so
// a script plays the same game time everywhere.
void ScenarioPlayer::Frames(int count) {
  driver.RunFrames(count, FrameTime);
}

void ScenarioPlayer::Wait(float seconds) {
  driver.RunSeconds(seconds, FrameTime);
}

// The name before the first slash is looked for in the whole active tree, the rest below the
// object found: "Shop/Close" finds Shop first, then asks it for "Close". Only the first active
// Shop is tried.
UiObject* ScenarioPlayer::FindActive(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const UiObject* found = FindActiveIn(*game.Root, first);
  if (!found || slash == std::string_view::npos)
    return const_cast<UiObject*>(found);
  // Whatever Find gives is tested here, since the search among active objects covered just the
  // first name.
  UiObject* below = found->Find(path.substr(slash + 1));
  if (!below || !below->ActiveInHierarchy() || below->IsDestroyRequested())
    return nullptr;
  return below;
}

// Clicks the object's centre, down and up within one frame. The events carry a point and not the
// object, so the game decides for itself what was hit.
void ScenarioPlayer::Press(std::string_view name) {
  UiObject* object = FindActive(name);
  if (!object)
    throw ScenarioError(fmt::format("no active object named '{}'", name));
  // A press a player could not make would let a script pass through a broken screen.
  if (!OnScreen(*object))
    throw ScenarioError(fmt::format("'{}' lies outside the screen", name));
  if (!Visible(*object))
    throw ScenarioError(fmt::format("'{}' cannot be seen: it is fully transparent", name));
  const Vector2 centre = ScreenCentre(*object);
  Queue(Kind::MouseButtonDown, centre);
  Queue(Kind::MouseButtonUp, centre);
  Frames(1);
}

// Matches the whole word before queueing anything, so a word the wheel cannot spell leaves it
// untouched. On a wheel showing O, T, T, the word "tot" takes slots 1, 0 and 2, counted from 0.
void ScenarioPlayer::Spell(std::string_view word) {
  if (word.empty())
    throw ScenarioError("nothing to spell");
  auto* wheel = game.Wheel.Get();
  if (!wheel->Object().ActiveInHierarchy())
    throw ScenarioError("the wheel is not shown");
  // Each letter of the word takes a wheel letter of its own, the first free one in slot order.
  std::vector<const UX::Component::WheelLetter*> path;
  for (std::string_view wanted : Libraries::Utf8::Split(word)) {
    const UX::Component::WheelLetter* match = nullptr;
    for (const auto& handle : wheel->WheelLetters()) {
      const auto* letter = handle.Get();
      if (!letter || letter->IsDestroyRequested() || !letter->Text)
        continue;
      // Compares the letter objects and not their text: two tiles may show the same letter, but
      // each is used once.
      if (std::find(path.begin(), path.end(), letter) != path.end())
        continue;
      const std::string_view shown = letter->Text->Text();
      if (Libraries::Extensions::StringExtensions::EqualsIgnoreCase(shown, wanted)) {
        match = letter;
        break;
      }
    }
    if (!match)
      throw ScenarioError(
          fmt::format("the wheel shows no free letter '{}' for '{}'", wanted, word));
    path.push_back(match);
  }
  // Refusing an empty word above is what lets path.front() be read here.
  Queue(Kind::MouseButtonDown, ScreenCentre(path.front()->Object()));
  Frames(1);
  // A frame for each letter lets the drag visit them one at a time. Each centre is read after the
  // frame before it, so a letter that has moved is still met.
  for (std::size_t i = 1; i < path.size(); ++i) {
    Queue(Kind::MouseMove, ScreenCentre(path[i]->Object()));
    Frames(1);
  }
  Queue(Kind::MouseButtonUp, ScreenCentre(path.back()->Object()));
  Frames(1);
}

// Leaves the pointer pressed until an `up` command, so later drags continue the same gesture. The
// point is in canvas units, as for Drag and Up.
void ScenarioPlayer::Down(Vector2 canvasPoint) {
  Queue(Kind::MouseButtonDown, CanvasToScreen(canvasPoint));
  Frames(1);
}

void ScenarioPlayer::Drag(Vector2 canvasPoint) {
  Queue(Kind::MouseMove, CanvasToScreen(canvasPoint));
  Frames(1);
}

void ScenarioPlayer::Up(Vector2 canvasPoint) {
  Queue(Kind::MouseButtonUp, CanvasToScreen(canvasPoint));
  Frames(1);
}

// Only remembers the size, which TakeScreenshot hands to the picture writer.
void ScenarioPlayer::SetWindow(int width, int height) {
  auto valid = [](int side) { return side >= 1 && side <= MaxWindowSide; };
  if (!valid(width) || !valid(height))
    throw ScenarioError(
        fmt::format("a window side must be 1 to {} pixels: {} x {}", MaxWindowSide, width, height));
  window = {static_cast<float>(width), static_cast<float>(height)};
}

void ScenarioPlayer::TakeScreenshot(const std::filesystem::path& path) {
  if (path.extension() != ".png")
    throw ScenarioError(fmt::format("a screenshot is a .png file: '{}'", path.string()));
  // Calling an empty function would throw an exception Run does not catch, so a run without a
  // picture writer is reported as a failed line instead.
  if (!sources.Screenshot)
    throw ScenarioError("screenshots cannot be taken in this run");
  if (!sources.Screenshot(path, window))
    throw ScenarioError(fmt::format("could not write the screenshot '{}'", path.string()));
}

// Measures the point from the canvas centre, scales it and adds it to the screen centre. On a 1000
// x 2000 screen with a 400 x 800 canvas at scale 2, (100, 400) becomes 500 + (100 - 200) * 2 = 300
// and 1000 + 0 = 1000. The root object must carry a Canvas.
Vector2 ScenarioPlayer::CanvasToScreen(Vector2 canvasPoint) const {
  const auto* canvas = game.Root->GetComponent<Engine::Canvas>();
  const float scale = canvas->ScaleFactor();
  // The canvas is centred on the screen.
  const Vector2 screen = canvas->ScreenSize();
  const Vector2 size = canvas->Size();
  return {screen.x * 0.5f + (canvasPoint.x - size.x * 0.5f) * scale,
          screen.y * 0.5f + (canvasPoint.y - size.y * 0.5f) * scale};
}

bool ScenarioPlayer::OnScreen(const UiObject& object) const {
  return Reach::OnScreen(object, game.Root->GetComponent<Engine::Canvas>()->ScreenSize());
}

bool ScenarioPlayer::Visible(const UiObject& object) const {
  return Reach::Visible(object);
}

// An object without a layout rectangle has no extent to take the centre of, so its world position
// is used as the screen point.
Vector2 ScenarioPlayer::ScreenCentre(const UiObject& object) const {
  if (const Engine::LayoutRect* rect = object.GetLayoutRect())
    return rect->LocalToScreenPoint(rect->GetRect().Center());
  return object.WorldPosition().XY();
}

// Only queues the event: the callers must run a frame afterwards for the game to act on it.
void ScenarioPlayer::Queue(Kind kind, Vector2 screenPoint) {
  game.GetScene().Input().Queue(PointerInputEvent{kind, screenPoint, 0});
}

// Every key is written each time, with null, 0 or an empty value where there is nothing to tell,
// and in the order assigned here, so dumps can be compared as text. It is not a pure read: it
// moves the three "seen" positions, so a second dump straight after finds no new sounds, events or
// links.
std::string ScenarioPlayer::Dump() {
  nlohmann::ordered_json dump;
  const bool onGame = game.GameScreenObject->ActiveInHierarchy();
  const auto& level = game.GameScreen->CurrentLevel();
  const bool showsLevel = onGame && level;
  dump["screen"] = onGame ? "game" : "home";
  // The number is wrapped because an int and nullptr share no type to choose between; nullptr then
  // becomes a JSON null.
  dump["level"] = showsLevel ? nlohmann::ordered_json(level->GlobalLevelNumber) : nullptr;
  dump["coins"] = game.State().Settings.CoinsAvailable;
  dump["coinsText"] = game.CoinCounter->CoinsText ? game.CoinCounter->CoinsText->Text() : "";

  auto dialogs = nlohmann::ordered_json::array();
  for (const auto& handle : game.Dialogs) {
    const UiObject* dialog = handle.Get();
    if (dialog->ActiveInHierarchy())
      dialogs.push_back(dialog->Name());
  }
  dump["dialogs"] = dialogs;

  const bool selectionShown = game.Selection->Object().ActiveInHierarchy() && game.Selection->Text;
  dump["selection"] = selectionShown ? game.Selection->Text->Text() : "";

  std::string wheel;
  if (onGame) {
    // The same slot order that Spell searches, again without letters that are going away.
    for (const auto& handle : game.Wheel->WheelLetters()) {
      const auto* letter = handle.Get();
      if (letter && !letter->IsDestroyRequested() && letter->Text)
        wheel += letter->Text->Text();
    }
  }
  dump["wheel"] = wheel;

  auto tiles = nlohmann::ordered_json::array();
  auto found = nlohmann::ordered_json::array();
  auto extra = nlohmann::ordered_json::array();
  if (showsLevel) {
    for (const std::string& row : TileRows(*level))
      tiles.push_back(row);
    for (const auto& word : level->WordsFound)
      found.push_back(word.ActualWord.value_or(""));
    if (level->ExtraWordsFound) {
      for (const std::string& word : *level->ExtraWordsFound)
        extra.push_back(word);
    }
  }
  dump["tiles"] = tiles;
  dump["wordsFound"] = found;
  dump["extraWords"] = extra;
  dump["reminders"] = sources.PendingReminders ? sources.PendingReminders() : 0;

  auto sounds = nlohmann::ordered_json::array();
  if (sources.Audio) {
    const auto& records = sources.Audio->Records();
    // With three records seen and five present, only indexes 3 and 4 are looked at. Records other
    // than Play are left out but still count as seen.
    for (std::size_t i = soundsSeen; i < records.size(); ++i) {
      if (records[i].action == Engine::Headless::RecordingAudioOutput::Action::Play)
        sounds.push_back(game.SoundName(records[i].clip));
    }
    soundsSeen = records.size();
  }
  dump["sounds"] = sounds;

  // A source gives its whole list since the run began, and `seen` says how much of it was already
  // reported: with 2 seen of 3, the third is listed and `seen` becomes 3. This relies on the lists
  // only ever growing at the end.
  auto since = [](const std::function<std::vector<std::string>()>& source, std::size_t& seen) {
    auto list = nlohmann::ordered_json::array();
    if (!source)
      return list;
    const std::vector<std::string> all = source();
    for (std::size_t i = seen; i < all.size(); ++i)
      list.push_back(all[i]);
    seen = all.size();
    return list;
  };
  dump["events"] = since(sources.Events, eventsSeen);
  dump["urls"] = since(sources.Urls, urlsSeen);
  const bool videoShown =
      game.AdVideo && game.AdVideo->Object().ActiveInHierarchy() && game.AdVideo->CountdownText;
  dump["video"] = videoShown ? game.AdVideo->CountdownText->Text() : "";
  // Without an indent the JSON is a single line, line breaks inside strings being escaped, so a
  // reader can take one line as one dump.
  return dump.dump();
}

}  // namespace Quorlane::Game
