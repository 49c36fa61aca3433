// meanings: writes the meanings of the catalogue's and the dictionary's words
// (meanings.txt) and WordNet's licence notice (WORDNET-LICENSE) from Debian's WordNet 3.0.

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "model/MeaningsFile.h"
#include "tools/meanings/MeaningsWriter.h"
#include "tools/meanings/WordNet.h"
#include "util/StringExtensions.h"

namespace fs = std::filesystem;
using namespace Quorlane::Tools;
using Quorlane::Libraries::Extensions::StringExtensions;

namespace {

// The notice WordNet's licence asks to appear on every copy of the database.
constexpr std::string_view kLicence = R"(The meanings in meanings.txt are taken from WordNet 3.0.

WordNet Release 3.0

This software and database is being provided to you, the LICENSEE, by
Princeton University under the following license.  By obtaining, using
and/or copying this software and database, you agree that you have
read, understood, and will comply with these terms and conditions.:

Permission to use, copy, modify and distribute this software and
database and its documentation for any purpose and without fee or
royalty is hereby granted, provided that you agree to comply with
the following copyright notice and statements, including the disclaimer,
and that the same appear on ALL copies of the software, database and
documentation, including modifications that you make for internal
use or for distribution.

WordNet 3.0 Copyright 2006 by Princeton University.  All rights reserved.

THIS SOFTWARE AND DATABASE IS PROVIDED "AS IS" AND PRINCETON
UNIVERSITY MAKES NO REPRESENTATIONS OR WARRANTIES, EXPRESS OR
IMPLIED.  BY WAY OF EXAMPLE, BUT NOT LIMITATION, PRINCETON
UNIVERSITY MAKES NO REPRESENTATIONS OR WARRANTIES OF MERCHANT-
ABILITY OR FITNESS FOR ANY PARTICULAR PURPOSE OR THAT THE USE
OF THE LICENSED SOFTWARE, DATABASE OR DOCUMENTATION WILL NOT
INFRINGE ANY THIRD PARTY PATENTS, COPYRIGHTS, TRADEMARKS OR
OTHER RIGHTS.

The name of Princeton University or Princeton may not be used in
advertising or publicity pertaining to distribution of the software
and/or database.  Title to copyright in this software, database and
any associated documentation shall at all times remain with
Princeton University and LICENSEE agrees to preserve same.
)";

// The level words, each written "row,column,direction,WORD".
std::vector<std::string> CatalogueWords(const fs::path& file) {
  // A missing key or text that is not JSON throws out of this loop and ends in main's catch, so a
  // damaged catalogue stops the tool before it writes a file.
  std::vector<std::string> words;
  for (const auto& theme : nlohmann::json::parse(ReadWhole(file))) {
    for (const auto& set : theme.at("LevelSets")) {
      for (const auto& level : set.at("Levels")) {
        for (const auto& word : level.at("Words")) {
          const std::string text = word.get<std::string>();
          // "2,0,1,TREE" has its last comma at index 5, so the text from index 6 on is kept and
          // lowered to "tree". A text with no comma is taken whole, because npos + 1 wraps round
          // to 0.
          words.push_back(StringExtensions::ToLowerInvariant(text.substr(text.rfind(',') + 1)));
        }
      }
    }
  }
  // Sorting comes first because unique drops only neighbouring repeats. A word used in several
  // levels then counts once in the coverage line.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// Takes one word per line in file order and skips blank lines. Unlike the catalogue's list,
// repeats stay in and each one counts in the coverage.
std::vector<std::string> DictionaryWords(const fs::path& file) {
  std::vector<std::string> words;
  std::istringstream lines(ReadWhole(file));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty())
      words.push_back(StringExtensions::ToLowerInvariant(line));
  }
  return words;
}

bool WriteFile(const fs::path& path, std::string_view bytes) {
  // Binary mode keeps the bytes as given, so the size reported by main is the size on disk.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test below sees a failed open, a failed write
  // and a disk that fills at the last moment alike.
  out.close();
  if (!out) {
    std::cerr << "error: cannot write " << path.string() << "\n";
    return false;
  }
  return true;
}

std::string Coverage(std::string_view what, const std::vector<std::string>& words,
                     const Quorlane::Model::MeaningsFile& file) {
  // Looks each word up in the parsed file, so the figure tells what a reader of that file would
  // find.
  const auto known = std::count_if(words.begin(), words.end(),
                                   [&](const std::string& word) { return file.Find(word); });
  // With no words the share is given as 0.0, which avoids dividing by zero. 3 known words out of 4
  // print as 75.0 %.
  return fmt::format("{}: {} of {} words have a meaning ({:.1f} %)\n", what, known, words.size(),
                     words.empty() ? 0.0 : 100.0 * static_cast<double>(known) / words.size());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes meanings.txt and WORDNET-LICENSE from WordNet for the game's words."};
  // The relative defaults below are resolved against the working directory. The existence checks
  // run on paths given as options, so a missing default gets past them.
  fs::path wordNetFolder = "/usr/share/wordnet";
  fs::path catalogue = "assets/Data/levels.json";
  fs::path dictionary = "assets/Data/DictionaryUpdated.txt";
  fs::path outDir;
  app.add_option("--wordnet", wordNetFolder, "folder of WordNet's index.*, data.*, *.exc files")
      ->check(CLI::ExistingDirectory);
  app.add_option("--catalogue", catalogue, "the level catalogue")->check(CLI::ExistingFile);
  app.add_option("--dictionary", dictionary, "the extra-word dictionary")->check(CLI::ExistingFile);
  app.add_option("--out", outDir, "folder for meanings.txt and WORDNET-LICENSE")->required();
  // On a bad option or a request for help this macro returns from main with CLI11's own exit code.
  CLI11_PARSE(app, argc, argv);

  try {
    const WordNet wordNet = WordNet::Load(wordNetFolder);
    const auto levelWords = CatalogueWords(catalogue);
    const auto dictionaryWords = DictionaryWords(dictionary);
    // The level words are copied, not moved, since both separate lists are needed again for the
    // coverage lines. The joined list may hold a word twice.
    std::vector<std::string> words = levelWords;
    words.insert(words.end(), dictionaryWords.begin(), dictionaryWords.end());
    const std::string text = MeaningsWriter::Write(wordNet, std::move(words));
    // The text goes through the game's own parser before anything is written, so refused text
    // leaves existing output files as they were.
    const auto file = Quorlane::Model::MeaningsFile::Parse(text);
    if (!file) {
      std::cerr << "error: the game would refuse the meanings file written\n";
      return 1;
    }
    // With an error code passed in, a folder that cannot be made does not throw here; it shows up
    // as WriteFile failing to open its file.
    std::error_code error;
    fs::create_directories(outDir, error);
    // The licence is written only after the meanings succeeded. If the second write fails,
    // meanings.txt is already in place although the tool returns 1.
    if (!WriteFile(outDir / "meanings.txt", text) ||
        !WriteFile(outDir / "WORDNET-LICENSE", kLicence))
      return 1;
    // The entry count comes from the parsed file and the size from the text; 1572864 bytes print
    // as 1.50 MiB.
    std::cout << Coverage("catalogue", levelWords, *file)
              << Coverage("dictionary", dictionaryWords, *file)
              << fmt::format("{} entries, {} bytes ({:.2f} MiB)\n", file->WordCount(), text.size(),
                             static_cast<double>(text.size()) / (1 << 20));
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
