#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "flow/GameScreen.h"
#include "model/UXLevel.h"

namespace Quorlane::Game {

// The word the player found last in the level on the game screen, level word or extra
// word, for the key that shows its meaning. It watches the level's two sets grow rather
// than hooking the game screen's judging: whatever finds a word (the wheel, the keyboard,
// a hint completing one) is seen alike. On a level it meets part-played, the last level
// word found before stands in.
class LastFoundWord final : public Engine::Component {
 public:
  Engine::Handle<UX::Screen::GameScreen> GameScreen;

  // Empty before any word of the current level.
  const std::string& Word() const { return word; }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<LastFoundWord>(*this);
  }

 protected:
  bool HasFrameStep() const override { return true; }
  void OnFrame() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::weak_ptr<Model::UX::UXLevel> level;
  int levelWords = 0;
  int extraWords = 0;
  std::string word;
};

}  // namespace Quorlane::Game
