// Saves changing records through GameStateManager::SaveSettings in a tight loop until it is
// killed. Before each save starts it writes the record's JSON, one line, to standard output,
// so whoever kills it knows every record the file may hold. Most saves are made as a frame
// of the game in a window makes them, handed to the writer thread, which may still be
// writing one record while the next ones replace each other; every eighth is written at once.
//
//   save_kill_harness DATA_FOLDER SEED

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "persistence/GameStateJson.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "util/Clock.h"
#include "util/DataFolderLock.h"
#include "util/Log.h"
#include "util/Random.h"
#include "util/SafeFile.h"

namespace {

using Quorlane::Libraries::FixedClock;
using Quorlane::Libraries::Log;
using Quorlane::Libraries::LogLevel;
using Quorlane::Libraries::Random;
using Quorlane::Libraries::ScopedClock;
using Quorlane::Manager::GameStateManager;
using Quorlane::Model::Data::GameState;
using Quorlane::Model::UX::LetterState;
using Quorlane::Model::UX::UXLetter;
using Quorlane::Model::UX::UXLevel;
using Quorlane::Model::UX::UXWord;
namespace Json = Quorlane::Libraries::Json;

// A whole line or the process dies trying; a closed pipe ends the harness (SIGPIPE).
void Announce(const std::string& json) {
  const std::string line = json + "\n";
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t put = ::write(STDOUT_FILENO, line.data() + done, line.size() - done);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      std::exit(2);
    done += static_cast<std::size_t>(put);
  }
}

std::string Letters(Random& random, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text.push_back(static_cast<char>('A' + random.Range(0, 26)));
  return text;
}

// A level in progress of a random size, so that saves grow and shrink.
std::shared_ptr<UXLevel> LevelInProgress(Random& random, int number) {
  auto level = std::make_shared<UXLevel>();
  level->ThemeName = "Theme " + Letters(random, random.Range(0, 40));
  level->LevelSetName = "Set";
  level->LevelSetColor = "#388E3C";
  level->BackgroundImageName = "dewdrop-field";
  level->GlobalLevelNumber = number;
  const int wordCount = random.Range(1, 12);
  for (int w = 0; w < wordCount; ++w) {
    UXWord word;
    word.Row = w;
    word.Column = 0;
    word.ActualWord = Letters(random, 3) + std::to_string(w);
    word.IsSpecial = random.Range(0, 2) == 1;
    level->Words.Add(word);
    if (random.Range(0, 2) == 1)
      level->WordsFound.Add(word);
  }
  // A wheel that spells every word: a level that cannot be finished is dropped on reading.
  level->Characters.emplace();
  for (const UXWord& word : level->Words)
    *level->Characters += *word.ActualWord;
  const int rows = level->GetRows();
  const int columns = level->GetColumns();
  level->InitializeLettersIfNeeded();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (random.Range(0, 3) != 0) {
        (*level->Letters)(r, c) = std::make_shared<UXLetter>(
            r, c, false, random.Range(0, 2) == 1 ? LetterState::Revealed : LetterState::Hidden);
      }
    }
  }
  if (random.Range(0, 2) == 1) {
    for (int e = random.Range(1, 6); e > 0; --e)
      level->AddExtraWordFound(Letters(random, random.Range(3, 7)));
  }
  return level;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_FOLDER SEED\n", argv[0]);
    return 64;
  }
  Quorlane::Libraries::Utility::StorageUtility::SetPersistentDataFolder(argv[1]);
  // As the game starts: the folder held, then what the previous, killed run left cleared.
  const Quorlane::Libraries::DataFolderLock lock(argv[1]);
  Quorlane::Libraries::SafeFile::RemoveLeftoverTemporaries(argv[1],
                                                           {GameStateManager::GameStateFileName});
  Random random(std::strtoull(argv[2], nullptr, 10));
  FixedClock clock(Quorlane::Libraries::DateTime{2024, 3, 10, 9, 0, 0});
  ScopedClock scopedClock(clock);
  Log::SetSink([](LogLevel, std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });

  // With no file yet, the manager saves a new record at once: that is a record too.
  Announce(Json::Write(GameState()));
  GameStateManager manager;
  manager.SetFrameSaves(GameStateManager::FrameSaves::InBackground);
  GameState& settings = manager.Settings;

  for (int round = 0;; ++round) {
    const bool inFrame = round % 8 != 0;
    if (inFrame)
      manager.BeginBatch();
    settings.CoinsAvailable = random.Range(0, 1000000);
    settings.LevelNumber = round;
    settings.RatingLastAskedLevel = round - round % 60;
    settings.Music = random.Range(0, 2) == 1;
    settings.RatedApp = round % 7 == 0;
    settings.UxLevel = random.Range(0, 4) == 0 ? nullptr : LevelInProgress(random, round);
    Announce(Json::Write(settings));
    manager.SaveSettings();
    if (inFrame)
      manager.EndBatch();
  }
}
