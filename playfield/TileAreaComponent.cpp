/*
 * Builds the crossword's tiles from a level and plays their reveals, hints, coin flights and exit.
 * LoadUxLevel comes first: it makes one tile per occupied cell, shared by the words that cross
 * there, and scales the grid to its area. The level's letters hold which cells are revealed, and
 * the tiles display it, so reveals and hints update both. Coins of special tiles are counted while
 * they fly, so that tearing the tiles down can pay those that have not landed.
 */
#include "playfield/TileAreaComponent.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/FireAndForget.h"
#include "engine/async/WhenAll.h"
#include "engine/ui/UiUtilities.h"
#include "services/AudioManager.h"
#include "util/ColorConversionUtility.h"
#include "util/Log.h"
#include "util/Utf8.h"

namespace Quorlane::UX::Component {

using Assets::Libraries::Utility::ColorConversionUtility;
using Assets::Libraries::Utility::CoordinatesUtility;
using Libraries::Log;
using Libraries::Vector2;
using Libraries::Vector3;
using Libraries::Animation::UIAnimation;
using Libraries::Extensions::UiObjectExtensions;
using Model::UX::Direction;
using Model::UX::LetterState;
using Model::UX::UXLetter;
using Model::UX::UXLevel;
using Model::UX::UXWord;

namespace {

constexpr float HiddenAlpha = 0.7f;
constexpr float LetterGap = 0.1f;

// Takes the vector by value so that the tasks live in this coroutine's frame: HideAnimation is no
// coroutine, and its own locals are gone once it returns.
Engine::Task<void> AwaitAll(std::vector<Engine::Task<bool>> tasks) {
  co_await Engine::WhenAll(std::move(tasks));
}

// In letters (code points), as the grid counts them: a letter outside ASCII is one cell.
int WordLength(const UXWord& word) {
  return word.ActualWord ? static_cast<int>(Libraries::Utf8::Count(*word.ActualWord)) : 0;
}

}  // namespace

void TileAreaComponent::OnCreate() {
  // The template's width serves as both width and height in the layout, so tiles are treated as
  // square.
  if (Engine::UiObject* tileTemplate = TileTemplate.Get())
    tileDimensions = UiObjectExtensions::GetWidth(*tileTemplate);
}

// Null stands for a position outside the grid as well as for a cell without a living tile, so
// callers need one check for both.
TileComponent* TileAreaComponent::GetTile(int row, int column) const {
  if (row < 0 || row >= tiles.Rows() || column < 0 || column >= tiles.Columns())
    return nullptr;
  return tiles(row, column).Get();
}

void TileAreaComponent::LoadUxLevel(const std::shared_ptr<UXLevel>& level) {
  if (!level)
    return;
  // A level loaded without a Hide before it must not leave the previous tiles
  // behind.
  DestroyTiles();
  const int columns = level->GetColumns();
  const int rows = level->GetRows();
  uxLevel = level;
  // Has to run before PlaceWord, which reads and fills the level's letter grid.
  level->InitializeLettersIfNeeded();

  tiles = Model::UX::Grid<Engine::Handle<TileComponent>>(rows, columns);
  for (const UXWord& word : level->Words)
    PlaceWord(word, rows, columns, *level);
  AdjustSizes(rows, columns);
  ShowAnimation();
}

void TileAreaComponent::PlaceWord(const UXWord& word, int rows, int columns, UXLevel& level) {
  // The pieces are views into the word's own text, one per code point; each is copied into a
  // string when its tile is made. A word without text places nothing.
  const std::vector<std::string_view> letters =
      Libraries::Utf8::Split(word.ActualWord ? std::string_view(*word.ActualWord) : "");
  for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
    const int row = GetRowIndexForWord(word, i);
    const int column = GetColumnIndexForWord(word, i);
    // A crossing cell keeps the tile of the word placed first. It becomes special if either word
    // is, whatever their order, and is never set back.
    if (TileComponent* existing = tiles(row, column).Get()) {
      if (!existing->IsSpecial() && word.IsSpecial)
        existing->SetSpecial(true);
      continue;
    }
    Engine::UiObject* tileTemplate = TileTemplate.Get();
    Engine::UiObject* tileContent = TileContent.Get();
    if (!tileTemplate || !tileContent)
      continue;

    Engine::UiObject& clone = GetScene().Clone(*tileTemplate, tileContent);
    clone.SetActive(true);
    TileComponent* tile = clone.GetComponent<TileComponent>();
    if (!tile) {
      Log::Error(
          "The tile template carries no TileComponent: give it one in "
          "the scene");
      // The clone already hangs under the content, so it is removed before moving on.
      clone.Destroy();
      continue;
    }
    tile->SetText(std::string(letters[static_cast<std::size_t>(i)]), word.IsSpecial,
                  ColorConversionUtility::GetColor(level.LevelSetColor));
    tiles(row, column) = Engine::Handle<TileComponent>(tile);

    std::shared_ptr<UXLetter>& letter = (*level.Letters)(row, column);
    if (!letter)
      letter = std::make_shared<UXLetter>(row, column, false, LetterState::Hidden);
    // The tile takes its state from the level's letter, so a letter revealed before the load does
    // not come up hidden.
    tile->InitializeState(letter->LetterState);

    UiObjectExtensions::SetUniformScale(clone, 1.0f);
    UiObjectExtensions::SetLocalPosition(clone,
                                         Vector3(GetPositionForWord(row, column, rows, columns)));
  }
}

