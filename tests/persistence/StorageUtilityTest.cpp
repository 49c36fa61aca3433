/*
 * Checks the save file's byte format and the handling of files in the data folder. An encoded save
 * is a 22-byte header, a length prefix, the JSON text and one end byte, and the damaged streams
 * spoil one of these parts at a time. The Storage cases go through the real file system, where a
 * write must either replace the old file completely or leave it as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>

#include "PersistenceFixture.h"
#include "persistence/StorageUtility.h"

namespace {

using Quorlane::Libraries::Utility::SaveFileError;
using Quorlane::Libraries::Utility::StorageUtility;

// The length is passed explicitly because the header contains zero bytes, and a plain C string
// would end at the first one.
const std::string kHeader(
    "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
    "\x06\x01\x00\x00\x00",
    22);

TEST(ObjectStream, StartsWithTheHeaderAndStringRecord) {
  const std::string bytes = StorageUtility::EncodeObjectStream("{}");
  EXPECT_EQ(bytes.substr(0, 22), kHeader);
  // Two characters of text give the length byte 2, the text itself and the end byte 0x0B: 4 bytes
  // in total.
  EXPECT_EQ(bytes.substr(22), std::string("\x02{}\x0B", 4));
}

TEST(ObjectStream, LengthPrefixTakesSevenBitsPerByte) {
  struct Case {
    std::size_t length;
    std::string prefix;
  };
  // Seven bits go into each byte, lowest first, with the top bit set while more follow. So 127
  // fits in 7F, 128 becomes 80 01, and 16384, which is 2 to the power 14, needs a third byte: 80
  // 80 01. The lengths sit on both sides of each step in size.
  for (const Case& c : {Case{0, std::string(1, '\0')}, Case{127, "\x7F"}, Case{128, "\x80\x01"},
                        Case{16383, "\xFF\x7F"}, Case{16384, "\x80\x80\x01"}}) {
    const std::string json(c.length, ' ');
    const std::string bytes = StorageUtility::EncodeObjectStream(json);
    EXPECT_EQ(bytes.substr(22, c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(bytes.size(), 22 + c.prefix.size() + c.length + 1) << c.length;
    EXPECT_EQ(StorageUtility::DecodeObjectStream(bytes), json) << c.length;
  }
}

TEST(ObjectStream, ReadingStopsAtMessageEnd) {
  // The text's extent comes from its length prefix, so what follows the first end byte is ignored,
  // even though it holds another 0x0B.
  const std::string bytes = StorageUtility::EncodeObjectStream("{\"a\":1}") + "old tail\x0B\x00";
  EXPECT_EQ(StorageUtility::DecodeObjectStream(bytes), "{\"a\":1}");
}

struct DamagedStream {
  const char* name;
  std::string bytes;
};

// GoogleTest finds this overload by argument type and prints the case name in place of raw bytes.
void PrintTo(const DamagedStream& c, std::ostream* os) {
  *os << c.name;
}

class DamagedStreamTest : public ::testing::TestWithParam<DamagedStream> {};

TEST_P(DamagedStreamTest, IsRefused) {
  EXPECT_THROW(StorageUtility::DecodeObjectStream(GetParam().bytes), SaveFileError);
}

// Takes the string by value, so the shared kValid is not altered. The offset must lie inside the
// string.
std::string WithByte(std::string bytes, std::size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

const std::string kValid = StorageUtility::EncodeObjectStream("{}");

// Offsets refer to the 26 bytes of kValid: 17 starts the record after the first part of the
// header, 22 is the length and the last is the end byte. A length of 7F asks for 127 bytes where 3
// remain. FF FF FF FF 0F decodes to 4294967295, above the 31-bit limit of 2147483647. In the last
// case C3 opens a two-byte UTF-8 character, which 28 cannot continue.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStreamTest,
    ::testing::Values(DamagedStream{"Empty", ""},
                      DamagedStream{"NotAHeader", WithByte(kValid, 0, '\x01')},
                      DamagedStream{"OtherVersion", WithByte(kValid, 9, '\x02')},
                      DamagedStream{"BinaryLibraryRecord", WithByte(kValid, 17, '\x0C')},
                      DamagedStream{"ClassRecord", WithByte(kValid, 17, '\x05')},
                      DamagedStream{"RootIsAnotherObject", WithByte(kValid, 18, '\x02')},
                      DamagedStream{"NoMessageEnd", WithByte(kValid, kValid.size() - 1, '\x0C')},
                      DamagedStream{"LengthPastTheEnd", WithByte(kValid, 22, '\x7F')},
                      DamagedStream{"SixBytePrefix", kHeader + "\x80\x80\x80\x80\x80\x01"},
                      DamagedStream{"PrefixOver31Bits", kHeader + "\xFF\xFF\xFF\xFF\x0F"},
                      DamagedStream{"NotUtf8", kHeader + "\x02\xC3\x28\x0B"}),
    [](const auto& info) { return std::string(info.param.name); });

// Cuts kValid to 0 through 25 bytes; the full 26 are left out because they decode. Even losing
// just the end byte must be refused.
TEST(ObjectStream, EveryTruncationIsRefused) {
  for (std::size_t length = 0; length < kValid.size(); ++length) {
    EXPECT_THROW(StorageUtility::DecodeObjectStream(kValid.substr(0, length)), SaveFileError)
        << length;
  }
}

class Storage : public PersistenceTest {};

TEST_F(Storage, TheDataFolderIsCreatedOwnerOnly) {
  StorageUtility::WriteFileAtomically("Some.data", "bytes");
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // The low nine mode bits must be exactly 0700: full access for the owner, none for group or
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(ReadBytes("Some.data"), "bytes");
  EXPECT_FALSE(std::filesystem::exists(File("Some.data.tmp")));
}

TEST_F(Storage, ExistsAndResetWorkInTheDataFolder) {
  EXPECT_FALSE(StorageUtility::FileExistis("Some.data"));
  // Resetting a file that does not exist is not an error.
  StorageUtility::Reset("Some.data");
  StorageUtility::WriteFileAtomically("Some.data", "x");
  EXPECT_TRUE(StorageUtility::FileExistis("Some.data"));
  StorageUtility::Reset("Some.data");
  EXPECT_FALSE(StorageUtility::FileExistis("Some.data"));
}

// Both slashes are refused, the backslash too, although POSIX allows it in a file name.
TEST_F(Storage, FileNamesCannotNameAnotherFolder) {
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"}) {
    EXPECT_THROW(StorageUtility::PathOf(bad), std::invalid_argument) << bad;
  }
}

// The limit is inclusive: one byte over is refused, exactly MaxFileSize is read.
TEST_F(Storage, FilesOver16MiBAreRefusedUnread) {
  WriteBytes("Big.data", std::string(StorageUtility::MaxFileSize + 1, 'x'));
  EXPECT_THROW(StorageUtility::ReadFileBytes("Big.data"), SaveFileError);
  WriteBytes("Big.data", std::string(StorageUtility::MaxFileSize, 'x'));
  EXPECT_EQ(StorageUtility::ReadFileBytes("Big.data").size(), StorageUtility::MaxFileSize);
}

TEST_F(Storage, AFailedWriteThrowsAndKeepsTheOldFile) {
  StorageUtility::WriteFileAtomically("Some.data", "old");
  std::filesystem::create_directory(File("Some.data.new"));
  EXPECT_THROW(StorageUtility::WriteFileAtomically("Some.data.new", "new"), SaveFileError)
      << "a folder where the file goes cannot be replaced";
  // The hook is asked at each named step and its result is taken as an errno, with 0 meaning carry
  // on. Failing at "rename" leaves a finished temporary file that the writer must clean up.
  StorageUtility::SetWriteFaultForTesting(
      [](std::string_view step) { return step == "rename" ? EACCES : 0; });
  EXPECT_THROW(StorageUtility::WriteFileAtomically("Some.data", "new"), SaveFileError);
  StorageUtility::SetWriteFaultForTesting({});
  EXPECT_EQ(ReadBytes("Some.data"), "old");
  // The two entries are Some.data and the folder Some.data.new made above.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            2)
      << "no temporary file is left";
}

// The writer must pick a temporary name other than the plain .tmp one. A file already there is
// neither overwritten, renamed nor deleted.
TEST_F(Storage, ATemporaryFileOfTheOldFixedNameNeitherBlocksNorLeaksTheSave) {
  WriteBytes("Some.data.tmp", "a second game's half-written save");
  StorageUtility::WriteFileAtomically("Some.data", "mine");
  EXPECT_EQ(ReadBytes("Some.data"), "mine");
  EXPECT_EQ(ReadBytes("Some.data.tmp"), "a second game's half-written save");
}

}  // namespace
