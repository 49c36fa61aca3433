#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace Glimmerhop::Bench {

enum class ErrorStream { Kept, Silenced };

// Starts args[0] (a path) with the rest as its arguments and its output sent nowhere, the
// error stream too when Silenced. The child's id, or none when it did not start.
std::optional<pid_t> SpawnQuietly(const std::vector<std::string>& args, ErrorStream errors);

}  // namespace Glimmerhop::Bench
