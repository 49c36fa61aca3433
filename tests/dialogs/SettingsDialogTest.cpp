/*
 * Checks the settings dialog against the game state: opening it sets three switches from the
 * state, a tap on a switch changes both the state and its file, and the support button opens a
 * mail link. The constructor leaves the dialog closed, so a case can change the state or add
 * listeners before Open activates it.
 */
#include "dialogs/SettingsDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "navigation/NavigationManager.h"
#include "navigation/Wiring.h"
#include "persistence/StorageUtility.h"
#include "tests/services/ControlsFixture.h"

namespace Quorlane::Testing {
namespace {

using ::testing::ElementsAre;

// The dialog with three switches in a column and the support button, its handlers in the
// real navigation manager. The dialog starts closed.
class SettingsDialogTest : public ControlsFixture {
 protected:
  SettingsDialogTest() {
    root.AddComponent<Manager::NavigationManager>();
    dialog.Music = &MakeSwitch("MusicSwitch", 100);
    dialog.Notifications = &MakeSwitch("NotificationsSwitch", 300);
    dialog.Sound = &MakeSwitch("SoundSwitch", 500);
    dialog.SupportButton = &Box("SupportButton", 100, 700, 300, 100, &dialogObject);
    dialog.SupportButton->AddComponent<Engine::Button>();
    Manager::WireToNavigation(dialog);
  }

  // The knob is created before Child(0) is read, because that first child becomes the handle. A
  // track at y 500 is 60 high and reaches 560, which is why the tests tap 30 above each y.
  UX::Switch& MakeSwitch(const std::string& name, float y) {
    Engine::UiObject& track = Box(name, 100, y, 120, 60, &dialogObject);
    Box("Knob", 0, 0, 50, 50, &track);
    auto& toggle = track.AddComponent<UX::Switch>();
    toggle.Handle = track.Child(0);
    toggle.Container = &track;
    return toggle;
  }
  void Open() {
    dialogObject.SetActive(true);
    Step();
  }
  // Reads the state from its file, so a change made only in memory does not pass.
  Model::Data::GameState Saved() const {
    return Libraries::Utility::StorageUtility::ReadDataFromFile<Model::Data::GameState>(
        Manager::GameStateManager::GameStateFileName);
  }

  Engine::UiObject& dialogObject = Inactive(Box("SettingsDialog", 0, 0, 1080, 1920));
  UX::Dialog::SettingsDialog& dialog = dialogObject.AddComponent<UX::Dialog::SettingsDialog>();
};

TEST_F(SettingsDialogTest, TheSwitchesShowTheSavedSettingsWhenTheDialogFirstOpens) {
  // The values are mixed so that a dialog showing the same value on all three switches fails.
  State().Music = false;
  State().Notifications = true;
  State().Sound = false;
  Open();
  EXPECT_FALSE(dialog.Music->State);
  EXPECT_TRUE(dialog.Notifications->State);
  EXPECT_FALSE(dialog.Sound->State);
  // The knob must also rest at its off end, as the State flag alone does not tell where it is
  // drawn.
  EXPECT_FLOAT_EQ(dialog.Music->Handle->GetLayoutRect()->AnchoredPosition().x,
                  dialog.Music->OffX());
}

TEST_F(SettingsDialogTest, EachSwitchIsBoundToItsHandlerOnceAndTheFlipIsSaved) {
  // A binding the scene made earlier is replaced, not doubled.
  int earlier = 0;
  dialog.Sound->OnSwitch.AddListener([&](UX::Switch&) { ++earlier; });
  Open();
  // One listener here, together with the earlier count staying 0 after the tap, shows that the
  // listener left is not the one added above.
  for (UX::Switch* toggle : {dialog.Music.Get(), dialog.Notifications.Get(), dialog.Sound.Get()})
    EXPECT_EQ(toggle->OnSwitch.ListenerCount(), 1u);

  Tap({130, 530});
  EXPECT_EQ(earlier, 0);
  EXPECT_FALSE(State().Sound);
  EXPECT_FALSE(Saved().Sound);
  // Flipping the sound switch must leave the other settings in the file as they were.
  EXPECT_TRUE(Saved().Music);

  Tap({130, 130});
  EXPECT_FALSE(Saved().Music);
  Tap({130, 330});
  EXPECT_FALSE(Saved().Notifications);
}

TEST_F(SettingsDialogTest, TheSupportButtonOpensTheSupportMail) {
  Open();
  Tap({200, 750});
  EXPECT_THAT(platform.Urls().Opened(),
              ElementsAre("mailto:support@glimmerhop.com?subject=Glimmerhop Support&body="));
}

}  // namespace
}  // namespace Quorlane::Testing
