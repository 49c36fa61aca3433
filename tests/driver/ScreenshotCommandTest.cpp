#include <string>
#include <vector>

#include "tests/scene/SceneFixture.h"

namespace {

using Quorlane::Game::ScenarioError;
using Quorlane::Game::ScenarioPlayer;
using Quorlane::Game::ScenarioSources;

class ScreenshotCommandTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Start();
  }

  // A player whose screenshots go to a recording writer that succeeds when told to.
  ScenarioPlayer WithWriter(bool succeeds) {
    ScenarioSources sources;
    sources.Screenshot = [this, succeeds](const std::filesystem::path& path) {
      written.push_back(path.string());
      return succeeds;
    };
    return ScenarioPlayer(*game, sources, output);
  }

  std::vector<std::string> written;
};

TEST_F(ScreenshotCommandTest, WritesTheNamedFileThroughTheWriter) {
  ScenarioPlayer shooter = WithWriter(true);
  EXPECT_TRUE(shooter.Execute("screenshot shots/home.png"));
  EXPECT_EQ(written, std::vector<std::string>{"shots/home.png"});
}

TEST_F(ScreenshotCommandTest, EveryWayOfFailingIsAScriptError) {
  struct Case {
    const char* line;
    bool writerSucceeds;
    const char* reason;
  };
  for (const Case& c : {Case{"screenshot out.png", false, "could not write the screenshot"},
                        Case{"screenshot out.jpg", true, "a screenshot is a .png file"},
                        Case{"screenshot", true, "usage: screenshot FILE.png"},
                        Case{"screenshot a.png b.png", true, "usage: screenshot FILE.png"}}) {
    ScenarioPlayer shooter = WithWriter(c.writerSucceeds);
    try {
      shooter.Execute(c.line);
      ADD_FAILURE() << c.line << " did not fail";
    } catch (const ScenarioError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
          << c.line << ": " << error.what();
    }
  }
}

TEST_F(ScreenshotCommandTest, ARunWithoutAWriterSaysSoInsteadOfPretending) {
  try {
    player->Execute("screenshot out.png");
    ADD_FAILURE() << "no error";
  } catch (const ScenarioError& error) {
    EXPECT_STREQ(error.what(), "screenshots cannot be taken in this run");
  }
}

}  // namespace
