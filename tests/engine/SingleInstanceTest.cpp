/*
 * Checks when the static Instance pointer of a single-instance component is claimed and given up.
 * Screen claims it at creation and LateService at its first frame. The tests build objects under
 * active or inactive parents, then activate, clone or destroy them, stepping the scene where a
 * first frame or a flush of destroy requests is needed. Instance is shared by the whole process,
 * so the fixture ends each test by freeing its scene and expecting both pointers to be null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/ui/Scene.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/UiObject.h"

using namespace Quorlane::Engine;

namespace {

constexpr float Frame = 0.05f;

// Notes what Instance was when its own steps ran, where the test can read it after the
// component is freed.
class Screen final : public SingleInstanceComponent<Screen> {
 public:
  std::optional<bool>* instanceAtCreate = nullptr;
  std::optional<bool>* instanceAtDestroy = nullptr;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Screen>(*this); }

 protected:
  void OnCreate() override { Note(instanceAtCreate); }
  void OnDestroy() override { Note(instanceAtDestroy); }

 private:
  // An optional that stays empty means the step never ran, so comparing it with true fails both
  // for a missing call and for a different Instance. Screens that were given no target are
  // skipped.
  void Note(std::optional<bool>* into) const {
    if (into)
      *into = Instance == this;
  }
};

class LateService final : public SingleInstanceComponent<LateService, InstanceFrom::FirstFrame> {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LateService>(*this); }
};

class SingleInstances : public ::testing::Test {
 protected:
  void TearDown() override {
    // The statics outlive every scene: none may be left pointing into this one.
    scene.reset();
    EXPECT_EQ(Screen::Instance, nullptr);
    EXPECT_EQ(LateService::Instance, nullptr);
  }
  // Optional so that the scene can be ended before the fixture is. Resetting it again in TearDown
  // does nothing.
  std::optional<Scene> scene{std::in_place};
};

TEST_F(SingleInstances, AComponentIsTheInstanceFromItsCreationUntilRightAfterItsDestruction) {
  std::optional<bool> atCreate, atDestroy;
  UiObject& root = scene->CreateObject("Root", nullptr, Activation::Inactive);
  auto& screen = scene->CreateObject("Game", &root).AddComponent<Screen>();
  // Set before the root is activated, because OnCreate runs inside SetActive(true) and would find
  // null targets otherwise.
  screen.instanceAtCreate = &atCreate;
  screen.instanceAtDestroy = &atDestroy;
  EXPECT_EQ(Screen::Instance, nullptr) << "attached under an inactive root: not created yet";

  root.SetActive(true);
  EXPECT_EQ(Screen::Instance, &screen);
  EXPECT_EQ(atCreate, true);

  root.SetActive(false);
  EXPECT_EQ(Screen::Instance, &screen) << "a hidden screen is still the screen";
  root.SetActive(true);

  screen.Destroy();
  EXPECT_EQ(Screen::Instance, &screen) << "readable until the flush";
  scene->Step(Frame);
  EXPECT_EQ(atDestroy, true);
  EXPECT_EQ(Screen::Instance, nullptr);
}

TEST_F(SingleInstances, TheMostRecentWinsAndOnlyTheInstanceClearsIt) {
  struct Case {
    const char* name;
    bool destroyFirst;
    bool destroySecond;
    int expected;  // 0: none, 1: the first, 2: the second
  };
  const Case cases[] = {
      {"both live", false, false, 2},
      {"the earlier one goes", true, false, 2},
      {"the Instance goes: the earlier one is not brought back", false, true, 0},
  };
  for (const Case& c : cases) {
    Scene local;
    auto& first = local.CreateObject("First").AddComponent<Screen>();
    auto& second = local.CreateObject("Second").AddComponent<Screen>();
    if (c.destroyFirst)
      first.Destroy();
    if (c.destroySecond)
      second.Destroy();
    local.Step(Frame);
    // Indexed by the expected column: 2 picks the second screen. Only addresses are compared, so a
    // screen already freed by the step is not read.
    Screen* const expected[] = {nullptr, &first, &second};
    EXPECT_EQ(Screen::Instance, expected[c.expected]) << c.name;
  }
}

TEST_F(SingleInstances, ACloneBecomesTheInstanceWhenItIsCreatedNotWhenItIsCopied) {
  UiObject& shelf = scene->CreateObject("Templates", nullptr, Activation::Inactive);
  UiObject& original = scene->CreateObject("Screen", &shelf);
  original.AddComponent<Screen>();
  UiObject& copy = scene->Clone(original, &shelf);
  EXPECT_EQ(Screen::Instance, nullptr);

  // Moving the copy out from under the inactive shelf makes it active, which creates it. The
  // original stays on the shelf and so cannot be the one that claims.
  copy.SetParent(nullptr);
  ASSERT_TRUE(copy.ActiveInHierarchy());
  EXPECT_EQ(Screen::Instance, copy.GetComponent<Screen>());
}

TEST_F(SingleInstances, AComponentDestroyedBeforeItWasCreatedNeverClaims) {
  UiObject& root = scene->CreateObject("Root", nullptr, Activation::Inactive);
  auto& live = scene->CreateObject("Live").AddComponent<Screen>();
  // Under the inactive root this screen is never created, so its destruction must leave the claim
  // of the live one alone.
  scene->CreateObject("Unborn", &root).AddComponent<Screen>();
  root.Destroy();
  scene->Step(Frame);
  EXPECT_EQ(Screen::Instance, &live);
}

TEST_F(SingleInstances, AKindReadyOnlyOnceStartedIsTheInstanceFromItsFirstFrame) {
  auto& service = scene->CreateObject("Analytics").AddComponent<LateService>();
  EXPECT_EQ(LateService::Instance, nullptr);
  scene->Step(Frame);
  EXPECT_EQ(LateService::Instance, &service);

  // Destroyed before its first frame, it never was the Instance and clears nothing.
  scene->CreateObject("Second").AddComponent<LateService>().Destroy();
  scene->Step(Frame);
  EXPECT_EQ(LateService::Instance, &service);
}

TEST_F(SingleInstances, TheSceneGoingTakesItsInstancesWithIt) {
  scene->CreateObject("Game").AddComponent<Screen>();
  scene->CreateObject("Analytics").AddComponent<LateService>();
  // LateService claims only in this step. Without it the null check below would hold even if
  // nothing were cleared.
  scene->Step(Frame);
  scene.reset();
  EXPECT_EQ(Screen::Instance, nullptr);
  EXPECT_EQ(LateService::Instance, nullptr);
}

}  // namespace
