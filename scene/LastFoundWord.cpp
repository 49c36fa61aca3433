/*
 * Finds the newest word by comparing the sizes of the level's two sets with those stored on the
 * previous frame step.
 */
#include "scene/LastFoundWord.h"

namespace Quorlane::Game {

namespace {

template <typename Set, typename Text>
std::string LastOf(const Set& set, Text text) {
  // Stays empty when the set has no entries.
  std::string last;
  for (const auto& entry : set)
    last = text(entry);
  return last;
}

std::string LastLevelWord(const Model::UX::UXLevel& level) {
  return LastOf(level.WordsFound,
                [](const Model::UX::UXWord& found) { return found.ActualWord.value_or(""); });
}

}  // namespace

void LastFoundWord::OnFrame() {
  const UX::Screen::GameScreen* screen = GameScreen.Get();
  const std::shared_ptr<Model::UX::UXLevel> current = screen ? screen->CurrentLevel() : nullptr;
  if (!current) {
    level.reset();
    word.clear();
    return;
  }
  const int extras = current->ExtraWordsFound ? current->ExtraWordsFound->Count() : 0;
  const int found = current->WordsFound.Count();
  // A level that has been freed locks to null, so it too counts as a change.
  if (current != level.lock()) {
    level = current;
    word = LastLevelWord(*current);
  } else if (extras > extraWords) {
    // Tested before level words, so an extra word wins when both sets grew since the last step.
    word = LastOf(*current->ExtraWordsFound, [](const std::string& extra) { return extra; });
  } else if (found > levelWords) {
    word = LastLevelWord(*current);
  }
  // Stored on a level change too, or words found earlier would look new next frame.
  levelWords = found;
  extraWords = extras;
}

void LastFoundWord::RemapReferences(const Engine::CloneMap& map) {
  GameScreen = map.Remap(GameScreen);
}

}  // namespace Quorlane::Game
