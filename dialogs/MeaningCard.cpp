/*
 * Fills a card with a word's meaning from the answer the meanings manager returns. While that
 * answer is still arriving the card shows a waiting line, and the callback handed to Find calls
 * Show again for the same word to write the final text. The handle and the stored word decide
 * whether such a late call still applies.
 */
#include "dialogs/MeaningCard.h"

#include <fmt/format.h>

#include "animation/UIAnimation.h"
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
  // Stored before the lookup, because the callback keeps a copy of it and compares that with
  // Word() to see whether the card has moved on.
  word = Libraries::Extensions::StringExtensions::ToUpperInvariant(shownWord);
  MeaningsManager::Answer answer;
  if (MeaningsManager* meanings = MeaningsManager::Instance)
    answer = meanings->Find(word, [card = Engine::Handle<MeaningCard>(this), asked = word] {
      // The card may have closed, gone or moved on to another word while the file came.
      MeaningCard* shown = card.Get();
      if (shown && shown->IsOpen() && shown->Word() == asked)
        shown->Show(asked);
    });
  std::string senses;
  switch (answer.Result) {
    case MeaningsManager::Outcome::Found:
      for (const Model::Sense& sense : answer.Found.Senses) {
        if (!senses.empty())
          senses += "\n\n";
        senses += fmt::format("{}: {}", sense.PartOfSpeech, sense.Gloss);
      }
      break;
    case MeaningsManager::Outcome::NotFound:
      senses = fmt::format("No meaning found for {}", word);
      break;
    case MeaningsManager::Outcome::Unavailable:
      senses = "Meanings are unavailable";
      break;
    case MeaningsManager::Outcome::Arriving:
      senses = "Looking up...";
      break;
  }
  SetText(WordText, word);
  SetText(NoteText, answer.Found.Note);
  SetText(SensesText, std::move(senses));
  // A card already open only changes its text; otherwise the fade would start again with each new
  // word and when a late meaning comes in.
  if (!IsOpen()) {
    Object().SetActive(true);
    UIAnimation::FadeIn(Object(), 1.0f, AnimationDuration);
  }
}

void MeaningCard::Close() {
  Object().SetActive(false);
}

// A card whose object is due to be destroyed counts as closed, so a late answer leaves it alone.
bool MeaningCard::IsOpen() const {
  return Object().ActiveSelf() && !Object().IsDestroyRequested();
}

void MeaningCard::RemapReferences(const Engine::CloneMap& map) {
  WordText = map.Remap(WordText);
  NoteText = map.Remap(NoteText);
  SensesText = map.Remap(SensesText);
}

}  // namespace Quorlane::UX::Dialog
