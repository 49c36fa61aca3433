#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/AboveCover.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"

using namespace Quorlane::Engine;

namespace {

// A screen with a top bar (a counter and a button beside it), a cover over it and a dialog
// over the cover; the counter can show above the cover.
class AboveCoverTest : public ::testing::Test {
 protected:
  AboveCoverTest()
      : root(Stretched("Root", nullptr)),
        bar(Stretched("Bar", &root)),
        button(Stretched("Button", &bar)),
        counter(Stretched("Counter", &bar)),
        label(Stretched("Label", &counter)),
        cover(Stretched("Cover", &root)),
        dialog(Stretched("Dialog", &root)),
        driver(scene) {
    counter.GetLayoutRect()->SetAnchoredPosition({-30.0f, -20.0f});
    lifter = &counter.AddComponent<AboveCover>();
    lifter->Cover = cover;
  }

  UiObject& Stretched(const char* name, UiObject* parent) {
    UiObject& object = scene.CreateObject(name, parent);
    object.AddComponent<LayoutRect>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    return object;
  }

  // Where the counter is drawn: its parent and its place among the parent's children.
  void ExpectAtHome() {
    EXPECT_EQ(counter.Parent(), &bar);
    EXPECT_EQ(counter.SiblingIndex(), 1);
    EXPECT_EQ(counter.GetLayoutRect()->AnchoredPosition(), (Vector2{-30.0f, -20.0f}));
    EXPECT_TRUE(GroupAlpha::TakesPointerInput(counter));
    EXPECT_FALSE(lifter->IsRaised());
  }
  void ExpectRaised() {
    EXPECT_EQ(counter.Parent(), &root);
    EXPECT_EQ(counter.SiblingIndex(), cover.SiblingIndex() + 1) << "right above the cover";
    EXPECT_LT(counter.SiblingIndex(), dialog.SiblingIndex()) << "under the dialogs";
    EXPECT_EQ(counter.GetLayoutRect()->AnchoredPosition(), (Vector2{-30.0f, -20.0f}));
    EXPECT_FALSE(GroupAlpha::TakesPointerInput(counter)) << "the cover takes its presses";
    EXPECT_FALSE(GroupAlpha::TakesPointerInput(label));
    EXPECT_TRUE(lifter->IsRaised());
  }

  Scene scene;
  UiObject& root;
  UiObject& bar;
  UiObject& button;
  UiObject& counter;
  UiObject& label;
  UiObject& cover;
  UiObject& dialog;
  HeadlessDriver driver;
  AboveCover* lifter = nullptr;
};

TEST_F(AboveCoverTest, ShowsAboveTheCoverWhileAnyLiftIsHeldThenGoesBackToItsPlace) {
  ExpectAtHome();
  std::optional<AboveCover::Lift> first = lifter->Raise(dialog);
  ExpectRaised();
  {
    AboveCover::Lift second = AboveCover::RaiseOver(&counter, dialog);
    AboveCover::Lift moved = std::move(second);
    second.Release();  // moved from: holds nothing
    driver.RunFrames(3, 0.05f);
    ExpectRaised();
  }
  SCOPED_TRACE("the first lift still holds it");
  ExpectRaised();
  first->Release();
  ExpectAtHome();
  first.reset();
  ExpectAtHome();
  // An object without the component is not moved.
  AboveCover::Lift none = AboveCover::RaiseOver(&button, dialog);
  EXPECT_EQ(button.Parent(), &bar);
}

TEST_F(AboveCoverTest, GoesBackOnceNoHolderIsActiveEvenWithTheLiftStillHeld) {
  // A dialog closed while its coins were stopped in flight: the lift is never released.
  AboveCover::Lift lift = lifter->Raise(dialog);
  ExpectRaised();
  dialog.SetActive(false);
  driver.RunFrame(0.05f);
  ExpectAtHome();
  dialog.SetActive(true);
  driver.RunFrame(0.05f);
  ExpectAtHome();
  // Raising for an inactive holder does nothing.
  dialog.SetActive(false);
  AboveCover::Lift late = lifter->Raise(dialog);
  ExpectAtHome();
}

TEST_F(AboveCoverTest, ALiftOutlivingItsObjectDoesNothing) {
  AboveCover::Lift lift = lifter->Raise(dialog);
  counter.Destroy();
  driver.RunFrame(0.05f);
  lift.Release();
  EXPECT_EQ(root.Find("Counter"), nullptr);
}

}  // namespace
