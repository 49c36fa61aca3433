#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextElement.h"
#include "util/Color.h"

namespace Quorlane::UX::Component {

using Quorlane::Libraries::Color;

// One letter of the wheel, cloned from the wheel's template for one level. Plain look:
// `PlainTextColor` text on a transparent disc; selected look: white text on the level
// set's colour.
class WheelLetter final : public Engine::Component {
 public:
  // The disc behind the letter and the letter itself, both inside the template; clones
  // point at their own copies.
  Engine::Handle<Engine::ImageElement> Background;
  Engine::Handle<Engine::TextElement> Text;
  // The plain look's text colour; the scene picks one that reads on its wheel's disc.
  Color PlainTextColor = Color::Black();

  // `letter` is one letter of the level's characters: one code point, one to four bytes.
  void Initialize(int index, std::string_view letter, Color color);
  void Select();
  void ResetSelection();

  int Index() const { return index; }
  bool IsSelected() const { return selected; }
  Color SelectedColor() const { return color; }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<WheelLetter>(*this);
  }

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // The letter's place in the level's characters when it was created.
  int index = 0;
  bool selected = false;
  Color color;
};

}  // namespace Quorlane::UX::Component
