// Every text of every dialog the game opens is drawn inside the dialog's panel, at the
// narrowest and the widest window the game allows. The window letter-boxes the 1080 x 1920
// scene, so a window changes the pixel size every text is rendered at: the narrowest (the
// least width a window may have, 135 points, on a tall window) draws each text a few pixels
// high, the widest (a landscape 4K display) many.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/MeaningCard.h"
#include "driver/SimulatedVideos.h"
#include "engine/desktop/SimulatedAdNetwork.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "model/UXLevel.h"
#include "persistence/StorageUtility.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Quorlane::Engine::Rect;
using Quorlane::Engine::TextElement;
using Quorlane::Engine::UiObject;
using Quorlane::Engine::Sdl::OffscreenTarget;

struct Window {
  const char* name;
  int width;
  int height;
};

constexpr Window kWindows[] = {{"narrowest", 135, 480}, {"widest", 3840, 2160}};

Rect ScreenRect(const UiObject& object) {
  const auto* layout = object.GetLayoutRect();
  const Rect local = layout->GetRect();
  const Quorlane::Engine::Vector2 low = layout->LocalToScreenPoint(local.Min());
  const Quorlane::Engine::Vector2 high = layout->LocalToScreenPoint({local.xMax(), local.yMax()});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::string PathOf(const UiObject& object, const UiObject& top) {
  std::string path = object.Name();
  for (const UiObject* node = object.Parent(); node && node != &top; node = node->Parent())
    path = node->Name() + "/" + path;
  return path;
}

// The texts a player can see under `object`.
void ShownTexts(const UiObject& object, std::vector<const TextElement*>& texts) {
  if (!object.ActiveInHierarchy() || Quorlane::Engine::GroupAlpha::EffectiveAlpha(object) <= 0.0f)
    return;
  const auto* text = object.GetComponent<TextElement>();
  if (text && !text->ShownText().empty() && text->GetColor().a > 0.0f)
    texts.push_back(text);
  for (const UiObject* child : object.Children())
    ShownTexts(*child, texts);
}

class DialogTextTest : public SceneTest {
 public:
  // Each opens its dialog as a player would and returns its name once it rests open.
  std::string Settings() {
    Start();
    player->Press("SettingsButton");
    return "SettingsDialog";
  }

  std::string DailyGift() {
    StartOnTheNextDay();
    return "WelcomeBackDialog";
  }

  std::string DailyGiftAmount() {
    StartOnTheNextDay();
    player->Wait(0.3f);
    player->Press("Gift1");
    player->Wait(0.45f);
    return "WelcomeBackDialog";
  }

  std::string FreeCoins() {
    Start();
    services->Ads().Latest().FinishLoading();
    player->Wait(0.5f);
    player->Press("CoinCounter");
    return "FreeCoinsDialog";
  }

  std::string ExtraWords() {
    Start();
    Play();
    for (const char* word : {"ART", "SAT", "TSAR"})
      Spell(word);
    player->Press("ExtraWordsButton");
    return "ExtraWordsDialog";
  }

  // The longest list a level of the catalogue gives: more words than lines fit the panel.
  std::string ManyExtraWords() {
    const std::string name = ExtraWords();
    Quorlane::Model::UX::ExtraWordSet words;
    for (int i = 0; i < 40; ++i)
      words.Add("WORDING" + std::to_string(i));
    game->ExtraWordsDialog->SetWords(words);
    return name;
  }

  std::string LevelComplete() {
    Start();
    Play();
    SolveTheLevel();
    return "LevelCompleteDialog";
  }

  std::string LevelSetBonus() {
    Start();
    State().LevelNumber = 1;
    Play();
    SolveTheLevel();
    return "LevelCompleteDialog";
  }

  // Three senses, each near the longest a gloss is kept to.
  std::string MeaningCard() {
    Start();
    Play();
    game->MeaningCard->Show("RUNS");
    return "MeaningCard";
  }

  std::string StarRating() {
    Start(ShippedAssets());
    State().LevelNumber = 60;
    Play();
    return "RateAppDialog";
  }

  std::string StorePrompt() {
    StarRating();
    player->Wait(0.3f);
    player->Press("Star4");
    return "StoreRateAppDialog";
  }

  std::string StorePromptWithReward() {
    StarRating();
    services->RemoteSettings().SetBool("RateAppReward", true);
    services->RemoteSettings().Complete();
    player->Wait(0.3f);
    player->Press("Star4");
    return "StoreRateAppDialog";
  }

  // A data folder that is a file with a long name: the notice names its path.
  std::string SaveFailed() {
    std::filesystem::remove_all(folder);
    folder = folder.parent_path() / std::string(120, 'x');
    std::ofstream(folder) << "not a folder";
    Quorlane::Libraries::Utility::StorageUtility::SetPersistentDataFolder(folder);
    Start();
    return "SaveFailedDialog";
  }

  std::string VideoCountdown() {
    StartWithVideos();
    Play();
    player->Press("FreeCoinsButton");
    return "AdVideoPanel";
  }

  std::string VideoThanks() {
    const std::string name = VideoCountdown();
    player->Wait(5.5f);
    return name;
  }

 protected:
  void StartWithVideos() {
    adNetwork = &network;
    Start();
    Quorlane::Driver::PresentVideosOn(network, *game->AdVideo);
    player->Wait(1.5f);  // the simulated load
  }

  const UiObject* Panel(const std::string& name) {
    if (game->AdVideo->Object().Name() == name)
      return &game->AdVideo->Object();
    if (game->MeaningCard->Object().Name() == name)
      return player->FindActive("MeaningCard/Card");
    for (const auto& dialog : game->Dialogs) {
      if (dialog->Name() == name)
        return dialog.Get();
    }
    return nullptr;
  }

  Quorlane::Engine::Desktop::SimulatedAdNetwork network;
};

struct OpenDialog {
  const char* name;
  std::string (DialogTextTest::*open)();
};

void PrintTo(const OpenDialog& c, std::ostream* os) {
  *os << c.name;
}

class EveryDialog : public DialogTextTest, public ::testing::WithParamInterface<OpenDialog> {};

TEST_P(EveryDialog, DrawsEveryTextInsideItsPanelAtTheNarrowestAndWidestWindow) {
  const std::string name = (this->*GetParam().open)();
  ASSERT_FALSE(HasFatalFailure());
  player->Wait(0.5f);  // at rest, slid in
  const UiObject* panel = Panel(name);
  ASSERT_NE(panel, nullptr) << name;
  ASSERT_TRUE(panel->ActiveInHierarchy()) << name << " did not open";
  std::vector<const TextElement*> texts;
  ShownTexts(*panel, texts);
  ASSERT_FALSE(texts.empty());
  const Rect inside = ScreenRect(*panel);

  for (const Window& window : kWindows) {
    OffscreenTarget target(window.width, window.height);
    // A pixel of the window, in layout units: glyph positions are rounded to pixels.
    const float pixel = 1.0f / target.Renderer().CurrentLetterbox().scale;
    for (const TextElement* text : texts) {
      const auto drawn = target.Renderer().DrawnTextBounds(*text);
      if (!drawn)
        continue;  // too small to draw at this window
      const bool fits =
          drawn->xMin >= inside.xMin - pixel && drawn->xMax() <= inside.xMax() + pixel &&
          drawn->yMin >= inside.yMin - pixel && drawn->yMax() <= inside.yMax() + pixel;
      EXPECT_TRUE(fits) << PathOf(text->Object(), *panel) << " \"" << text->Text() << "\" at the "
                        << window.name << " window: drawn from (" << drawn->xMin << ", "
                        << drawn->yMin << ") to (" << drawn->xMax() << ", " << drawn->yMax()
                        << "), the panel from (" << inside.xMin << ", " << inside.yMin << ") to ("
                        << inside.xMax() << ", " << inside.yMax() << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EveryDialog,
    ::testing::Values(OpenDialog{"Settings", &DialogTextTest::Settings},
                      OpenDialog{"DailyGift", &DialogTextTest::DailyGift},
                      OpenDialog{"DailyGiftAmount", &DialogTextTest::DailyGiftAmount},
                      OpenDialog{"FreeCoins", &DialogTextTest::FreeCoins},
                      OpenDialog{"ExtraWords", &DialogTextTest::ExtraWords},
                      OpenDialog{"ManyExtraWords", &DialogTextTest::ManyExtraWords},
                      OpenDialog{"LevelComplete", &DialogTextTest::LevelComplete},
                      OpenDialog{"LevelSetBonus", &DialogTextTest::LevelSetBonus},
                      OpenDialog{"StarRating", &DialogTextTest::StarRating},
                      OpenDialog{"StorePrompt", &DialogTextTest::StorePrompt},
                      OpenDialog{"StorePromptWithReward", &DialogTextTest::StorePromptWithReward},
                      OpenDialog{"SaveFailed", &DialogTextTest::SaveFailed},
                      OpenDialog{"VideoCountdown", &DialogTextTest::VideoCountdown},
                      OpenDialog{"VideoThanks", &DialogTextTest::VideoThanks},
                      OpenDialog{"MeaningCard", &DialogTextTest::MeaningCard}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