void TileAreaComponent::AdjustSizes(int rows, int columns) {
  Engine::UiObject* tileContent = TileContent.Get();
  if (!tileContent)
    return;
  const float d = tileDimensions;
  const float s = static_cast<float>(TileSpacing);
  // There is one gap more than there are columns, which leaves a margin at both edges: 5 tiles of
  // 100 with a spacing of 10 take 500 + 60 = 560.
  const float width = d * static_cast<float>(columns) + static_cast<float>(columns + 1) * s;
  const float height = d * static_cast<float>(rows) + static_cast<float>(rows + 1) * s;
  UiObjectExtensions::SetDimensions(*tileContent, width, height);
  if (width <= 0.0f || height <= 0.0f)
    return;
  const Vector2 area = UiObjectExtensions::GetDimensions(Object());
  // The smaller ratio lets both directions fit: 560 by 560 in an area of 280 by 400 gives min(0.5,
  // 0.71) = 0.5. A small grid is scaled up in the same way.
  UiObjectExtensions::SetUniformScale(*tileContent, std::min(area.x / width, area.y / height));
}

Vector2 TileAreaComponent::GetPositionForWord(int row, int column, int rows, int columns) const {
  const float d = tileDimensions;
  const float s = static_cast<float>(TileSpacing);
  const float c = static_cast<float>(column);
  const float r = static_cast<float>(row);
  // Centres the row of tiles on 0, here without the outer margins: 3 columns of 100 with a spacing
  // of 10 span 320, so columns 0, 1 and 2 land at -110, 0 and 110.
  const float x =
      d * c +
      (d * 0.5f - (d * static_cast<float>(columns) + static_cast<float>(columns - 1) * s) * 0.5f +
       c * s);
  // The same centring with the sign turned: with 3 such rows, row 0 lies at 110 and row 2 at -110.
  const float y = (d * static_cast<float>(rows) + s * static_cast<float>(rows - 1)) * 0.5f -
                  d * 0.5f - r * s - d * r;
  return {x, y};
}

// Only a vertical word moves down with the index: one starting at row 2, column 3 has its letter
// of index 2 at row 4, still in column 3.
int TileAreaComponent::GetRowIndexForWord(const UXWord& word, int index) {
  return word.Direction == Direction::Vertical ? word.Row + index : word.Row;
}

int TileAreaComponent::GetColumnIndexForWord(const UXWord& word, int index) {
  return word.Direction == Direction::Horizontal ? word.Column + index : word.Column;
}

void TileAreaComponent::ShowAnimation() {
  for (int r = 0; r < tiles.Rows(); ++r) {
    for (int c = 0; c < tiles.Columns(); ++c) {
      TileComponent* tile = tiles(r, c).Get();
      if (!tile)
        continue;
      // The delay grows with row plus column, so the tiles appear in a diagonal wave: (0, 2) and
      // (1, 1) start together.
      UIAnimation::FadeIn(tile->Object(), tile->IsHidden() ? HiddenAlpha : 1.0f,
                          tile->AnimationDuration, {}, StartDelay * static_cast<float>(r + c));
    }
  }
}

