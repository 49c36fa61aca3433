/*
 * Tests how the meanings text is parsed and how a manager loads it on demand and answers from it.
 * kGood is the shared sample: a header with a format number and the word and gloss counts, then
 * word lines of key, note and senses, then the gloss lines the senses point at by index. The
 * parser tests hand text straight to Parse, while the fixture tests write it as Data/meanings.txt
 * in a scratch folder and question a MeaningsManager. RecordedFetch plays the download, so a test
 * chooses whether the file is on disk before the arrival is announced, and that order separates
 * found from unavailable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/MeaningsFile.h"
#include "model/MeaningsManager.h"
#include "tests/support/ScratchFolder.h"
#include "util/Log.h"

namespace {

using Quorlane::Libraries::LogCapture;
using Quorlane::Manager::MeaningsManager;
using Quorlane::Model::MeaningsFile;
using Quorlane::Model::Sense;
using Outcome = MeaningsManager::Outcome;

// RAM's two senses and RAMS pointing at its noun one share a gloss; EWE takes gloss 1.
const std::string kGood =
    "glimmerhop-meanings 1 3 3\n"
    "EWE\t\tn1\n"
    "RAM\t\tn0,v2\n"
    "RAMS\tpram\tn0\n"
    "uncastrated adult male sheep\n"
    "female sheep\n"
    "strike or drive against with force\n";

TEST(MeaningsFile, FindsAWordInAnyCaseWithItsSensesAndNote) {
  const auto file = MeaningsFile::Parse(kGood);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->WordCount(), 3u);
  const auto ram = file->Find("ram");
  ASSERT_TRUE(ram);
  EXPECT_EQ(ram->Note, "");
  // A sense is a letter for the part of speech and a gloss index counted from 0, so RAM's "n0,v2"
  // gives gloss 0 as a noun and gloss 2 as a verb, in the order listed.
  EXPECT_EQ(ram->Senses, (std::vector<Sense>{{"noun", "uncastrated adult male sheep"},
                                             {"verb", "strike or drive against with force"}}));
  const auto rams = file->Find("Rams");
  ASSERT_TRUE(rams);
  // The file holds "pram": the first letter names the form and the rest is the base word, which
  // the parser spells out as a phrase.
  EXPECT_EQ(rams->Note, "plural of ram");
  EXPECT_EQ(rams->Senses, (std::vector<Sense>{{"noun", "uncastrated adult male sheep"}}));
  // Near misses for a search over sorted keys: the empty word, a prefix of a key, keys with a
  // letter more, words before the first and after the last key, and a key with its field separator
  // attached.
  for (const char* unknown : {"", "RA", "RAMSS", "EWES", "AAA", "ZZZ", "ram\t"})
    EXPECT_FALSE(file->Find(unknown)) << unknown;
}

// Each damage refuses the whole file: no word is answered from a file that lies elsewhere.
TEST(MeaningsFile, RefusesADamagedFileAsAWhole) {
  // Changes the first occurrence only, so "n1\n" hits EWE's line. The searched text must occur in
  // kGood: a failed find gives npos, and replace would then throw.
  const auto replaced = [](std::string from, std::string to) {
    std::string text = kGood;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Each entry is named for the failure message. For "a line cut off", the search from size - 2
  // steps over the final newline and stops at the one before it, so the text still ends cleanly
  // but has two glosses where the header promises three. "n3" is refused because three glosses are
  // numbered 0 to 2.
  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},
      {"another format", "glimmerhop-meanings 2 3 3\n" + kGood.substr(kGood.find('\n') + 1)},
      {"truncated mid-line", kGood.substr(0, kGood.size() - 10)},
      {"a line cut off", kGood.substr(0, kGood.rfind('\n', kGood.size() - 2) + 1)},
      {"a line too many", kGood + "one more gloss\n"},
      {"counts beyond the bytes", replaced("1 3 3", "1 3 99999999999")},
      {"a count that is no number", replaced("1 3 3", "1 3 x")},
      {"no counts", replaced("1 3 3", "1")},
      {"keys out of order", replaced("EWE", "ZZZ")},
      {"a key repeated", replaced("RAMS\t", "RAM\t")},
      {"a lower-case key", replaced("EWE", "ewe")},
      {"a gloss past the last", replaced("n1\n", "n3\n")},
      {"a part of speech unknown", replaced("n1\n", "x1\n")},
      {"four senses", replaced("n0,v2", "n0,v2,n1,n1")},
      {"an empty sense", replaced("n0,v2", "n0,")},
      {"no senses field", replaced("EWE\t\tn1", "EWE\tn1")},
      {"a note without its base", replaced("pram", "p")},
      {"a note of no known form", replaced("pram", "xram")},
      {"an empty line", replaced("EWE", "\nEWE")},
      {"a control byte in a gloss", replaced("female sheep", "female\tsheep")},
  };
  for (const auto& [what, text] : damaged)
    EXPECT_FALSE(MeaningsFile::Parse(text)) << what;
}

class Meanings : public Quorlane::Testing::ScratchAssets {};

TEST_F(Meanings, AreReadOnlyWhenTheFirstMeaningIsAskedFor) {
  Write("Data/meanings.txt", kGood);
  MeaningsManager meanings;
  // Constructing a manager makes it the current Instance, and doing so must not read the file yet.
  EXPECT_EQ(MeaningsManager::Instance, &meanings);
  EXPECT_FALSE(meanings.HasRead());
  // Replaced before the first question: the answers come from the file as it is then.
  Write("Data/meanings.txt", "glimmerhop-meanings 1 1 1\nLAMB\t\tn0\nyoung sheep\n");
  const auto lamb = meanings.Find("lamb");
  EXPECT_TRUE(meanings.HasRead());
  EXPECT_EQ(lamb.Result, Outcome::Found);
  EXPECT_EQ(lamb.Found.Senses, (std::vector<Sense>{{"noun", "young sheep"}}));
  // EWE stood only in the first version of the file, so finding it would mean that the text was
  // read at construction.
  EXPECT_EQ(meanings.Find("EWE").Result, Outcome::NotFound);
}

// A file that cannot be used leaves every answer unavailable, logged once, not per word.
TEST_F(Meanings, AMissingDamagedOrOversizedFileMakesThemUnavailableWithOneLogLine) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"missing", [] {}},
      {"damaged", [&] { Write("Data/meanings.txt", kGood.substr(0, kGood.size() / 2)); }},
      {"oversized",
       [&] {
         Write("Data/meanings.txt", kGood);
         // Growing the file by resizing keeps the good text at its start, so the size, one byte
         // over the limit, is already reason enough to refuse it.
         std::filesystem::resize_file(root / "Data/meanings.txt", MeaningsManager::MaxBytes + 1);
       }},
      {"a folder", [&] { std::filesystem::create_directory(root / "Data/meanings.txt"); }},
  };
  for (const auto& [what, make] : cases) {
    // Clears what the previous case left, be it a file or a folder. Where nothing exists this does
    // nothing.
    std::filesystem::remove_all(root / "Data/meanings.txt");
    make();
    // A new capture for each case, made before the manager, so the count below covers this case
    // alone.
    LogCapture log;
    MeaningsManager meanings;
    EXPECT_EQ(meanings.Find("RAM").Result, Outcome::Unavailable) << what;
    EXPECT_EQ(meanings.Find("EWE").Result, Outcome::Unavailable) << what;
    // Two questions were asked above, so a single error shows that the failure is remembered and
    // the file is not tried again.
    ASSERT_EQ(log.Errors().size(), 1u) << what;
    EXPECT_TRUE(log.Contains("Meanings not loaded")) << what;
  }
}

// The page's resources: the file comes only once asked for, when the test says so.
struct RecordedFetch {
  std::vector<std::string> asked;
  // Callbacks that were handed over and not yet called. They stay here even when the manager that
  // gave them is destroyed.
  std::vector<std::function<void()>> pending;

  // The returned function holds a pointer to this object, so the RecordedFetch must outlive the
  // manager using it. The tests declare it first for that reason.
  MeaningsManager::Fetch Fetch() {
    return [this](std::string_view path, std::function<void()> arrived) {
      asked.emplace_back(path);
      pending.push_back(std::move(arrived));
      return true;
    };
  }
  // The list is swapped out before the calls, so a callback that starts another fetch adds to a
  // fresh list and cannot disturb the loop. The call only announces an arrival; whether the file
  // is usable shows when it is read.
  void Answer() {
    for (auto& arrived : std::exchange(pending, {}))
      arrived();
  }
};

// Fetched once for every question asked meanwhile; each asker hears of the arrival once.
TEST_F(Meanings, ThatAreStillOnTheirWayAreFetchedOnceAndTheAskersToldWhenTheyCame) {
  RecordedFetch fetch;
  MeaningsManager meanings(MeaningsManager::MeaningsResource, fetch.Fetch());
  std::vector<std::string> told;
  EXPECT_EQ(meanings.Find("RAM", [&] { told.push_back("RAM"); }).Result, Outcome::Arriving);
  EXPECT_EQ(meanings.Find("EWE", [&] { told.push_back("EWE"); }).Result, Outcome::Arriving);
  EXPECT_EQ(fetch.asked,
            (std::vector<std::string>{std::string(MeaningsManager::MeaningsResource)}));
  EXPECT_FALSE(meanings.HasRead());

  // The file has to be in place before Answer, as the arrival is what lets the manager read it.
  Write("Data/meanings.txt", kGood);
  fetch.Answer();
  // The askers are told in the order in which they asked.
  EXPECT_EQ(told, (std::vector<std::string>{"RAM", "EWE"}));
  EXPECT_EQ(meanings.Find("RAM").Result, Outcome::Found);
  EXPECT_EQ(fetch.asked.size(), 1u);
}

// A fetch that failed is not tried again by every card: the meanings stay unavailable.
TEST_F(Meanings, WhoseFetchFailedAreUnavailableWithoutAnotherFetch) {
  RecordedFetch fetch;
  LogCapture log;
  MeaningsManager meanings(MeaningsManager::MeaningsResource, fetch.Fetch());
  bool told = false;
  meanings.Find("RAM", [&] { told = true; });
  // Nothing was written first, so the arrival finds no file, which is how a failed fetch looks
  // here. The asker is told all the same and learns the result by asking again.
  fetch.Answer();
  EXPECT_TRUE(told);
  EXPECT_EQ(meanings.Find("RAM").Result, Outcome::Unavailable);
  EXPECT_EQ(fetch.asked.size(), 1u);
  EXPECT_TRUE(log.Contains("Meanings not loaded"));
}

// An arrival after the manager is gone reaches nothing.
TEST_F(Meanings, ThatArriveAfterTheirManagerIsGoneAreIgnored) {
  RecordedFetch fetch;
  bool told = false;
  {
    // The inner scope destroys the manager while the fetch still holds its callback.
    MeaningsManager meanings(MeaningsManager::MeaningsResource, fetch.Fetch());
    meanings.Find("RAM", [&] { told = true; });
  }
  // With a good file present, only the manager's absence can keep the asker from being told.
  Write("Data/meanings.txt", kGood);
  fetch.Answer();
  EXPECT_FALSE(told);
}

}  // namespace
