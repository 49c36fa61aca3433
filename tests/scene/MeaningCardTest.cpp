/*
 * Taps tiles and listed extra words, presses the question key, and checks the card that opens with
 * a word's meaning. Taps go as pointer events into the scene's input and keys into KeyboardPlay,
 * each followed by a frame so that the next check sees the result. Assets() chooses what the scene
 * starts on: one derived fixture takes the meanings file away, and another built on it brings the
 * file back while the game runs, with a resource store that holds the callbacks until then.
 */
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/ResourceStore.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "model/MeaningsManager.h"
#include "scene/KeyboardPlay.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/PlatformTable.h"
#include "util/Log.h"
#include "util/Resources.h"

namespace {

using Quorlane::Engine::PointerInputEvent;
using Quorlane::Game::KeyboardPlay;
using Quorlane::Game::PlayKey;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::Vector2;
using Quorlane::Manager::MeaningsManager;
using Kind = PointerInputEvent::Kind;

// The fixture's first level: STAR, RATS, ARTS, TAR and RAT, each across on a row of its
// own; its meanings know STAR, RAT and RATS (as the plural of rat) but not ARTS.
class MeaningCardTest : public SceneTest {
 protected:
  // Assets() is virtual and called here, not in a constructor, so a derived fixture's folder is
  // used from the first start.
  void SetUp() override {
    SceneTest::SetUp();
    Start(Assets());
    Play();
    keyboard = std::make_unique<KeyboardPlay>(*game);
  }
  // The keyboard was built on *game and has to go before the base class destroys the scene.
  void TearDown() override {
    keyboard.reset();
    SceneTest::TearDown();
  }
  virtual std::filesystem::path Assets() { return FixtureAssets(); }

  // Row and column count from 0. The centre is taken in the tile's own space and turned into the
  // screen point that pointer events carry.
  Vector2 TileCentre(int row, int column) const {
    const auto* tile = game->TileArea->GetTile(row, column);
    EXPECT_NE(tile, nullptr);
    const auto* rect = tile->Object().GetLayoutRect();
    return rect->LocalToScreenPoint(rect->GetRect().Center());
  }
  Vector2 Centre(const std::string& path) const {
    const auto* rect = player->FindActive(path)->GetLayoutRect();
    return rect->LocalToScreenPoint(rect->GetRect().Center());
  }

  // A press and a release, `moved` apart, a frame each, as a finger would.
  void Tap(Vector2 at, Vector2 moved = {0.0f, 0.0f}) {
    auto& input = game->GetScene().Input();
    input.Queue({Kind::MouseButtonDown, at, 0});
    player->Frames(1);
    // Without a distance no move is sent, so a plain tap has no trace of a drag.
    if (moved != Vector2{0.0f, 0.0f}) {
      input.Queue({Kind::MouseMove, at + moved, 0});
      player->Frames(1);
    }
    input.Queue({Kind::MouseButtonUp, at + moved, 0});
    player->Frames(1);
  }

  // Tells whether the key was used; the frame after it lets its effect show before the caller
  // checks.
  bool Key(PlayKey::Kind kind) {
    const bool used = keyboard->Handle(PlayKey{kind});
    player->Frames(1);
    return used;
  }

  bool CardOpen() const { return game->MeaningCard->IsOpen(); }
  std::string CardText(const char* part) const {
    return player->FindActive(std::string("MeaningCard/Card/") + part)
        ->GetComponent<Quorlane::Engine::TextElement>()
        ->Text();
  }

