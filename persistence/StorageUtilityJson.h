#pragma once

// StorageUtility's record reads and writes, for a record's readers and writers, who include
// the record's mapping header (persistence/GameStateJson.h) beside this one.

#include <mutex>
#include <string>
#include <string_view>

#include "persistence/StorageUtility.h"
#include "util/JsonMapping.h"
#include "util/JsonResource.h"

namespace Quorlane::Libraries::Utility {

template <typename T>
std::string StorageUtility::EncodeData(const T& content) {
  return EncodeObjectStream(Json::Write(content));
}

template <typename T>
void StorageUtility::SaveDataToFile(const T& content, std::string_view fileName) {
  const std::lock_guard lock(lockObject);
  WriteFileAtomically(fileName, EncodeData(content));
}

template <typename T>
T StorageUtility::ReadDataFromFile(std::string_view fileName) {
  return Json::Parse<T>(DecodeObjectStream(ReadFileBytes(fileName)));
}

template <typename T>
T StorageUtility::LoadTextResource(std::string_view resourcePath) {
  return JsonResource::Load<T>(resourcePath);
}

}  // namespace Quorlane::Libraries::Utility
