/*
 * Covers a set of independent helpers: list operations, rotation, the clock reading, JSON and CSV
 * text, MD5, the common divisor and file search. Most cases are tables of input and expected
 * output, and several pin behaviour that callers could trip over, such as lists being consumed by
 * a comparison or quotes having no meaning in CSV. The file search tests work on a scratch folder
 * that the fixture creates and removes, and they fix the order of results as well as their
 * content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "util/Clock.h"
#include "util/Log.h"
#include "util/Utilities.h"

using Quorlane::Libraries::DateTime;
using Quorlane::Libraries::FixedClock;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::ScopedClock;
using Quorlane::Libraries::Vector2;
using Quorlane::Libraries::Utility::JsonData;
using Quorlane::Libraries::Utility::Utilities;

namespace fs = std::filesystem;

namespace {

TEST(ListHelpers, MapKeepsOrderAndChangesType) {
  const std::vector<int> numbers{3, 1, 2};
  EXPECT_EQ(Utilities::Map(numbers, [](const int& n) { return std::to_string(n * 10); }),
            (std::vector<std::string>{"30", "10", "20"}));
  EXPECT_TRUE(Utilities::Map(std::vector<int>{}, [](const int& n) { return n; }).empty());
}

TEST(ListHelpers, FilterRemovesMatchesVisitingFromTheLast) {
  std::vector<int> list{1, 2, 3, 4, 5, 6};
  std::vector<int> visited;
  // The predicate selects what is removed, not what is kept. Going from the last index down lets
  // an element be erased without shifting those still to be visited.
  Utilities::Filter(list, [&](const int& n) {
    visited.push_back(n);
    return n % 2 == 0;
  });
  EXPECT_EQ(list, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(visited, (std::vector<int>{6, 5, 4, 3, 2, 1}));
}

TEST(ListHelpers, PrintListLogsOneJoinedLine) {
  LogCapture log;
  Utilities::PrintList(std::vector<std::string>{"tea", "eat", "ate"});
  Utilities::PrintList(std::vector<bool>{true, false});
  // An empty list still logs one line, the empty text.
  Utilities::PrintList(std::vector<int>{});
  EXPECT_EQ(log.Infos(), (std::vector<std::string>{"tea, eat, ate", "True, False", ""}));
}

TEST(CompareLists, TheSameElementsInAnyOrderMatchAndEmptyBothLists) {
  // The duplicate 2 must find two partners. Matched elements are taken out of both lists, so a
  // full match leaves both empty.
  std::vector<int> a{1, 2, 2, 3}, b{2, 3, 1, 2};
  EXPECT_TRUE(Utilities::CompareLists(a, b));
  EXPECT_TRUE(a.empty());
  EXPECT_TRUE(b.empty());
}

TEST(CompareLists, AMissingPartnerStopsTheComparisonHalfWay) {
  // From the last of list1: 3 and 2 find partners, 9 does not; 1 is never reached.
  std::vector<int> a{1, 9, 2, 3}, b{3, 2, 1, 1};
  EXPECT_FALSE(Utilities::CompareLists(a, b));
  // What was matched before the stop stays removed: 3 and 2 are gone from both lists, and nothing
  // is restored on failure.
  EXPECT_EQ(a, (std::vector<int>{1, 9}));
  EXPECT_EQ(b, (std::vector<int>{1, 1}));
}

TEST(CompareLists, DifferentCountsDoNotMatch) {
  struct Case {
    std::vector<int> a, b;
  };
  // Each case is taken by value because the comparison changes the lists it is given.
  for (Case c : {Case{{1, 1}, {1}}, Case{{1}, {1, 1}}, Case{{}, {4}}, Case{{4}, {}}}) {
    EXPECT_FALSE(Utilities::CompareLists(c.a, c.b));
  }
  std::vector<int> none1, none2;
  EXPECT_TRUE(Utilities::CompareLists(none1, none2));
}

TEST(CharToLower, OnlyAsciiCapitalsChange) {
  EXPECT_EQ(Utilities::CharToLower(u'A'), u'a');
  EXPECT_EQ(Utilities::CharToLower(u'Z'), u'z');
  // '@' and '[' are the neighbours of 'A' and 'Z', so a range check that is off by one shows here.
  for (char16_t c : {u'@', u'[', u'a', u'z', u'5', u'\u00C9', u'\u0130'}) {
    EXPECT_EQ(Utilities::CharToLower(c), c) << static_cast<int>(c);
  }
}

TEST(Rotate, TurnsCounterClockwise) {
  const Vector2 quarter = Utilities::Rotate({1.0f, 0.0f}, 90.0f);
  // The cosine of 90 degrees is not exactly zero in floating point, hence the tolerance.
  EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
  EXPECT_NEAR(quarter.y, 1.0f, 1e-6f);
  const Vector2 half = Utilities::Rotate({2.0f, 1.0f}, 180.0f);
  EXPECT_NEAR(half.x, -2.0f, 1e-5f);
  EXPECT_NEAR(half.y, -1.0f, 1e-5f);
  // A negative angle turns clockwise: x becomes -3 * sin(-90°) = 3, and y becomes 3 * cos(-90°) =
  // 0.
  const Vector2 back = Utilities::Rotate({0.0f, 3.0f}, -90.0f);
  EXPECT_NEAR(back.x, 3.0f, 1e-5f);
  EXPECT_NEAR(back.y, 0.0f, 1e-5f);
}

TEST(SystemTimeInMilliseconds, ReadsTheInstalledClock) {
  const FixedClock clock(DateTime(2024, 3, 1), 1709251200123.5);
  ScopedClock scoped(clock);
  EXPECT_DOUBLE_EQ(Utilities::SystemTimeInMilliseconds(), 1709251200123.5);
}

TEST(ConvertToJsonString, WritesCompactJsonInTheMapsOwnOrder) {
  const JsonData data = JsonData::Map{{"n", 5}, {"ok", true}, {"w", JsonData::List{"hi"}}};
  EXPECT_EQ(Utilities::ConvertToJsonString(data, false), R"({"n":5,"ok":true,"w":["hi"]})");
  // The flag puts a backslash before each quote, so the result can be placed inside another JSON
  // string.
  EXPECT_EQ(Utilities::ConvertToJsonString(data, true), R"({\"n\":5,\"ok\":true,\"w\":[\"hi\"]})");
}

TEST(ConvertToJsonString, KeepsKeyOrderNestingAndNumberForms) {
  // The keys are deliberately out of alphabetical order, so a sorting map would fail. 0.1f must
  // come out as 0.1, not as the longer digits it gets when widened to double.
  const JsonData data = JsonData::Map{
      {"z", JsonData::Map{{"b", false}, {"a", JsonData::List{}}}},
      {"a", JsonData::List{1.5, 0.1f, -3, 7u, JsonData::Map{}}},
  };
  EXPECT_EQ(Utilities::ConvertToJsonString(data, false),
            R"({"z":{"b":false,"a":[]},"a":[1.5,0.1,-3,7,{}]})");
  EXPECT_EQ(Utilities::ConvertToJsonString("plain", true), R"(\"plain\")");
  EXPECT_EQ(Utilities::ConvertToJsonString(42, true), "42");
}

TEST(ConvertToJsonString, CopiesTextsUnescaped) {
  EXPECT_EQ(Utilities::ConvertToJsonString(R"(a"b\c)", false), R"("a"b\c")");
}

TEST(ParseCSVFile, SplitsLinesThenFields) {
  struct Case {
    std::string text;
    char delimiter;
    std::vector<std::vector<std::string>> rows;
  };
  // A line break separates rows rather than ending them, so a final one adds a row with a single
  // empty field. Only "\n" splits: a "\r" stays in the last field. Spaces are kept, and quotes are
  // ordinary characters, so a delimiter between them still splits.
  const Case cases[] = {
      {"a,b\nc", ',', {{"a", "b"}, {"c"}}},
      {"a,b\nc\n", ',', {{"a", "b"}, {"c"}, {""}}},
      {"a,b\r\nc", ',', {{"a", "b\r"}, {"c"}}},
      {" a ;;b", ';', {{" a ", "", "b"}}},
      {"", ',', {{""}}},
      {"\n", ',', {{""}, {""}}},
      {"x,", ',', {{"x", ""}}},
      {"\"a,b\"", ',', {{"\"a", "b\""}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utilities::ParseCSVFile(c.text, c.delimiter), c.rows) << c.text;
  }
}

TEST(CalculateMD5Hash, GivesLowercaseHexOfAsciiBytes) {
  struct Case {
    std::string input, hash;
  };
  // The rows that share a hash all reduce to "a?b" before hashing. Their literals are split before
  // the b because a hex escape takes in all the hex digits that follow, and b is one.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"?", "d1457b72c3fb323a2671125aef3eab5d"},
      // Each non-ASCII character, however many bytes it takes, becomes one '?'.
      {"caf\u00E9", "333027b148fc48b3494f9b895f9c857a"},
      {"a\u20ACb", "0166d849f21a9d699d896ea2a79a375f"},
      {"a\U0001F600b", "0166d849f21a9d699d896ea2a79a375f"},
      // Broken sequences: a stray continuation byte, a cut-off sequence, an invalid byte.
      {"a\x80"
       "b",
       "0166d849f21a9d699d896ea2a79a375f"},
      {"a\xE2\x82"
       "b",
       "0166d849f21a9d699d896ea2a79a375f"},
      {"a\xFF"
       "b",
       "0166d849f21a9d699d896ea2a79a375f"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utilities::CalculateMD5Hash(c.input), c.hash) << c.input;
}

TEST(GCD, CountsDownToTheGreatestCommonDivisor) {
  struct Case {
    int a, b, gcd;
  };
  // The large pairs probe the top of the int range: 2147483646 is twice 1073741823, so the smaller
  // number is itself the divisor.
  const Case cases[] = {
      {12, 18, 6},
      {18, 12, 6},
      {7, 7, 7},
      {0, 5, 1},
      {5, 0, 1},
      {1, 9, 1},
      {9, 1, 1},
      {8, 9, 1},
      {2, 4, 2},
      {-4, 8, 1},
      {-6, -9, 1},
      {0, 0, 1},
      {2147483647, 2147483647, 2147483647},
      {2147483646, 1073741823, 1073741823},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utilities::GCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
}

// A scratch folder of the test's own, removed afterwards.
class FileSearch : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test name keeps cases that run at the same time out of each other's folders.
    root = fs::path(testing::TempDir()) / (std::string("glimmer_") + info->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // Creates the parent folders as needed and returns the full path, ready to compare with a search
  // result.
  fs::path Touch(const fs::path& relative) {
    const fs::path file = root / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
    return file;
  }

  // Works on the path text alone, so links are not resolved, and uses forward slashes on each
  // platform.
  std::vector<std::string> Relative(const std::vector<fs::path>& paths) const {
    std::vector<std::string> out;
    for (const fs::path& p : paths)
      out.push_back(p.lexically_relative(root).generic_string());
    return out;
  }

  fs::path root;
};

TEST_F(FileSearch, FindFilePrefersTheDirectorysOwnFile) {
  // The subfolder holds a match too, but the folder's own files are looked at before going down.
  Touch("a/level.txt");
  const fs::path own = Touch("level.json");
  EXPECT_EQ(Utilities::FindFile("level", root), own);
}

TEST_F(FileSearch, FindFileSearchesSubdirectoriesDepthFirstInNameOrder) {
  // Nearer to the root than the expected file, yet it loses: "a" is searched to its full depth
  // before "b" is entered.
  Touch("b/target.png");
  const fs::path deep = Touch("a/x/target.png");
  Touch("other.png");
  EXPECT_EQ(Utilities::FindFile("target", root), deep);
}

TEST_F(FileSearch, FindFileMatchesTheWholeStemWithCase) {
  Touch("Level.txt");
  Touch("levels.txt");
  // Only the last extension is cut off, so the stem here is "level.tar" and a search for "level"
  // must miss it.
  Touch("level.tar.gz");
  EXPECT_EQ(Utilities::FindFile("level", root), std::nullopt);
  EXPECT_EQ(Utilities::FindFile("level.tar", root), root / "level.tar.gz");
}

TEST_F(FileSearch, FindFileSurvivesALinkBackToAnAncestor) {
  fs::create_directories(root / "a");
  // Following the link would lead to a/loop/a/loop and so on; the search has to end and report
  // nothing.
  fs::create_directory_symlink(root, root / "a" / "loop");
  EXPECT_EQ(Utilities::FindFile("nothing", root), std::nullopt);
}

TEST_F(FileSearch, GetFilesRecursivelyListsBreadthFirstInNameOrder) {
  // Created out of order on purpose. The expected list goes level by level, so b/three.txt comes
  // before b/deep/one.txt.
  Touch("b/deep/one.txt");
  Touch("a/two.txt");
  Touch("b/three.txt");
  Touch("zero.txt");
  Touch("skip.png");
  EXPECT_EQ(Relative(Utilities::GetFilesRecursively(root, "*.txt")),
            (std::vector<std::string>{"zero.txt", "a/two.txt", "b/three.txt", "b/deep/one.txt"}));
}

TEST_F(FileSearch, GetFilesRecursivelyMatchesTheWildcardPattern) {
  for (const char* name :
       {"a.txt", "ab.txt", "abc.txt", "b.txt", "a.txt.bak", ".txt", "\u00E9.txt"}) {
    Touch(name);
  }
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  // "?" stands for one character, not one byte: it matches the two-byte é. "a?*" needs at least
  // one character after the a before the rest, so a.txt drops out. Matching covers the whole name
  // and respects case, and an empty pattern matches nothing. Results are in byte order, which puts
  // ".txt" first and é last.
  const Case cases[] = {
      {"*", {".txt", "a.txt", "a.txt.bak", "ab.txt", "abc.txt", "b.txt", "\u00E9.txt"}},
      {"a*.txt", {"a.txt", "ab.txt", "abc.txt"}},
      {"?.txt", {"a.txt", "b.txt", "\u00E9.txt"}},
      {"a?*.txt", {"ab.txt", "abc.txt"}},
      {"*.txt*", {".txt", "a.txt", "a.txt.bak", "ab.txt", "abc.txt", "b.txt", "\u00E9.txt"}},
      {"a.txt", {"a.txt"}},
      {"A.TXT", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Relative(Utilities::GetFilesRecursively(root, c.pattern)), c.names) << c.pattern;
  }
}

TEST_F(FileSearch, GetFilesRecursivelyOfAMissingPathOrAFileIsEmpty) {
  const fs::path file = Touch("file.txt");
  EXPECT_TRUE(Utilities::GetFilesRecursively(root / "missing", "*").empty());
  EXPECT_TRUE(Utilities::GetFilesRecursively(file, "*").empty());
}

TEST_F(FileSearch, GetFilesRecursivelyListsALinkedDirectoryOnce) {
  Touch("a/one.txt");
  // The link leads back to the root, so following it again would list the same file a second time
  // as a/loop/a/one.txt.
  fs::create_directory_symlink(root, root / "a" / "loop");
  EXPECT_EQ(Relative(Utilities::GetFilesRecursively(root, "*.txt")),
            (std::vector<std::string>{"a/one.txt"}));
}

}  // namespace
