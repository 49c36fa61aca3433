/*
 * Turns the level's extra words into one block of text and maps a tap back to the word drawn
 * there. Both directions go through the text element: SetWords joins the words with line feeds,
 * and WordAt splits that same text again, so no second word list has to be kept in step with what
 * is shown.
 */
#include "dialogs/ExtraWordsDialog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/TextMetrics.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"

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

std::optional<std::string> ExtraWordsDialog::WordAt(Libraries::Vector2 screenPoint) const {
  const Engine::TextElement* textArea = TextArea.Get();
  const Engine::LayoutRect* rect = textArea ? textArea->Object().GetLayoutRect() : nullptr;
  const auto local = rect ? rect->ScreenPointToLocal(screenPoint) : std::nullopt;
  if (!local || textArea->Text().empty())
    return std::nullopt;
  std::vector<std::string_view> lines;
  const std::string_view text = textArea->Text();
  // The bound is <= so that the part after the last line feed counts too: "AB\nCD" gives starts 0
  // and 3, then 6 ends the loop. There is at least one line, so the division below has a count to
  // divide by.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const float height =
      textArea->GetScene().GetTextMetrics().Measure(textArea->Text(), textArea->FontSize()).y;
  const Engine::Rect area = rect->GetRect();
  // Y grows upward. With yMin 0, an area 100 high and text 40 high, the text's top is 100 for
  // upper, 70 for middle and 40 for lower alignment.
  float top = area.yMax();
  switch (textArea->Alignment()) {
    case Engine::TextAlignment::MiddleLeft:
    case Engine::TextAlignment::MiddleCenter:
    case Engine::TextAlignment::MiddleRight:
      top = area.yMin + (area.height + height) * 0.5f;
      break;
    case Engine::TextAlignment::LowerLeft:
    case Engine::TextAlignment::LowerCenter:
    case Engine::TextAlignment::LowerRight:
      top = area.yMin + height;
      break;
    default:
      break;
  }
  // Lines are taken as equally high: with top 70, height 40 and two lines, a y of 45 gives
  // floor(25 / 20) = 1, the second word.
  const float line = std::floor((top - local->y) / (height / static_cast<float>(lines.size())));
  // Written as a negated range so that a NaN, which a height of zero can give, is turned away
  // before the cast to an index.
  if (!(line >= 0.0f && line < static_cast<float>(lines.size())) || local->x < area.xMin ||
      local->x > area.xMin + area.width)
    return std::nullopt;
  return std::string(lines[static_cast<std::size_t>(line)]);
}

void ExtraWordsDialog::RemapReferences(const Engine::CloneMap& map) {
  TextArea = map.Remap(TextArea);
}

}  // namespace Quorlane::UX::Dialog
