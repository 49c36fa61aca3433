/*
 * Checks that Scene::Clone copies an object with its children, components and layout, and that
 * references inside the copy point at the copy's own parts. The fixture builds an inactive
 * template whose LetterView refers to two of its parts and to an outside object. A clone's
 * references are remapped before OnCreate runs, and OnCreate waits until the object is active. The
 * journal, written by a Recorder on the text object, shows when that happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/Recorder.h"

using namespace Quorlane::Engine;
using Quorlane::Engine::Testing::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Refers to parts of its own template (remapped on clone) and to an outside object
// (kept), and checks at creation that the remapping already happened.
class LetterView : public Component {
 public:
  Handle<ImageElement> background;
  TextElement* text = nullptr;
  Handle<UiObject> wheel;
  bool createdWithOwnParts = false;

  // The copy constructor takes the pointers over as they are, so a new copy still refers to the
  // template's parts until RemapReferences has run.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LetterView>(*this); }

 protected:
  void OnCreate() override {
    // Without remapping, a clone's parts would still lie under the template and this would be
    // false. The flag is assigned afresh because a clone of an already created template starts
    // with a copied true.
    createdWithOwnParts = background && Object().IsAncestorOf(background->Object()) && text &&
                          Object().IsAncestorOf(text->Object());
  }
  void RemapReferences(const CloneMap& map) override {
    // A reference into the cloned subtree becomes its counterpart in the copy, and one to anything
    // else comes back unchanged, so parts and outsiders can go through the same call.
    background = map.Remap(background);
    text = map.Remap(text);
    wheel = map.Remap(wheel);
  }
};

class Cloning : public ::testing::Test {
 protected:
  Cloning()
      : wheel(scene.CreateObject("Wheel")),
        letter(scene.CreateObject("Letter", nullptr, Activation::Inactive)) {
    letter.AddComponent<LayoutRect>().SetAnchoredPosition({12.0f, 34.0f});
    letter.SetLocalScale({0.5f, 0.5f, 1.0f});
    UiObject& backgroundObject = scene.CreateObject("Background", &letter);
    auto& image = backgroundObject.AddComponent<ImageElement>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    image.SetType(ImageType::Sliced);
    UiObject& textObject = scene.CreateObject("Text", &letter);
    auto& label = textObject.AddComponent<TextElement>();
    label.SetText("Q");
    textObject.AddComponent<Recorder>(journal, "text");
    scene.CreateObject("Hidden", &letter, Activation::Inactive);
    view = &letter.AddComponent<LetterView>();
    view->background = image;
    view->text = &label;
    view->wheel = wheel;
  }

  // Declared before the scene, so it is destroyed after it and the Recorder never writes to a dead
  // journal. The scene in turn must precede the references, which are bound to objects it creates.
  Journal journal;
  Scene scene;
  UiObject& wheel;
  UiObject& letter;
  LetterView* view = nullptr;
};

TEST_F(Cloning, ACloneCopiesTheSubtreeWithItsComponentsAndLayout) {
  UiObject& copy = scene.Clone(letter, &wheel);
  EXPECT_EQ(copy.Parent(), &wheel);
  EXPECT_EQ(copy.Name(), "Letter");
  EXPECT_FALSE(copy.ActiveSelf());
  ASSERT_NE(copy.GetLayoutRect(), nullptr);
  EXPECT_EQ(copy.GetLayoutRect()->AnchoredPosition(), (Vector2{12.0f, 34.0f}));
  EXPECT_EQ(copy.LocalScale(), (Vector3{0.5f, 0.5f, 1.0f}));
  ASSERT_EQ(copy.ChildCount(), 3u);
  EXPECT_FALSE(copy.Find("Hidden")->ActiveSelf());

  auto* image = copy.Find("Background")->GetComponent<ImageElement>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetColor(), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_EQ(image->Type(), ImageType::Sliced);
  EXPECT_EQ(copy.Find("Text")->GetComponent<TextElement>()->Text(), "Q");
}

TEST_F(Cloning, ReferencesIntoTheSubtreeAreRemappedAndOthersKept) {
  UiObject& copy = scene.Clone(letter, &wheel);
  auto* copiedView = copy.GetComponent<LetterView>();
  ASSERT_NE(copiedView, nullptr);
  EXPECT_EQ(copiedView->background.Get(), copy.Find("Background")->GetComponent<ImageElement>());
  EXPECT_EQ(copiedView->text, copy.Find("Text")->GetComponent<TextElement>());
  EXPECT_EQ(copiedView->wheel.Get(), &wheel);
  // The template is untouched.
  EXPECT_EQ(view->text, letter.Find("Text")->GetComponent<TextElement>());
}

TEST_F(Cloning, ACloneIsCreatedOnlyWhenActiveAndAfterItsReferencesAreRemapped) {
  UiObject& copy = scene.Clone(letter, &wheel);
  // The clone takes over the template's inactive state, so its Recorder has not been created yet.
  EXPECT_TRUE(journal.empty());
  copy.SetActive(true);
  EXPECT_EQ(journal, (Journal{"text:create", "text:activate"}));
  EXPECT_TRUE(copy.GetComponent<LetterView>()->createdWithOwnParts);

  // Activating the template writes its own entries, which the clear drops. The next clone is
  // active from the start, so its entries have to be written within Clone itself.
  letter.SetActive(true);
  journal.clear();
  UiObject& active = scene.Clone(letter);
  EXPECT_EQ(active.Parent(), nullptr);
  EXPECT_EQ(journal, (Journal{"text:create", "text:activate"}));
  EXPECT_TRUE(active.GetComponent<LetterView>()->createdWithOwnParts);
}

TEST_F(Cloning, DestroyingTheCloneLeavesTheTemplate) {
  UiObject& copy = scene.Clone(letter, &wheel);
  const std::size_t before = scene.ObjectCount();
  copy.Destroy();
  scene.Step(0.05f);
  // The four are Letter, Background, Text and Hidden of the clone. They go in the step, as Destroy
  // by itself is just a request.
  EXPECT_EQ(scene.ObjectCount(), before - 4);
  EXPECT_EQ(wheel.ChildCount(), 0u);
  EXPECT_EQ(letter.ChildCount(), 3u);
  EXPECT_NE(view->background.Get(), nullptr);
}

}  // namespace
