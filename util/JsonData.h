#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Quorlane::Libraries::Utility {

// A value for Utilities::ConvertToJsonString: a map with text keys kept in its own order,
// a list, a text, a boolean or a number. There is no null: absent values have no JSON form
// in that writer. Integers and floats keep their own type so that each prints in its
// default form ("5", "0.1") rather than through a double.
class JsonData {
 public:
  using Map = std::vector<std::pair<std::string, JsonData>>;
  using List = std::vector<JsonData>;
  using Value =
      std::variant<Map, List, std::string, bool, std::int64_t, std::uint64_t, float, double>;

  JsonData(Map map) : value(std::move(map)) {}
  JsonData(List list) : value(std::move(list)) {}
  JsonData(std::string text) : value(std::move(text)) {}
  JsonData(std::string_view text) : value(std::string(text)) {}
  JsonData(const char* text) : value(std::string(text)) {}
  JsonData(bool flag) : value(flag) {}
  template <std::signed_integral T>
  JsonData(T number) : value(static_cast<std::int64_t>(number)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) JsonData(T number) : value(static_cast<std::uint64_t>(number)) {}
  JsonData(float number) : value(number) {}
  JsonData(double number) : value(number) {}

  const Value& Get() const { return value; }

 private:
  Value value;
};

}  // namespace Quorlane::Libraries::Utility
