#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/Log.h"

namespace Glimmerhop::Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The readers log every bad input; at millions of inputs a second that log is only noise.
inline void QuietLog() {
  static const bool quiet = [] {
    Quorlane::Libraries::Log::SetSink([](Quorlane::Libraries::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
}

}  // namespace Glimmerhop::Fuzz
