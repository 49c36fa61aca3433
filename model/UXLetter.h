#pragma once

#include "model/LetterState.h"

namespace Quorlane::Model::UX {

// One grid cell. HasCoin is carried and saved but nothing sets or reads it: the coin cells
// are those of special words.
class UXLetter {
 public:
  int Row = 0;
  int Column = 0;
  bool HasCoin = false;
  UX::LetterState LetterState = UX::LetterState::Hidden;

  UXLetter() = default;
  UXLetter(int row, int column, bool hasCoin, UX::LetterState letterState)
      : Row(row), Column(column), HasCoin(hasCoin), LetterState(letterState) {}
};

}  // namespace Quorlane::Model::UX
