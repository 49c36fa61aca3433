#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Quorlane::Engine {

// A value passed to or returned from a method of the platform's host (on Android, the
// current activity's Java methods). Empty means none.
using BridgeValue = std::variant<std::monostate, bool, int, long long, float, double, std::string>;

// Calls into the host application. Only Android has one; everywhere else the call is
// logged as an error and gives an empty value.
class PlatformBridge {
 public:
  virtual ~PlatformBridge() = default;
  virtual BridgeValue Call(std::string_view methodName, const std::vector<BridgeValue>& args) = 0;
};

class OffAndroidBridge final : public PlatformBridge {
 public:
  BridgeValue Call(std::string_view methodName, const std::vector<BridgeValue>& args) override;
};

}  // namespace Quorlane::Engine
