#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "util/JsonData.h"
#include "util/Log.h"
#include "util/Vector.h"

namespace Quorlane::Libraries::Utility {

class Utilities {
 public:
  template <typename T, typename U>
  using MapFunc = std::function<U(const T&)>;
  template <typename T>
  using FilterFunc = std::function<bool(const T&)>;

  // A new list, reserved to the input's count, holding func of every element in order.
  // Any callable is taken, so that a lambda needs no MapFunc wrapper to deduce U.
  template <typename T, typename Func>
  static auto Map(const std::vector<T>& list, Func&& func)
      -> std::vector<std::decay_t<std::invoke_result_t<Func&, const T&>>> {
    std::vector<std::decay_t<std::invoke_result_t<Func&, const T&>>> result;
    result.reserve(list.size());
    for (const T& element : list)
      result.push_back(func(element));
    return result;
  }

  // In place: removes every element for which func is true. func sees the elements from
  // the last to the first; the survivors keep their order.
  template <typename T, typename Func>
  static void Filter(std::vector<T>& list, Func&& func) {
    std::vector<bool> remove(list.size());
    for (std::size_t i = list.size(); i-- > 0;)
      remove[i] = static_cast<bool>(func(list[i]));
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!remove[i]) {
        if (kept != i)
          list[kept] = std::move(list[i]);
        ++kept;
      }
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
  }

  // Logs the elements' text forms joined by ", " as one information line.
  template <typename T>
  static void PrintList(const std::vector<T>& list) {
    std::string line;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0)
        line += ", ";
      line += TextForm(list[i]);
    }
    Log::Info(line);
  }

  template <typename T>
  static void SwapValue(T& value1, T& value2) {
    using std::swap;
    swap(value1, value2);
  }

  // True when both lists hold the same elements, each as often, in any order. Consumes
  // both: each element of list1, from the last, is removed with the first equal element
  // of list2. A false result leaves both partly emptied; a true one leaves both empty.
  template <typename T>
  static bool CompareLists(std::vector<T>& list1, std::vector<T>& list2) {
    while (!list1.empty()) {
      auto partner = std::find(list2.begin(), list2.end(), list1.back());
      if (partner == list2.end())
        return false;
      list2.erase(partner);
      list1.pop_back();
    }
    return list2.empty();
  }

  // Cubic ease-in and ease-out curves of the tween engine.
  static float EaseIn(float t) { return t * t * t; }
  static float EaseOut(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
  }

  // 'A' to 'Z' become 'a' to 'z'; every other code unit is returned unchanged.
  static constexpr char16_t CharToLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
  }

  // Counter-clockwise rotation by degrees.
  static Vector2 Rotate(Vector2 v, float degrees);

  // Milliseconds since 1970-01-01 00:00 UTC, with the fraction, from the installed clock.
  static double SystemTimeInMilliseconds();

  // Compact JSON text of data. With addQuoteEscapes every quote mark the writer adds is
  // written as \" so that the result can sit inside a quoted JSON string. The texts
  // themselves are copied unescaped: callers pass texts without quotes or backslashes.
  static std::string ConvertToJsonString(const JsonData& data, bool addQuoteEscapes);

  // Splits at every line feed, then each line at every delimiter. No quoting and no
  // trimming: a carriage return stays at the end of its line's last field, and a trailing
  // line feed gives a last row holding one empty field.
  static std::vector<std::vector<std::string>> ParseCSVFile(std::string_view fileContents,
                                                            char delimiter);

  // MD5 of the text as 7-bit ASCII, as 32 lowercase hex digits. The text is UTF-8; every
  // non-ASCII code point (one whole multi-byte sequence) becomes one '?', and so does every
  // maximal ill-formed piece of a sequence.
  static std::string CalculateMD5Hash(std::string_view input);

  // Depth first: the directory's own files (in name order) before its subdirectories (in
  // name order). A file matches when its name without extension equals fileName exactly.
  // Throws std::filesystem::filesystem_error when a directory cannot be listed.
  static std::optional<std::filesystem::path> FindFile(std::string_view fileName,
                                                       const std::filesystem::path& directory);

  // Breadth first: the files of path matching searchPattern ('*' any run of characters,
  // '?' exactly one), then those of its subdirectories, level by level; entries are taken
  // in name order so that the result does not depend on the file system. A path that is
  // not an existing directory gives an empty list.
  static std::vector<std::filesystem::path> GetFilesRecursively(const std::filesystem::path& path,
                                                                std::string_view searchPattern);

  // Greatest common divisor of two numbers of at least 2; 1 when either is below 2.
  static int GCD(int a, int b);

 private:
  template <typename T>
  static std::string TextForm(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else {
      return fmt::format("{}", value);
    }
  }
};

}  // namespace Quorlane::Libraries::Utility
