/*
 * Puts pipes, folders, links and huge files where the game expects small regular ones, and checks
 * that it falls back or refuses without blocking, reading too much or changing anything outside
 * its folder. Each test gets a scratch folder with a data part for the game and an outside part
 * for link targets, under a fixed clock and a time limit. Data files are read once missing and
 * once replaced, and the two accounts must agree; resources are loaded through a temporary assets
 * folder; writers run with a link already in their way. A few single tests add very large files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "engine/desktop/DesktopNotifications.h"
#include "engine/desktop/DesktopRemoteSettings.h"
#include "engine/desktop/JsonLinesAnalytics.h"
#include "engine/desktop/ServicesConfig.h"
#include "engine/platform/ApplicationInfo.h"
#include "model/DictionaryManager.h"
#include "persistence/GameStateJson.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "tests/support/ScratchFolder.h"
#include "util/Clock.h"
#include "util/Log.h"
#include "util/Resources.h"
#include "util/SafeFile.h"

namespace {

namespace fs = std::filesystem;
namespace Json = Quorlane::Libraries::Json;
using Quorlane::Engine::LoadOrCreateDeviceIdentifier;
using Quorlane::Engine::Desktop::DesktopNotifications;
using Quorlane::Engine::Desktop::DesktopRemoteSettings;
using Quorlane::Engine::Desktop::JsonLinesAnalyticsClient;
using Quorlane::Engine::Desktop::ServicesConfig;
using Quorlane::Libraries::DateTime;
using Quorlane::Libraries::FixedClock;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::ResourceError;
using Quorlane::Libraries::Resources;
using Quorlane::Libraries::SafeFile;
using Quorlane::Libraries::ScopedClock;
using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Manager::DictionaryManager;
using Quorlane::Manager::GameStateManager;

// A file that cannot be opened gives an empty string, so callers compare against text that is not
// empty.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are on file before the
// caller goes on.
void Put(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// What may stand where a small regular file is expected.
enum class Form { Fifo, Folder, LinkOutside, Oversized };

// Becomes part of test names, which must be unique and made of letters, digits or underscores. The
// final return is reached only by a value outside the enum.
const char* Name(Form form) {
  switch (form) {
    case Form::Fifo:
      return "Fifo";
    case Form::Folder:
      return "Folder";
    case Form::LinkOutside:
      return "LinkOutside";
    case Form::Oversized:
      return "Oversized";
  }
  return "";
}

// A case folder of its own, a fixed date, and an alarm: a read that blocks (a FIFO with
// no writer) ends the test process within seconds instead of hanging the suite.
class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root = Quorlane::Testing::CaseFolder("hostile-files");
    fs::create_directories(data());
    fs::create_directories(outside());
    // Must come before any GameStateManager is built, as the manager takes no folder and finds its
    // save through this setting.
    StorageUtility::SetPersistentDataFolder(data());
    ::alarm(20);
  }
  void TearDown() override {
    ::alarm(0);
    // Removes planted links themselves without following them.
    fs::remove_all(root);
  }

  fs::path data() const { return root / "data"; }
  fs::path outside() const { return root / "outside"; }

  // Puts `form` at `file`; a link points at a file outside holding `linkedBytes`.
  void Plant(Form form, const fs::path& file, std::size_t bound, const std::string& linkedBytes) {
    fs::create_directories(file.parent_path());
    // Clears the place first, since neither mkfifo nor create_symlink replaces an existing entry.
    fs::remove_all(file);
    switch (form) {
      case Form::Fifo:
        // A failed assertion here ends only this helper; the test itself would carry on.
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        break;
      case Form::Folder:
        fs::create_directory(file);
        break;
      case Form::LinkOutside:
        Put(outside() / "target", linkedBytes);
        fs::create_symlink(outside() / "target", file);
        break;
      case Form::Oversized:
        // Sparse: a read that is not bounded would cost the whole size.
        Put(file, "");
        // One byte over the bound is the smallest size that must be refused, so this also catches
        // a limit that is off by one.
        fs::resize_file(file, bound + 1);
        break;
    }
  }

  // Long before the 2099 reminder in the table below, so that reminder would count as pending if
  // it were read. The clock is declared ahead of the scope that refers to it and so outlives it.
  FixedClock clock{DateTime{2024, 3, 10, 15, 42, 7}};
  ScopedClock scopedClock{clock};
  fs::path root;
};

// One file of the data folder and what the game makes of it: a short account of what it
// read, which must be the account of a missing file whatever stands in the file's place.
struct DataFolderKind {
  const char* name;
  const char* fileName;
  std::size_t bound;
  // A valid file that differs from the default, for the link to point at.
  std::string validBytes;
  // Takes the data folder and returns text, so that kinds with quite different contents can be
  // compared in the same way.
  std::function<std::string(const fs::path& data)> read;
};

// A recognisable identifier: getting it back proves that the link was followed.
const std::string kOutsideId = "0123456789abcdef0123456789abcdef";

std::vector<DataFolderKind> DataFolderKinds() {
  return {
      {"SaveFile", "GameState.data", StorageUtility::MaxFileSize,
       StorageUtility::EncodeObjectStream(R"({"LevelNumber":40,"CoinsAvailable":999})"),
       [](const fs::path&) {
         // Constructing the manager loads the save; its settings as JSON are the account. The
         // linked save differs in level and coins, so following the link would show.
         const GameStateManager manager;
         return Json::Write(manager.Settings);
       }},
      {"ServicesConfig", ServicesConfig::FileName, SafeFile::MaxSideFileBytes,
       R"({"SupportEmail":"someone@example.org"})",
       [](const fs::path& data) { return ServicesConfig::Load(data).SupportEmail; }},
      {"Reminders", DesktopNotifications::FileName, SafeFile::MaxSideFileBytes,
       R"({"NextId":2,"Channels":[],"Scheduled":[{"Id":1,"Channel":"Notification",)"
       R"("FireTime":"2099-01-01T00:00:00"}]})",
       [](const fs::path& data) {
         // A missing file leaves nothing pending, while the linked one would add a reminder.
         return std::to_string(DesktopNotifications(data).Pending().size());
       }},
      {"DeviceIdentifier", Quorlane::Engine::DeviceIdentifierFileName, SafeFile::MaxSideFileBytes,
       kOutsideId + "\n",
       [](const fs::path& data) {
         const std::string id = LoadOrCreateDeviceIdentifier(data);
         // A newly created identifier may differ on each call, so only its length is compared,
         // unless it is the one from outside.
         return id == kOutsideId ? "the linked identifier" : std::to_string(id.size());
       }},
      {"RemoteSettings", DesktopRemoteSettings::FileName, SafeFile::MaxSideFileBytes,
       R"({"RateAppReward":true})",
       [](const fs::path& data) {
         return std::to_string(
             DesktopRemoteSettings::ReadFile(DesktopRemoteSettings::DefaultFile(data)).size());
       }},
  };
}

class HostileDataFile : public HostileFiles,
                        public ::testing::WithParamInterface<std::tuple<std::size_t, Form>> {
 protected:
  // The parameter is an index into the table, which is rebuilt on each call, so the kind is
  // returned by value.
  DataFolderKind Kind() const { return DataFolderKinds()[std::get<0>(GetParam())]; }
  Form PlantedForm() const { return std::get<1>(GetParam()); }
};

// Never blocks, never reads past the bound, never follows a link out of the folder, and
// never writes to what the link points at.
TEST_P(HostileDataFile, IsReadAsIfMissingAndNothingOutsideChanges) {
  const DataFolderKind kind = Kind();
  const LogCapture log;
  // Taken in an empty folder, this sets the expected account without spelling out any defaults
  // here.
  const std::string missing = kind.read(data());
  // Reading can itself create files, such as a new device identifier, so the folder is emptied
  // before the planted form goes in.
  fs::remove_all(data());
  fs::create_directories(data());

  Plant(PlantedForm(), data() / kind.fileName, kind.bound, kind.validBytes);
  EXPECT_EQ(kind.read(data()), missing);
  if (PlantedForm() == Form::LinkOutside) {
    // The reader may write a fresh file in place of the link, but the target must keep its bytes.
    EXPECT_EQ(Slurp(outside() / "target"), kind.validBytes) << "written through the link";
  }
}

// The range yields 0 to 4, one index for each row of the table; a new row needs a higher end or it
// is never run. Five kinds and four forms make 20 cases, with names such as SaveFileFifo.
INSTANTIATE_TEST_SUITE_P(Cases, HostileDataFile,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 5),
                                            ::testing::Values(Form::Fifo, Form::Folder,
                                                              Form::LinkOutside, Form::Oversized)),
                         [](const auto& info) {
                           return std::string(DataFolderKinds()[std::get<0>(info.param)].name) +
                                  Name(std::get<1>(info.param));
                         });

// Shipped resources of every bounded kind. A link is followed here (a package may link
// its assets in); anything but a regular file, and a file over its kind's bound, is
// refused before a byte is read.
struct AssetKind {
  const char* name;
  // Given without an extension, as the game asks for it; the next field is the actual file under
  // the assets folder.
  const char* resourcePath;
  const char* file;
  std::size_t bound;
};

class HostileAsset : public HostileFiles,
                     public ::testing::WithParamInterface<std::tuple<AssetKind, Form>> {
 protected:
  void SetUp() override {
    HostileFiles::SetUp();
    // Built here rather than as a plain member because root is known only after the base set-up.
    // The tear-down drops it before the folder is deleted.
    assets.emplace(root / "assets");
  }
  void TearDown() override {
    assets.reset();
    HostileFiles::TearDown();
  }
  std::optional<Quorlane::Libraries::ScopedAssetsFolder> assets;
};

// Bytes, or the error; none for a resource that is not found.
std::string Load(const AssetKind& kind) {
  try {
    const auto bytes = Resources::TryLoadBytes(kind.resourcePath);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "none";
  } catch (const ResourceError& e) {
    // The prefix lets the test tell a refusal from loaded contents while keeping the reason for
    // the failure message.
    return std::string("refused: ") + e.what();
  }
}

TEST_P(HostileAsset, IsRefusedUnreadUnlessItIsALinkToAFile) {
  const auto& [kind, form] = GetParam();
  Plant(form, root / "assets" / kind.file, kind.bound, "linked bytes");
  const std::string loaded = Load(kind);
  if (form == Form::LinkOutside) {
    // The linked text is 12 bytes, well within each bound, so only the link itself could be a
    // reason to refuse it.
    EXPECT_EQ(loaded, "linked bytes");
  } else {
    // Not found and refused are both accepted, since a folder may simply not count as the
    // resource. The message is cut to 80 characters in case a whole oversized file was loaded.
    EXPECT_TRUE(loaded == "none" || loaded.starts_with("refused: ")) << loaded.substr(0, 80);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileAsset,
    ::testing::Combine(
        ::testing::Values(
            AssetKind{"Catalogue", "Data/levels", "Data/levels.json", Resources::MaxCatalogueBytes},
            AssetKind{"Dictionary", "Data/DictionaryUpdated", "Data/DictionaryUpdated.txt",
                      Resources::MaxTextBytes},
            AssetKind{"Picture", "Images/Backgrounds/beach", "Images/Backgrounds/beach.png",
                      Resources::MaxPictureBytes},
            AssetKind{"Sound", "Audio/Click", "Audio/Click.wav", Resources::MaxSoundBytes}),
        ::testing::Values(Form::Fifo, Form::Folder, Form::LinkOutside, Form::Oversized)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + Name(std::get<1>(info.param));
    });

TEST_F(HostileFiles, ASparsePictureOfGigabytesIsRefusedUnread) {
  const Quorlane::Libraries::ScopedAssetsFolder assets(root / "assets");
  Put(root / "assets/Images/Backgrounds/beach.png", "");
  // 3 << 30 is 3 GiB, too large for a 32-bit int, hence the wide type. The file is a hole that
  // takes almost no disk space.
  fs::resize_file(root / "assets/Images/Backgrounds/beach.png", std::uintmax_t{3} << 30);
  EXPECT_THROW(Resources::TryLoadBytes("Images/Backgrounds/beach"), ResourceError);
}

TEST_F(HostileFiles, ADictionaryOf64MiBOfEmptyLinesIsRefusedWithOneLine) {
  // 64 << 20 is 67,108,864 newlines. Unlike the sparse files, these bytes are really written.
  Put(root / "assets/Data/DictionaryUpdated.txt", std::string(std::size_t{64} << 20, '\n'));
  const LogCapture log;
  DictionaryManager dictionary;
  {
    const Quorlane::Libraries::ScopedAssetsFolder assets(root / "assets");
    // The assets folder is needed only while the dictionary loads; the checks below run after its
    // scope has ended.
    dictionary.Start(DictionaryManager::DictionaryResource);
  }
  // One error for the whole file, not one for each line.
  EXPECT_EQ(log.Errors().size(), 1u);
  // Had the empty lines been taken in, the empty string would now count as a word.
  EXPECT_FALSE(dictionary.WordExistsInDictionary(""));
}

// Each file the game writes in the data folder, with a link planted where it writes.
struct LinkedWrite {
  const char* name;
  // The name the game opens for writing, which for several files is a temporary beside the final
  // one.
  const char* linkName;
  std::function<void(const fs::path& data)> write;
};

// GoogleTest finds this by name when it prints a parameter; without it a failure would show the
// struct's raw bytes.
void PrintTo(const LinkedWrite& c, std::ostream* os) {
  *os << c.name;
}

class HostileLink : public HostileFiles, public ::testing::WithParamInterface<LinkedWrite> {};

TEST_P(HostileLink, IsNeverWrittenThrough) {
  Put(outside() / "target", "outside");
  // Planted before the write, so the game meets the link already in place.
  fs::create_symlink(outside() / "target", data() / GetParam().linkName);
  const LogCapture log;
  GetParam().write(data());
  // Whether the writer replaces the link or gives up is left open here; only the target's contents
  // count.
  EXPECT_EQ(Slurp(outside() / "target"), "outside");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileLink,
    ::testing::Values(LinkedWrite{"DamagedCopy", "GameState.data.bad",
                                  [](const fs::path& data) {
                                    // An unreadable save makes the manager keep a copy under the
                                    // .bad name, which is where the link stands.
                                    Put(data / "GameState.data", "damaged");
                                    const GameStateManager manager;
                                    // The copy must still be made, so giving up at the link is not
                                    // enough in this case. Writing it through the link would pass
                                    // here but fail the check on the target afterwards.
                                    EXPECT_EQ(Slurp(data / "GameState.data.bad"), "damaged");
                                  }},
                      LinkedWrite{"SaveTemporary", "GameState.data.tmp",
                                  [](const fs::path& data) {
                                    const GameStateManager manager;
                                    // With no save present, constructing the manager creates one,
                                    // and the link at the temporary name must not prevent that.
                                    EXPECT_TRUE(fs::is_regular_file(data / "GameState.data"));
                                  }},
                      LinkedWrite{"RemindersTemporary", "notifications.json.tmp",
                                  [](const fs::path& data) {
                                    DesktopNotifications(data).CancelAllScheduledNotifications();
                                  }},
                      LinkedWrite{"DeviceIdentifierTemporary", "device-id.tmp",
                                  [](const fs::path& data) { LoadOrCreateDeviceIdentifier(data); }},
                      LinkedWrite{"Analytics", JsonLinesAnalyticsClient::FileName,
                                  [](const fs::path& data) {
                                    // The link stands at the analytics file's own name, not at a
                                    // temporary one, so opening that file for output is what must
                                    // not follow it.
                                    JsonLinesAnalyticsClient(data).LogEvent("level_played");
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileFiles, TheDamagedCopyOfASparseSaveOfAGibibyteIsBoundedLikeTheReader) {
  Put(data() / "GameState.data", "");
  // 1 << 30 is 1 GiB of zeros, which cannot be a valid save, so the manager treats the file as
  // damaged and keeps a copy.
  fs::resize_file(data() / "GameState.data", std::uintmax_t{1} << 30);
  const LogCapture log;
  const GameStateManager manager;
  // The game carries on with default settings after the failed read.
  EXPECT_EQ(manager.Settings.CoinsAvailable, 250);
  // Copying the whole file would fill the disk with a gibibyte. file_size throws when the file is
  // absent, so this line also requires that a copy was made.
  EXPECT_LE(fs::file_size(data() / "GameState.data.bad"), StorageUtility::MaxFileSize);
}

}  // namespace
