/*
 * Fetches the notification service from the platform table on each call.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/platform/Platform.h"

namespace Quorlane::Engine {

LocalNotifications& LocalNotifications::Installed() {
  return Platform::Notifications();
}

}  // namespace Quorlane::Engine