Engine::Task<void> TileAreaComponent::HideAnimation() {
  std::vector<Engine::Task<bool>> animations;
  for (int r = 0; r < tiles.Rows(); ++r) {
    for (int c = 0; c < tiles.Columns(); ++c) {
      TileComponent* tile = tiles(r, c).Get();
      if (!tile || tile->IsDestroyRequested())
        continue;
      Engine::UiObject& object = tile->Object();
      animations.push_back(UIAnimation::FadeOutAsync(object, 1.0f, AnimationDuration));
      animations.push_back(UIAnimation::PositionYAsync(
          UiObjectExtensions::GetLayoutRect(object),
          UiObjectExtensions::GetAnchoredPosition(object).y + MovingDistance, AnimationDuration));
    }
  }
  return AwaitAll(std::move(animations));
}

Engine::Task<void> TileAreaComponent::Hide() {
  co_await BindTask();
  co_await HideAnimation();
  // Waits for the fades to end, since the animations work on the tiles' own objects.
  DestroyTiles();
}

void TileAreaComponent::DestroyTiles() {
  // A flight whose coin is destroyed with its tile never lands; the player still earned it.
  if (coinsInFlight > 0) {
    if (PayCoins)
      PayCoins(coinsInFlight);
    coinsInFlight = 0;
  }
  // Tells the flights still waiting that their coins are settled. Without it, each would pay a
  // second time on waking and take the count below zero.
  ++flightGeneration;
  for (int r = 0; r < tiles.Rows(); ++r) {
    for (int c = 0; c < tiles.Columns(); ++c) {
      if (TileComponent* tile = tiles(r, c).Get())
        tile->Object().Destroy();
    }
  }
}

// The word is taken by value because the coroutine goes on after its first suspension, when the
// caller's word may be gone.
Engine::Task<void> TileAreaComponent::RevealWord(UXWord word) {
  std::vector<Engine::Task<void>> reveals;
  const int length = WordLength(word);
  for (int i = 0; i < length; ++i) {
    const int row = GetRowIndexForWord(word, i);
    const int column = GetColumnIndexForWord(word, i);
    // Queued ahead of the same tile's reveal, because the flight skips a tile that is no longer
    // hidden.
    reveals.push_back(MoveCoinImageToCoinDestination(row, column, i));
    if (TileComponent* tile = GetTile(row, column))
      reveals.push_back(tile->RevealLetter(static_cast<float>(i) * LetterGap));
    // The level is marked before the animations are awaited, so IsRevealed does not have to wait
    // for them.
    if (uxLevel && uxLevel->Letters) {
      if (const auto& letter = (*uxLevel->Letters)(row, column))
        letter->LetterState = LetterState::Revealed;
    }
  }
  co_await Engine::WhenAll(std::move(reveals));
  Log::Info("Finished reveal word");
}

Engine::Task<void> TileAreaComponent::MoveCoinImageToCoinDestination(int row, int column,
                                                                     int index) {
  co_await BindTask();
  TileComponent* tile = GetTile(row, column);
  Engine::ImageElement* coinImage = tile ? tile->CoinImage.Get() : nullptr;
  // A special tile pays only on its way out of hiding, so a letter already revealed by a crossing
  // word does not pay again.
  if (!tile || !tile->IsHidden() || !tile->IsSpecial() || !coinImage) {
    Log::Info("Skipping as the tile is not hidden");
    co_return;
  }
  Engine::UiObject& coin = coinImage->Object();
  Engine::LayoutRect& coinRect = UiObjectExtensions::GetLayoutRect(coin);
  Vector3 target;
  if (Engine::UiObject* destination = CoinDestination.Get())
    target = CoordinatesUtility::ConvertToPointInLayoutRect(
        coinRect, UiObjectExtensions::GetPosition(*destination));
  Engine::Handle<Engine::UiObject> coinHandle(coin);
  const int generation = flightGeneration;
  // Counted before the wait, together with the generation noted above: from here on DestroyTiles
  // pays this coin if the tiles go first.
  ++coinsInFlight;
  co_await UIAnimation::PositionAsync(coinRect, target.XY(), AnimationDuration,
                                      static_cast<float>(index) * LetterGap);
  // Tiles torn down while this coin flew have paid it already.
  if (flightGeneration != generation)
    co_return;
  --coinsInFlight;
  // A coin object that has gone by now only skips the hiding; the coin itself is still paid below.
  if (Engine::UiObject* landed = coinHandle.Get())
    landed->SetActive(false);
  if (auto* audio = Assets::Scripts::Manager::AudioManager::Instance)
    audio->PlayCoin(0.0f);
  if (PayCoins)
    PayCoins(1);
}

