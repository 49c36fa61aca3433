/*
 * Switches one wheel letter between its plain and selected looks. Initialize sets the text and the
 * level's colour, which Select later puts on the disc; ResetSelection restores the plain look.
 * Picking order is not known here.
 */
#include "playfield/WheelLetter.h"

#include <string>

namespace Quorlane::UX::Component {

void WheelLetter::Initialize(int index, std::string_view letter, Color color) {
  this->index = index;
  if (Engine::TextElement* text = Text.Get())
    text->SetText(std::string(letter));
  // A fresh clone starts plain, whatever look the template had.
  ResetSelection();
  this->color = color;
}

void WheelLetter::Select() {
  selected = true;
  if (Engine::TextElement* text = Text.Get())
    text->SetColor(Color::White());
  if (Engine::ImageElement* background = Background.Get())
    background->SetColor(color);
}

void WheelLetter::ResetSelection() {
  selected = false;
  if (Engine::TextElement* text = Text.Get())
    text->SetColor(PlainTextColor);
  if (Engine::ImageElement* background = Background.Get())
    background->SetColor(Color::Clear());
}

void WheelLetter::RemapReferences(const Engine::CloneMap& map) {
  // Without this a clone would recolour the template's disc and text.
  Background = map.Remap(Background);
  Text = map.Remap(Text);
}

}  // namespace Quorlane::UX::Component
