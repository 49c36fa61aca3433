#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorlane::Libraries {

enum class LogLevel { Information, Error };

// The game's diagnostic log. Lines go to standard error unless a sink is installed;
// the engine installs its own, and tests install a capture. Never shown to the player.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line);
  static void Error(std::string_view line);

  // Replaces the current sink and returns the previous one; an empty sink restores stderr.
  static Sink SetSink(Sink sink);
};

// Captures every log line while it lives; restores the previous sink afterwards.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines; }
  std::vector<std::string> Errors() const;
  std::vector<std::string> Infos() const;
  bool Contains(std::string_view fragment) const;
  void Clear() { lines.clear(); }

 private:
  std::vector<Line> lines;
  Log::Sink previous;
};

}  // namespace Quorlane::Libraries
