/*
 * Finds the dictionary words that a wheel's letters can spell. The constructor files each word
 * under its own letters in sorted order, so anagrams share a bucket, and Spellable looks up every
 * sorted selection of the wheel's letters. Both sides upper-case and sort, and lookups match only
 * while they do so alike.
 */
#include "tools/validate/ExtraWordIndex.h"

#include <algorithm>

namespace Quorlane::Tools {
namespace {

char ToUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

}  // namespace

ExtraWordIndex::ExtraWordIndex(const std::vector<std::string>& lines, int minLength)
    : minLength(minLength) {
  for (const std::string& line : lines) {
    if (static_cast<int>(line.size()) < minLength)
      continue;
    std::string word = line;
    std::transform(word.begin(), word.end(), word.begin(), ToUpper);
    if (!std::all_of(word.begin(), word.end(), IsLetter))
      continue;
    std::string key = word;
    std::sort(key.begin(), key.end());
    auto& bucket = byLetters[key];
    // A word listed twice, or again in another case, is kept once.
    if (std::find(bucket.begin(), bucket.end(), word) == bucket.end())
      bucket.push_back(std::move(word));
  }
}

std::vector<std::string> ExtraWordIndex::Spellable(std::string_view wheel) const {
  std::string letters;
  for (char c : wheel)
    letters += ToUpper(c);
  // Puts equal letters side by side for the run count below and makes every key come out already
  // sorted.
  std::sort(letters.begin(), letters.end());

  std::vector<std::string> words;
  std::string key;
  // Builds each distinct sub-multiset once: a repeated letter is taken k times for k from
  // the most to none, rather than as separate choices that would give the same key twice.
  const auto visit = [&](const auto& self, std::size_t from) -> void {
    if (from == letters.size()) {
      if (static_cast<int>(key.size()) < minLength)
        return;
      const auto found = byLetters.find(key);
      if (found != byLetters.end())
        words.insert(words.end(), found->second.begin(), found->second.end());
      return;
    }
    std::size_t next = from;
    while (next < letters.size() && letters[next] == letters[from])
      ++next;
    const std::size_t kept = key.size();
    // AALLM takes A 0 to 2 times, L 0 to 2 and M 0 or 1: 3 * 3 * 2 = 18 keys.
    for (std::size_t take = 0; take <= next - from; ++take) {
      key.resize(kept);
      key.append(take, letters[from]);
      self(self, next);
    }
    key.resize(kept);
  };
  visit(visit, 0);
  std::sort(words.begin(), words.end());
  return words;
}

}  // namespace Quorlane::Tools
