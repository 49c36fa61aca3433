#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RemoteSettings.h"

namespace Quorlane::Engine::Headless {

// Remote settings that the test sets by hand; a fetch completes only when the test says
// so. Keeps every key that was read, in order.
class RecordingRemoteSettings final : public RemoteSettings {
 public:
  void SetBool(std::string key, bool value) { values[std::move(key)] = value; }
  void Remove(std::string_view key) { values.erase(std::string(key)); }
  void Clear() { values.clear(); }

  // Raises the completion event for every subscriber.
  void Complete(bool wasUpdatedFromServer = true, bool settingsChanged = true,
                int serverResponse = 200) {
    ++completions;
    RaiseCompleted(wasUpdatedFromServer, settingsChanged, serverResponse);
  }

  bool GetBool(std::string_view key, bool defaultValue) const override {
    reads.emplace_back(key);
    const auto it = values.find(std::string(key));
    return it != values.end() ? it->second : defaultValue;
  }

  int Completions() const { return completions; }
  const std::vector<std::string>& Reads() const { return reads; }

 private:
  std::map<std::string, bool> values;
  int completions = 0;
  mutable std::vector<std::string> reads;
};

}  // namespace Quorlane::Engine::Headless
