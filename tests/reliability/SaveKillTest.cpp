#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "persistence/GameState.h"
#include "persistence/GameStateJson.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "util/Random.h"
#include "util/SafeFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace Json = Quorlane::Libraries::Json;
using Quorlane::Libraries::Random;
using Quorlane::Libraries::SafeFile;
using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Manager::GameStateManager;
using Quorlane::Model::Data::GameState;

constexpr int kKills = 500;

// One run of the harness: started, left to save for a while, killed.
class HarnessRun {
 public:
  HarnessRun(const fs::path& folder, unsigned long long seed) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe");
    readEnd = fds[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const std::string harness = GLIMMER_SAVE_KILL_HARNESS;
    const std::string folderText = folder.string();
    const std::string seedText = std::to_string(seed);
    char* argv[] = {const_cast<char*>(harness.c_str()), const_cast<char*>(folderText.c_str()),
                    const_cast<char*>(seedText.c_str()), nullptr};
    const int spawned = posix_spawn(&pid, harness.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0)
      throw std::runtime_error("cannot start the harness");
  }
  ~HarnessRun() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    ::close(readEnd);
  }

  // Reads announcements until `count` whole ones have come, or the harness has ended.
  void ReadUntil(std::size_t count) {
    while (records.size() < count && Drain(-1)) {
    }
  }

  // Keeps draining for up to `micros` so the harness never blocks on a full pipe.
  void Linger(int micros) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !Drain(left.count()))
        return;
    }
  }

  // SIGKILL, then everything announced before the kill. True when the kill ended it.
  bool Kill() {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    while (Drain(0)) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  const std::vector<std::string>& Records() const { return records; }

 private:
  // False at end of stream or when nothing came within the timeout (negative: none).
  bool Drain(long long timeoutMicros) {
    pollfd watch{readEnd, POLLIN, 0};
    const timespec timeout{static_cast<time_t>(timeoutMicros / 1000000),
                           static_cast<long>(timeoutMicros % 1000000) * 1000};
    if (::ppoll(&watch, 1, timeoutMicros < 0 ? nullptr : &timeout, nullptr) <= 0)
      return false;
    char buffer[65536];
    const ssize_t got = ::read(readEnd, buffer, sizeof buffer);
    if (got <= 0)
      return false;
    pending.append(buffer, static_cast<std::size_t>(got));
    // A line cut by the kill was never followed by its save: it is dropped.
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      records.push_back(pending.substr(0, end));
      pending.erase(0, end + 1);
    }
    return true;
  }

  pid_t pid = -1;
  int readEnd = -1;
  std::string pending;
  std::vector<std::string> records;
};

int Leftovers(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (SafeFile::IsTemporaryOf(entry.path().filename().string(),
                                GameStateManager::GameStateFileName))
      ++count;
  }
  return count;
}

// The same data folder for every run, as on a phone: each run starts from what the
// previous kill left, old temporary file included.
TEST(SaveKill, EveryKilledSaveLeavesOneWholeRecordThatWasAboutToBeWritten) {
  // One folder per process: two builds' suites may run at once on one machine.
  const fs::path folder = fs::path(::testing::TempDir()) /
                          ("reliability-save-kill-" + std::to_string(::getpid())) / "data";
  fs::remove_all(folder.parent_path());
  StorageUtility::SetPersistentDataFolder(folder);
  Random random(20240310);

  std::set<std::string> previous;  // what the file may hold if a run saved nothing
  int survived = 0;
  int latestRecord = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    HarnessRun run(folder, 1000 + kill);
    run.ReadUntil(static_cast<std::size_t>(random.Range(1, 6)));
    run.Linger(random.Range(0, 4000));
    ASSERT_TRUE(run.Kill()) << "the harness ended on its own at kill " << kill;

    // The killed run may leave its own temporary file; the next run clears it at start.
    ASSERT_LE(Leftovers(folder), 1) << "temporary files pile up, at kill " << kill;

    std::set<std::string> allowed = previous;
    allowed.insert(run.Records().begin(), run.Records().end());
    if (!StorageUtility::FileExistis(GameStateManager::GameStateFileName)) {
      ASSERT_TRUE(previous.empty()) << "the save file vanished at kill " << kill;
      ++survived;
      continue;
    }
    std::string read;
    try {
      read = Json::Write(
          StorageUtility::ReadDataFromFile<GameState>(GameStateManager::GameStateFileName));
    } catch (const std::exception& e) {
      FAIL() << "damaged save after kill " << kill << ": " << e.what();
    }
    ASSERT_TRUE(allowed.count(read) == 1) << "a record never written, after kill " << kill;
    EXPECT_FALSE(StorageUtility::FileExistis(GameStateManager::DamagedCopyFileName)) << kill;
    if (!run.Records().empty() && read == run.Records().back())
      ++latestRecord;
    ++survived;
    previous = {read};
  }
  EXPECT_EQ(survived, kKills);
  ::testing::Test::RecordProperty("KillsSurvived", survived);
  // Kills that came while the latest announced record was being written or just after.
  ::testing::Test::RecordProperty("KilledDuringOrAfterLatestSave", latestRecord);
  std::printf(
      "kills survived with a whole record: %d of %d (file held the latest announced "
      "record %d times)\n",
      survived, kKills, latestRecord);
  fs::remove_all(folder.parent_path());
}

}  // namespace
