#pragma once

#include <string>
#include <vector>

#include "util/Color.h"
#include "util/Vector.h"

namespace Quorlane::Game {

using Libraries::Vector2;

// Every value the scene gives its components, in one place. Positions and sizes are layout
// units of the 1080 x 1920 portrait canvas; a point-anchored object's position is relative
// to its parent's centre, y up.
struct SceneValues {
  // Letter wheel. Letter centres lie on a circle of LetterDistance; a hit counts within
  // LetterSelectionRadius. Neighbouring centres of 8 letters (the most the sound list
  // covers) are 2 * 250 * sin(22.5 deg) = 191.3 apart, so hit circles of 90 never overlap,
  // and neither do 160-unit discs.
  Vector2 WheelPosition{0.0f, -500.0f};
  float WheelSize = 720.0f;
  float LetterDistance = 250.0f;
  float LetterSelectionRadius = 90.0f;
  float LetterSize = 160.0f;
  float LetterFontSize = 96.0f;
  float WheelAnimationDuration = 0.2f;

  // Selection line: half-width, triangles per cap and joint, smoothing.
  float LineThickness = 14.0f;
  int LineRoundness = 10;
  bool LineCubicSpline = false;
  int LineCubicSplinePoints = 30;

  // Crossword tiles: a square template of TileSize with TileSpacing between tiles, in an
  // area that scales the grid down to fit.
  Vector2 TileAreaPosition{0.0f, 360.0f};
  Vector2 TileAreaSize{1000.0f, 640.0f};
  float TileSize = 130.0f;
  int TileSpacing = 10;
  float TileFontSize = 80.0f;
  float TileMovingDistance = 30.0f;
  float TileStartDelay = 0.05f;
  float TileAnimationDuration = 0.2f;
  // A word entered again: its tiles brighten and fade back over this long.
  float TileFlashDuration = 0.45f;
  // The solved grid's wave before the level-complete dialog: diagonal by diagonal from the
  // top-left, each tile swells to CelebrationScale and glows over CelebrationTileDuration,
  // the whole wave in CelebrationDuration; the grid then rests CelebrationRest.
  float CelebrationDuration = 0.75f;
  float CelebrationTileDuration = 0.36f;
  float CelebrationScale = 1.16f;
  float CelebrationRest = 0.1f;

  // Word pill above the wheel.
  Vector2 SelectionPosition{0.0f, -60.0f};
  int SelectionSideSpacing = 64;
  int SelectionTopSpacing = 16;
  float SelectionFontSize = 72.0f;
  // The pill of a rejected word while it shakes.
  Libraries::Color RejectedWordColor{1.0f, 0.3f, 0.32f, 0.95f};

  // Side buttons: home positions and how far they slide.
  float SideButtonSize = 140.0f;
  Vector2 ShuffleButtonPosition{-440.0f, -300.0f};
  Vector2 ExtraWordsButtonPosition{-440.0f, -480.0f};
  Vector2 HintsButtonPosition{440.0f, -300.0f};
  Vector2 FreeCoinsButtonPosition{440.0f, -480.0f};
  float ButtonsMovingDistance = 50.0f;
  float ButtonsAnimationDuration = 0.2f;
  float ExtraWordsAnimationGap = 0.05f;
  // A new extra word flies from the pill into its button, with a "+1" above it.
  float ExtraWordFlightDuration = 0.5f;
  float ExtraWordFlightFontSize = 60.0f;

  // Level title, back button (slides between y 130 and -20 from the top edge), coin counter.
  Vector2 LevelNamePosition{0.0f, 780.0f};
  Vector2 LevelNumberPosition{0.0f, 720.0f};
  Vector2 BackButtonSize{140.0f, 100.0f};
  float BackButtonX = 30.0f;
  Vector2 SettingsButtonSize{220.0f, 100.0f};
  Vector2 CoinCounterSize{280.0f, 100.0f};
  Vector2 CoinCounterPosition{-30.0f, -20.0f};
  float ScreenAnimationDuration = 0.2f;
  // The dark band behind the top bar's buttons, fading out at its lower edge.
  float TopBarHeight = 260.0f;
  Vector2 PlayButtonSize{600.0f, 190.0f};
  // The home screen's logo: its box, and the largest size of its word in the display face.
  Vector2 LogoSize{960.0f, 240.0f};
  float LogoFontSize = 180.0f;
  // Glints flaring behind the logo: how many, the band they show in (its centre from the
  // logo's), how big, how fast they rise, and how often they change. Each change draws a
  // frame, so the step sets what the home screen costs at rest.
  int GlintCount = 9;
  Vector2 GlintsOffset{0.0f, -40.0f};
  Vector2 GlintsArea{1000.0f, 760.0f};
  float GlintSize = 84.0f;
  float GlintSpeed = 6.0f;
  float GlintStep = 2.0f;
  int LevelsBetweenRating = 60;

  // Level-complete dialog.
  Vector2 DialogSize{860.0f, 960.0f};
  float ProgressTrackWidth = 640.0f;
  int LevelSetCompleteCoins = 50;
  float CoinFlightDuration = 0.2f;
  float CoinFlightDelay = 0.1f;
  float CoinSize = 72.0f;
  // The extra words' coins count up once the dialog is in, a step apart, in at most the span.
  float ExtraWordsCountDelay = 0.3f;
  float ExtraWordsCountStep = 0.12f;
  float ExtraWordsCountSpan = 0.9f;

  // Backgrounds: cross-fade length.
  float BackgroundAnimationDuration = 0.2f;

  // Ads and analytics configuration. The keys are 32 lowercase hex digits; empty keys send
  // events nowhere but the engine's analytics.
  std::string RewardedVideoAdUnitId = "rewarded-video";
  std::string TestRewardedVideoAdUnitId = "test-rewarded-video";
  std::vector<std::string> AdTestDeviceIds;
  std::vector<std::string> LibraryTestDeviceIds;
  std::string AnalyticsApiKey;
  std::string AnalyticsTestDeviceApiKey;
};

}  // namespace Quorlane::Game
