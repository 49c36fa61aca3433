/*
 * Asks for a rating by opening the store page, whose address is a fixed prefix followed by the
 * application's identifier.
 */
#include "services/RatingsUtility.h"

#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "util/Log.h"

namespace Assets::Libraries::Utility {

using Quorlane::Engine::Platform;
using Quorlane::Libraries::Log;

void RatingsUtility::RateApp() {
  RequestAndroidStoreReview();
}

void RatingsUtility::RequestAndroidStoreReview() {
  // Checked before StoreUrl runs, because that method reads the identifier without a test of its
  // own; on failure no page is opened.
  if (!Platform::HasApplication()) {
    Log::Error(
        "No application facts are installed; the store page needs the application "
        "identifier");
    return;
  }
  Platform::Urls().OpenURL(StoreUrl());
}

void RatingsUtility::DefaultStoreReview() {
  Log::Info("Prompting user to review");
}

std::string RatingsUtility::StoreUrl() {
  return std::string(StoreUrlPrefix) + Platform::Application().Identifier();
}

}  // namespace Assets::Libraries::Utility
