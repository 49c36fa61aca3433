/*
 * Follows words from the wheel to their results: tiles revealed, coins paid, sounds played,
 * feedback shown and the save written. Most cases begin inside the first level, spell with the
 * player, step frames and compare a JSON dump of the game with what is expected. Dump also hands
 * over the sounds and events gathered since the last one, so where it is called decides which
 * sounds a check sees. The last cases compare the shipped sound clips with their files and spell a
 * word by touch.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/codecs/WavClipLength.h"
#include "engine/headless/RecordingAudioOutput.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextElement.h"
#include "flow/GameScreen.h"
#include "playfield/SelectionComponent.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelLetter.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Json = nlohmann::json;
using Quorlane::Engine::Headless::RecordingAudioOutput;

// The bytes are compared as stored, without decoding, so equal results mean that the file's
// content did not change. A file that cannot be opened gives an empty string.
std::string SaveBytes(const std::filesystem::path& folder) {
  std::ifstream in(folder / "GameState.data", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WordFlowTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Start();
    Play();
    Dump();  // the start-up's sounds and events are not the cases'
  }
};

TEST_F(WordFlowTest, StartsOnTheHomeScreenAndPlayShowsTheSavedLevel) {
  // SetUp has already gone into the level; a restart is what brings the home screen back.
  Restart();
  Json home = Dump();
  EXPECT_EQ(home["screen"], "home");
  EXPECT_TRUE(home["level"].is_null());
  EXPECT_EQ(home["coinsText"], "250");
  EXPECT_EQ(home["sounds"], Json::array({"MusicAudioSource"}));

  Play();
  Json game = Dump();
  EXPECT_EQ(game["screen"], "game");
  EXPECT_EQ(game["level"], 0);
  EXPECT_EQ(game["tiles"],
            Json::array({"####", "....", "####", "....", "####", "....", "###.", "....", "###."}));
  EXPECT_EQ(game["events"], Json::array({"level_played"}));
  // Sorted, because the case fixes which letters are on the wheel but not the order they stand in.
  std::string wheel = game["wheel"];
  std::sort(wheel.begin(), wheel.end());
  EXPECT_EQ(wheel, "ARST");
}

TEST_F(WordFlowTest, ANewLevelWordIsRevealedLetterByLetterPayingOneCoinPerCoinTile) {
  // The recorder also holds the sounds of the start-up, so the search for placed letters begins at
  // this count.
  const std::size_t recordsBefore = platform->Audio().Records().size();
  // The player's own Spell returns before the letters are revealed, which lets the loop below
  // watch the coins go up.
  player->Spell("STAR");
  // Keeps each new balance as it appears. Two coins paid in the same frame would leave a gap, such
  // as 250 and then 252, and fail the comparison.
  std::vector<int> coins{State().CoinsAvailable};
  for (int frame = 0; frame < 90; ++frame) {
    player->Frames(1);
    if (State().CoinsAvailable != coins.back())
      coins.push_back(State().CoinsAvailable);
  }
  EXPECT_EQ(coins, (std::vector<int>{250, 251, 252, 253, 254}));

  std::vector<double> placed;
  for (std::size_t i = recordsBefore; i < platform->Audio().Records().size(); ++i) {
    const auto& record = platform->Audio().Records()[i];
    if (record.action == RecordingAudioOutput::Action::Play && record.clip == "Audio/PlaceLetter")
      placed.push_back(record.time);
  }
  ASSERT_EQ(placed.size(), 4u);
  // Neighbouring letters land a tenth of a second apart: a gap of 0.09 s passes, one of 0.15 s
  // does not.
  for (std::size_t i = 1; i < placed.size(); ++i)
    EXPECT_NEAR(placed[i] - placed[i - 1], 0.1, 0.02);

  Json dump = Dump();
  EXPECT_EQ(dump["tiles"][0], "STAR");
  EXPECT_EQ(dump["wordsFound"], Json::array({"STAR"}));
  EXPECT_EQ(dump["coinsText"], "254");
  const auto sounds = dump["sounds"].get<std::vector<std::string>>();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WordValid"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Coin"), 4);
  // The first four sounds are those of the wheel's letters as they are touched, ahead of the
  // verdict and the coins.
  EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 4),
            (std::vector<std::string>{"Letters[0]", "Letters[1]", "Letters[2]", "Letters[3]"}));

  // Read back from the save, to show that the word and the 250 + 4 coins were stored and not just
  // held by the running game.
  const auto saved = Saved();
  ASSERT_TRUE(saved.UxLevel);
  EXPECT_TRUE(saved.UxLevel->IsWordFound("STAR"));
  EXPECT_EQ(saved.CoinsAvailable, 254);
}

// One word to judge and what must follow from it. An empty `first` means that nothing is spelled
// beforehand. `extraWords` is the whole list at the end, so ART spelled twice still gives a single
// entry.
struct Judged {
  const char* name;
  const char* first;   // spelled first, and left to settle
  const char* second;  // the word judged
  const char* sound;
  bool accepted;  // pulsed; otherwise shaken
  // Whether the save file differs between the moment before the judged word and the end of its
  // feedback.
  bool saves;
  std::vector<std::string> extraWords;
};

class JudgedWordTest : public WordFlowTest, public ::testing::WithParamInterface<Judged> {};

TEST_P(JudgedWordTest, GivesItsSoundFeedbackAndSaveBehaviour) {
  const Judged& c = GetParam();
  if (*c.first)
    Spell(c.first);
  // Drops the sounds of the first word, so that those counted below belong to the judged one. In
  // RepeatedLevelWord the first STAR has sounds of its own.
  Dump();
  // Taken once the first word has settled, so its own save is already part of the bytes compared
  // against.
  const std::string before = SaveBytes(folder);
  const auto pillColor = [&] { return game->Selection->Background->GetColor(); };
  const Quorlane::Libraries::Color pill = pillColor();
  player->Spell(c.second);
  // Both feedbacks hold the word a moment, then clear it.
  Json during = Dump();
  EXPECT_EQ(during["selection"], c.second);
  // Scale and position are sampled twice, six frames apart: a pulse shows as a change of scale, a
  // shake as a change of x. One sample could not tell movement from rest.
  const float scaleDuring = game->Selection->Object().LocalScale().x;
  const float xDuring = game->Selection->Object().GetLayoutRect()->AnchoredPosition().x;
  player->Frames(6);
  const float scaleLater = game->Selection->Object().LocalScale().x;
  const float xLater = game->Selection->Object().GetLayoutRect()->AnchoredPosition().x;
  if (c.accepted) {
    EXPECT_NE(scaleLater, scaleDuring);
    EXPECT_EQ(pillColor(), pill);
  } else {
    EXPECT_NE(xLater, xDuring);
    EXPECT_GT(pillColor().r, pillColor().g + 0.3f) << "a rejected word's pill is red as it shakes";
  }
  // Long enough for the feedback to end, after which the word is cleared and the pill has its
  // resting colour again.
  player->Wait(1.5f);
  Json dump = Dump();
  EXPECT_EQ(dump["selection"], "");
  EXPECT_EQ(pillColor(), pill);
  // Taken from the dump made during the feedback, because that one already collected the sounds of
  // the judged word.
  const auto sounds = during["sounds"].get<std::vector<std::string>>();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), c.sound), 1) << during["sounds"];
  EXPECT_EQ(dump["extraWords"], Json(c.extraWords));
  if (c.saves)
    EXPECT_NE(SaveBytes(folder), before);
  else
    EXPECT_EQ(SaveBytes(folder), before);
}

// TSRA uses the same four letters as STAR, so it can be spelled on the wheel and is turned down as
// a word. The lambda names each case after its `name`, which GoogleTest needs to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Words, JudgedWordTest,
    ::testing::Values(
        Judged{"RepeatedLevelWord", "STAR", "STAR", "WordInvalid", false, false, {}},
        Judged{"NewExtraWord", "", "ART", "WordValid", true, true, {"ART"}},
        Judged{"RepeatedExtraWord", "ART", "ART", "WordAlreadyFound", false, false, {"ART"}},
        Judged{"NonWord", "", "TSRA", "WordInvalid", false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordFlowTest, ExtraWordsShowOnTheButtonAndARepeatShakesIt) {
  Spell("ART");
  Quorlane::Engine::UiObject* button = player->FindActive("ExtraWordsButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Find("Count/Label")->GetComponent<Quorlane::Engine::TextElement>()->Text(),
            "1");
  // The resting position, which the button must leave during the shake and come back to
  // afterwards.
  const float home = button->GetLayoutRect()->AnchoredPosition().x;
  // Spelled without settling, since the shake would be over by the time the word had settled.
  player->Spell("ART");
  player->Frames(2);
  EXPECT_NE(button->GetLayoutRect()->AnchoredPosition().x, home);
  player->Wait(1.0f);
  EXPECT_FLOAT_EQ(button->GetLayoutRect()->AnchoredPosition().x, home);
  ASSERT_TRUE(Saved().UxLevel);
  EXPECT_TRUE(Saved().UxLevel->IsExtraWordFound("ART"));
}

TEST_F(WordFlowTest, DraggingBackOntoTheSecondToLastLetterDropsTheLast) {
  // Finds a letter by its text, as its place on the wheel is not fixed. If there is none, the case
  // is marked as failed and a zero point is returned so that the lambda still has a value.
  auto centre = [&](char wanted) {
    for (const auto& handle : game->Wheel->WheelLetters()) {
      const auto* letter = handle.Get();
      if (letter && letter->Text->Text() == std::string(1, wanted)) {
        const auto* rect = letter->Object().GetLayoutRect();
        return rect->LocalToScreenPoint(rect->GetRect().Center());
      }
    }
    ADD_FAILURE() << "no letter " << wanted;
    return Quorlane::Libraries::Vector2{};
  };
  using Kind = Quorlane::Engine::PointerInputEvent::Kind;
  // One event per frame, so each move is taken with the selection that the move before it left
  // behind.
  auto send = [&](Kind kind, char letter) {
    game->GetScene().Input().Queue({kind, centre(letter), 0});
    player->Frames(1);
  };
  send(Kind::MouseButtonDown, 'R');
  send(Kind::MouseMove, 'A');
  send(Kind::MouseMove, 'T');
  EXPECT_EQ(Dump()["selection"], "RAT");
  // With R, A and T selected, A is the second to last, so going back to it takes T off and leaves
  // RA.
  send(Kind::MouseMove, 'A');
  EXPECT_EQ(Dump()["selection"], "RA");
  // The drag goes on from the shortened word: S makes RAS, and the release has that judged instead
  // of a word still holding T.
  send(Kind::MouseMove, 'S');
  send(Kind::MouseButtonUp, 'S');
  player->Wait(1.5f);
  Json dump = Dump();
  EXPECT_EQ(dump["extraWords"], Json::array());
  EXPECT_EQ(dump["wordsFound"], Json::array());
  const auto sounds = dump["sounds"].get<std::vector<std::string>>();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WordInvalid"), 1);  // "RAS"
}

TEST_F(WordFlowTest, ShuffleMovesEveryLetterToAnotherSlot) {
  std::vector<Quorlane::Libraries::Vector2> before;
  for (const auto& handle : game->Wheel->WheelLetters())
    before.push_back(handle.Get()->Object().GetLayoutRect()->AnchoredPosition());
  player->Press("ShuffleButton");
  player->Wait(0.5f);
  // Still one letter per slot, and no letter where it stood: before[i] is the slot of the
  // letter made from character i.
  const auto& letters = game->Wheel->WheelLetters();
  // A set keeps equal positions once, so two letters in one slot would make it smaller than the
  // number of letters. Rounding keeps tiny float differences from counting as separate slots.
  std::set<std::pair<float, float>> slots;
  std::size_t moved = 0;
  for (const auto& handle : letters) {
    const auto* letter = handle.Get();
    const auto position = letter->Object().GetLayoutRect()->AnchoredPosition();
    slots.insert({std::round(position.x), std::round(position.y)});
  }
  EXPECT_EQ(slots.size(), before.size());
  for (const auto& handle : letters) {
    const auto* letter = handle.Get();
    const auto position = letter->Object().GetLayoutRect()->AnchoredPosition();
    // Looked up by the letter's own index and not by its place in the list, so the check holds
    // even if the shuffle reorders the list.
    const auto original = before[static_cast<std::size_t>(letter->Index())];
    if (std::hypot(position.x - original.x, position.y - original.y) > 1.0f)
      ++moved;
  }
  EXPECT_EQ(moved, before.size());
}

// Each sound lasts as long as its clip, so that a one-shot ends when heard and the next
// play of it is not taken for one still sounding.
TEST_F(SceneTest, EveryShippedSoundKnowsHowLongItsClipLasts) {
  Start(ShippedAssets());
  // Each name serves twice: as the name of the scene object that plays the sound and as the name
  // of the WAV file under Audio. The loop below adds Letter0 to Letter7.
  std::vector<std::string> clips{
      "Music",   "Click",    "GameWin",          "Hint",        "Coin",     "PlaceLetter",
      "SlideIn", "SlideOut", "WordAlreadyFound", "WordInvalid", "WordValid"};
  for (int i = 0; i < 8; ++i)
    clips.push_back("Letter" + std::to_string(i));
  for (const std::string& clip : clips) {
    const auto* object = player->FindActive(clip);
    ASSERT_NE(object, nullptr) << clip;
    const auto* source = object->GetComponent<Quorlane::Engine::AudioSource>();
    ASSERT_TRUE(source && source->Clip()) << clip;
    std::ifstream in(ShippedAssets() / "Audio" / (clip + ".wav"), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // The expected length is worked out from the shipped file itself, so replacing a sound needs
    // no change here.
    const float length = Quorlane::Engine::Codecs::WavClipLength(bytes);
    EXPECT_GT(length, 0.0f) << clip;
    EXPECT_FLOAT_EQ(source->Clip()->length, length) << clip;
  }
}

}  // namespace

namespace {

// A finger, as a phone's browser or a touch screen delivers it: a touch that begins on the
// first letter and moves in small steps through the others before it lifts.
class TouchPlayTest : public SceneTest {
 protected:
  // Runs a frame after each event, so the wheel meets the finger at each point of the path and not
  // just at the last.
  void Touch(Quorlane::Engine::PointerInputEvent::Kind kind, Quorlane::Libraries::Vector2 at) {
    game->GetScene().Input().Queue(Quorlane::Engine::PointerInputEvent{kind, at, 7});
    player->Frames(1);
  }

  // `used` holds the wheel positions already taken. A caller that passes the same set for a whole
  // word gets two different wheel letters for a character that occurs twice.
  Quorlane::Libraries::Vector2 LetterAt(char wanted, std::set<int>& used) {
    const auto& letters = game->Wheel->WheelLetters();
    for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
      const auto* letter = letters[static_cast<std::size_t>(i)].Get();
      if (!used.contains(i) && letter->Text->Text() == std::string(1, wanted)) {
        used.insert(i);
        const auto* rect = letter->Object().GetLayoutRect();
        return rect->LocalToScreenPoint(rect->GetRect().Center());
      }
    }
    ADD_FAILURE() << "no free " << wanted << " on the wheel";
    return {};
  }
};

TEST_F(TouchPlayTest, AFingerDraggedAcrossTheLettersSpellsTheWord) {
  using Kind = Quorlane::Engine::PointerInputEvent::Kind;
  Start();
  Play();
  std::set<int> used;
  std::vector<Quorlane::Libraries::Vector2> path;
  for (const char letter : std::string("STAR"))
    path.push_back(LetterAt(letter, used));
  Touch(Kind::TouchBegan, path.front());
  // Each stretch between two letters is cut into eight moves, at 1/8, 2/8 and so on up to 8/8,
  // which lands on the next letter. STAR has three stretches, so 24 moves.
  for (std::size_t i = 1; i < path.size(); ++i)
    for (int step = 1; step <= 8; ++step)
      Touch(Kind::TouchMoved, path[i - 1] + (path[i] - path[i - 1]) * (step / 8.0f));
  Touch(Kind::TouchEnded, path.back());
  player->Wait(1.5f);
  EXPECT_EQ(Dump()["wordsFound"], Json::array({"STAR"}));
}

}  // namespace
