/*
 * Checks how the extra-words dialog turns an optional set of words into the text of its text
 * element: one word per line in the order they were added, and an empty text when there is no set
 * or an empty one. Each case hands its words over through SetWords and reads the element back.
 */
#include "dialogs/ExtraWordsDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/services/ControlsFixture.h"

namespace Quorlane::Testing {
namespace {

struct WordsCase {
  const char* name;
  std::optional<std::vector<std::string>> words;
  const char* text;
};

class ExtraWordsDialogLines : public ControlsFixture,
                              public ::testing::WithParamInterface<WordsCase> {
 protected:
  Engine::UiObject& object = Box("ExtraWordsDialog", 0, 0, 600, 800);
  UX::Dialog::ExtraWordsDialog& dialog = object.AddComponent<UX::Dialog::ExtraWordsDialog>();
  Engine::TextElement& text =
      scene.CreateObject("TextArea", &object).AddComponent<Engine::TextElement>();
};

TEST_P(ExtraWordsDialogLines, OneWordPerLineInTheSetsOrder) {
  dialog.TextArea = &text;
  // Old text is put in first, since the two cases that expect an empty string would otherwise pass
  // even if SetWords wrote nothing.
  text.SetText("left over from the last level");
  std::optional<Model::UX::ExtraWordSet> words;
  // An empty vector still gives a set, only one without words, so "no set" and "empty set" reach
  // SetWords as different values.
  if (GetParam().words) {
    words.emplace();
    for (const std::string& word : *GetParam().words)
      words->Add(word);
  }
  dialog.SetWords(words);
  EXPECT_EQ(text.Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ExtraWordsDialogLines,
    ::testing::Values(WordsCase{"NoSetYet", std::nullopt, ""},
                      WordsCase{"EmptySet", std::vector<std::string>{}, ""},
                      WordsCase{"OneWord", std::vector<std::string>{"TEN"}, "TEN"},
                      WordsCase{"ThreeWords", std::vector<std::string>{"TEN", "NET", "ANT"},
                                "TEN\nNET\nANT"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quorlane::Testing
