#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Quorlane::Testing {

// An environment variable set for one test case and put back after it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name(name) {
    if (const char* before = std::getenv(name))
      old = before;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old)
      ::setenv(name, old->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name;
  std::optional<std::string> old;
};

}  // namespace Quorlane::Testing
