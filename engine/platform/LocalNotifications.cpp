#include "engine/platform/LocalNotifications.h"

namespace Quorlane::Engine {

namespace {

LocalNotifications* installed = nullptr;

}  // namespace

LocalNotifications* LocalNotifications::Install(LocalNotifications* service) {
  LocalNotifications* previous = installed;
  installed = service;
  return previous;
}

LocalNotifications& LocalNotifications::Installed() {
  static NoLocalNotifications standIn;
  return installed != nullptr ? *installed : standIn;
}

}  // namespace Quorlane::Engine