  std::unique_ptr<KeyboardPlay> keyboard;
};

TEST_F(MeaningCardTest, StartingAndPlayingReadNoMeaningsUntilACardOpens) {
  Spell("STAR");
  ASSERT_NE(MeaningsManager::Instance, nullptr);
  EXPECT_FALSE(MeaningsManager::Instance->HasRead());
  Tap(TileCentre(0, 1));
  EXPECT_TRUE(MeaningsManager::Instance->HasRead());
}

TEST_F(MeaningCardTest, ATapOnARevealedTileShowsItsWordAndChangesNothingInThePuzzle) {
  Spell("STAR");
  Spell("RATS");
  const Json before = Dump();
  // STAR, RATS and ARTS lie on rows 0, 2 and 4, so this is the S that ends RATS.
  Tap(TileCentre(2, 3));
  ASSERT_TRUE(CardOpen());
  EXPECT_EQ(CardText("WordText"), "RATS");
  EXPECT_EQ(CardText("NoteText"), "plural of rat");
  EXPECT_EQ(CardText("SensesText"), "noun: any of various long-tailed rodents");
  player->Wait(1.0f);
  const Json after = Dump();
  // A dump holds the sounds since the one before, so they are compared with an empty list, not
  // with those of the spelling. The name becomes a string there because comparing two char
  // pointers would compare addresses.
  for (const char* part : {"tiles", "wordsFound", "extraWords", "selection", "coins", "sounds"})
    EXPECT_EQ(after[part], part == std::string("sounds") ? Json::array() : before[part]) << part;
  EXPECT_EQ(State().CoinsAvailable, Saved().CoinsAvailable);
}

TEST_F(MeaningCardTest, ATapOnAHiddenTileOrADragAcrossARevealedOneOpensNoCard) {
  Spell("STAR");
  const Json before = Dump();
  Tap(TileCentre(2, 0));
  EXPECT_FALSE(CardOpen()) << "a hidden tile";
  Tap(TileCentre(0, 0), {120.0f, 0.0f});
  EXPECT_FALSE(CardOpen()) << "a drag";
  player->Wait(1.0f);
  EXPECT_EQ(Dump()["tiles"], before["tiles"]);
  EXPECT_EQ(Dump()["selection"], "");
}

TEST_F(MeaningCardTest, ATapOutsideTheCardOrEscapeClosesItAndATapOnItDoesNot) {
  Spell("STAR");
  Tap(TileCentre(0, 2));
  ASSERT_TRUE(CardOpen());
  EXPECT_EQ(CardText("SensesText"), "noun: a celestial body of hot gases");
  Tap(Centre("MeaningCard/Card"));
  EXPECT_TRUE(CardOpen());
  // Over a revealed tile: the shade takes the press, so the tile opens no card again.
  Tap(TileCentre(0, 0));
  EXPECT_FALSE(CardOpen());
  EXPECT_EQ(Dump()["selection"], "");

  Tap(TileCentre(0, 2));
  ASSERT_TRUE(CardOpen());
  EXPECT_TRUE(Key(PlayKey::Kind::Escape));
  EXPECT_FALSE(CardOpen());
  EXPECT_EQ(Dump()["screen"], "game") << "Escape only closed the card";
}

TEST_F(MeaningCardTest, AWordWithoutAMeaningSaysSoPlainly) {
  Spell("ARTS");
  Tap(TileCentre(4, 0));
  ASSERT_TRUE(CardOpen());
  EXPECT_EQ(CardText("WordText"), "ARTS");
  EXPECT_EQ(CardText("SensesText"), "No meaning found for ARTS");
}

TEST_F(MeaningCardTest, AWordOfTheExtraWordsListOpensItsCardOverTheDialog) {
  Spell("SAT");
  Spell("TSAR");
  player->Press("ExtraWordsButton");
  player->Wait(1.0f);
  ASSERT_EQ(Dump()["dialogs"], Json::array({"ExtraWordsDialog"}));
  // Two lines, SAT over TSAR: a tap a little below the middle of the list's first line
  // pair lands on the second.
  const auto* list = game->ExtraWordsDialog->TextArea.Get();
  const auto* rect = list->Object().GetLayoutRect();
  // The preferred height covers both lines, so half of it is one line. With lines of 40, the tap
  // 60 below the top edge meets the middle of the second line, and the later one at 120 falls 40
  // below the text, which ends at 80.
  const float line = list->PreferredSize().y / 2.0f;
  const auto top = rect->GetRect().yMax();
  Tap(rect->LocalToScreenPoint({0.0f, top - line * 1.5f}));
  ASSERT_TRUE(CardOpen());
  EXPECT_EQ(CardText("WordText"), "TSAR");
  EXPECT_EQ(CardText("SensesText"), "noun: a male monarch of Russia before 1917");
  EXPECT_TRUE(Key(PlayKey::Kind::Escape));
  EXPECT_FALSE(CardOpen());
  EXPECT_EQ(Dump()["dialogs"], Json::array({"ExtraWordsDialog"})) << "the dialog stays";
  Tap(rect->LocalToScreenPoint({0.0f, top - line * 3.0f}));
  EXPECT_FALSE(CardOpen()) << "below the last word";
}

TEST_F(MeaningCardTest, TheQuestionKeyShowsTheWordFoundLast) {
  EXPECT_FALSE(Key(PlayKey::Kind::Meaning)) << "nothing found yet";
  EXPECT_FALSE(CardOpen());
  Spell("RAT");
  // SAT is an extra word, and it too counts as the last one found.
  Spell("SAT");
  EXPECT_TRUE(Key(PlayKey::Kind::Meaning));
  ASSERT_TRUE(CardOpen());
  EXPECT_EQ(CardText("WordText"), "SAT");
  // An open card's shade takes presses, so the card is closed before the next word is spelled.
  Key(PlayKey::Kind::Escape);
  Spell("STAR");
  Key(PlayKey::Kind::Meaning);
  EXPECT_EQ(CardText("WordText"), "STAR");
}

// The fixture's assets without their meanings file.
class WithoutMeanings : public MeaningCardTest {
 protected:
  // Works on a copy in the case's own folder, so removing the file leaves the shared fixture
  // whole.
  std::filesystem::path Assets() override {
    const auto copy = Quorlane::Testing::CaseFolder("assets");
    std::filesystem::copy(FixtureAssets(), copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "Data/meanings.txt");
    return copy;
  }
};

TEST_F(WithoutMeanings, TheCardSaysMeaningsAreUnavailableAndPlayGoesOn) {
  LogCapture log;
  Spell("STAR");
  Tap(TileCentre(0, 0));
  ASSERT_TRUE(CardOpen());
  EXPECT_EQ(CardText("SensesText"), "Meanings are unavailable");
  Key(PlayKey::Kind::Escape);
  Tap(TileCentre(0, 0));
  EXPECT_EQ(CardText("SensesText"), "Meanings are unavailable");
  Key(PlayKey::Kind::Escape);
  // Two cards asked for the meanings, yet the failed read is logged once.
  EXPECT_EQ(log.Errors().size(), 1u);
  Spell("RATS");
  EXPECT_EQ(Dump()["wordsFound"], Json::array({"STAR", "RATS"}));
}

// The assets as a web page has them: the meanings come only once asked for, when the test
// brings them from the fixture.
class FetchedMeanings : public WithoutMeanings {
 protected:
  // Reads come from the assets folder through here; what differs is that the meanings are reported
  // as still being fetched.
  struct Store final : Quorlane::Engine::ResourceStore {
    std::string LoadText(std::string_view path) const override { return here.LoadText(path); }
    std::optional<std::vector<std::uint8_t>> TryLoadBytes(std::string_view path) const override {
      return here.TryLoadBytes(path);
    }
    // False means there is nothing to wait for. For the meanings it keeps the callback and answers
    // true; pending is mutable because this method is const.
    bool Fetching(std::string_view path, std::function<void()> arrived) const override {
      if (path != MeaningsManager::MeaningsResource)
        return false;
      pending.push_back(std::move(arrived));
      return true;
    }
    Quorlane::Engine::AssetsFolderResources here;
    mutable std::vector<std::function<void()>> pending;
  };

