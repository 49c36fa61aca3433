#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/UiObject.h"
#include "model/Grid.h"
#include "model/UXLevel.h"
#include "model/UXWord.h"
#include "playfield/TileComponent.h"
#include "util/Vector.h"

namespace Quorlane::UX::Component {

// Builds, reveals and removes the crossword's tiles and keeps the level's letter states in
// step with them. The tiles are centred on the origin of TileContent, which is sized to the
// grid and scaled to fit this object's own rectangle.
class TileAreaComponent final : public Engine::SingleInstanceComponent<TileAreaComponent> {
 public:
  // Sizes the scene may start from: a square template of DefaultTileSize with
  // DefaultTileSpacing between tiles fits a 7 x 7 grid into 1000 layout units.
  static constexpr float DefaultTileSize = 130.0f;
  static constexpr int DefaultTileSpacing = 10;

  Engine::Handle<Engine::UiObject> TileContent;
  Engine::Handle<Engine::UiObject> TileTemplate;
  Engine::Handle<Engine::UiObject> CoinDestination;
  int TileSpacing = DefaultTileSpacing;
  float AnimationDuration = 0.2f;
  float StartDelay = 0.05f;
  float MovingDistance = 30.0f;
  float FlashDuration = 0.45f;
  // Pays the coin tiles' coins; handed over when the scene is wired, may be empty.
  std::function<void(int)> PayCoins;

  void LoadUxLevel(const std::shared_ptr<Model::UX::UXLevel>& level);
  Engine::Task<void> Hide();
  // Taken by value: the caller's word may be gone before the reveal ends.
  Engine::Task<void> RevealWord(Model::UX::UXWord word);
  void ShowHint();
  // Flashes the tiles of a word already on the grid, and no others.
  void FlashWord(const Model::UX::UXWord& word);

  // The tile of a cell, or none for an empty cell, a cell outside the grid or a tile
  // already destroyed.
  TileComponent* GetTile(int row, int column) const;
  int Rows() const { return tiles.Rows(); }
  int Columns() const { return tiles.Columns(); }
  // The revealed word through the tile under a screen point, for a tap asking what it
  // means; at a crossing of two revealed words, the one across. None over a hidden tile,
  // a word with a letter still hidden, or no tile.
  std::optional<std::string> RevealedWordAt(Libraries::Vector2 screenPoint) const;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<TileAreaComponent>(*this);
  }

 protected:
  void OnCreate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void PlaceWord(const Model::UX::UXWord& word, int rows, int columns, Model::UX::UXLevel& level);
  void AdjustSizes(int rows, int columns);
  Libraries::Vector2 GetPositionForWord(int row, int column, int rows, int columns) const;
  static int GetRowIndexForWord(const Model::UX::UXWord& word, int index);
  static int GetColumnIndexForWord(const Model::UX::UXWord& word, int index);
  void ShowAnimation();
  Engine::Task<void> HideAnimation();
  Engine::Task<void> MoveCoinImageToCoinDestination(int row, int column, int index);
  void AddWordsToCompleted();
  bool IsRevealed(const Model::UX::UXWord& word) const;
  void DestroyTiles();

  Model::UX::Grid<Engine::Handle<TileComponent>> tiles;
  float tileDimensions = 0.0f;
  std::shared_ptr<Model::UX::UXLevel> uxLevel;
  // Coins still flying to the counter, paid by DestroyTiles if their tiles go first.
  int coinsInFlight = 0;
  int flightGeneration = 0;
};

}  // namespace Quorlane::UX::Component
