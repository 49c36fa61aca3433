#include "dialogs/ExtraWordsDialog.h"

#include <string>

namespace Quorlane::UX::Dialog {

void ExtraWordsDialog::SetWords(const Model::UX::ExtraWordSet& words) {
  std::string text;
  bool first = true;
  for (const std::string& word : words) {
    if (!first)
      text += '\n';
    text += word;
    first = false;
  }
  if (Engine::TextElement* textArea = TextArea.Get())
    textArea->SetText(std::move(text));
}

void ExtraWordsDialog::SetWords(const std::optional<Model::UX::ExtraWordSet>& words) {
  SetWords(words ? *words : Model::UX::ExtraWordSet{});
}

void ExtraWordsDialog::RemapReferences(const Engine::CloneMap& map) {
  TextArea = map.Remap(TextArea);
}

}  // namespace Quorlane::UX::Dialog
