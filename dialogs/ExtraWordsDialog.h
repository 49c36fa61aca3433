#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/TextElement.h"
#include "model/UXLevel.h"
#include "util/Vector.h"

namespace Quorlane::UX::Dialog {

// Lists the extra words found in the current level, one per line.
class ExtraWordsDialog final : public Engine::Component {
 public:
  Engine::Handle<Engine::TextElement> TextArea;

  // The words in the set's order, a line feed between two words and none after the last;
  // an empty set gives an empty text.
  void SetWords(const Model::UX::ExtraWordSet& words);
  // A level without extra words has no set yet: an empty text.
  void SetWords(const std::optional<Model::UX::ExtraWordSet>& words);
  // The word on the line of the list under a screen point, for a tap asking what it means;
  // none between or below the lines.
  std::optional<std::string> WordAt(Libraries::Vector2 screenPoint) const;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<ExtraWordsDialog>(*this);
  }

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Quorlane::UX::Dialog
