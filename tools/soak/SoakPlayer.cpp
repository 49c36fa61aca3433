/*
 * Plays the game headless as a seeded, careless player and compares the game's state with the
 * bot's own record after each frame. Run plays level after level and now and then drops the
 * session and starts another on the same save, while the ledger, the expected level and the report
 * live on. Presses and spelled words become queued pointer events, and Step runs the frame and
 * then CheckFrame. A debit has to be booked before the frame that takes the coins, and a credit
 * before its coins land, or the ledger check fails. The first mismatch throws from Fail and ends
 * the run.
 */
#include "tools/soak/SoakPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "dialogs/StoreRateAppDialog.h"
#include "driver/ScenarioPlayer.h"
#include "driver/SimulatedVideos.h"
#include "engine/desktop/SimulatedAdNetwork.h"
#include "engine/headless/HeadlessGameServices.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/input/PointerEvents.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextElement.h"
#include "flow/GameManager.h"
#include "flow/GameScreen.h"
#include "model/DictionaryManager.h"
#include "model/LetterState.h"
#include "model/UXLevel.h"
#include "navigation/WelcomeBackDialog.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelLetter.h"
#include "scene/AdVideoPanel.h"
#include "scene/GameScene.h"
#include "scene/Reach.h"
#include "services/RemoteSettingsManager.h"
#include "util/Log.h"
#include "util/StringExtensions.h"
#include "util/Utf8.h"

namespace Quorlane::Soak {

namespace fs = std::filesystem;
using Engine::PointerInputEvent;
using Engine::UiObject;
using Libraries::DateTime;
using Libraries::LogLevel;
using Libraries::Extensions::StringExtensions;
using Model::UX::LetterState;
using Model::UX::UXLevel;
using Model::UX::UXWord;
using Kind = Engine::PointerInputEvent::Kind;

namespace {

constexpr float FrameTime = Game::ScenarioPlayer::FrameTime;
// A careless player gives up on nothing, but a level that takes this many actions is stuck.
constexpr int MaxActionsPerLevel = 400;

// Thrown at the first broken invariant; Run turns it into the report's failure.
class Broken : public std::runtime_error {
 public:
  // The base class is built first, so ToString reads the parameter before the member's initialiser
  // moves it away.
  explicit Broken(SoakFailure failure)
      : std::runtime_error(failure.ToString()), failure(std::move(failure)) {}
  SoakFailure failure;
};

// Case is ignored, as it is in URL schemes: "MAILTO:x" matches "mailto:".
bool HasScheme(std::string_view url, std::string_view scheme) {
  return url.size() >= scheme.size() &&
         StringExtensions::EqualsIgnoreCase(url.substr(0, scheme.size()), scheme);
}

std::string Upper(std::string_view word) {
  return StringExtensions::ToUpperInvariant(word);
}

// Whether `word` can be spelled from `letters`, each wheel letter used once.
bool Spellable(std::string_view word, std::string_view letters) {
  // Counts the wheel's letters, then takes one away per letter of the word. With "TREE" on the
  // wheel, "TEET" fails at its second T, which brings the count from 0 to -1; a letter not on the
  // wheel fails the same way.
  std::map<std::string, int> left;
  for (const std::string_view letter : Libraries::Utf8::Split(letters))
    ++left[Upper(letter)];
  for (const std::string_view letter : Libraries::Utf8::Split(word)) {
    if (--left[Upper(letter)] < 0)
      return false;
  }
  return true;
}

}  // namespace

// Level numbers are held from 0 and shown from 1, here and in the failure details.
std::string SoakFailure::ToString() const {
  return fmt::format("frame {}, level {}: {}: {}", Frame, Level + 1, Invariant, Detail);
}

std::string SoakReport::Summary() const {
  return fmt::format(
      "levels played {}, frames checked {}, restarts {}, invariant failures {} (daily gifts {}, "
      "level-set bonuses {}, videos watched {}, hints bought {}, hints refused {}, store "
      "ratings {})",
      LevelsPlayed, FramesChecked, Restarts, Failures.size(), DailyGifts, LevelSetBonuses,
      VideosWatched, HintsBought, HintsRefused, StoreRatings);
}

// One run of the game: the headless platform, the recording services with the desktop's
// simulated ad network over them, and the scene. Destroyed whole without a word to the game,
// as a killed process would be; only the save file stays.
struct SoakPlayer::Session {
  Session(const fs::path& assets, const fs::path& data, const DateTime& today)
      : platform(PlatformSettings(assets, data)) {
    // The clock is set before the scene is built, so the game starts up on the bot's day and not
    // on the machine's.
    platform.Clock().Set(today);
    // Both flags on, so that the rating prompt can be closed and the store rating pays.
    services.RemoteSettings().SetBool(
        Assets::Scripts::Manager::RemoteSettingsManager::RateAppCloseButtonKey, true);
    services.RemoteSettings().SetBool(
        Assets::Scripts::Manager::RemoteSettingsManager::RateAppRewardKey, true);
    // The flags above are set before the scene exists, and the fetch is completed only once the
    // scene is there.
    game = std::make_unique<Game::GameScene>();
    services.RemoteSettings().Complete();
    platform.Audio().FollowTime(game->GetScene().GetTime());
    Driver::PresentVideosOn(ads, *game->AdVideo);
    finder = std::make_unique<Game::ScenarioPlayer>(*game, Game::ScenarioSources{}, unused);
    driver = std::make_unique<Engine::HeadlessDriver>(game->GetScene());
  }

