/*
 * Checks which script lines the scenario player carries out and which it refuses with a
 * ScenarioError. The press cases move or fade the play button and then try to press it, the time
 * cases try wait and frames with values around their limits, and the last case reads files of
 * several kinds. Refusal turns a thrown error into text, so accepted and refused lines are checked
 * by the same comparison.
 */
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiObject.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Quorlane::Engine::Graphic;
using Quorlane::Engine::GroupAlpha;
using Quorlane::Engine::UiObject;
using Quorlane::Game::ScenarioError;
using Quorlane::Game::ScenarioPlayer;

// The reason of the ScenarioError that `line` throws, or "" when it throws none.
std::string Refusal(ScenarioPlayer& player, const std::string& line) {
  try {
    // Only a ScenarioError becomes text; another kind of exception leaves this function and fails
    // the test.
    player.Execute(line);
  } catch (const ScenarioError& error) {
    return error.what();
  }
  return "";
}

void Move(UiObject& object, float x, float y) {
  object.GetLayoutRect()->SetAnchoredPosition({x, y});
}

// Sets the alpha of the object's own graphics and then goes down through its children. The colour
// is read first so that red, green and blue stay unchanged.
void EveryGraphicBelow(UiObject& object, float alpha) {
  object.ForEachComponent<Graphic>([&](Graphic& graphic) {
    auto colour = graphic.GetColor();
    colour.a = alpha;
    graphic.SetColor(colour);
  });
  for (UiObject* child : object.Children())
    EveryGraphicBelow(*child, alpha);
}

class ScenarioCommandTest : public SceneTest {
 protected:
  UiObject& PlayButton() {
    UiObject* button = player->FindActive("PlayButton");
    EXPECT_NE(button, nullptr);
    return *button;
  }

  bool StillHome() {
    // The second of waiting gives a press that did go through time to leave the home screen;
    // without it the check could pass too early.
    player->Wait(1.0f);
    return Dump()["screen"] == "home";
  }
};

TEST_F(ScenarioCommandTest, APressIsRefusedForAButtonNoPlayerCouldReach) {
  struct Case {
    const char* name;
    std::function<void(UiObject&)> hide;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"left of the screen", [](UiObject& b) { Move(b, -5000.0f, -300.0f); }, "outside the screen"},
      {"above the screen", [](UiObject& b) { Move(b, 0.0f, 4000.0f); }, "outside the screen"},
      {"own group transparent", [](UiObject& b) { b.AddComponent<GroupAlpha>().SetAlpha(0.0f); },
       "fully transparent"},
      {"a group above transparent",
       [](UiObject& b) { b.Parent()->AddComponent<GroupAlpha>().SetAlpha(0.0f); },
       "fully transparent"},
      {"every graphic transparent", [](UiObject& b) { EveryGraphicBelow(b, 0.0f); },
       "fully transparent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins again, so that the move or fade of the one before does not decide its
    // result.
    Restart();
    c.hide(PlayButton());
    const std::string reason = Refusal(*player, "press PlayButton");
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_NE(reason.find("PlayButton"), std::string::npos) << reason;
    EXPECT_TRUE(StillHome()) << "a refused press presses nothing";
  }
}

TEST_F(ScenarioCommandTest, APressReachesAButtonThatIsPartlyOnTheScreenOrFaint) {
  const std::vector<std::function<void(UiObject&)>> shows = {
      // Its centre off the left edge, its right end still on the screen.
      [](UiObject& b) {
        // With the left edge at -540 and a width of 400, the centre goes to -640 and the right end
        // to -440, which leaves 100 units on the screen.
        const float width = b.GetLayoutRect()->Size().x;
        Move(b, -540.0f - width * 0.25f, -300.0f);
      },
      [](UiObject& b) { b.AddComponent<GroupAlpha>().SetAlpha(0.05f); },
      // Its own plate clear, its label still drawn.
      [](UiObject& b) {
        // This changes the graphics on the button object alone. EveryGraphicBelow also clears the
        // children, and that is the case where the press is refused.
        b.ForEachComponent<Graphic>([](Graphic& g) { g.SetColor({1.0f, 1.0f, 1.0f, 0.0f}); });
      },
  };
  for (std::size_t i = 0; i < shows.size(); ++i) {
    SCOPED_TRACE(i);
    Restart();
    shows[i](PlayButton());
    EXPECT_EQ(Refusal(*player, "press PlayButton"), "");
  }
}

TEST_F(ScenarioCommandTest, AWaitOrFrameCountPastAnHourOrNotANumberIsAScriptError) {
  Start();
  // An hour is 3600 seconds, or 216000 frames at 60 per second, so 3600.5 and 216001 lie just past
  // the limit. The last count is also too large for a 32-bit integer.
  for (const char* line : {"wait 1e30", "wait 3600.5", "wait inf", "wait nan", "wait -1",
                           "wait -0.5", "frames 216001", "frames -1", "frames 99999999999"}) {
    EXPECT_NE(Refusal(*player, line), "") << line;
  }
  // Zero is accepted but must not move the clock, so the two times are compared for exact
  // equality; half a second must then move it.
  const double before = game->GetScene().GetTime().UnscaledSeconds();
  EXPECT_EQ(Refusal(*player, "wait 0"), "");
  EXPECT_EQ(Refusal(*player, "frames 0"), "");
  EXPECT_EQ(game->GetScene().GetTime().UnscaledSeconds(), before)
      << "nothing ran for the refused lines";
  EXPECT_EQ(Refusal(*player, "wait 0.5"), "");
  EXPECT_GT(game->GetScene().GetTime().UnscaledSeconds(), before);
}

TEST_F(ScenarioCommandTest, AScriptFileIsReadWholeAndAnythingElseIsRefusedSayingWhy) {
  const auto dir = folder.parent_path();
  const auto plain = dir / "plain.script";
  std::ofstream(plain) << "press PlayButton\nwait 1\n";
  EXPECT_EQ(ScenarioPlayer::ReadScript(plain), "press PlayButton\nwait 1\n");

  const auto pipe = dir / "pipe.script";
  // Opening a pipe for reading normally waits for a writer, and this one has none, so the reader
  // has to refuse it without waiting.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto big = dir / "big.script";
  {
    // The inner scope closes the stream, so the whole file is written before it is read.
    std::ofstream out(big);
    // One byte over the limit is the smallest size that must be refused.
    out << std::string(ScenarioPlayer::MaxScriptBytes + 1, '#');
  }
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  for (const Case& c : {Case{dir, "folder"}, Case{dir / "missing.script", "No such file"},
                        Case{pipe, "not a regular file"}, Case{big, "larger than"}}) {
    try {
      ScenarioPlayer::ReadScript(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const ScenarioError& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
      // The message must name the path as well as the reason.
      EXPECT_NE(what.find(c.path.string()), std::string::npos) << what;
    }
  }
}

}  // namespace
