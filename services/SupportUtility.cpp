/*
 * Builds a mailto link around one process-wide support address and hands it to the platform's URL
 * opener; changing the address affects the links built afterwards.
 */
#include "services/SupportUtility.h"

#include <utility>

#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"

namespace Assets::Libraries::Utility {

namespace {

// Built from the default on first use, so it is ready even when another static initialiser asks
// for it.
std::string& Address() {
  static std::string address = SupportUtility::DefaultSupportEmail;
  return address;
}

}  // namespace

const std::string& SupportUtility::SupportEmail() {
  return Address();
}

void SupportUtility::SetSupportEmail(std::string address) {
  Address() = std::move(address);
}

std::string SupportUtility::SupportLink(std::string_view subject) {
  std::string link = "mailto:";
  link += Address();
  link += "?subject=";
  link += subject;
  link += "&body=";
  return link;
}

void SupportUtility::PromptSupport(std::string_view subject) {
  Quorlane::Engine::Platform::Urls().OpenURL(SupportLink(subject));
}

}  // namespace Assets::Libraries::Utility
