/*
 * Runs the scenario player's "screenshot" and "window" lines against a started scene, with a
 * writer that records its calls and makes no image. Execute hands the writer a path and a window
 * size, which the fixture keeps in two parallel vectors for the tests to compare. A line that
 * cannot be carried out has to throw a ScenarioError, and the tests tell the errors apart by their
 * messages.
 */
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
    // The lambda holds the fixture's this, so a player made here must not run a screenshot line
    // once the fixture is gone. Path and size are recorded even when the writer is told to fail.
    sources.Screenshot = [this, succeeds](const std::filesystem::path& path,
                                          Quorlane::Game::Vector2 window) {
      written.push_back(path.string());
      windows.push_back(window);
      return succeeds;
    };
    return ScenarioPlayer(*game, sources, output);
  }

  std::vector<std::string> written;
  std::vector<Quorlane::Game::Vector2> windows;
};

TEST_F(ScreenshotCommandTest, WritesTheNamedFileThroughTheWriter) {
  ScenarioPlayer shooter = WithWriter(true);
  EXPECT_TRUE(shooter.Execute("screenshot shots/home.png"));
  EXPECT_EQ(written, std::vector<std::string>{"shots/home.png"});
}

TEST_F(ScreenshotCommandTest, AWindowLineSizesTheScreenshotsAfterIt) {
  ScenarioPlayer shooter = WithWriter(true);
  for (const char* line : {"screenshot a.png", "window 135 960", "screenshot b.png",
                           "screenshot c.png", "window 3840 2160", "screenshot d.png"})
    ASSERT_TRUE(shooter.Execute(line)) << line;
  using Quorlane::Game::Vector2;
  // Four sizes for six lines, as a window line takes no screenshot. a.png comes before any window
  // line and gets 1080 by 1920; b.png and c.png share 135 by 960, because a size holds until the
  // next window line.
  EXPECT_EQ(windows,
            (std::vector<Vector2>{
                {1080.0f, 1920.0f}, {135.0f, 960.0f}, {135.0f, 960.0f}, {3840.0f, 2160.0f}}));
}

TEST_F(ScreenshotCommandTest, EveryWayOfFailingIsAScriptError) {
  struct Case {
    const char* line;
    bool writerSucceeds;
    const char* reason;
  };
  // Just the first case has a failing writer; in the others the writer would succeed, so the error
  // has to come from the line itself. The sides 0 and 7681 lie one step outside the accepted
  // range.
  for (const Case& c : {Case{"screenshot out.png", false, "could not write the screenshot"},
                        Case{"screenshot out.jpg", true, "a screenshot is a .png file"},
                        Case{"screenshot", true, "usage: screenshot FILE.png"},
                        Case{"screenshot a.png b.png", true, "usage: screenshot FILE.png"},
                        Case{"window 135", true, "usage: window W H"},
                        Case{"window 0 240", true, "a window side must be 1 to 7680 pixels"},
                        Case{"window 135 7681", true, "a window side must be 1 to 7680 pixels"},
                        Case{"window wide 240", true, "the width is not a number"}}) {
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
