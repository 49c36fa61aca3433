/*
 * Exercises file reads, appends, atomic writes, clean-up of temporaries and the data folder lock
 * against a real file system. The fixture gives each case a scratch folder and an alarm; its
 * helpers use plain streams and stat, so results are judged without the code under test. The lock
 * tests reuse that fixture and cover two situations: several locks inside one process, and a
 * forked child that holds the folder while the parent tries to take it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "util/DataFolderLock.h"
#include "util/SafeFile.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Libraries::DataFolderInUse;
using Quorlane::Libraries::DataFolderLock;
using Quorlane::Libraries::FileError;
using Quorlane::Libraries::Links;
using Quorlane::Libraries::SafeFile;

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = Quorlane::Testing::CaseFolder("safe-file");
    ::alarm(20);  // a call that blocks fails the case instead of hanging the suite
  }
  void TearDown() override {
    ::alarm(0);
    fs::remove_all(root);
  }
  void Write(const fs::path& file, const std::string& text) const {
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string Slurp(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Gives the permission bits alone: the mask drops the file type, so a regular file with st_mode
  // 0100600 yields 0600. stat follows links, so a link would report its target's mode.
  unsigned Mode(const fs::path& file) const {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 0777;
  }

  fs::path root;
};

TEST_F(SafeFileTest, ALinkIsReadOnlyWhereLinksAreFollowed) {
  Write(root / "target", "bytes");
  fs::create_symlink(root / "target", root / "link");
  EXPECT_EQ(SafeFile::Read(root / "link", 100, Links::Followed), "bytes");
  EXPECT_THROW(SafeFile::Read(root / "link", 100, Links::Refused), FileError);
  EXPECT_THROW(SafeFile::ReadBytes(root / "link", 100, Links::Refused), FileError);
}

TEST_F(SafeFileTest, AReadKeepsItsSpareCapacityAndAPrefixStopsAtTheBound) {
  Write(root / "file", "0123456789");
  // The bound equals the file's ten bytes and still passes; one less throws below. The last
  // argument asks for spare room, so the capacity must be at least 10 + 64 = 74.
  const std::string whole = SafeFile::Read(root / "file", 10, Links::Refused, 64);
  EXPECT_EQ(whole, "0123456789");
  EXPECT_GE(whole.capacity(), whole.size() + 64);
  EXPECT_THROW(SafeFile::Read(root / "file", 9, Links::Refused), FileError);
  // Unlike Read, a prefix read treats a longer file as normal and cuts it at the bound.
  EXPECT_EQ(SafeFile::ReadPrefix(root / "file", 4, Links::Refused), "0123");
  EXPECT_EQ(SafeFile::ReadPrefix(root / "file", 40, Links::Refused), "0123456789");
}

TEST_F(SafeFileTest, AnAppendCreatesOwnerOnlyAndRefusesWhatIsNotItsOwnRegularFile) {
  SafeFile::Append(root / "new/log", "one\n");
  SafeFile::Append(root / "new/log", "two\n");
  EXPECT_EQ(Slurp(root / "new/log"), "one\ntwo\n");
  EXPECT_EQ(Mode(root / "new"), 0700u);
  EXPECT_EQ(Mode(root / "new/log"), 0600u);

  Write(root / "older", "");
  // Set explicitly, because the mode the stream gave the file depends on the umask.
  fs::permissions(root / "older", fs::perms(0644));
  SafeFile::Append(root / "older", "x");
  EXPECT_EQ(Mode(root / "older"), 0600u) << "a file others could read is made owner-only";

  Write(root / "target", "outside");
  fs::create_symlink(root / "target", root / "link");
  EXPECT_THROW(SafeFile::Append(root / "link", "x"), FileError);
  EXPECT_EQ(Slurp(root / "target"), "outside");
  // Opening a fifo for writing normally blocks until a reader comes, so a plain open here would
  // run into the fixture's alarm.
  ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
  EXPECT_THROW(SafeFile::Append(root / "fifo", "x"), FileError) << "no reader: refused at once";
}

TEST_F(SafeFileTest, AWriteReplacesALinkAndLeavesNoTemporaryFile) {
  Write(root / "target", "outside");
  fs::create_symlink(root / "target", root / "file");
  SafeFile::WriteAtomically(root / "file", "mine");
  EXPECT_FALSE(fs::is_symlink(root / "file"));
  EXPECT_EQ(Slurp(root / "file"), "mine");
  EXPECT_EQ(Mode(root / "file"), 0600u);
  EXPECT_EQ(Slurp(root / "target"), "outside");
  // The two entries are "target" and "file"; a temporary left behind would make three.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 2);
}

TEST_F(SafeFileTest, OnlyLeftoverTemporariesOfTheNamedFilesAreRemoved) {
  Write(root / "target", "outside");
  for (const char* leftover :
       {"GameState.data.Ab12Cd.tmp", "GameState.data.tmp", "device-id.000000.tmp"})
    Write(root / leftover, "half");
  fs::create_symlink(root / "target", root / "GameState.data.zzzzzz.tmp");
  // Near misses: no .tmp ending, a middle part of seven characters instead of six, a middle part
  // with a hyphen, and a base name that is not on the list passed below.
  const char* kept[] = {"GameState.data",
                        "GameState.data.bad",
                        "GameState.data.Ab12Cd7.tmp",
                        "GameState.data.Ab-2Cd.tmp",
                        "other.abcdef.tmp",
                        "notes.txt"};
  for (const char* name : kept)
    Write(root / name, "keep");
  // The name fits the pattern of a leftover, but it is a directory; the expected count leaves it
  // out.
  fs::create_directory(root / "GameState.data.folder.tmp");

  // Four are the three half-written files plus the link. Removing the link must leave its target
  // alone, which is checked below.
  EXPECT_EQ(SafeFile::RemoveLeftoverTemporaries(root, {"GameState.data", "device-id"}), 4);
  for (const char* name : kept)
    EXPECT_TRUE(fs::exists(root / name)) << name;
  EXPECT_EQ(Slurp(root / "target"), "outside");
  // symlink_status looks at the link itself. A plain exists would follow it to the target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "GameState.data.zzzzzz.tmp")));
}

class DataFolderLockTest : public SafeFileTest {};

TEST_F(DataFolderLockTest, LocksOfOneProcessShareTheFolderUntilTheLastIsGone) {
  std::optional<DataFolderLock> first(std::in_place, root / "data");
  EXPECT_TRUE(first->First());
  EXPECT_EQ(Mode(root / "data"), 0700u);
  {
    // The detour through ".." resolves only because the first lock has already created the folder.
    const DataFolderLock again(root / "data/../data");
    EXPECT_FALSE(again.First()) << "the same folder, spelled another way";
  }
  first.reset();
  const DataFolderLock afterwards(root / "data");
  EXPECT_TRUE(afterwards.First());
}

TEST_F(DataFolderLockTest, ASecondProcessOnTheFolderIsRefusedWithAClearMessage) {
  // Two one-way signals: the child writes to "ready" once it holds the lock, and the parent closes
  // "release" to let it go.
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  // The child sets its own alarm, since a pending one is not inherited across fork. It leaves by
  // _exit, so no test code of the parent runs twice and the lock ends with the process.
  if (holder == 0) {
    ::alarm(20);
    ::close(ready[0]);
    ::close(release[1]);
    const DataFolderLock lock(root / "data");
    char byte = 'x';
    // The read blocks until the parent closes its end; end of file returns 0, which counts as
    // success.
    if (::write(ready[1], &byte, 1) != 1 || ::read(release[0], &byte, 1) < 0)
      ::_exit(2);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char byte = 0;
  // Waits until the child holds the lock, so the attempt below cannot come first. If the child
  // dies early, the read returns 0 and the assertion fails at once.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  try {
    const DataFolderLock second(root / "data");
    ADD_FAILURE() << "a second process took the folder";
  } catch (const DataFolderInUse& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("already playing"), std::string::npos) << message;
    EXPECT_NE(message.find((root / "data").string()), std::string::npos) << message;
    EXPECT_NE(message.find("process " + std::to_string(holder)), std::string::npos) << message;
  }
  ::close(release[1]);
  int status = 0;
  // The child must be gone before the folder is taken again, or the last lock would race with its
  // exit.
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const DataFolderLock afterwards(root / "data");
  EXPECT_TRUE(afterwards.First());
}

}  // namespace
