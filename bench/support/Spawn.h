#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Glimmerhop::Bench {

enum class ErrorStream { Kept, Silenced };

// Starts args[0] (a path) with the rest as its arguments and its output sent nowhere, the
// error stream too when Silenced. The child's id, or none when it did not start.
std::optional<pid_t> SpawnQuietly(const std::vector<std::string>& args, ErrorStream errors);

// As SpawnQuietly with the error stream silenced, but the output goes to a pipe whose
// reading end is put in `output` (the caller closes it).
std::optional<pid_t> SpawnReading(const std::vector<std::string>& args, int& output);

// The program `name` as the shell would find it on PATH; none where it is missing.
std::optional<std::filesystem::path> OnPath(const std::string& name);

// `args` as posix_spawn takes them: pointers into the strings, then a null; valid while
// `args` lives.
std::vector<char*> ArgvOf(const std::vector<std::string>& args);

}  // namespace Glimmerhop::Bench
