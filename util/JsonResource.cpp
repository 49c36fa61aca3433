/*
 * Turns a text resource into a list of trimmed lines, and words the error for JSON that fails to
 * parse. ReadAllLines hands the loaded text to SplitTrimmedLines, where Trim narrows a view of
 * each piece before it is copied into a string.
 */
#include "util/JsonResource.h"

#include <fmt/format.h>

namespace Quorlane::Libraries {
namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<std::string> JsonResource::ReadAllLines(std::string_view resourcePath) {
  return SplitTrimmedLines(Resources::LoadText(resourcePath));
}

// Empty text gives one empty line, and a final line feed adds one: "a\r\n b\n" becomes "a", "b"
// and "".
std::vector<std::string> JsonResource::SplitTrimmedLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(Trim(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return lines;
}

std::string JsonResource::Describe(std::string_view resourcePath, const Json::JsonError& error) {
  return fmt::format("resource {} could not be read: {}", resourcePath, error.what());
}

}  // namespace Quorlane::Libraries
