#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "util/StringExtensions.h"

namespace Quorlane::Manager {

// The words accepted as extra words. Lookups ignore case, do not trim, and allocate nothing.
class DictionaryManager {
 public:
  static constexpr std::string_view DictionaryResource = "Data\\DictionaryUpdated";

  static DictionaryManager* Instance;

  DictionaryManager();
  ~DictionaryManager();
  DictionaryManager(const DictionaryManager&) = delete;
  DictionaryManager& operator=(const DictionaryManager&) = delete;

  // Reads the word list, once before the first frame. A missing or unreadable list is
  // logged and leaves the dictionary empty: extra words then never match, play goes on.
  void Start(std::string_view resourcePath = DictionaryResource);

  bool WordExistsInDictionary(std::string_view word) const;

 private:
  std::unordered_set<std::string, Libraries::Extensions::IgnoreCaseHash,
                     Libraries::Extensions::IgnoreCaseEqual>
      words;
};

}  // namespace Quorlane::Manager
