#pragma once

#include <string>

namespace Assets::Libraries::Utility {

// Opens the game's page in the app store.
class RatingsUtility {
 public:
  static constexpr const char* StoreUrlPrefix = "market://details?id=";

  // Opens the store page (RequestAndroidStoreReview).
  static void RateApp();
  // Hands StoreUrl() to the platform's URL opener. Nothing is read back: the flow goes on
  // whether or not a store application takes the link.
  static void RequestAndroidStoreReview();
  // Only logs "Prompting user to review".
  static void DefaultStoreReview();

  // "market://details?id=" and the application identifier.
  static std::string StoreUrl();
};

}  // namespace Assets::Libraries::Utility
