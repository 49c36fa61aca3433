#pragma once

// Records are mapped to and from JSON through one description per type, written once:
//
//   template <> struct JsonRecord<UXWord> {
//     static constexpr auto Members = std::tuple{JsonMember("Column", &UXWord::Column), ...};
//   };
//
// The description lives in a mapping header of its own (model/UXLevelJson.h beside
// model/UXLevel.h), never in the record's header: this header brings in simdjson and
// nlohmann, which only the record's readers and writers need, while the record's header is
// included by every screen that shows it.
//
// The member's C++ type decides its kind: int (32-bit integer), bool, an enumeration
// (written as its integer), std::string, DateTime, std::optional<T> and std::shared_ptr<T>
// (null is none), std::vector<T> (list), an ordered set (a type with Add and Clear), a map
// from text, a grid (a type with cell_type, Rows and Columns) and a described record.
//
// Reading (simdjson on demand, one pass over each object): a key matches a member by exact
// name first, then ignoring case; unknown keys are skipped; a missing key keeps the member's
// current value. Null makes an optional or pointer none and empties a bare text, list, set,
// map, grid or record; null for an integer, boolean or enumeration fails the whole read, as
// does a number outside 32 bits, a wrong type, a ragged grid or content after the root.
//
// Writing (nlohmann::ordered_json): compact, keys in member order, none as null.

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "util/DateTime.h"
#include "util/StringExtensions.h"

namespace Quorlane::Libraries::Json {

// A read that failed; the message says where ("Words[2].Column") and why.
class JsonError : public std::runtime_error {
 public:
  JsonError(std::string path, std::string reason);

  const std::string& Path() const { return path; }
  const std::string& Reason() const { return reason; }

