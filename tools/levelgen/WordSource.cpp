/*
 * Turns plain text word files into sorted word lists for the level generator. Both loaders clean
 * each line with Trim and report trouble through the result's Error field instead of throwing, so
 * a caller has to look at Error before it uses Words. The scowl loader merges many files through a
 * map, while the blocklist loader reads one file and sorts afterwards.
 */
#include "tools/levelgen/WordSource.h"

#include <fmt/format.h>
#include <algorithm>
#include <fstream>
#include <map>

#include "util/StringExtensions.h"

namespace Quorlane::Tools {
namespace {

// The sizes scowl ships; a list of size N is built from every file of size <= N.
constexpr int kScowlSizes[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};

// The result is a view into text and must not outlive it. Carriage returns are stripped too, so
// files with Windows line ends can be read.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool WordSource::IsLowerWord(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

WordListResult WordSource::LoadScowl(const std::filesystem::path& folder, int maxLevel,
                                     int minLength, int maxLength) {
  WordListResult result;
  std::map<std::string, int> levels;
  int filesRead = 0;
  for (int size : kScowlSizes) {
    // The sizes ascend, so the first one above maxLevel ends the search.
    if (size > maxLevel)
      break;
    for (const char* variety : {"english", "american"}) {
      const auto path = folder / fmt::format("{}-words.{}", variety, size);
      std::ifstream in(path);
      // A missing variety or size is skipped; only finding no file at all is an error.
      if (!in)
        continue;
      ++filesRead;
      std::string line;
      while (std::getline(in, line)) {
        const auto word = Trim(line);
        const auto length = static_cast<int>(word.size());
        if (length < minLength || length > maxLength || !IsLowerWord(word))
          continue;
        levels.emplace(std::string(word), size);  // keeps the first, lowest size
      }
    }
  }
  if (filesRead == 0) {
    result.Error = fmt::format(
        "no scowl word lists (english-words.10 ...) in {}; install the scowl package or pass "
        "--scowl",
        folder.string());
    return result;
  }
  result.Words.reserve(levels.size());
  // The map iterates in text order, so Words comes out sorted without a further step.
  for (auto& [text, level] : levels)
    result.Words.push_back({text, level});
  return result;
}

WordListResult WordSource::LoadBlocklist(const std::filesystem::path& file) {
  WordListResult result;
  std::ifstream in(file);
  if (!in) {
    result.Error = fmt::format("cannot read the blocklist {}", file.string());
    return result;
  }
  std::string line;
  while (std::getline(in, line)) {
    const auto word = Trim(line);
    if (word.empty())
      continue;
    result.Words.push_back({Libraries::Extensions::StringExtensions::ToLowerInvariant(word), 0});
  }
  // The blocklist is searched by binary search on Text, so it has to be in that same order.
  std::sort(result.Words.begin(), result.Words.end(),
            [](const ScowlWord& a, const ScowlWord& b) { return a.Text < b.Text; });
  return result;
}

}  // namespace Quorlane::Tools
