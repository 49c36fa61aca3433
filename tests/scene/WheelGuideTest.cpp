/*
 * Plays the game through the scene fixture and checks when the marker gliding over the letter
 * wheel is on show. The cases start the game, enter a level with Play, act through the player or
 * the pointer queue, and then read the guide from the live game. Those about older saves also stop
 * the game, edit the save on disk and start again. Frames pass only when the player steps them, so
 * a check made after an action needs a wait or a frame first wherever the game takes time to
 * answer.
 */
#include <fstream>
#include <iterator>
#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "playfield/WheelGuide.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Json = nlohmann::json;
using Quorlane::Engine::PointerInputEvent;
using Quorlane::Libraries::Vector2;
using Quorlane::Libraries::Utility::StorageUtility;

class WheelGuideTest : public SceneTest {
 protected:
  const Quorlane::UX::Component::WheelGuide& Guide() { return *game->Guide; }

  Quorlane::Engine::UiObject& Marker() { return game->Guide->Marker->Object(); }

  Vector2 MarkerAt() { return Marker().GetLayoutRect()->AnchoredPosition(); }

  // Steps frames until the marker rests on one of the wheel's letters; false if it never does.
  bool WaitForTheMarkerOnALetter() {
    // The positions are compared exactly, so a marker still between two letters does not count. A
    // hidden guide uses up frames too: after 600 of them the wait gives up.
    for (int frame = 0; frame < 600; ++frame) {
      player->Frames(1);
      if (!Guide().IsShowing())
        continue;
      for (const auto& letter : game->Wheel->WheelLetters())
        if (letter.Get() && letter->Object().GetLayoutRect()->AnchoredPosition() == MarkerAt())
          return true;
    }
    return false;
  }

  void PointerAtTheMarker(PointerInputEvent::Kind kind) {
    const auto* rect = Marker().GetLayoutRect();
    // The point is read before the frame runs, so a marker that moves during that frame does not
    // shift the press. The event waits in the queue until the frame takes it.
    game->GetScene().Input().Queue(
        PointerInputEvent{kind, rect->LocalToScreenPoint(rect->GetRect().Center()), 0});
    player->Frames(1);
  }

  std::string FirstWord() {
    return game->GameScreen->CurrentLevel()->Words.begin()->ActualWord.value_or("");
  }

  // Rewrites the save as a version of the game without the guide wrote it, `edit` applied.
  template <typename Edit>
  void MakeTheSaveOld(Edit edit) {
    // Stopped first, so that no running game writes its own state over the edited file.
    Stop();
    const auto path = folder / "GameState.data";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    Json record = Json::parse(StorageUtility::DecodeObjectStream(bytes));
    // Erased rather than set to false: the load must meet a record that lacks the key altogether.
    record.erase("WheelGuideDone");
    edit(record);
    // The unnamed stream closes at the end of the statement, so the whole record is on disk before
    // the next Start reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << StorageUtility::EncodeObjectStream(record.dump());
  }
};

TEST_F(WheelGuideTest, ANewGamesFirstLevelShowsTheMarkerGlidingOverTheWheel) {
  Start();
  EXPECT_FALSE(Guide().IsShowing()) << "not on the home screen";
  Play();
  ASSERT_TRUE(Guide().IsShowing());
  const Vector2 before = MarkerAt();
  player->Wait(0.2f);
  EXPECT_TRUE(Guide().IsShowing());
  EXPECT_FALSE(MarkerAt() == before) << "the marker moves";
  EXPECT_TRUE(WaitForTheMarkerOnALetter());
}

TEST_F(WheelGuideTest, AFoundWordEndsTheGuideForGoodAcrossARestart) {
  Start();
  Play();
  ASSERT_TRUE(Guide().IsShowing());
  Spell(FirstWord());
  EXPECT_FALSE(Guide().IsShowing());
  EXPECT_FALSE(Marker().ActiveSelf());
  EXPECT_TRUE(State().WheelGuideDone);

  Restart();
  Play();
  player->Wait(1.0f);
  EXPECT_FALSE(Guide().IsShowing());
  EXPECT_TRUE(Saved().WheelGuideDone);
}

TEST_F(WheelGuideTest, ASaveWithoutTheMarkShowsTheGuideOnlyWhenItHoldsNoProgress) {
  enum class Progress { None, AWordFound, ALaterLevel };
  const struct {
    const char* name;
    Progress progress;
    bool shows;
  } cases[] = {
      {"a new game's first level, nothing found", Progress::None, true},
      {"a word found on the first level", Progress::AWordFound, false},
      {"a later level", Progress::ALaterLevel, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins with an empty folder; otherwise the second would load the save left by the
    // first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Start();
    Play();
    if (c.progress == Progress::AWordFound)
      Spell(FirstWord());
    if (c.progress == Progress::ALaterLevel)
      SolveAndGoOn();
    // A fatal failure inside a helper returns from that helper alone, so the loop has to look for
    // it here.
    if (HasFatalFailure())
      return;
    // The edit is empty: the missing mark is the one change, and the progress comes from what was
    // really played.
    MakeTheSaveOld([](Json&) {});
    Start();
    Play();
    player->Wait(0.5f);
    EXPECT_EQ(Guide().IsShowing(), c.shows);
    Stop();
  }
}

TEST_F(WheelGuideTest, AnOldSaveOfALaterLevelNeverShowsItEvenWithNothingFoundThere) {
  Start();
  Play();
  // Both level numbers are raised together so that the record agrees with itself. No word was
  // spelled, so the number 3 alone shows that the player is past the first level.
  MakeTheSaveOld([](Json& record) {
    record["LevelNumber"] = 3;
    record["UxLevel"]["GlobalLevelNumber"] = 3;
  });
  Start();
  Play();
  player->Wait(0.5f);
  EXPECT_FALSE(Guide().IsShowing());
}

TEST_F(WheelGuideTest, APressOnTheMarkerReachesTheWheelAndHidesTheGuideWhileHeld) {
  Start();
  Play();
  ASSERT_TRUE(WaitForTheMarkerOnALetter());
  PointerAtTheMarker(PointerInputEvent::Kind::MouseButtonDown);
  // The marker lies on top of a letter here, so one selected letter shows that the press went
  // through it to the wheel.
  EXPECT_EQ(game->Wheel->SelectedLetters().size(), 1u) << "the wheel took the press";
  EXPECT_FALSE(Guide().IsShowing());
  player->Wait(0.5f);
  EXPECT_FALSE(Guide().IsShowing()) << "still held";

  PointerAtTheMarker(PointerInputEvent::Kind::MouseButtonUp);
  player->Wait(1.0f);
  EXPECT_TRUE(Guide().IsShowing()) << "a single letter is no word";
}

TEST_F(WheelGuideTest, ADialogHidesTheGuideUntilItCloses) {
  Start();
  Play();
  ASSERT_TRUE(Guide().IsShowing());
  player->Press("SettingsButton");
  player->Wait(1.0f);
  ASSERT_EQ(Dump()["dialogs"], Json::array({"SettingsDialog"}));
  EXPECT_FALSE(Guide().IsShowing());
  EXPECT_FALSE(Marker().ActiveSelf());
  player->Press("SettingsDialog/CloseButton");
  player->Wait(1.0f);
  EXPECT_TRUE(Guide().IsShowing());
}

}  // namespace
