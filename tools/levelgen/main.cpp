// levelgen: writes the level catalogue (levels.json) and the extra-word dictionary
// (DictionaryUpdated.txt) from Debian's scowl word lists.

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/levelgen/CatalogueCheck.h"
#include "tools/levelgen/CatalogueWriter.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/ThemeTable.h"
#include "tools/levelgen/WordSource.h"

namespace fs = std::filesystem;
using namespace Quorlane::Tools;

namespace {

// Level words come from the common lists; the dictionary accepts rarer words as extras.
constexpr int kLevelWordsUpTo = 35;

// Removes each word whose text is in blocked, which must be sorted by Text as LoadBlocklist leaves
// it. Level plays no part in the match. The remaining words keep their order, so a sorted list
// stays sorted.
std::vector<ScowlWord> WithoutBlocked(std::vector<ScowlWord> words,
                                      const std::vector<ScowlWord>& blocked) {
  std::erase_if(words, [&](const ScowlWord& word) {
    return std::binary_search(
        blocked.begin(), blocked.end(), word,
        [](const ScowlWord& a, const ScowlWord& b) { return a.Text < b.Text; });
  });
  return words;
}

bool WriteFile(const fs::path& path, const auto& write) {
  std::ofstream out(path, std::ios::binary);
  write(out);
  // Closing flushes the buffer, so a write that fails only at the end, such as on a full disk,
  // still shows in the test below. A failed open shows there too.
  out.close();
  if (!out) {
    std::cerr << "error: cannot write " << path.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes levels.json and DictionaryUpdated.txt from the scowl word lists."};
  fs::path scowl = "/usr/share/dict/scowl";
  fs::path blocklistPath;
  fs::path outDir;
  std::uint64_t seed = 4817;
  int dictionaryLevel = 60;
  app.add_option("--scowl", scowl, "folder of the scowl lists")->check(CLI::ExistingDirectory);
  app.add_option("--blocklist", blocklistPath, "offensive words, one a line")
      ->required()
      ->check(CLI::ExistingFile);
  app.add_option("--out", outDir, "folder for levels.json and DictionaryUpdated.txt")->required();
  app.add_option("--seed", seed, "generator seed");
  // The lower bound equals kLevelWordsUpTo, so the dictionary's size limit can't fall below that
  // of the level words.
  app.add_option("--dictionary-level", dictionaryLevel, "largest scowl size in the dictionary")
      ->check(CLI::Range(35, 95));
  CLI11_PARSE(app, argc, argv);

  auto blocklist = WordSource::LoadBlocklist(blocklistPath);
  // Level words have 3 to 7 letters; the dictionary takes 2 to 64, so a level word also passes the
  // dictionary's length limits.
  auto common = WordSource::LoadScowl(scowl, kLevelWordsUpTo, 3, 7);
  auto dictionary = WordSource::LoadScowl(scowl, dictionaryLevel, 2, 64);
  // All three lists are loaded before any is tested, and the first error in this order is the one
  // reported.
  for (const WordListResult* loaded : {&blocklist, &common, &dictionary}) {
    if (!loaded->Error.empty()) {
      std::cerr << "error: " << loaded->Error << "\n";
      return 1;
    }
  }

  const LevelGenerator generator(WithoutBlocked(std::move(common.Words), blocklist.Words));
  const auto generated = generator.Generate(ThemeTable::Themes(), seed);
  if (!generated.Error.empty()) {
    std::cerr << "error: " << generated.Error << "\n";
    return 1;
  }

  std::vector<std::string> dictionaryWords;
  for (const auto& word : WithoutBlocked(std::move(dictionary.Words), blocklist.Words)) {
    dictionaryWords.push_back(word.Text);
  }
  // Binary search works because LoadScowl returns words in text order and neither the filter nor
  // the copy changes it.
  const auto inDictionary = [&](std::string_view word) {
    return std::binary_search(dictionaryWords.begin(), dictionaryWords.end(), word);
  };
  // Every problem is printed before the run stops, and no output file has been touched by then.
  const auto problems = CatalogueCheck::Check(generated.Themes, {}, inDictionary);
  for (const auto& problem : problems) {
    std::cerr << "error: " << problem.Where << ": " << problem.Rule << ": " << problem.Detail
              << "\n";
  }
  if (!problems.empty())
    return 1;

  std::error_code error;
  // The error code overload keeps a failure here from throwing; if the folder is still missing,
  // WriteFile fails and reports it.
  fs::create_directories(outDir, error);
  // The && skips the dictionary when levels.json could not be written.
  const bool written =
      WriteFile(outDir / "levels.json",
                [&](std::ostream& out) { CatalogueWriter::WriteLevels(generated.Themes, out); }) &&
      WriteFile(outDir / "DictionaryUpdated.txt",
                [&](std::ostream& out) { CatalogueWriter::WriteLines(dictionaryWords, out); });
  if (!written)
    return 1;

  const auto summary = CatalogueCheck::Summarise(generated.Themes);
  std::cout << fmt::format("{} themes, {} level sets, {} levels, {} words, {} coin-word levels\n",
                           summary.Themes, summary.LevelSets, summary.Levels, summary.Words,
                           summary.CoinWordLevels);
  // The index is the number of letters on the wheel, so sizes without levels are left out.
  for (std::size_t size = 0; size < summary.LevelsPerWheelSize.size(); ++size) {
    if (summary.LevelsPerWheelSize[size] > 0) {
      std::cout << fmt::format("  {}-letter wheels: {}\n", size, summary.LevelsPerWheelSize[size]);
    }
  }
  std::cout << fmt::format("{} dictionary words\n", dictionaryWords.size());
  return 0;
}
