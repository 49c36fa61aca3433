/*
 * Keeps the manager's two flags in step with the remote settings. Creation registers a completion
 * handler with the installed service, each completion rereads and logs both flags, and destruction
 * withdraws the handler by means of the stored service and subscription id.
 */
#include "services/RemoteSettingsManager.h"

#include <string>

#include "engine/core/Handle.h"
#include "util/Log.h"

namespace Assets::Scripts::Manager {

using Quorlane::Engine::Handle;
using Quorlane::Engine::RemoteSettings;
using Quorlane::Libraries::Log;

namespace {

const char* TrueOrFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void RemoteSettingsManager::OnCreate() {
  service = &RemoteSettings::Installed();
  // The handler holds a handle instead of `this`, so a completion that arrives once the manager is
  // gone finds null and does nothing.
  Handle<RemoteSettingsManager> self(this);
  subscription = service->AddCompletedHandler(
      [self](bool wasUpdatedFromServer, bool settingsChanged, int serverResponse) {
        if (RemoteSettingsManager* manager = self.Get())
          manager->RemoteSettings_Completed(wasUpdatedFromServer, settingsChanged, serverResponse);
      });
}

void RemoteSettingsManager::OnDestroy() {
  // The service may have been replaced since; the subscription lives on the one it was
  // made with, if that one is still installed.
  if (service && service == &RemoteSettings::Installed())
    service->RemoveCompletedHandler(subscription);
  service = nullptr;
  subscription = 0;
}

void RemoteSettingsManager::RemoteSettings_Completed(bool, bool, int) {
  Log::Info("Fetched remote settings");
  // Reads the service installed now, which need not be the one subscribed to if it was replaced in
  // between.
  const RemoteSettings& settings = RemoteSettings::Installed();
  RateAppCloseButton = settings.GetBool(RateAppCloseButtonKey, true);
  RateAppReward = settings.GetBool(RateAppRewardKey, false);
  Log::Info(std::string("RateAppCloseButton button ") + TrueOrFalse(RateAppCloseButton));
  Log::Info(std::string("RateAppReward button ") + TrueOrFalse(RateAppReward));
}

}  // namespace Assets::Scripts::Manager
