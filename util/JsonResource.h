#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/JsonMapping.h"
#include "util/Resources.h"

namespace Quorlane::Libraries {

// The game's text resources as the model reads them: JSON records, or trimmed lines.
class JsonResource {
 public:
  // Throws ResourceError naming the resource when it is missing, refused, unreadable or
  // not JSON of the record's shape.
  template <typename T>
  static T Load(std::string_view resourcePath) {
    const std::string text = Resources::LoadText(resourcePath);
    try {
      return Json::Parse<T>(text);
    } catch (const Json::JsonError& e) {
      throw ResourceError(Describe(resourcePath, e));
    }
  }

  // The text split at every line feed, each piece trimmed of surrounding white space
  // (carriage returns included); empty pieces stay. Throws ResourceError like Load.
  static std::vector<std::string> ReadAllLines(std::string_view resourcePath);
  static std::vector<std::string> SplitTrimmedLines(std::string_view text);

 private:
  static std::string Describe(std::string_view resourcePath, const Json::JsonError& error);
};

}  // namespace Quorlane::Libraries