 private:
  std::string path;
  std::string reason;
};

template <typename Owner, typename T>
struct MemberDescription {
  std::string_view Name;
  T Owner::*Pointer;
};

template <typename Owner, typename T>
constexpr MemberDescription<Owner, T> JsonMember(std::string_view name, T Owner::*pointer) {
  return {name, pointer};
}

// Specialised in each record's mapping header; see the top of this file.
template <typename T>
struct JsonRecord;

template <typename T>
concept Record = requires {
  JsonRecord<T>::Members;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
concept OrderedSetKind = requires(T set, const T& constSet, typename T::value_type value) {
  set.Add(std::move(value));
  set.Clear();
  constSet.begin();
  constSet.end();
};

template <typename T>
concept MapKind = !OrderedSetKind<T> && requires(T map) {
  typename T::mapped_type;
  requires std::same_as<typename T::key_type, std::string>;
  map.insert_or_assign(std::string(), typename T::mapped_type{});
};

template <typename T>
concept GridKind = requires(const T grid) {
  typename T::cell_type;
  { grid.Rows() } -> std::convertible_to<int>;
  { grid.Columns() } -> std::convertible_to<int>;
  grid(0, 0);
  T(0, 0);
};

namespace Detail {

using simdjson::ondemand::json_type;
using simdjson::ondemand::value;

[[noreturn]] void Fail(std::string_view reason);
// Re-throws the error being handled with `where` in front of its location.
[[noreturn]] void RethrowAt(std::string_view where);
[[noreturn]] void RethrowAtIndex(std::size_t index);
std::int32_t ReadInt32(value& v, std::string_view kind);
DateTime ReadDate(value& v);
simdjson::ondemand::parser& Parser();
inline bool IsNull(value& v) {
  return v.is_null().value();
}
void ExpectEnd(simdjson::ondemand::document& document);

template <typename T>
void ReadValue(value v, T& out);
template <typename T>
concept Composite =
    IsVector<T>::value || OrderedSetKind<T> || MapKind<T> || GridKind<T> || Record<T>;
template <Composite T>
void ReadContent(value& v, T& out);

template <Record T>
constexpr auto MemberNames() {
  return std::apply(
      [](auto... member) {
        return std::array<std::string_view, sizeof...(member)>{member.Name...};
      },
      JsonRecord<T>::Members);
}

// Index of the member the key names, exact match first; -1 when none.
template <Record T>
int FindMember(std::string_view key) {
  static constexpr auto names = MemberNames<T>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == key)
      return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (Extensions::StringExtensions::EqualsIgnoreCase(names[i], key))
      return static_cast<int>(i);
  }
  return -1;
}

template <Record T, std::size_t... I>
void ReadMemberAt(int index, value& v, T& out, std::index_sequence<I...>) {
  const auto read = [&](const auto& member) {
    try {
      ReadValue(v, out.*(member.Pointer));
    } catch (...) {
      RethrowAt(member.Name);
    }
  };
  (void)((index == static_cast<int>(I) ? (read(std::get<I>(JsonRecord<T>::Members)), true)
                                       : false) ||
         ...);
}

template <typename T>
void ReadElements(value& v, T& out) {
  std::size_t index = 0;
  for (auto element : v.get_array()) {
    typename T::value_type item{};
    try {
      ReadValue(element.value(), item);
    } catch (...) {
      RethrowAtIndex(index);
    }
    if constexpr (IsVector<T>::value) {
      out.push_back(std::move(item));
    } else {
      try {
        out.Add(std::move(item));
      } catch (const std::exception& e) {
        Fail(e.what());
      }
    }
    ++index;
  }
}

// What null leaves in a member that cannot be none.
template <Composite T>
void Empty(T& out) {
  if constexpr (OrderedSetKind<T>) {
    out.Clear();
  } else if constexpr (IsVector<T>::value || MapKind<T>) {
    out.clear();
  } else if constexpr (GridKind<T>) {
    out = T(0, 0);
  } else {
    out = T{};
  }
}

// An array or object already known not to be null. The root is read through here alone:
// simdjson asks that the root value is never probed as a scalar.
template <Composite T>
void ReadContent(value& v, T& out) {
  if constexpr (IsVector<T>::value || OrderedSetKind<T>) {
    Empty(out);
    ReadElements(v, out);
  } else if constexpr (MapKind<T>) {
    out.clear();
    for (auto field : v.get_object()) {
      std::string key(std::string_view(field.unescaped_key()));
      typename T::mapped_type item{};
      try {
        ReadValue(field.value(), item);
      } catch (...) {
        RethrowAt(key);
      }
      out.insert_or_assign(std::move(key), std::move(item));
    }
  } else if constexpr (GridKind<T>) {
    std::vector<std::vector<typename T::cell_type>> rows;
    for (auto row : v.get_array()) {
      try {
        ReadValue(row.value(), rows.emplace_back());
      } catch (...) {
        RethrowAtIndex(rows.size() - 1);
      }
      if (rows.back().size() != rows.front().size())
        Fail("rows of the grid differ in length");
    }
    const int rowCount = static_cast<int>(rows.size());
    const int columnCount = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    T grid(rowCount, columnCount);
    for (int r = 0; r < rowCount; ++r) {
      for (int c = 0; c < columnCount; ++c) {
        grid(r, c) = std::move(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      }
    }
    out = std::move(grid);
  } else {
    constexpr std::size_t count = std::tuple_size_v<std::decay_t<decltype(JsonRecord<T>::Members)>>;
    for (auto field : v.get_object()) {
      const int index = FindMember<T>(field.unescaped_key());
      if (index < 0)
        continue;
      value member = field.value();
      ReadMemberAt(index, member, out, std::make_index_sequence<count>{});
    }
  }
}

template <typename T>
void ReadValue(value v, T& out) {
  if constexpr (IsOptional<T>::value) {
    if (IsNull(v)) {
      out.reset();
    } else {
      ReadValue(v, out.emplace());
    }
  } else if constexpr (IsSharedPtr<T>::value) {
    if (IsNull(v)) {
      out.reset();
    } else {
      auto fresh = std::make_shared<typename T::element_type>();
      ReadValue(v, *fresh);
      out = std::move(fresh);
    }
  } else if constexpr (std::is_same_v<T, bool>) {
    if (v.type() == json_type::null)
      Fail("null for a boolean");
    out = v.get_bool().value();
  } else if constexpr (std::is_same_v<T, int>) {
    out = ReadInt32(v, "an integer");
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(sizeof(std::underlying_type_t<T>) == sizeof(std::int32_t));
    out = static_cast<T>(ReadInt32(v, "an enumeration"));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (IsNull(v)) {
      out.clear();
    } else {
      const std::string_view text = v.get_string().value();
      out.assign(text);
    }
  } else if constexpr (std::is_same_v<T, DateTime>) {
    out = ReadDate(v);
  } else if constexpr (Composite<T>) {
    if (IsNull(v)) {
      Empty(out);
    } else {
      ReadContent(v, out);
    }
  } else {
    static_assert(sizeof(T) == 0, "no JSON mapping for this member type");
  }
}

template <typename T>
nlohmann::ordered_json ToJson(const T& in) {
  using nlohmann::ordered_json;
  if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    return in ? ToJson(*in) : ordered_json(nullptr);
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                       std::is_same_v<T, std::string>) {
    return ordered_json(in);
  } else if constexpr (std::is_enum_v<T>) {
    return ordered_json(static_cast<std::int32_t>(in));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return ordered_json(in.ToIsoString());
  } else if constexpr (IsVector<T>::value || OrderedSetKind<T>) {
    ordered_json array = ordered_json::array();
    for (const auto& item : in)
      array.push_back(ToJson(item));
    return array;
  } else if constexpr (MapKind<T>) {
    ordered_json object = ordered_json::object();
    for (const auto& [key, item] : in)
      object[key] = ToJson(item);
    return object;
  } else if constexpr (GridKind<T>) {
    ordered_json rows = ordered_json::array();
    for (int r = 0; r < in.Rows(); ++r) {
      ordered_json row = ordered_json::array();
      for (int c = 0; c < in.Columns(); ++c)
        row.push_back(ToJson(in(r, c)));
      rows.push_back(std::move(row));
    }
    return rows;
  } else if constexpr (Record<T>) {
    ordered_json object = ordered_json::object();
    std::apply(
        [&](const auto&... member) {
          ((object[std::string(member.Name)] = ToJson(in.*(member.Pointer))), ...);
        },
        JsonRecord<T>::Members);
    return object;
  } else {
    static_assert(sizeof(T) == 0, "no JSON mapping for this member type");
  }
}

}  // namespace Detail

// Reads the JSON text into `into`, member by member; throws JsonError when it does not fit.
// Members whose keys are missing keep the values `into` already holds.
template <typename T>
void Read(std::string_view json, T& into) {
  const simdjson::padded_string padded(json);
  try {
    simdjson::ondemand::document document = Detail::Parser().iterate(padded);
    simdjson::ondemand::value root = document.get_value();
    Detail::ReadContent(root, into);
    Detail::ExpectEnd(document);
  } catch (const simdjson::simdjson_error& e) {
    throw JsonError("", std::string("not valid JSON of the expected shape: ") + e.what());
  }
}

// A new T, as its constructor makes it, with the JSON's members read over it.
template <typename T>
T Parse(std::string_view json) {
  T record{};
  Read(json, record);
  return record;
}

template <typename T>
nlohmann::ordered_json ToJson(const T& value) {
  return Detail::ToJson(value);
}

// Compact JSON text; throws nlohmann's error for text that is not valid UTF-8.
template <typename T>
std::string Write(const T& value) {
  return Detail::ToJson(value).dump();
}

}  // namespace Quorlane::Libraries::Json
