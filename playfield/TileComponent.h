#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "model/LetterState.h"
#include "util/Color.h"

namespace Quorlane::UX::Component {

// One square tile of the crossword, cloned from the tile template for one level. The
// template carries the references below; clones get their own through RemapReferences.
class TileComponent final : public Engine::Component {
 public:
  using TileCallback = std::function<void(Engine::UiObject&)>;

  Engine::Handle<Engine::TextElement> Text;
  Engine::Handle<Engine::ImageElement> Background;
  Engine::Handle<Engine::ImageElement> CoinImage;
  // A light copy of the face, shown only while the tile flashes. May be empty.
  Engine::Handle<Engine::UiObject> Glow;
  float AnimationDuration = 0.2f;

  void SetText(const std::string& text, bool isSpecialLetter, Libraries::Color backgroundColor);
  void SetState(Model::UX::LetterState letterState);
  void InitializeState(Model::UX::LetterState letterState);
  void SetSpecial(bool special);
  // Completes at once for a tile already revealed: a crossing letter animates and sounds once.
  Engine::Task<void> RevealLetter(float delay);
  bool IsHidden() const;
  bool IsSpecial() const;
  void Show(float delay, TileCallback callback);
  void Hide(float delay, TileCallback callback);
  // A brightening pulse over the face. Its own object carries it, so it never takes the
  // place of a reveal's or a fade's tween on the tile.
  void Flash(float duration);

  Model::UX::LetterState GetLetterState() const { return letterState; }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<TileComponent>(*this);
  }

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Model::UX::LetterState letterState = Model::UX::LetterState::Hidden;
  Libraries::Color backgroundColor = Libraries::Color::White();
  static const Libraries::Color transparent;

 public:
  bool IsSpecialLetter = false;
};

}  // namespace Quorlane::UX::Component
