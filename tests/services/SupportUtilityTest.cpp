/*
 * Checks the mailto link that a support prompt opens, by reading back the links the fixture's
 * platform recorded. The subject goes in unescaped, so its spaces and ampersand appear as they
 * are.
 */
#include "services/SupportUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/services/ServicesFixture.h"

namespace Quorlane::Testing {
namespace {

using Assets::Libraries::Utility::SupportUtility;
using ::testing::ElementsAre;

class SupportUtilityTest : public ServicesFixture {
 protected:
  // The address is static, shared by the whole process, so each test puts the default back.
  ~SupportUtilityTest() override {
    SupportUtility::SetSupportEmail(SupportUtility::DefaultSupportEmail);
  }
};

TEST_F(SupportUtilityTest, TheMailLinkCarriesTheAddressAndTheSubjectAsGiven) {
  SupportUtility::PromptSupport("Glimmerhop Support");
  SupportUtility::SetSupportEmail("help@example.org");
  SupportUtility::PromptSupport("Level 12 & more?");
  EXPECT_THAT(platform.Urls().Opened(),
              ElementsAre("mailto:support@glimmerhop.com?subject=Glimmerhop Support&body=",
                          "mailto:help@example.org?subject=Level 12 & more?&body="));
}

}  // namespace
}  // namespace Quorlane::Testing
