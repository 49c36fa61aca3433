/*
 * Checks the settings that end up in store and mail links: their defaults, their replacement from
 * a JSON file, and the refusal of values that could alter a link. Each test uses the data folder
 * of its own fixture, so files do not carry over.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/desktop/ServicesConfig.h"
#include "tests/services/ServicesFixture.h"

namespace Quorlane::Testing {
namespace {

using Engine::Desktop::ServicesConfig;

class ServicesConfigTest : public ServicesFixture {
 protected:
  ServicesConfig Load(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded; a second call overwrites the first file.
    std::ofstream(folder / "data" / ServicesConfig::FileName) << text;
    return ServicesConfig::Load(folder / "data");
  }
};

TEST_F(ServicesConfigTest, TheStoreAndSupportSettingsHaveDefaults) {
  const ServicesConfig config = ServicesConfig::Load(folder / "data");
  EXPECT_EQ(config.ApplicationIdentifier, "com.glimmerhop.game");
  EXPECT_EQ(config.SupportEmail, "support@glimmerhop.com");
  const ServicesConfig set = Load(
      R"({"ApplicationIdentifier": "org.example.words_2", "SupportEmail": "help@example.org"})");
  EXPECT_EQ(set.ApplicationIdentifier, "org.example.words_2");
  EXPECT_EQ(set.SupportEmail, "help@example.org");
}

TEST_F(ServicesConfigTest, ValuesThatWouldChangeTheLinksKeepTheDefaults) {
  // `game` fails for lack of a dot, `com..game` and `.com.game` for an empty part.
  for (const char* identifier : {"game", "com..game", "com.game&x=1", "com.game\nx", ".com.game"}) {
    SCOPED_TRACE(identifier);
    EXPECT_FALSE(ServicesConfig::IsApplicationIdentifier(identifier));
  }
  for (const char* address : {"nobody", "a@b@c", "@b", "a@", "a@b?bcc=c@d", "a b@c", "a@b\r\n",
                              "a@b&cc=x", "a@b#x", "a@b/x"}) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(ServicesConfig::IsSupportEmail(address));
  }
  log.Clear();
  const ServicesConfig config =
      Load(R"({"ApplicationIdentifier": "x&y", "SupportEmail": "a@b?bcc=spam@c"})");
  EXPECT_EQ(config.ApplicationIdentifier, "com.glimmerhop.game");
  EXPECT_EQ(config.SupportEmail, "support@glimmerhop.com");
  // One error for each of the two rejected values.
  EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace Quorlane::Testing
