/*
 * Routes log lines to one process-wide sink, or to standard error while that sink is empty. A
 * LogCapture installs itself as the sink when built, stores a copy of each line it receives and
 * puts the earlier sink back when destroyed, so nested captures must end in reverse order.
 */
#include "util/Log.h"

#include <cstdio>
#include <utility>

namespace Quorlane::Libraries {
namespace {

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

void Write(LogLevel level, std::string_view line) {
  if (const auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
               static_cast<int>(line.size()), line.data());
}

}  // namespace

void Log::Info(std::string_view line) {
  Write(LogLevel::Information, line);
}
void Log::Error(std::string_view line) {
  Write(LogLevel::Error, line);
}

Log::Sink Log::SetSink(Sink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must stay in place while installed.
  previous = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous));
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    if (line.level == LogLevel::Error)
      out.push_back(line.text);
  }
  return out;
}

std::vector<std::string> LogCapture::Infos() const {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    if (line.level == LogLevel::Information)
      out.push_back(line.text);
  }
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines) {
    if (line.text.find(fragment) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace Quorlane::Libraries