  // The driver and the finder were built on the scene, so they go before it. The scene in turn
  // goes while the platform, the services and the ad network still stand.
  ~Session() {
    driver.reset();
    finder.reset();
    game.reset();
  }

  static Engine::Headless::HeadlessPlatform::Settings PlatformSettings(const fs::path& assets,
                                                                       const fs::path& data) {
    Engine::Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = data;
    settings.assetsFolder = assets;
    return settings;
  }

  // Copies the table installed at this moment and replaces only its ad network, leaving the other
  // entries as the headless platform set them.
  Engine::PlatformTable WithAds() {
    Engine::PlatformTable table = Engine::Platform::Installed();
    table.ads = &ads;
    return table;
  }

  // The order of these members matters, since they are built from top to bottom. WithAds reads the
  // installed table and takes the address of ads, so the platform and ads must come before
  // withAds.
  Engine::Headless::HeadlessPlatform platform;
  Engine::Headless::HeadlessGameServices services;
  Engine::Desktop::SimulatedAdNetwork ads;
  Engine::ScopedPlatform withAds{WithAds()};
  std::unique_ptr<Game::GameScene> game;
  std::ostringstream unused;
  std::unique_ptr<Game::ScenarioPlayer> finder;
  std::unique_ptr<Engine::HeadlessDriver> driver;
};

// The parameter has been moved from by the time the other members are set, hence this->options. It
// also means options must be declared before them in the class.
SoakPlayer::SoakPlayer(SoakOptions options)
    : options(std::move(options)),
      random(this->options.Seed),
      today(this->options.FirstDay),
      lastGiftDay(this->options.FirstDay) {}

SoakPlayer::~SoakPlayer() = default;

// Returns a report whether or not the run broke, with at most one failure in it, since the first
// one leaves the try block.
SoakReport SoakPlayer::Run() {
  Libraries::LogCapture capture;
  log = &capture;
  try {
    fs::create_directories(options.DataFolder);
    // The folder is set before the session starts because StartSession looks there for an earlier
    // save.
    Libraries::Utility::StorageUtility::SetPersistentDataFolder(options.DataFolder);
    StartSession();
    for (const std::string& line : Libraries::Utility::StorageUtility::ReadAllLines(
             Manager::DictionaryManager::DictionaryResource)) {
      // The length is in bytes, so blank lines and single plain letters are left out. The list is
      // loaded once and serves all later sessions.
      if (line.size() >= 2)
        dictionary.push_back(Upper(line));
    }
    // LevelsPlayed is not counted here: CheckFrame raises it in the frame where the saved level
    // number moves on.
    while (report.LevelsPlayed < options.Levels) {
      PlayLevel();
      // The last condition avoids starting a session that would have no level left to play.
      if (options.RestartEvery > 0 && levelsSinceRestart >= options.RestartEvery &&
          report.LevelsPlayed < options.Levels)
        KillAndRestart();
    }
  } catch (const Broken& broken) {
    // Broken is also a std::exception, so it has to be caught first or its invariant and frame
    // would be lost in the general message.
    report.Failures.push_back(broken.failure);
  } catch (const std::exception& e) {
    report.Failures.push_back(SoakFailure{report.FramesChecked, expectedLevel,
                                          "the game runs without throwing", e.what()});
  }
  // The session goes before log is cleared, and the capture itself outlives both.
  session.reset();
  log = nullptr;
  return report;
}

// Tells three cases apart: a new player, a save found at the first start, and a restart. The first
// two take the ledger from the game. A restart compares instead of resetting, since a reset would
// hide coins lost or gained across the kill.
void SoakPlayer::StartSession() {
  // Asked before the session is made, because a running game may write the save file itself.
  const bool fresh = !Libraries::Utility::StorageUtility::FileExistis(
      Manager::GameStateManager::GameStateFileName);
  session = std::make_unique<Session>(options.AssetsFolder, options.DataFolder, today);
  const Model::Data::GameState& state = session->game->State().Settings;
  if (fresh) {
    if (state.CoinsAvailable != 250)
      Fail("a new player starts with 250 coins", fmt::format("{} coins", state.CoinsAvailable));
    ledger.Reset(state.CoinsAvailable);
    expectedLevel = state.LevelNumber;
  } else if (report.FramesChecked == 0) {
    // A data folder that already holds a player: the ledger starts from that save.
    ledger.Reset(state.CoinsAvailable);
    expectedLevel = state.LevelNumber;
    if (state.LastRewardedDate)
      lastGiftDay = *state.LastRewardedDate;
  } else {
    // Killed at rest: every coin was saved as it landed.
    if (state.CoinsAvailable != ledger.Expected())
      Fail("a restart reads the ledger's coins back",
           fmt::format("read {}, the ledger holds {}", state.CoinsAvailable, ledger.Expected()));
    if (state.LevelNumber != expectedLevel)
      Fail("a restart reads the same level number back",
           fmt::format("read {}, expected {}", state.LevelNumber + 1, expectedLevel + 1));
  }
  // The new platform has an empty list of opened links, so its cursor starts again; linesSeen
  // stays because the log capture spans sessions. endingLevel pointed into the old scene, and a
  // new level at the same address would be taken for one already credited.
  urlsSeen = 0;
  endingLevel = nullptr;
  levelsSinceRestart = 0;
  Step();
  TakeDailyGift();
}

// Settles first, because coins still in flight would not be in the save and the restart would read
// too few. Half of the time the day moves on, which makes a gift due in the next session.
void SoakPlayer::KillAndRestart() {
  Settle();
  if (Chance(0.5))
    today = today.AddDays(1);
  session.reset();
  ++report.Restarts;
  StartSession();
}

std::string SoakPlayer::Today() const {
  return fmt::format("{:04}-{:02}-{:02}", today.Year, today.Month, today.Day);
}

// Only the dates count, not the time of day: a last gift on the 3rd makes one due on the 4th. The
// dialog is waited for in both cases, since a gift that is not due must be caught as well.
void SoakPlayer::TakeDailyGift() {
  const bool due = DateTime::Date(today.Year, today.Month, today.Day) >
                   DateTime::Date(lastGiftDay.Year, lastGiftDay.Month, lastGiftDay.Day);
  if (!WaitUntil([&] { return IsOpen("WelcomeBackDialog"); }, due ? 1.0f : 0.5f)) {
    if (due)
      Fail("a daily gift on every new day", "no gift offered on " + Today());
    return;
  }
  // giftDays outlives the sessions, so a second gift on one day is noticed even after a restart.
  if (!due || giftDays.contains(Today()))
    Fail("each daily gift is paid once", "a second gift offered on " + Today());
  Wait(0.5f);
  const std::string gift = fmt::format("Gift{}", Pick(3));
  if (!Press(gift))
    Fail("a daily gift on every new day", "the gift boxes cannot be pressed");
  Step();
  const auto* text = session->game->WelcomeBackDialog->CoinsText.Get();
  const std::string shown = text ? std::string(text->Text()) : std::string();
  int amount = 0;
  // The bot cannot know the amount beforehand, so it reads it from the dialog: "+40 Coins" gives
  // 40. An empty or different text yields no number and fails.
  if (std::sscanf(shown.c_str(), "+%d Coins", &amount) != 1)
    Fail("a daily gift on every new day", "the gift shows no amount: '" + shown + "'");
  static constexpr std::array<int, 3> amounts{30, 40, 50};
  if (std::find(amounts.begin(), amounts.end(), amount) == amounts.end())
    Fail("a daily gift is 30, 40 or 50 coins", fmt::format("{} coins", amount));
  // Booked as soon as the amount is known, while the coins are on their way; the Settle below then
  // waits for them to land.
  ledger.Credit(amount);
  giftDays.insert(Today());
  lastGiftDay = today;
  ++report.DailyGifts;
  Settle();
  if (!WaitUntil([&] { return !IsOpen("WelcomeBackDialog"); }, 5.0f))
    Fail("the gift dialog closes once paid", "still open");
}

void SoakPlayer::PlayLevel() {
  auto& game = *session->game;
  // The game may be on the home screen, as after a start, or already in a level. Only the first
  // needs the Play button, sometimes with a visit to the settings before it.
  if (!game.GameScreenObject->ActiveInHierarchy() || !game.GameScreen->IsScreenActive()) {
    if (Chance(0.2))
      OpenSettings();
    if (!Press("PlayButton"))
      Fail("the home screen leads to play", "no Play button");
  }
  // A level object alone is not enough: it must carry the expected number and its wheel must be
  // filled and active, or the first word could not be spelled.
  const bool shown = WaitUntil(
      [&] {
        const auto& level = game.GameScreen->CurrentLevel();
        return level && level->GlobalLevelNumber == expectedLevel &&
               !game.Wheel->WheelLetters().empty() && game.Wheel->Object().ActiveInHierarchy();
      },
      5.0f);
  const std::shared_ptr<UXLevel> level = game.GameScreen->CurrentLevel();
  if (!shown)
    Fail("the level on screen is the saved level number",
         fmt::format("shown {}, saved {}", level ? level->GlobalLevelNumber + 1 : 0,
                     expectedLevel + 1));
  Wait(0.8f);
  HandleDialogs();

  // A level resumed after a kill may have found words already, so only the others are collected.
  // They are shuffled, then taken from the back.
  std::vector<std::string> unfound;
  for (const UXWord& word : level->Words) {
    if (word.ActualWord && !level->IsWordFound(*word.ActualWord))
      unfound.push_back(*word.ActualWord);
  }
  std::shuffle(unfound.begin(), unfound.end(), random);
  const std::vector<std::string> extraWords = ExtraWordsFor(*level);

  // Kept to check at the end that this level raised the count by exactly one, whichever frame that
  // happened in.
  const int played = report.LevelsPlayed;
  for (int actions = 0; !level->IsGameOver(); ++actions) {
    if (actions == MaxActionsPerLevel)
      Fail("every level can be finished", fmt::format("still open after {} actions", actions));
    CarelessAction(level, unfound, extraWords);
    HandleDialogs();
    if (options.RestartEvery > 0 && levelsSinceRestart >= options.RestartEvery && Chance(0.05)) {
      // Killed in the middle of a level: the level in progress comes back from the save.
      KillAndRestart();
      // Must leave at once: game refers to the scene that was just destroyed. Run calls PlayLevel
      // again, which fetches the level from the new session.
      return;
    }
  }
  FinishLevel(level);
  if (report.LevelsPlayed != played + 1)
    Fail("the level number grows by one per solved level",
         fmt::format("{} levels counted after one more was solved", report.LevelsPlayed - played));
}

void SoakPlayer::FinishLevel(const std::shared_ptr<UXLevel>& level) {
  if (!WaitUntil([&] { return IsOpen("LevelCompleteDialog"); }, 10.0f))
    Fail("a solved level opens the level-complete dialog", "not open after 10 s");
  // The coins for extra words were booked when the level ended, so they have to land before a kill
  // or the Next button.
  Settle();
  ++levelsSinceRestart;
  if (options.RestartEvery > 0 && levelsSinceRestart >= options.RestartEvery && Chance(0.2)) {
    // Killed over the dialog: the level number was saved, any level-set bonus is not paid.
    KillAndRestart();
    return;
  }
  Wait(static_cast<float>(Pick(3)) * 0.3f);
  // Level numbers within a set start at 0, so in a set of 4 the level numbered 3 is the last: 3 +
  // 1 == 4.
  const bool setComplete = level->LevelNumber + 1 == level->LevelsInLevelSet;
  const std::pair<int, int> set{level->ThemeNumber, level->LevelSetNumber};
  // The button fades in once the dialog's progress has filled.
  if (!WaitUntil([&] { return CanPress("NextLevelButton"); }, 5.0f) || !Press("NextLevelButton"))
    Fail("the level-complete dialog leads on", "no Next button a player can press");
  // The pair of theme and set is remembered across restarts, so completing the same set again in
  // this run is a failure. A kill over the dialog returns earlier and leaves the set unmarked.
  if (setComplete) {
    if (bonusesPaid.contains(set))
      Fail("each level-set bonus is paid once",
           fmt::format("theme {} set {} completed again", set.first + 1, set.second + 1));
    bonusesPaid.insert(set);
    ledger.Credit(session->game->Values().LevelSetCompleteCoins);
    ++report.LevelSetBonuses;
  }
  // A second tap on the way out must not pay the bonus again.
  if (Chance(0.3))
    Press("NextLevelButton");
  Settle();
  if (!WaitUntil([&] { return !IsOpen("LevelCompleteDialog"); }, 5.0f))
    Fail("the level-complete dialog closes on Next", "still open");
}

// One action per call. The bands of the roll fall through when their condition does not hold: a
// roll of 30 with no unfound word left goes on to the random letters, as long as the level has
// letters.
void SoakPlayer::CarelessAction(const std::shared_ptr<UXLevel>& level,
                                std::vector<std::string>& unfound,
                                const std::vector<std::string>& extraWords) {
  const int roll = Pick(100);
  const std::string letters = level->Characters.value_or("");
  if (roll < 45 && !unfound.empty()) {
    // The word leaves the list before it is tried, so it is taken from here once. Hints may have
    // completed it by then, which SpellJudged allows for.
    const std::string word = unfound.back();
    unfound.pop_back();
    // Some players type in lower case.
    SpellJudged(*level, Chance(0.2) ? Upper(word) : word);
  } else if (roll < 55 && !letters.empty()) {
    // Letters in a random order: mostly no word at all; the game judges it like any other.
    std::vector<std::string_view> shuffled = Libraries::Utf8::Split(letters);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    // Between two letters and all of them: with six letters Pick(5) gives 0 to 4, so the length is
    // 2 to 6.
    shuffled.resize(static_cast<std::size_t>(2 + Pick(static_cast<int>(shuffled.size()) - 1)));
    std::string word;
    for (const std::string_view letter : shuffled)
      word += letter;
    SpellJudged(*level, word);
  } else if (roll < 62 && !level->WordsFound.Empty()) {
    // A word found before.
    std::vector<std::string> found;
    for (const UXWord& word : level->WordsFound)
      found.push_back(word.ActualWord.value_or(""));
    SpellJudged(*level, found[static_cast<std::size_t>(Pick(static_cast<int>(found.size())))]);
  } else if (roll < 72 && !extraWords.empty()) {
    // Extra words are not removed from the list, so one may be spelled again later.
    SpellJudged(*level,
                extraWords[static_cast<std::size_t>(Pick(static_cast<int>(extraWords.size())))]);
  } else if (roll < 80) {
    Hint(*level);
  } else if (roll < 85) {
    Press("ShuffleButton");
    Wait(0.5f);
  } else if (roll < 88) {
    OpenExtraWords();
  } else if (roll < 91) {
    OpenSettings();
  } else if (roll < 94) {
    AskForFreeCoins("FreeCoinsButton");
  } else if (roll < 96) {
    AskForFreeCoins("CoinCounter");
  } else if (roll < 99) {
    BackAndPlay();
  } else {
    Wait(2.0f);
  }
  // Fast players do not wait for the coins to land.
  if (Chance(0.7))
    Settle();
}

// Spells the word and books what it should earn. Only a level word not found before earns coins
// here; extra words are paid when the level ends.
void SoakPlayer::SpellJudged(const UXLevel& level, const std::string& word) {
  const auto levelWord = level.GetWord(word);
  const bool newLevelWord = levelWord && !level.IsWordFound(word);
  // The coins are counted before spelling, because afterwards the cells are no longer hidden and
  // the count would be 0.
  const int coins = newLevelWord ? CoinsUnder(level, *levelWord) : 0;
  if (!Spell(word))
    return;
  // The credit is booked once the word was submitted: it flies from the tiles.
  if (newLevelWord) {
    if (!level.IsWordFound(word))
      Fail("a level word spelled is found", "'" + word + "' was not taken");
    ledger.Credit(coins);
  }
  Wait(0.3f);
}

// The cells of `word`, in its order.
std::vector<std::pair<int, int>> SoakPlayer::CellsOf(const UXWord& word) {
  std::vector<std::pair<int, int>> cells;
  // A cell per letter, which may take more than a byte.
  const int length = static_cast<int>(Libraries::Utf8::Count(word.ActualWord.value_or("")));
  // A vertical word walks down the rows: one of three letters at row 2, column 3 covers (2,3),
  // (3,3) and (4,3). A horizontal word walks along the columns.
  const bool vertical = word.Direction == Model::UX::Direction::Vertical;
  for (int i = 0; i < length; ++i)
    cells.emplace_back(word.Row + (vertical ? i : 0), word.Column + (vertical ? 0 : i));
  return cells;
}

// A coin lies on every cell that a special word crosses, paid when the cell is revealed.
bool SoakPlayer::HasCoin(const UXLevel& level, int row, int column) {
  for (const UXWord& word : level.Words) {
    if (!word.IsSpecial)
      continue;
    for (const auto& cell : CellsOf(word)) {
      // Stops at the first special word found, so a cell where two of them cross still holds one
      // coin.
      if (cell == std::pair{row, column})
        return true;
    }
  }
  return false;
}

// Cells already revealed by a hint or a crossing word have paid before. A special word of four
// letters with one letter showing therefore gives 3.
int SoakPlayer::CoinsUnder(const UXLevel& level, const UXWord& word) const {
  if (!level.Letters)
    return 0;
  int coins = 0;
  for (const auto& [row, column] : CellsOf(word)) {
    const auto& letter = (*level.Letters)(row, column);
    if (letter && letter->LetterState == LetterState::Hidden && HasCoin(level, row, column))
      ++coins;
  }
  return coins;
}

// The bot does not know which letter the game will reveal, so it lists the hidden cells, presses,
// and looks for those that have changed.
void SoakPlayer::Hint(const UXLevel& level) {
  UiObject* button = session->finder->FindActive("HintsButton");
  if (!button)
    return;
  // Uses the game's own balance and not the ledger's total, since coins in flight cannot be spent
  // yet. The answer must be taken before the press changes either condition.
  const bool paid = Balance() >= Manager::GameManager::CoinsPerHint && level.CanShowHint();
  std::vector<std::pair<int, int>> hidden;
  if (level.Letters) {
    for (int row = 0; row < level.GetRows(); ++row) {
      for (int column = 0; column < level.GetColumns(); ++column) {
        const auto& letter = (*level.Letters)(row, column);
        if (letter && letter->LetterState == LetterState::Hidden)
          hidden.emplace_back(row, column);
      }
    }
  }
  // The debit comes before the press, because Press runs a frame with its check, and the lowered
  // balance would otherwise be below what the ledger allows.
  if (paid)
    ledger.Debit(Manager::GameManager::CoinsPerHint);
  ++(paid ? report.HintsBought : report.HintsRefused);
  Press("HintsButton");
  if (paid) {
    int revealed = 0;
    for (const auto& [row, column] : hidden) {
      const auto& letter = (*level.Letters)(row, column);
      // Still hidden, so not the revealed letter. A revealed cell with a coin under it earns 1,
      // booked while that coin flies.
      if (letter->LetterState == LetterState::Hidden)
        continue;
      ++revealed;
      if (HasCoin(level, row, column))
        ledger.Credit(1);
    }
    if (revealed != 1)
      Fail("a hint reveals one letter", fmt::format("{} letters revealed", revealed));
  }
  Wait(0.3f);
}

// Does nothing if the button cannot be pressed, but once it was pressed the dialog has to open.
void SoakPlayer::OpenSettings() {
  if (!Press("SettingsButton"))
    return;
  Wait(0.4f);
  if (!IsOpen("SettingsDialog"))
    Fail("the settings dialog opens", "not open after its button");
  static constexpr std::array<const char*, 3> switches{"MusicSwitch", "SoundSwitch",
                                                       "NotificationsSwitch"};
  // Flips a switch 0, 1 or 2 times, and the same one may come up twice and return to its first
  // state.
  for (int i = Pick(3); i > 0; --i) {
    Press(switches[static_cast<std::size_t>(Pick(3))]);
    Wait(0.2f);
  }
  if (Chance(0.15)) {
    // The mail link is only recorded; the invariants look at its scheme.
    Press("SupportButton");
    Wait(0.2f);
  }
  Press("SettingsDialog/CloseButton");
  Wait(0.4f);
}

void SoakPlayer::OpenExtraWords() {
  if (!Press("ExtraWordsButton"))
    return;
  Wait(0.4f);
  Press("ExtraWordsDialog/CloseButton");
  Wait(0.4f);
}

// The control may lead to the free-coins dialog and from there to a video; HandleDialogs deals
// with whatever is open.
void SoakPlayer::AskForFreeCoins(std::string_view control) {
  if (!Press(control))
    return;
  Wait(0.4f);
  HandleDialogs();
}

// Goes home and returns to the level, so the caller can go on with the same level afterwards.
void SoakPlayer::BackAndPlay() {
  if (!Press("BackButton"))
    return;
  Wait(1.0f);
  if (Chance(0.3))
    OpenSettings();
  if (!Press("PlayButton"))
    Fail("the home screen leads to play", "no Play button after Back");
  Wait(1.0f);
}

void SoakPlayer::HandleDialogs() {
  // Handles one thing per round, because one may lead to the next, as the Watch button does to a
  // video. The limit of 8 keeps a dialog that will not close from holding the bot here for good.
  for (int round = 0; round < 8; ++round) {
    if (VideoShown()) {
      WatchVideo();
    } else if (IsOpen("FreeCoinsDialog")) {
      Press(Chance(0.6) ? "WatchButton" : "FreeCoinsDialog/CloseButton");
      Wait(0.4f);
    } else if (IsOpen("RateAppDialog")) {
      // Closed now and then; otherwise any of the five stars.
      if (!Chance(0.3) || !Press("RateAppDialog/CloseButton"))
        Press(fmt::format("Star{}", Pick(5)));
      Wait(0.5f);
    } else if (IsOpen("StoreRateAppDialog")) {
      if (Chance(0.6)) {
        // Read before the press, which may set RatedApp or hide the reward. A rating made when no
        // reward is on offer is counted but earns nothing.
        const bool reward = session->finder->FindActive("StoreRateAppDialog/Reward") != nullptr &&
                            !session->game->State().Settings.RatedApp;
        if (Press("RateAppObject")) {
          ++report.StoreRatings;
          if (reward)
            ledger.Credit(Assets::Scripts::UX::Dialog::StoreRateAppDialog::RewardCoins);
        }
      } else {
        Press("StoreRateAppDialog/CloseButton");
      }
      Wait(0.5f);
      Settle();
    } else if (IsOpen("SettingsDialog")) {
      Press("SettingsDialog/CloseButton");
      Wait(0.4f);
    } else if (IsOpen("ExtraWordsDialog")) {
      Press("ExtraWordsDialog/CloseButton");
      Wait(0.4f);
    } else {
      return;
    }
  }
}

// Watches to the end three times in four; otherwise closes early, after a random time. With a
// video of 5 s, Pick(45) gives 0 to 44 tenths, so the close comes at 4.4 s at the latest, before
// any payment.
void SoakPlayer::WatchVideo() {
  const int seconds = session->ads.GetSettings().videoSeconds;
  if (Chance(0.75)) {
    // Booked before the wait, since the payment may arrive in any frame of it. Until then the
    // amount counts as outstanding and the lower balance passes the check.
    ledger.Credit(Manager::GameManager::RewardedVideoCoins);
    Wait(static_cast<float>(seconds) + 0.3f);
    Settle();
    ++report.VideosWatched;
  } else {
    // Closed before the end: nothing is paid.
    Wait(static_cast<float>(Pick(seconds * 10 - 5)) * 0.1f);
  }
  Press("AdVideoPanel/CloseButton");
  Wait(0.4f);
  if (VideoShown())
    Fail("the video closes from its button", "still shown");
}

// Lists the words that can be spelled from the wheel but do not belong to the level. The cheap
// length test comes first, which spares most of the spelling work on a long dictionary.
std::vector<std::string> SoakPlayer::ExtraWordsFor(const UXLevel& level) const {
  const std::string letters = level.Characters.value_or("");
  std::vector<std::string> words;
  const auto* judge = Manager::DictionaryManager::Instance;
  for (const std::string& word : dictionary) {
    if (Libraries::Utf8::Count(word) > Libraries::Utf8::Count(letters) ||
        !Spellable(word, letters) || level.IsWordValid(word))
      continue;
    // The game's own dictionary has the last word, so the bot does not rely on its copy alone.
    // With no instance the list stays empty and that action is skipped.
    if (judge && judge->WordExistsInDictionary(word))
      words.push_back(word);
  }
  return words;
}

// The bot runs its frames here and nowhere else, so a mismatch is caught in the frame where it
// first shows.
void SoakPlayer::Step() {
  session->driver->RunFrame(FrameTime);
  ++report.FramesChecked;
  CheckFrame();
}

// Runs the checks in a fixed order: the end of a level has to be noticed before the level number
// is compared, because both can change in one frame.
void SoakPlayer::CheckFrame() {
  const auto& lines = log->Lines();
  // The cursor moves forward through the log, so each line is examined once and lines written
  // while a session starts are covered by its first frame.
  for (; linesSeen < lines.size(); ++linesSeen) {
    if (lines[linesSeen].level == LogLevel::Error)
      Fail("no error line in the log", lines[linesSeen].text);
  }

  Game::GameScene& game = *session->game;
  const Model::Data::GameState& state = game.State().Settings;
  if (const auto wrong = ledger.Check(state.CoinsAvailable))
    Fail("the coin balance equals the ledger", *wrong);

  const std::shared_ptr<UXLevel>& level = game.GameScreen->CurrentLevel();
  if (level) {
    for (const UXWord& word : level->WordsFound) {
      if (!word.ActualWord || !level->IsWordValid(*word.ActualWord))
        Fail("found words are words of the level",
             fmt::format("'{}'", word.ActualWord.value_or(std::string())));
    }
    if (level->ExtraWordsFound) {
      for (const std::string& word : *level->ExtraWordsFound) {
        if (level->IsWordValid(word) || !game.Dictionary().WordExistsInDictionary(word))
          Fail("extra words are dictionary words outside the level", fmt::format("'{}'", word));
      }
    }
    if (level->IsGameOver() && endingLevel != level.get() &&
        level->GlobalLevelNumber == expectedLevel) {
      // Every extra word of the level turns into one coin as it ends.
      endingLevel = level.get();
      // The two conditions above make this happen once per level: endingLevel marks the level as
      // credited, and the number rules out one still on screen after it was counted. Three extra
      // words give 3 coins, and a level with no list gives 0.
      ledger.Credit(level->ExtraWordsFound ? level->ExtraWordsFound->Count() : 0);
    }
  }

  if (state.LevelNumber != expectedLevel) {
    // With 7 expected and level 7 seen to end, a saved 8 is accepted and becomes the new
    // expectation. A saved 9, or an 8 with no ended level, fails.
    const bool solved = endingLevel && endingLevel->GlobalLevelNumber == expectedLevel;
    if (!solved || state.LevelNumber != expectedLevel + 1)
      Fail("the level number grows by one per solved level",
           fmt::format("level number {} where {} was expected{}", state.LevelNumber + 1,
                       expectedLevel + 1, solved ? "" : " and no level was solved"));
    ++expectedLevel;
    ++report.LevelsPlayed;
  }

  const std::vector<std::string>& urls = session->platform.Urls().Opened();
  for (; urlsSeen < urls.size(); ++urlsSeen) {
    if (!HasScheme(urls[urlsSeen], "market:") && !HasScheme(urls[urlsSeen], "mailto:"))
      Fail("links handed out are market: or mailto: links", urls[urlsSeen]);
  }
}

// Rounds up to whole frames, so a short wait still runs one frame, while a wait of 0 runs none.
void SoakPlayer::Wait(float seconds) {
  const int frames = static_cast<int>(std::ceil(seconds / FrameTime));
  for (int i = 0; i < frames; ++i)
    Step();
}

// Waits until the balance reaches the ledger's total, then clears the credits in flight. It
// returns in the first frame where they match, so it costs no frame when nothing is outstanding.
void SoakPlayer::Settle(float seconds) {
  if (WaitUntil([&] { return Balance() == ledger.Expected(); }, seconds)) {
    ledger.Settle(Balance());
    return;
  }
  // No frame runs between the last test and this call, so the balance still differs and Settle is
  // sure to return a message to dereference.
  Fail("the coin balance equals the ledger",
       *ledger.Settle(Balance()) + fmt::format(" after {} s at rest", seconds));
}

// Tests before each frame and once more after the last. A condition that already holds takes no
// frame, and one met by the last frame still counts.
template <typename Predicate>
bool SoakPlayer::WaitUntil(Predicate done, float seconds) {
  const int frames = static_cast<int>(std::ceil(seconds / FrameTime));
  for (int i = 0; i < frames; ++i) {
    if (done())
      return true;
    Step();
  }
  return done();
}

bool SoakPlayer::WithinReach(const UiObject& object, Libraries::Vector2 screen) {
  return Game::Reach::WithinReach(object, screen);
}

// Needs an active object within reach on the root canvas; one that is missing or hidden cannot be
// pressed.
bool SoakPlayer::CanPress(std::string_view path) const {
  const UiObject* object = session->finder->FindActive(path);
  return object &&
         WithinReach(*object, session->game->Root->GetComponent<Engine::Canvas>()->ScreenSize());
}

// True means that the press was made, not that the game reacted to it; callers test for the effect
// themselves.
bool SoakPlayer::Press(std::string_view path) {
  // A press a player could not make would let the bot pass through a broken screen.
  if (!CanPress(path))
    return false;
  UiObject* object = session->finder->FindActive(path);
  Remember(fmt::format("press {}", path));
  const Engine::LayoutRect* rect = object->GetLayoutRect();
  const Libraries::Vector2 centre =
      rect ? rect->LocalToScreenPoint(rect->GetRect().Center()) : object->WorldPosition().XY();
  auto& input = session->game->GetScene().Input();
  // Down and up are queued at the same point and handled in one frame, as a quick tap.
  input.Queue(PointerInputEvent{Kind::MouseButtonDown, centre, 0});
  input.Queue(PointerInputEvent{Kind::MouseButtonUp, centre, 0});
  Step();
  return true;
}

// Finds the whole path before touching the wheel, so a word that cannot be spelled returns false
// without sending any input.
bool SoakPlayer::Spell(std::string_view word) {
  auto* wheel = session->game->Wheel.Get();
  if (word.empty() || !wheel->Object().ActiveInHierarchy())
    return false;
  // Each letter takes a wheel letter of its own, the first free one in slot order.
  std::vector<const UX::Component::WheelLetter*> path;
  for (const std::string_view wanted : Libraries::Utf8::Split(word)) {
    const UX::Component::WheelLetter* match = nullptr;
    for (const auto& handle : wheel->WheelLetters()) {
      // Letters already on the path are passed over, so "TREE" needs two different E letters on
      // the wheel. Letters being destroyed or without text are no candidates either.
      const auto* letter = handle.Get();
      if (!letter || letter->IsDestroyRequested() || !letter->Text ||
          std::find(path.begin(), path.end(), letter) != path.end())
        continue;
      if (StringExtensions::EqualsIgnoreCase(letter->Text->Text(), wanted)) {
        match = letter;
        break;
      }
    }
    if (!match)
      return false;
    path.push_back(match);
  }
  Remember(fmt::format("spell {}", word));
  auto centre = [](const UX::Component::WheelLetter& letter) {
    const Engine::LayoutRect* rect = letter.Object().GetLayoutRect();
    return rect ? rect->LocalToScreenPoint(rect->GetRect().Center())
                : letter.Object().WorldPosition().XY();
  };
  auto& input = session->game->GetScene().Input();
  // Each event gets a frame of its own, so the finger reaches the letters one at a time. A word of
  // five letters takes six frames: one down, four moves and one up.
  input.Queue(PointerInputEvent{Kind::MouseButtonDown, centre(*path.front()), 0});
  Step();
  for (std::size_t i = 1; i < path.size(); ++i) {
    input.Queue(PointerInputEvent{Kind::MouseMove, centre(*path[i]), 0});
    Step();
  }
  input.Queue(PointerInputEvent{Kind::MouseButtonUp, centre(*path.back()), 0});
  Step();
  return true;
}

// Does not return, so the code after a failed test can rely on the condition it tested. The recent
// actions are added to the detail, as the cause often lies before the failing frame.
void SoakPlayer::Fail(std::string invariant, std::string detail) const {
  if (!lastActions.empty())
    detail += " (after: " + lastActions + ")";
  throw Broken(
      SoakFailure{report.FramesChecked, expectedLevel, std::move(invariant), std::move(detail)});
}

void SoakPlayer::Remember(std::string action) {
  // The last few actions, to retrace a failure.
  constexpr std::size_t Kept = 160;
  // Newest last, joined by commas. The text is cut from the front by bytes, so the oldest action
  // kept may begin in the middle.
  lastActions = lastActions.empty() ? std::move(action) : lastActions + ", " + action;
  if (lastActions.size() > Kept)
    lastActions.erase(0, lastActions.size() - Kept);
}

// The first dialog with this name decides, and an unknown name counts as closed.
bool SoakPlayer::IsOpen(std::string_view dialog) const {
  for (const auto& handle : session->game->Dialogs) {
    const UiObject* object = handle.Get();
    if (object->Name() == dialog)
      return object->ActiveInHierarchy();
  }
  return false;
}

bool SoakPlayer::VideoShown() const {
  const auto* video = session->game->AdVideo.Get();
  return video && video->Object().ActiveInHierarchy();
}

// Reads the balance the game keeps in its state, not the number shown on the coin counter.
int SoakPlayer::Balance() const {
  return session->game->State().Settings.CoinsAvailable;
}

// Draws from 0 up to but not including 1, so 0.3 comes true about three times in ten. It shares
// one generator with Pick and the shuffles, so an added or removed draw changes the rest of a
// seeded run.
bool SoakPlayer::Chance(double p) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p;
}

// Gives 0 to count - 1, ready for use as an index into count items. A count of 1 or less gives 0
// without a draw, which also keeps the distribution's bounds in order.
int SoakPlayer::Pick(int count) {
  if (count <= 1)
    return 0;
  return std::uniform_int_distribution<int>(0, count - 1)(random);
}

}  // namespace Quorlane::Soak