void TileAreaComponent::ShowHint() {
  if (!uxLevel || !uxLevel->CanShowHint())
    return;
  const std::shared_ptr<UXLetter> letter = uxLevel->GetLetterForHint();
  if (!letter)
    return;
  // Started before the tile's state changes, since the flight needs to find the tile still hidden.
  // Index 0 means no delay.
  Engine::FireAndForget(MoveCoinImageToCoinDestination(letter->Row, letter->Column, 0));
  letter->LetterState = LetterState::Revealed;
  if (TileComponent* tile = GetTile(letter->Row, letter->Column))
    tile->SetState(LetterState::Revealed);
  // The hinted letter may be the last one missing in a word, or in two that cross there, so all
  // words are checked again.
  AddWordsToCompleted();
}

void TileAreaComponent::FlashWord(const UXWord& word) {
  const int length = WordLength(word);
  for (int i = 0; i < length; ++i) {
    if (TileComponent* tile = GetTile(GetRowIndexForWord(word, i), GetColumnIndexForWord(word, i)))
      tile->Flash(FlashDuration);
  }
}

void TileAreaComponent::AddWordsToCompleted() {
  if (!uxLevel || !uxLevel->Letters)
    return;
  std::vector<UXWord> completed;
  for (const UXWord& word : uxLevel->Words) {
    if (!uxLevel->WordsFound.Contains(word) && IsRevealed(word))
      completed.push_back(word);
  }
  for (const UXWord& word : completed)
    uxLevel->WordsFound.Add(word);
}

bool TileAreaComponent::IsRevealed(const UXWord& word) const {
  if (!uxLevel || !uxLevel->Letters)
    return false;
  const auto& letters = *uxLevel->Letters;
  const int length = WordLength(word);
  // Starts false for a word without letters, which would otherwise pass as revealed with nothing
  // to check. The loop stops at the first missing or hidden letter.
  bool revealed = length > 0;
  for (int i = 0; i < length && revealed; ++i) {
    const auto& letter = letters(GetRowIndexForWord(word, i), GetColumnIndexForWord(word, i));
    revealed = letter && letter->LetterState == LetterState::Revealed;
  }
  return revealed;
}

std::optional<std::string> TileAreaComponent::RevealedWordAt(Vector2 screenPoint) const {
  if (!uxLevel)
    return std::nullopt;
  for (int row = 0; row < tiles.Rows(); ++row) {
    for (int column = 0; column < tiles.Columns(); ++column) {
      const TileComponent* tile = GetTile(row, column);
      const Engine::LayoutRect* rect = tile ? tile->Object().GetLayoutRect() : nullptr;
      // Hidden tiles are passed over, and the search goes on with the next cell.
      if (!rect || tile->IsHidden() || !rect->ContainsScreenPoint(screenPoint))
        continue;
      const UXWord* down = nullptr;
      for (const UXWord& word : uxLevel->Words) {
        // The tile's place within the word: column 4 in a horizontal word starting at column 2 is
        // index 2, which needs a length of at least 3 to count.
        const int index =
            word.Direction == Direction::Horizontal ? column - word.Column : row - word.Row;
        const bool through =
            word.Direction == Direction::Horizontal ? word.Row == row : word.Column == column;
        if (!through || index < 0 || index >= WordLength(word) || !IsRevealed(word))
          continue;
        // A horizontal word wins at a crossing and returns at once; the first vertical one is only
        // remembered until all words have been looked at.
        if (word.Direction == Direction::Horizontal)
          return word.ActualWord;
        if (!down)
          down = &word;
      }
      // The first visible tile under the point decides. If no fully revealed word runs through it,
      // the answer is empty and no further tile is tried.
      return down ? down->ActualWord : std::nullopt;
    }
  }
  return std::nullopt;
}

// Covers the references set in the scene; the tiles themselves are made anew by each load.
void TileAreaComponent::RemapReferences(const Engine::CloneMap& map) {
  TileContent = map.Remap(TileContent);
  TileTemplate = map.Remap(TileTemplate);
  CoinDestination = map.Remap(CoinDestination);
}

}  // namespace Quorlane::UX::Component
