#include "model/DictionaryManager.h"

#include "util/JsonResource.h"
#include "util/Log.h"

namespace Quorlane::Manager {

DictionaryManager* DictionaryManager::Instance = nullptr;

DictionaryManager::DictionaryManager() {
  Instance = this;
}

DictionaryManager::~DictionaryManager() {
  if (Instance == this)
    Instance = nullptr;
}

void DictionaryManager::Start(std::string_view resourcePath) {
  try {
    auto lines = Libraries::JsonResource::ReadAllLines(resourcePath);
    words.reserve(lines.size());
    for (auto& line : lines)
      words.insert(std::move(line));
  } catch (const Libraries::ResourceError& e) {
    Libraries::Log::Error(std::string("Dictionary not loaded, extra words will not count - ") +
                          e.what());
  }
}

bool DictionaryManager::WordExistsInDictionary(std::string_view word) const {
  return words.find(word) != words.end();
}

}  // namespace Quorlane::Manager
