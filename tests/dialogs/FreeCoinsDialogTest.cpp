/*
 * Taps the watch button of an open free-coins dialog and checks that the button's earlier press
 * action does not run and that the dialog is closed 0.3 seconds later.
 */
#include "dialogs/FreeCoinsDialog.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "navigation/NavigationManager.h"
#include "navigation/Wiring.h"
#include "tests/services/ControlsFixture.h"

namespace Quorlane::Testing {
namespace {

// The dialog open over the navigation manager, with the coin manager behind its button.
class FreeCoinsDialogTest : public ControlsFixture {
 protected:
  FreeCoinsDialogTest() {
    auto& navigation = root.AddComponent<Manager::NavigationManager>();
    Manager::WireToNavigation(root.AddComponent<Manager::GameManager>());
    navigation.FreeCoinsDialog = &dialogObject;
    dialog.WatchButton = &Box("WatchButton", 100, 100, 300, 100, &dialogObject);
    // Added while the dialog is still inactive, so the count shows whether this action survives
    // the dialog's opening; the test wants it to stay 0.
    dialog.WatchButton->AddComponent<Engine::Button>().AddPressAction([this] { ++earlier; });
    dialogObject.SetActive(true);
    Step();
  }

  Engine::UiObject& dialogObject = Inactive(Box("FreeCoinsDialog", 0, 0, 1080, 1920));
  UX::Dialog::FreeCoinsDialog& dialog = dialogObject.AddComponent<UX::Dialog::FreeCoinsDialog>();
  int earlier = 0;
};

TEST_F(FreeCoinsDialogTest, TheWatchButtonAsksForTheVideoAndClosesTheDialog) {
  // The button's box starts at (100, 100) and is 300 by 100, so this point lies inside it.
  Tap({200, 150});
  EXPECT_EQ(earlier, 0);
  Run(0.3f);
  EXPECT_FALSE(dialogObject.ActiveSelf());
}

}  // namespace
}  // namespace Quorlane::Testing
