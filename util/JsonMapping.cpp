/*
 * Holds the parts of JSON reading that do not depend on the record type: scalar checks, the shared
 * parser and error locations. A failure starts with an empty path, and the enclosing readers put
 * their member name or index in front as it unwinds. simdjson's own errors become JsonError on the
 * way.
 */
#include "util/JsonMapping.h"

#include <limits>

#include <fmt/format.h>

namespace Quorlane::Libraries::Json {

// The base is built first, while `path` and `reason` still hold their text; the moves come after.
JsonError::JsonError(std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason),
      path(std::move(path)),
      reason(std::move(reason)) {}

namespace Detail {
namespace {

// "[2]" before "Column" gives "[2].Column"; "Words" before that gives "Words[2].Column".
std::string Join(std::string_view outer, const std::string& inner) {
  if (inner.empty())
    return std::string(outer);
  if (inner.front() == '[')
    return std::string(outer) + inner;
  return std::string(outer) + "." + inner;
}

// Call only while handling an exception, which the bare throw needs; other exception types pass
// through unchanged.
[[noreturn]] void RethrowWithPath(std::string_view where) {
  try {
    throw;
  } catch (const JsonError& e) {
    throw JsonError(Join(where, e.Path()), e.Reason());
  } catch (const simdjson::simdjson_error& e) {
    throw JsonError(std::string(where),
                    std::string("not valid JSON of the expected shape: ") + e.what());
  }
}

}  // namespace

void Fail(std::string_view reason) {
  throw JsonError("", std::string(reason));
}

void RethrowAt(std::string_view where) {
  RethrowWithPath(where);
}

void RethrowAtIndex(std::size_t index) {
  RethrowWithPath(fmt::format("[{}]", index));
}

std::int32_t ReadInt32(value& v, std::string_view kind) {
  if (v.type().value() == json_type::null)
    Fail(fmt::format("null for {}", kind));
  // Read as 64 bits so that 3000000000 reaches the range check below.
  const std::int64_t number = v.get_int64().value();
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    Fail(fmt::format("{} is outside 32 bits", number));
  }
  return static_cast<std::int32_t>(number);
}

DateTime ReadDate(value& v) {
  if (v.type().value() == json_type::null)
    Fail("null for a date");
  const std::string_view text = v.get_string().value();
  const auto date = DateTime::Parse(text);
  if (!date)
    Fail(fmt::format("\"{}\" is not a date", text));
  return *date;
}

simdjson::ondemand::parser& Parser() {
  // Kept between reads so its buffers are allocated once; reads never nest.
  static simdjson::ondemand::parser parser;
  return parser;
}

void ExpectEnd(simdjson::ondemand::document& document) {
  const char* location = nullptr;
  // Success means something is still left to read.
  if (document.current_location().get(location) == simdjson::SUCCESS) {
    Fail("content after the end of the JSON value");
  }
}

}  // namespace Detail
}  // namespace Quorlane::Libraries::Json
