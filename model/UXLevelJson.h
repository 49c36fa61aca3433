#pragma once

// How a level in play, its words and its cells are saved, keys in this order. Kept out of the
// model's headers so that only the code that reads or writes them compiles the JSON libraries:
// a screen that shows a level includes model/UXLevel.h alone.

#include <tuple>

#include "model/UXLetter.h"
#include "model/UXLevel.h"
#include "model/UXWord.h"
#include "util/JsonMapping.h"

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::UX::UXLetter> {
  using T = Quorlane::Model::UX::UXLetter;
  static constexpr auto Members =
      std::tuple{JsonMember("Row", &T::Row), JsonMember("Column", &T::Column),
                 JsonMember("HasCoin", &T::HasCoin), JsonMember("LetterState", &T::LetterState)};
};

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::UX::UXWord> {
  using T = Quorlane::Model::UX::UXWord;
  static constexpr auto Members =
      std::tuple{JsonMember("Column", &T::Column), JsonMember("Row", &T::Row),
                 JsonMember("Direction", &T::Direction), JsonMember("ActualWord", &T::ActualWord),
                 JsonMember("IsSpecial", &T::IsSpecial)};
};

template <>
struct Quorlane::Libraries::Json::JsonRecord<Quorlane::Model::UX::UXLevel> {
  using T = Quorlane::Model::UX::UXLevel;
  static constexpr auto Members =
      std::tuple{JsonMember("ThemeName", &T::ThemeName),
                 JsonMember("ThemeNumber", &T::ThemeNumber),
                 JsonMember("ThemeColor", &T::ThemeColor),
                 JsonMember("LevelSetName", &T::LevelSetName),
                 JsonMember("LevelSetNumber", &T::LevelSetNumber),
                 JsonMember("LevelSetColor", &T::LevelSetColor),
                 JsonMember("LevelNumber", &T::LevelNumber),
                 JsonMember("LevelsInLevelSet", &T::LevelsInLevelSet),
                 JsonMember("Characters", &T::Characters),
                 JsonMember("BackgroundImageName", &T::BackgroundImageName),
                 JsonMember("Words", &T::Words),
                 JsonMember("Letters", &T::Letters),
                 JsonMember("WordsFound", &T::WordsFound),
                 JsonMember("ExtraWordsFound", &T::ExtraWordsFound),
                 JsonMember("GlobalLevelNumber", &T::GlobalLevelNumber)};
};
