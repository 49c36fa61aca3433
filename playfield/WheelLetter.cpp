#include "playfield/WheelLetter.h"

#include <string>

namespace Quorlane::UX::Component {

void WheelLetter::Initialize(int index, std::string_view letter, Color color) {
  this->index = index;
  if (Text != nullptr)
    Text->SetText(std::string(letter));
  ResetSelection();
  this->color = color;
}

void WheelLetter::Select() {
  selected = true;
  if (Text != nullptr)
    Text->SetColor(Color::White());
  if (Background != nullptr)
    Background->SetColor(color);
}

void WheelLetter::ResetSelection() {
  selected = false;
  if (Text != nullptr)
    Text->SetColor(PlainTextColor);
  if (Background != nullptr)
    Background->SetColor(Color::Clear());
}

void WheelLetter::RemapReferences(const Engine::CloneMap& map) {
  Background = map.Remap(Background);
  Text = map.Remap(Text);
}

}  // namespace Quorlane::UX::Component