  // The file has to be in place before the callbacks run, as they may read it at once. The list is
  // swapped for an empty one first, so a callback that asks again adds to the new list and not to
  // the one being walked. Call it once per test: the copy fails when the file is already there.
  void Come() {
    std::filesystem::copy_file(
        FixtureAssets() / "Data/meanings.txt",
        Quorlane::Libraries::Resources::AssetsFolder() / "Data/meanings.txt");
    for (auto& arrived : std::exchange(store.pending, {}))
      arrived();
    player->Frames(1);
  }

  Store store;
};

TEST_F(FetchedMeanings, ACardOpenedBeforeTheyCameSaysSoAndShowsTheWordOnceTheyCame) {
  // Installed after the scene has started, which is early enough because the meanings are not read
  // before a card opens. The store is a member and outlives this scope.
  const Quorlane::Engine::ScopedPlatform fetching{
      Quorlane::Testing::InstalledWith([this](auto& table) { table.resources = &store; })};
  Spell("STAR");
  Tap(TileCentre(0, 2));
  ASSERT_TRUE(CardOpen());
  EXPECT_EQ(CardText("SensesText"), "Looking up...");
  // No second tap follows: the open card has to fill itself in.
  Come();
  ASSERT_TRUE(CardOpen());
  EXPECT_EQ(CardText("WordText"), "STAR");
  EXPECT_EQ(CardText("SensesText"), "noun: a celestial body of hot gases");
}

TEST_F(FetchedMeanings, ACardClosedBeforeTheyCameStaysClosed) {
  const Quorlane::Engine::ScopedPlatform fetching{
      Quorlane::Testing::InstalledWith([this](auto& table) { table.resources = &store; })};
  Spell("STAR");
  Tap(TileCentre(0, 2));
  Key(PlayKey::Kind::Escape);
  Come();
  EXPECT_FALSE(CardOpen());
  // After the arrival a newly opened card shows the meaning at once.
  Tap(TileCentre(0, 2));
  EXPECT_EQ(CardText("SensesText"), "noun: a celestial body of hot gases");
}

}  // namespace
