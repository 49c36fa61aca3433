#pragma once

#include <string>
#include <string_view>

namespace Assets::Libraries::Utility {

// Opens a new support e-mail in the device's mail application.
class SupportUtility {
 public:
  // The same default as the desktop services configuration; the app sets the one it reads.
  static constexpr const char* DefaultSupportEmail = "support@glimmerhop.com";

  static const std::string& SupportEmail();
  static void SetSupportEmail(std::string address);

  // "mailto:<address>?subject=<subject>&body=", the subject as given (not escaped),
  // handed to the platform's URL opener.
  static std::string SupportLink(std::string_view subject);
  static void PromptSupport(std::string_view subject);
};

}  // namespace Assets::Libraries::Utility
