#include "dialogs/MeaningCard.h"

#include <fmt/format.h>

#include "animation/UIAnimation.h"
#include "engine/platform/TextMetrics.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "model/MeaningsManager.h"
#include "util/StringExtensions.h"

namespace Quorlane::UX::Dialog {

using Libraries::Animation::UIAnimation;
using Manager::MeaningsManager;

namespace {

void SetText(const Engine::Handle<Engine::TextElement>& element, std::string text) {
  if (Engine::TextElement* shown = element.Get())
    shown->SetText(std::move(text));
}

}  // namespace

void MeaningCard::Show(std::string_view shownWord) {
  word = Libraries::Extensions::StringExtensions::ToUpperInvariant(shownWord);
  MeaningsManager::Answer answer;
  if (MeaningsManager* meanings = MeaningsManager::Instance)
    answer = meanings->Find(word);
  std::string senses;
  switch (answer.Result) {
    case MeaningsManager::Outcome::Found:
      for (const Model::Sense& sense : answer.Found.Senses) {
        if (!senses.empty())
          senses += "\n\n";
        senses += Wrapped(fmt::format("{}: {}", sense.PartOfSpeech, sense.Gloss));
      }
      break;
    case MeaningsManager::Outcome::NotFound:
      senses = Wrapped(fmt::format("No meaning found for {}", word));
      break;
    case MeaningsManager::Outcome::Unavailable:
      senses = Wrapped("Meanings are unavailable");
      break;
  }
  SetText(WordText, word);
  SetText(NoteText, answer.Found.Note);
  SetText(SensesText, std::move(senses));
  if (!IsOpen()) {
    Object().SetActive(true);
    UIAnimation::FadeIn(Object(), 1.0f, AnimationDuration);
  }
}

void MeaningCard::Close() {
  Object().SetActive(false);
}

bool MeaningCard::IsOpen() const {
  return Object().ActiveSelf() && !Object().IsDestroyRequested();
}

// Greedy, between words: the text element draws lines as they come.
std::string MeaningCard::Wrapped(std::string_view text) const {
  const Engine::TextElement* senses = SensesText.Get();
  const Engine::LayoutRect* rect = senses ? senses->Object().GetLayoutRect() : nullptr;
  if (!rect)
    return std::string(text);
  // A little short of the rectangle: a platform's glyphs may come out wider than measured.
  const float width = rect->Size().x * 0.9f;
  const auto& metrics = senses->GetScene().GetTextMetrics();
  std::string wrapped;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string_view next = text.substr(start, end - start);
    std::string longer = line.empty() ? std::string(next) : line + ' ' + std::string(next);
    if (!line.empty() && metrics.Measure(longer, senses->FontSize()).x > width) {
      wrapped += line + '\n';
      line = std::string(next);
    } else {
      line = std::move(longer);
    }
    start = end + 1;
  }
  return wrapped + line;
}

void MeaningCard::RemapReferences(const Engine::CloneMap& map) {
  WordText = map.Remap(WordText);
  NoteText = map.Remap(NoteText);
  SensesText = map.Remap(SensesText);
}

}  // namespace Quorlane::UX::Dialog
