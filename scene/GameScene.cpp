#include "scene/GameScene.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "dialogs/ExtraWordsDialog.h"
#include "dialogs/FreeCoinsDialog.h"
#include "dialogs/MeaningCard.h"
#include "dialogs/RateAppDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/StoreRateAppDialog.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResourceStore.h"
#include "engine/platform/TextMetrics.h"
#include "engine/ui/AboveCover.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextElement.h"
#include "flow/GameManager.h"
#include "flow/GameScreen.h"
#include "flow/HomeScreen.h"
#include "flow/NotificationManager.h"
#include "flow/ScreenManager.h"
#include "model/DictionaryManager.h"
#include "model/LevelManager.h"
#include "model/MeaningsManager.h"
#include "navigation/NavigationManager.h"
#include "navigation/SaveFailedDialog.h"
#include "navigation/WelcomeBackDialog.h"
#include "navigation/Wiring.h"
#include "persistence/GameStateManager.h"
#include "playfield/ButtonsComponent.h"
#include "playfield/CoinCounterComponent.h"
#include "playfield/LevelCompleteDialog.h"
#include "playfield/LevelNameComponent.h"
#include "playfield/SelectionComponent.h"
#include "playfield/TileAreaComponent.h"
#include "playfield/TileCelebrationComponent.h"
#include "playfield/TileComponent.h"
#include "playfield/UILine.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelGuide.h"
#include "playfield/WheelLetter.h"
#include "scene/AdVideoPanel.h"
#include "scene/AmbientGlints.h"
#include "scene/MakesRoomBeside.h"
#include "scene/TakesPlaceOf.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/BackgroundManager.h"
#include "services/Button.h"
#include "services/EventManager.h"
#include "services/LibrarySettings.h"
#include "services/RemoteSettingsManager.h"
#include "services/Switch.h"
#include "services/TapArea.h"
#include "util/Log.h"

namespace Quorlane::Game {

namespace {

using Engine::Activation;
using Engine::Button;
using Engine::ImageElement;
using Engine::ImageType;
using Engine::LayoutRect;
using Engine::TextElement;
using Engine::UiObject;
using Libraries::Color;

constexpr Color Ink{0.13f, 0.13f, 0.18f, 1.0f};
constexpr Color Gold{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Color Panel{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color ButtonFace{0.2f, 0.45f, 0.85f, 1.0f};
constexpr Color ButtonShadow{0.1f, 0.24f, 0.5f, 1.0f};
constexpr Color Track{0.85f, 0.85f, 0.88f, 1.0f};
constexpr Color SwitchOn{0.25f, 0.72f, 0.38f, 1.0f};
constexpr Color SwitchOff{0.55f, 0.55f, 0.6f, 1.0f};
// Dark enough under white letters on any level set's background, light backgrounds too;
// a selected letter stands out on its disc in the level set's colour.
constexpr Color WheelDisc{0.04f, 0.06f, 0.1f, 0.45f};
constexpr Color WordPill{0.32f, 0.38f, 0.52f, 0.92f};
// Laid over a tile's face while it flashes: a warm white that lifts any level set's colour.
constexpr Color TileGlow{1.0f, 0.97f, 0.86f, 1.0f};
constexpr Color TopBarShade{0.02f, 0.04f, 0.08f, 0.5f};
constexpr Color GlintColour{1.0f, 0.96f, 0.82f, 0.9f};
constexpr float DialogTitleSize = 72.0f;
// From each side of a dialog to its title: the close button's width and a margin.
constexpr float DialogTitleInset = 150.0f;
// A button's word is half as tall as its face, and keeps a quarter of the face's height
// clear at each side.
constexpr float ButtonLabelHeightShare = 0.5f;
constexpr float ButtonLabelInset = 0.25f;
// How much of a round button an icon covers: a white sign, or a picture in its own colours,
// whose ink ring asks for a little more room.
constexpr float IconShare = 0.56f;
constexpr float PictureIconShare = 0.66f;
// How far a pressed button's face sinks onto its shadow.
constexpr float ButtonDepth = 10.0f;

// The dictionary is read in the first frame, after every object has been created.
class DictionaryLoader final : public Engine::Component {
 public:
  explicit DictionaryLoader(Manager::DictionaryManager& dictionary) : dictionary(&dictionary) {}

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<DictionaryLoader>(*this);
  }

 protected:
  void OnFirstFrame() override { dictionary->Start(); }

 private:
  Manager::DictionaryManager* dictionary;
};

// A point-anchored object at `position` (relative to the parent's centre) of `size`.
UiObject& Place(Engine::Scene& scene, std::string name, UiObject* parent, Vector2 position,
                Vector2 size, Activation activation = Activation::Active) {
  UiObject& object = scene.CreateObject(std::move(name), parent, activation);
  auto& rect = object.AddComponent<LayoutRect>();
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

// An object covering its parent.
UiObject& Stretch(Engine::Scene& scene, std::string name, UiObject* parent,
                  Activation activation = Activation::Active) {
  UiObject& object = scene.CreateObject(std::move(name), parent, activation);
  auto& rect = object.AddComponent<LayoutRect>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return object;
}

// Anchored to a corner or edge of its parent: `anchor` and the pivot are the same point.
void AnchorAt(UiObject& object, Vector2 anchor) {
  LayoutRect* rect = object.GetLayoutRect();
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot(anchor);
}

ImageElement& AddImage(UiObject& object, const Engine::Sprite& sprite, Color color,
                       ImageType type = ImageType::Simple) {
  auto& image = object.AddComponent<ImageElement>();
  image.SetSprite(sprite);
  image.SetType(type);
  image.SetColor(color);
  return image;
}

TextElement& AddText(UiObject& object, std::string text, float fontSize, Color color,
                     Engine::TextFit fit = Engine::TextFit::None) {
  auto& element = object.AddComponent<TextElement>();
  element.SetFontSize(fontSize);
  element.SetColor(color);
  element.SetFit(fit);
  element.SetText(std::move(text));
  // Labels never take the pointer from the control they sit on.
  element.SetTakesPointerInput(false);
  return element;
}

// The display face's size for `text`: `wanted`, or smaller so that it is at most `room` wide.
float FittedSize(std::string_view text, float wanted, float room) {
  const float width = Engine::Platform::Text().MeasureIn(Engine::TextFace::Display, text, wanted).x;
  return width > room && width > 0.0f ? wanted * std::max(room, 0.0f) / width : wanted;
}

// The size of a button's label: a share of its height, so that the word fills the face,
// made smaller when the word would come closer than the inset to either side. `besides`
// is the width something else on the face (an icon) takes from the word.
float LabelFontSize(std::string_view label, Vector2 size, float besides) {
  return FittedSize(label, size.y * ButtonLabelHeightShare,
                    size.x - besides - 2.0f * size.y * ButtonLabelInset);
}

// A labelled push button that runs `action` when pressed. Its face sinks onto the shadow
// under it while the pointer holds it, and rises again on release or when the pointer
// leaves.
UiObject& AddButton(Engine::Scene& scene, const ShapeSprites& sprites, std::string name,
                    UiObject* parent, Vector2 position, Vector2 size, std::string label,
                    std::function<void()> action, Activation activation = Activation::Active) {
  UiObject& object = Place(scene, std::move(name), parent, position, size, activation);
  auto& button = object.AddComponent<Button>();
  if (action)
    button.AddPressAction(std::move(action));
  const Engine::Sprite& look = sprites.FindOr("Button", sprites.RoundedRect);
  UiObject& shadow = Place(scene, "Shadow", &object, {0.0f, -ButtonDepth}, size);
  AddImage(shadow, look, ButtonShadow, ImageType::Sliced);
  UiObject& face = Place(scene, "Face", &object, {0.0f, 0.0f}, size);
  AddImage(face, look, ButtonFace, ImageType::Sliced);
  UiObject& text = Stretch(scene, "Label", &face);
  const float fontSize = LabelFontSize(label, size, 0.0f);
  auto& words = AddText(text, std::move(label), fontSize, Color::White());
  words.SetFace(Engine::TextFace::Display);
  words.SetOverflow(Engine::TextOverflow::Shrink);
  auto& sink = object.AddComponent<UX::Button>();
  sink.MainButton = &face;
  sink.Shadow = &shadow;
  return object;
}

// Turns a labelled button into a round one showing `iconName`, when the assets have that
// icon; the label stays, empty, for whatever writes to it.
void MakeIconButton(Engine::Scene& scene, const ShapeSprites& sprites, UiObject& button,
                    std::string_view iconName, float share = IconShare) {
  const Engine::Sprite* icon = sprites.Find(iconName);
  if (!icon)
    return;
  for (const char* part : {"Shadow", "Face"}) {
    if (auto* image = button.Find(part)->GetComponent<ImageElement>()) {
      image->SetSprite(sprites.Disc);
      image->SetType(ImageType::Simple);
    }
  }
  UiObject* face = button.Find("Face");
  face->Find("Label")->GetComponent<TextElement>()->SetText("");
  const Vector2 given = button.GetLayoutRect()->SizeDelta();
  const float side = std::min(given.x, given.y);
  const Vector2 size{side, side};
  for (UiObject* part : {&button, button.Find("Shadow"), face})
    part->GetLayoutRect()->SetSizeDelta(size);
  UiObject& image = Place(scene, "Icon", face, {0.0f, 0.0f}, size * share);
  AddImage(image, *icon, Color::White()).SetTakesPointerInput(false);
}

// An on/off switch: a rounded track with a round knob that slides in it.
UX::Switch& AddSwitch(Engine::Scene& scene, const ShapeSprites& sprites, std::string name,
                      UiObject* parent, Vector2 position) {
  UiObject& track = Place(scene, std::move(name), parent, position, {120.0f, 60.0f});
  AddImage(track, sprites.RoundedRect, Track, ImageType::Sliced);
  UiObject& knob = Place(scene, "Handle", &track, {0.0f, 0.0f}, {50.0f, 50.0f});
  AddImage(knob, sprites.Disc, SwitchOn);
  auto& toggle = track.AddComponent<UX::Switch>();
  toggle.Handle = &knob;
  toggle.Container = &track;
  toggle.OnColor = SwitchOn;
  toggle.OffColor = SwitchOff;
  return toggle;
}

// A press action that takes one step of `target`, if it still exists at the press.
template <typename T, typename Result>
std::function<void()> Calls(T* target, Result (T::*step)()) {
  return [target = Engine::Handle<T>(target), step] {
    if (T* component = target.Get())
      (component->*step)();
  };
}

// The length of a clip in seconds as the platform's output plays it, 0 (play until
// stopped) when it cannot be read.
float ClipLength(std::string_view resource) {
  const auto bytes = Engine::Platform::Resources().TryLoadBytes(resource);
  return bytes ? Engine::Platform::Audio().ClipLength(*bytes) : 0.0f;
}

}  // namespace

GameScene::GameScene(SceneValues sceneValues) : values(std::move(sceneValues)) {
  levels = std::make_unique<Manager::LevelManager>();
  state = std::make_unique<Manager::GameStateManager>();
  dictionary = std::make_unique<Manager::DictionaryManager>();
  meanings = std::make_unique<Manager::MeaningsManager>(
      Manager::MeaningsManager::MeaningsResource,
      [](std::string_view path, std::function<void()> arrived) {
        return Engine::Platform::Resources().Fetching(path, std::move(arrived));
      });
  scene = std::make_unique<Engine::Scene>();
  // Texts are fitted to their rectangles by the widths the platform draws them at.
  scene->SetTextMetrics(&Engine::Platform::Text());
  sprites = ShapeSprites::Create();
  // One save per frame however many coins land in it; a failed one is logged, and play
  // goes on from the record in memory rather than stopping the work that asked for it.
  // The hooks reach the state manager this object owns, and go with the scene before it.
  Manager::GameStateManager* saves = state.get();
  scene->SetFrameHooks([saves] { saves->BeginBatch(); }, [saves] { saves->EndBatch(); });
  Build();
  // Creation steps run now, over the whole wired tree; first-frame steps in the first Step.
  Root->SetActive(true);
}

GameScene::~GameScene() {
  // The components go first: their last steps may still reach the managers.
  scene.reset();
}

std::string GameScene::SoundName(std::string_view clipName) const {
  for (const Sound& sound : sounds) {
    if (sound.clip == clipName)
      return sound.field;
  }
  return std::string(clipName);
}

void GameScene::Build() {
  Engine::Scene& s = *scene;
  Root = &s.CreateObject("Canvas", nullptr, Activation::Inactive);
  auto& canvas = Root->AddComponent<Engine::Canvas>();
  if (Engine::Platform::HasApplication())
    canvas.SetScreenSize(Engine::Platform::Application().ScreenSize());

  // Draw order is tree order: background, screens, the coin counter, the overlay, dialogs.
  UiObject& managers = s.CreateObject("Managers", Root.Get());
  UiObject& background = Stretch(s, "Background", Root.Get());
  UiObject& topBar = Stretch(s, "TopBar", Root.Get());
  UiObject& screens = Stretch(s, "Screens", Root.Get());
  UiObject& hud = Stretch(s, "Hud", Root.Get());
  Overlay = &Stretch(s, "Overlay", Root.Get(), Activation::Inactive);
  UiObject& dialogs = Stretch(s, "Dialogs", Root.Get());
  UiObject& templates = Stretch(s, "Templates", Root.Get(), Activation::Inactive);

  BuildManagers(managers);
  BuildBackground(background);
  BuildTopBar(topBar);
  BuildHud(hud);
  screens.AddComponent<UX::Screen::ScreenManager>();
  BuildHomeScreen(screens);
  BuildGameScreen(screens, templates);

  // The overlay takes the pointer, so nothing under an open dialog gets a press.
  Overlay->AddComponent<ImageElement>().SetColor(Color::Black());
  Overlay->AddComponent<Engine::GroupAlpha>().SetAlpha(0.0f);

  BuildLevelCompleteDialog(dialogs, templates);
  BuildWelcomeBackDialog(dialogs, templates);
  BuildRateAppDialog(dialogs);
  BuildStoreRateAppDialog(dialogs);
  BuildSettingsDialog(dialogs);
  BuildExtraWordsDialog(dialogs);
  BuildFreeCoinsDialog(dialogs);
  // Last of the dialogs: it may open over any of them.
  BuildSaveFailedDialog(dialogs);
  Dialogs = {&LevelCompleteDialog->Object(),
             welcomeBackDialog,
             rateAppDialog,
             storeRateAppDialog,
             settingsDialog,
             &ExtraWordsDialog->Object(),
             freeCoinsDialog,
             &SaveFailedDialog->Object()};
  // Over any dialog it was opened from; under a video, which covers everything.
  BuildMeaningCard(*Root);
  // Last: a video covers every dialog.
  BuildAdVideoPanel(*Root);
  Guide->Covers = Dialogs;
  Guide->Covers.push_back(Overlay);
  Guide->Covers.push_back(&AdVideo->Object());
  WireNavigation();
}

void GameScene::BuildManagers(UiObject& parent) {
  Engine::Scene& s = *scene;
  parent.AddComponent<DictionaryLoader>(*dictionary);

  // Library settings first: the ads and analytics managers ask it in their first frame.
  LibrarySettings = &parent.AddComponent<Libraries::LibrarySettings>();
  LibrarySettings->TestDeviceIds = values.LibraryTestDeviceIds;
  Analytics = &parent.AddComponent<Libraries::AnalyticsManager>();
  Analytics->ApiKey = values.AnalyticsApiKey;
  Analytics->TestDeviceApiKey = values.AnalyticsTestDeviceApiKey;

  UiObject& audio = s.CreateObject("AudioManager", &parent);
  Audio = &audio.AddComponent<Assets::Scripts::Manager::AudioManager>();
  BuildAudio(audio);

  Ads = &parent.AddComponent<Libraries::AdsManager>();
  Ads->AndroidRewardedVideoAdUnitId = values.RewardedVideoAdUnitId;
  Ads->TestDeviceIds = values.AdTestDeviceIds;
  Ads->TestRewardedVideoAdUnitId = values.TestRewardedVideoAdUnitId;
  // After the ads manager: its first frame installs the coin actions on it.
  GameManager = &parent.AddComponent<Manager::GameManager>();
  Navigation = &parent.AddComponent<Manager::NavigationManager>();
  Notifications = &parent.AddComponent<Manager::NotificationManager>();
  // Subscribes to the remote flags when created; the rating dialogs read them later.
  RemoteSettings = &parent.AddComponent<Assets::Scripts::Manager::RemoteSettingsManager>();
  Events = &parent.AddComponent<Assets::Libraries::EventManager>();
}

void GameScene::BuildAudio(UiObject& parent) {
  Engine::Scene& s = *scene;
  auto source = [&](const std::string& clip, std::string field, bool loop = false) {
    UiObject& object = s.CreateObject(clip, &parent);
    auto& audioSource = object.AddComponent<Engine::AudioSource>();
    const std::string resource = "Audio/" + clip;
    audioSource.SetClip(Engine::AudioClip{resource, ClipLength(resource)});
    audioSource.SetLoop(loop);
    sounds.push_back({resource, std::move(field)});
    return &audioSource;
  };
  Audio->MusicAudioSource = source("Music", "MusicAudioSource", true);
  Audio->Click = source("Click", "Click");
  Audio->GameWin = source("GameWin", "GameWin");
  Audio->Hint = source("Hint", "Hint");
  for (int i = 0; i < 8; ++i)
    Audio->Letters.push_back(source(fmt::format("Letter{}", i), fmt::format("Letters[{}]", i)));
  Audio->PlaceLetter = source("PlaceLetter", "PlaceLetter");
  Audio->Coin = source("Coin", "Coin");
  Audio->SlideIn = source("SlideIn", "SlideIn");
  Audio->SlideOut = source("SlideOut", "SlideOut");
  Audio->WordAlreadyFound = source("WordAlreadyFound", "WordAlreadyFound");
  Audio->WordInvalid = source("WordInvalid", "WordInvalid");
  Audio->WordValid = source("WordValid", "WordValid");
}

void GameScene::BuildBackground(UiObject& parent) {
  Engine::Scene& s = *scene;
  Background = &parent.AddComponent<Manager::BackgroundManager>();
  Background->AnimationDuration = values.BackgroundAnimationDuration;
  for (int i = 0; i < 2; ++i) {
    UiObject& object = Stretch(s, fmt::format("Image{}", i), &parent);
    auto& image = object.AddComponent<ImageElement>();
    image.SetColor(Color::White());
    image.SetTakesPointerInput(false);
    // The second image waits fully transparent for the first cross-fade.
    object.AddComponent<Engine::GroupAlpha>().SetAlpha(i == 0 ? 1.0f : 0.0f);
    Background->Images[static_cast<std::size_t>(i)] = &image;
  }
}

void GameScene::BuildTopBar(UiObject& parent) {
  // A dark band under the buttons and the coin counter that fades into the picture, so they
  // read on every background; nothing on it takes the pointer.
  const Engine::Sprite* bar = sprites.Find("TopBar");
  if (!bar)
    return;
  UiObject& strip = Place(*scene, "Strip", &parent, {0.0f, 0.0f}, {0.0f, values.TopBarHeight});
  strip.GetLayoutRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  strip.GetLayoutRect()->SetPivot({0.5f, 1.0f});
  AddImage(strip, *bar, TopBarShade, ImageType::Sliced).SetTakesPointerInput(false);
}

void GameScene::BuildHud(UiObject& parent) {
  Engine::Scene& s = *scene;
  coinCounterObject =
      &Place(s, "CoinCounter", &parent, values.CoinCounterPosition, values.CoinCounterSize);
  AnchorAt(*coinCounterObject, {1.0f, 1.0f});
  AddImage(*coinCounterObject, sprites.RoundedRect, Panel, ImageType::Sliced);
  CoinCounter = &coinCounterObject->AddComponent<UX::Component::CoinCounterComponent>();
  // Shown above the overlay while a dialog's coins fly to it.
  coinCounterObject->AddComponent<Engine::AboveCover>().Cover = Overlay;
  UiObject& icon =
      Place(s, "CoinIcon", coinCounterObject.Get(),
            {-values.CoinCounterSize.x * 0.5f + 50.0f, 0.0f}, {values.CoinSize, values.CoinSize});
  if (const Engine::Sprite* coinSprite = sprites.Find("Coin"))
    AddImage(icon, *coinSprite, Gold).SetTakesPointerInput(false);
  else
    AddImage(icon, sprites.Disc, Gold).SetTakesPointerInput(false);
  UiObject& text = Place(s, "CoinsText", coinCounterObject.Get(), {40.0f, 0.0f},
                         {values.CoinCounterSize.x - 100.0f, values.CoinCounterSize.y});
  CoinCounter->CoinsText = &AddText(text, "", 56.0f, Ink);
  // Tapping the balance offers coins for a video, when one is loaded.
  Manager::NavigationManager* navigation = Navigation.Get();
  coinCounterObject->AddComponent<Button>().AddPressAction(
      Calls(navigation, &Manager::NavigationManager::ShowFreeCoinsDialog));

  // One settings button for the home and the game screen: in the corner on the home screen,
  // beside the back button on the game screen.
  UiObject& settings =
      AddButton(s, sprites, "SettingsButton", &parent, {values.BackButtonX, -20.0f},
                values.SettingsButtonSize, "Settings",
                Calls(navigation, &Manager::NavigationManager::ShowSettingsDialog));
  MakeIconButton(s, sprites, settings, "IconSettings");
  AnchorAt(settings, {0.0f, 1.0f});
  settingsButton = &settings;
}

void GameScene::BuildHomeScreen(UiObject& parent) {
  Engine::Scene& s = *scene;
  HomeScreenObject = &Stretch(s, "HomeScreen", &parent);
  HomeScreen = &HomeScreenObject->AddComponent<UX::Screen::HomeScreen>();
  // The logo's word over a dark copy of itself a little lower, so that it stands off any
  // background; both move with the logo.
  UiObject& logo = Place(s, "Logo", HomeScreenObject.Get(), {0.0f, 420.0f}, values.LogoSize);
  const float logoSize = FittedSize("Glimmerhop", values.LogoFontSize, values.LogoSize.x);
  BuildGlints(logo);
  AddText(Place(s, "Shadow", &logo, {0.0f, -10.0f}, values.LogoSize), "Glimmerhop", logoSize,
          Color{0.0f, 0.0f, 0.0f, 0.35f})
      .SetFace(Engine::TextFace::Display);
  AddText(Stretch(s, "Word", &logo), "Glimmerhop", logoSize, Color::White())
      .SetFace(Engine::TextFace::Display);
  Manager::NavigationManager* navigation = Navigation.Get();
  HomeScreen->Logo = &logo;
  UiObject& play = AddButton(s, sprites, "PlayButton", HomeScreenObject.Get(), {0.0f, -300.0f},
                             values.PlayButtonSize, "Play",
                             Calls(navigation, &Manager::NavigationManager::PlayButtonPressed));
  // Large, with the play icon before its word; the pair is centred on the face.
  if (const Engine::Sprite* icon = sprites.Find("IconPlay")) {
    UiObject* face = play.Find("Face");
    auto* label = face->Find("Label")->GetComponent<TextElement>();
    const float iconSide = values.PlayButtonSize.y * 0.48f;
    const float gap = iconSide * 0.3f;
    label->SetFontSize(LabelFontSize(label->Text(), values.PlayButtonSize, iconSide + gap));
    const float word = label->PreferredSize().x;
    const float left = -(iconSide + gap + word) * 0.5f;
    face->Find("Label")->GetLayoutRect()->SetAnchoredPosition(
        {left + iconSide + gap + word * 0.5f, 0.0f});
    AddImage(Place(s, "Icon", face, {left + iconSide * 0.5f, 0.0f}, {iconSide, iconSide}), *icon,
             Color::White())
        .SetTakesPointerInput(false);
  }
  HomeScreen->PlayButton = &play;
  // Nothing uses the themes button yet; it is left out of the layout.
  HomeScreen->ThemesButton = nullptr;
}

// Behind the logo's word, and shown, stepped and stopped with it.
void GameScene::BuildGlints(UiObject& logo) {
  const Engine::Sprite* sparkle = sprites.Find("Sparkle");
  if (!sparkle)
    return;
  Engine::Scene& s = *scene;
  UiObject& holder = Place(s, "Glints", &logo, values.GlintsOffset, values.GlintsArea);
  auto& glints = holder.AddComponent<AmbientGlints>();
  glints.Area = values.GlintsArea;
  glints.Step = values.GlintStep;
  glints.Speed = values.GlintSpeed;
  glints.GlintSize = values.GlintSize;
  for (int i = 0; i < values.GlintCount; ++i) {
    UiObject& glint = Place(s, fmt::format("Glint{}", i), &holder, {0.0f, 0.0f},
                            {values.GlintSize, values.GlintSize});
    AddImage(glint, *sparkle, GlintColour).SetTakesPointerInput(false);
    glint.AddComponent<Engine::GroupAlpha>().SetAlpha(0.0f);
    glints.Glints.emplace_back(glint);
  }
}

void GameScene::BuildGameScreen(UiObject& parent, UiObject& templates) {
  Engine::Scene& s = *scene;
  // Inactive until play: its components are created when it is first shown.
  GameScreenObject = &Stretch(s, "GameScreen", &parent, Activation::Inactive);
  GameScreen = &GameScreenObject->AddComponent<UX::Screen::GameScreen>();
  GameScreen->LevelsBetweenRating = values.LevelsBetweenRating;
  GameScreen->AnimationDuration = values.ScreenAnimationDuration;

  // Level title.
  UiObject& title = Stretch(s, "LevelTitle", GameScreenObject.Get());
  LevelName = &title.AddComponent<UX::Component::LevelNameComponent>();
  LevelName->AnimationDuration = values.ScreenAnimationDuration;
  LevelName->LevelName =
      &AddText(Place(s, "LevelName", &title, values.LevelNamePosition, {1000.0f, 70.0f}), "", 52.0f,
               Color::White());
  LevelName->LevelName->SetFace(Engine::TextFace::Display);
  LevelName->LevelNumber =
      &AddText(Place(s, "LevelNumber", &title, values.LevelNumberPosition, {1000.0f, 60.0f}), "",
               44.0f, Color::White());

  // Crossword tiles and their template.
  UiObject& tileArea =
      Place(s, "TileArea", GameScreenObject.Get(), values.TileAreaPosition, values.TileAreaSize);
  UiObject& tileContent = Place(s, "TileContent", &tileArea, {0.0f, 0.0f}, values.TileAreaSize);
  UiObject& tile = Place(s, "Tile", &templates, {0.0f, 0.0f}, {values.TileSize, values.TileSize});
  auto& tileComponent = tile.AddComponent<UX::Component::TileComponent>();
  tileComponent.AnimationDuration = values.TileAnimationDuration;
  tileComponent.Background =
      &AddImage(Stretch(s, "Background", &tile), sprites.FindOr("Tile", sprites.RoundedRect),
                Color::White(), ImageType::Sliced);
  UiObject& tileGlow = Stretch(s, "Glow", &tile, Activation::Inactive);
  AddImage(tileGlow, sprites.FindOr("Tile", sprites.RoundedRect), TileGlow, ImageType::Sliced)
      .SetTakesPointerInput(false);
  tileComponent.Glow = &tileGlow;
  tileComponent.Text = &AddText(Stretch(s, "Text", &tile), "", values.TileFontSize, Color::White());
  UiObject& tileCoin =
      Place(s, "CoinImage", &tile, {0.0f, 0.0f}, {values.TileSize * 0.45f, values.TileSize * 0.45f},
            Activation::Inactive);
  ImageElement& tileCoinImage = AddImage(tileCoin, sprites.FindOr("Coin", sprites.Disc), Gold);
  tileCoinImage.SetTakesPointerInput(false);
  tileComponent.CoinImage = tileCoinImage;
  TileArea = &tileArea.AddComponent<UX::Component::TileAreaComponent>();
  TileArea->TileContent = &tileContent;
  TileArea->TileTemplate = &tile;
  TileArea->CoinDestination = coinCounterObject;
  TileArea->TileSpacing = values.TileSpacing;
  TileArea->AnimationDuration = values.TileAnimationDuration;
  TileArea->StartDelay = values.TileStartDelay;
  TileArea->MovingDistance = values.TileMovingDistance;
  TileArea->FlashDuration = values.TileFlashDuration;
  auto& celebration = tileArea.AddComponent<UX::Component::TileCelebrationComponent>();
  celebration.TileArea = TileArea;
  celebration.Duration = values.CelebrationDuration;
  celebration.TileDuration = values.CelebrationTileDuration;
  celebration.LargestScale = values.CelebrationScale;
  celebration.Rest = values.CelebrationRest;

  // Word pill.
  UiObject& selection =
      Place(s, "Selection", GameScreenObject.Get(), values.SelectionPosition, {0.0f, 0.0f});
  Selection = &selection.AddComponent<UX::Component::SelectionComponent>();
  Selection->SideSpacing = values.SelectionSideSpacing;
  Selection->TopSpacing = values.SelectionTopSpacing;
  Selection->RejectedColor = values.RejectedWordColor;
  ImageElement& pill =
      AddImage(Place(s, "Background", &selection, {0.0f, 0.0f}, {0.0f, 0.0f}),
               sprites.FindOr("WordPill", sprites.RoundedRect), WordPill, ImageType::Sliced);
  pill.SetTakesPointerInput(false);
  Selection->Background = pill;
  Selection->Text =
      &AddText(Place(s, "Text", &selection, {0.0f, 0.0f}, {0.0f, 0.0f}), "",
               values.SelectionFontSize, Color::White(), Engine::TextFit::WidthAndHeight);

  // Letter wheel: its disc takes the pointer over the wheel; the line shares its frame.
  UiObject& wheel = Place(s, "Wheel", GameScreenObject.Get(), values.WheelPosition,
                          {values.WheelSize, values.WheelSize});
  AddImage(wheel, sprites.Disc, WheelDisc);
  UiObject& line = Stretch(s, "Line", &wheel);
  auto& uiLine = line.AddComponent<UX::Component::UILine>();
  uiLine.SetTakesPointerInput(false);
  uiLine.thickness = values.LineThickness;
  uiLine.lineRoundness = values.LineRoundness;
  uiLine.cubicSpline = values.LineCubicSpline;
  uiLine.cubicSplinePoints = values.LineCubicSplinePoints;
  UiObject& letter =
      Place(s, "WheelLetter", &templates, {0.0f, 0.0f}, {values.LetterSize, values.LetterSize});
  auto& wheelLetter = letter.AddComponent<UX::Component::WheelLetter>();
  wheelLetter.Background =
      &AddImage(Stretch(s, "Background", &letter), sprites.Disc, Color::Clear());
  wheelLetter.PlainTextColor = Color::White();
  wheelLetter.Text =
      &AddText(Stretch(s, "Text", &letter), "", values.LetterFontSize, Color::White());
  Wheel = &wheel.AddComponent<UX::Component::WheelComponent>();
  Wheel->WheelLetter = &letter;
  Wheel->LetterDistance = values.LetterDistance;
  Wheel->LetterSelectionRadius = values.LetterSelectionRadius;
  Wheel->Line = &uiLine;
  Wheel->AnimationDuration = values.WheelAnimationDuration;
  // The first level's guide lies over the wheel in the wheel's frame; only the marker
  // draws, and it takes no presses.
  UiObject& guide = Place(s, "WheelGuide", GameScreenObject.Get(), values.WheelPosition,
                          {values.WheelSize, values.WheelSize});
  // A fingertip with a fading trail, so the path reads as a drag rather than a blinking dot;
  // the trail, nearest the tip first, is placed first to draw under it.
  const float tip = values.LetterSize * 0.6f;
  std::vector<Engine::Handle<ImageElement>> trail;
  for (const float scale : {0.8f, 0.62f, 0.46f, 0.32f}) {
    UiObject& dot = Place(s, "TrailDot", &guide, {0.0f, 0.0f}, {tip * scale, tip * scale},
                          Activation::Inactive);
    ImageElement& image = AddImage(dot, sprites.Disc, Color{1.0f, 1.0f, 1.0f, 0.0f});
    image.SetTakesPointerInput(false);
    trail.push_back(image);
  }
  UiObject& marker = Place(s, "Marker", &guide, {0.0f, 0.0f}, {tip, tip}, Activation::Inactive);
  ImageElement& markerImage =
      AddImage(marker, sprites.FindOr("GuideMarker", sprites.Disc), Color::White());
  markerImage.SetTakesPointerInput(false);
  Guide = &guide.AddComponent<UX::Component::WheelGuide>();
  Guide->Wheel = Wheel;
  Guide->CurrentLevel = [screen = GameScreen]() -> std::shared_ptr<Model::UX::UXLevel> {
    return screen ? screen->CurrentLevel() : nullptr;
  };
  Guide->Marker = &markerImage;
  Guide->Trail = std::move(trail);

  // Side buttons, all hidden until the screen shows them.
  UiObject& side = Stretch(s, "SideButtons", GameScreenObject.Get());
  const Vector2 buttonSize{values.SideButtonSize, values.SideButtonSize};
  Manager::GameManager* game = GameManager.Get();
  UiObject& shuffle =
      AddButton(s, sprites, "ShuffleButton", &side, values.ShuffleButtonPosition, buttonSize, "Mix",
                Calls(game, &Manager::GameManager::Shuffle), Activation::Inactive);
  UiObject& hints =
      AddButton(s, sprites, "HintsButton", &side, values.HintsButtonPosition, buttonSize, "Hint",
                Calls(game, &Manager::GameManager::HintPressed), Activation::Inactive);
  UiObject& freeCoins =
      AddButton(s, sprites, "FreeCoinsButton", &side, values.FreeCoinsButtonPosition, buttonSize,
                "Free", Calls(game, &Manager::GameManager::FreeCoinsPressed), Activation::Inactive);
  Manager::NavigationManager* navigation = Navigation.Get();
  UiObject& extraWords = AddButton(
      s, sprites, "ExtraWordsButton", &side, values.ExtraWordsButtonPosition, buttonSize, "",
      Calls(navigation, &Manager::NavigationManager::ShowExtraWordsDialog), Activation::Inactive);
  UiObject& coin = Place(s, "Coin", &templates, {0.0f, 0.0f}, {values.CoinSize, values.CoinSize});
  AddImage(coin, sprites.FindOr("Coin", sprites.Disc), Gold).SetTakesPointerInput(false);
  MakeIconButton(s, sprites, shuffle, "IconShuffle", PictureIconShare);
  MakeIconButton(s, sprites, hints, "IconHint", PictureIconShare);
  MakeIconButton(s, sprites, freeCoins, "IconVideo", PictureIconShare);
  MakeIconButton(s, sprites, extraWords, "IconExtraWords", PictureIconShare);
  // The hint's price and the extra words' count, each on a gold pill under its icon.
  auto badge = [&](UiObject& button, std::string name, std::string text) -> TextElement& {
    UiObject& pill = Place(s, std::move(name), &button,
                           {0.0f, -values.SideButtonSize * 0.5f + 4.0f}, {96.0f, 52.0f});
    AddImage(pill, sprites.FindOr("Pill", sprites.RoundedRect), Gold, ImageType::Sliced)
        .SetTakesPointerInput(false);
    return AddText(Stretch(s, "Label", &pill), std::move(text), 34.0f, Ink);
  };
  badge(hints, "Price", fmt::format("{}", Manager::GameManager::CoinsPerHint));
  TextElement& extraWordsCount = badge(extraWords, "Count", "0");
  Buttons = &side.AddComponent<UX::Component::ButtonsComponent>();
  Buttons->ShuffleButton = &shuffle;
  Buttons->HintsButton = &hints;
  Buttons->FreeCoinsButton = &freeCoins;
  Buttons->ExtraWordsButton = &extraWords;
  Buttons->ExtraWordsText = &extraWordsCount;
  Buttons->MovingDistance = values.ButtonsMovingDistance;
  Buttons->AnimationDuration = values.ButtonsAnimationDuration;
  Buttons->ExtraWordsAnimationGap = values.ExtraWordsAnimationGap;
  Buttons->CoinImage = &coin;
  Buttons->CoinDestination = coinCounterObject;
  // A new extra word leaves the pill for its button, a gold "+1" riding above it.
  UiObject& flight = Place(s, "ExtraWordFlight", &templates, {0.0f, 0.0f}, {0.0f, 0.0f});
  AddText(flight, "", values.ExtraWordFlightFontSize, Color::White(),
          Engine::TextFit::WidthAndHeight);
  AddText(Place(s, "PlusOne", &flight, {0.0f, values.ExtraWordFlightFontSize}, {160.0f, 70.0f}),
          "+1", values.ExtraWordFlightFontSize * 0.9f, Gold);
  Buttons->ExtraWordFlight = &flight;
  Buttons->WordDisplay = &selection;
  Buttons->ExtraWordsFace = extraWords.Find("Face");
  Buttons->ExtraWordFlightDuration = values.ExtraWordFlightDuration;

  // Back button: anchored to the top-left corner, resting at y -20 and hidden at 130.
  UiObject& back = AddButton(s, sprites, "BackButton", GameScreenObject.Get(),
                             {values.BackButtonX, 130.0f}, values.BackButtonSize, "Back",
                             Calls(navigation, &Manager::NavigationManager::BackButtonPressed),
                             Activation::Inactive);
  MakeIconButton(s, sprites, back, "IconBack");
  AnchorAt(back, {0.0f, 1.0f});
  auto& room = back.AddComponent<MakesRoomBeside>();
  room.Neighbour = settingsButton;
  room.BesideX = values.BackButtonX + values.BackButtonSize.x + 20.0f;
  room.AloneX = values.BackButtonX;
  room.AnimationDuration = values.ScreenAnimationDuration;

  GameScreen->TileAreaComponent = TileArea;
  GameScreen->WheelComponent = Wheel;
  GameScreen->SelectionComponent = Selection;
  GameScreen->ButtonsComponent = Buttons;
  GameScreen->LevelNameComponent = LevelName;
  GameScreen->BackButton = &back;
  GameScreen->TileCelebrationComponent = &celebration;
}

void GameScene::BuildLevelCompleteDialog(UiObject& parent, UiObject& templates) {
  Engine::Scene& s = *scene;
  UiObject& dialog = Place(s, "LevelCompleteDialog", &parent, {0.0f, 0.0f}, values.DialogSize,
                           Activation::Inactive);
  AddImage(dialog, sprites.RoundedRect, Panel, ImageType::Sliced);
  // A complete set's headline stands on a gold ribbon behind the title.
  UiObject& ribbon = Place(s, "SetCompleteContent", &dialog, {0.0f, 380.0f}, {640.0f, 120.0f},
                           Activation::Inactive);
  AddImage(ribbon, sprites.FindOr("Pill", sprites.RoundedRect), Gold, ImageType::Sliced)
      .SetTakesPointerInput(false);
  auto& title = AddText(Place(s, "Title", &dialog, {0.0f, 380.0f}, {600.0f, 100.0f}),
                        UX::Dialog::LevelCompleteDialog::LevelCompleteTitle, 72.0f, Ink);
  title.SetFace(Engine::TextFace::Display);
  auto& setName = AddText(Place(s, "SetNameText", &dialog, {0.0f, 290.0f}, {700.0f, 60.0f}), "",
                          44.0f, Color{Ink.r, Ink.g, Ink.b, 0.7f});
  auto& text = AddText(Place(s, "LevelNumberText", &dialog, {0.0f, 210.0f}, {800.0f, 80.0f}), "",
                       56.0f, Ink);
  UiObject& track =
      Place(s, "Background", &dialog, {0.0f, 125.0f}, {values.ProgressTrackWidth, 40.0f});
  auto& trackImage = AddImage(track, sprites.RoundedRect, Track, ImageType::Sliced);
  UiObject& bar = Place(s, "ProgressBar", &track, {0.0f, 0.0f}, {0.0f, 40.0f});
  bar.GetLayoutRect()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  bar.GetLayoutRect()->SetPivot({0.0f, 0.5f});
  auto& barImage = AddImage(bar, sprites.RoundedRect, ButtonFace, ImageType::Sliced);
  auto& progress =
      AddText(Place(s, "ProgressText", &dialog, {0.0f, 65.0f}, {600.0f, 60.0f}), "", 44.0f, Ink);
  // One slot between the progress and the button: three stars after most levels, the level
  // set's coin bonus after its last one.
  UiObject& stars = Place(s, "StarsContent", &dialog, {0.0f, -70.0f}, {520.0f, 170.0f});
  for (int i = 0; i < 3; ++i) {
    const bool middle = i == 1;
    const float side = middle ? 150.0f : 116.0f;
    AddImage(Place(s, fmt::format("Star{}", i), &stars,
                   {static_cast<float>(i - 1) * 160.0f, middle ? 12.0f : -12.0f}, {side, side}),
             sprites.Star, Gold)
        .SetTakesPointerInput(false);
  }
  UiObject& coins =
      Place(s, "CoinsContent", &dialog, {0.0f, -70.0f}, {520.0f, 170.0f}, Activation::Inactive);
  coins.AddComponent<TakesPlaceOf>().Other = &stars;
  AddText(Place(s, "Caption", &coins, {0.0f, 50.0f}, {520.0f, 60.0f}), "Level set bonus", 40.0f,
          Ink);
  AddImage(Place(s, "CoinIcon", &coins, {-88.0f, -30.0f}, {96.0f, 96.0f}),
           sprites.FindOr("Coin", sprites.Disc), Gold)
      .SetTakesPointerInput(false);
  auto& bonus = AddText(Place(s, "Amount", &coins, {48.0f, -30.0f}, {200.0f, 90.0f}),
                        fmt::format("+{}", values.LevelSetCompleteCoins), 64.0f, Ink);
  // The extra words' coins, on a line of their own under the slot.
  UiObject& extraWords = Place(s, "ExtraWordsContent", &dialog, {0.0f, -205.0f}, {800.0f, 80.0f},
                               Activation::Inactive);
  UiObject& extraWordsCoin =
      Place(s, "CoinIcon", &extraWords, {-300.0f, 0.0f}, {values.CoinSize, values.CoinSize});
  AddImage(extraWordsCoin, sprites.FindOr("Coin", sprites.Disc), Gold).SetTakesPointerInput(false);
  auto& extraWordsText =
      AddText(Place(s, "Text", &extraWords, {70.0f, 0.0f}, {660.0f, 80.0f}), "", 42.0f, Ink);
  extraWordsText.SetAlignment(Engine::TextAlignment::MiddleLeft);
  UiObject& next = AddButton(s, sprites, "NextLevelButton", &dialog, {0.0f, -345.0f},
                             {480.0f, 150.0f}, "Next", nullptr);
  UiObject& coin =
      Place(s, "DialogCoin", &templates, {0.0f, 0.0f}, {values.CoinSize, values.CoinSize});
  AddImage(coin, sprites.FindOr("Coin", sprites.Disc), Gold).SetTakesPointerInput(false);

  LevelCompleteDialog = &dialog.AddComponent<UX::Dialog::LevelCompleteDialog>();
  LevelCompleteDialog->LevelNumberText = &text;
  LevelCompleteDialog->Background = &trackImage;
  LevelCompleteDialog->ProgressBar = &barImage;
  LevelCompleteDialog->ProgressText = &progress;
  LevelCompleteDialog->NextLevelButton = &next;
  LevelCompleteDialog->CoinsContent = &coins;
  LevelCompleteDialog->Coin = &coin;
  LevelCompleteDialog->CoinDestination = coinCounterObject;
  LevelCompleteDialog->LevelSetCompleteCoins = values.LevelSetCompleteCoins;
  LevelCompleteDialog->AnimationDuration = values.CoinFlightDuration;
  LevelCompleteDialog->Delay = values.CoinFlightDelay;
  LevelCompleteDialog->TitleText = &title;
  LevelCompleteDialog->TitleFontSize = title.FontSize();
  LevelCompleteDialog->SetCompleteContent = &ribbon;
  LevelCompleteDialog->SetNameText = &setName;
  LevelCompleteDialog->SetNameFontSize = setName.FontSize();
  LevelCompleteDialog->ExtraWordsContent = &extraWords;
  LevelCompleteDialog->ExtraWordsText = &extraWordsText;
  LevelCompleteDialog->ExtraWordsFontSize = extraWordsText.FontSize();
  LevelCompleteDialog->ExtraWordsCoin = &extraWordsCoin;
  LevelCompleteDialog->CountDelay = values.ExtraWordsCountDelay;
  LevelCompleteDialog->CountStep = values.ExtraWordsCountStep;
  LevelCompleteDialog->CountSpan = values.ExtraWordsCountSpan;
  LevelCompleteDialog->BonusText = &bonus;
}

UiObject& GameScene::BuildDialog(UiObject& parent, std::string name, std::string title,
                                 Vector2 size) {
  Engine::Scene& s = *scene;
  UiObject& dialog = Place(s, std::move(name), &parent, {0.0f, 0.0f}, size, Activation::Inactive);
  AddImage(dialog, sprites.RoundedRect, Panel, ImageType::Sliced);
  // A long title shrinks to stay clear of the close button in the corner.
  const float room = size.x - 2.0f * DialogTitleInset;
  const float fontSize = FittedSize(title, DialogTitleSize, room);
  auto& heading =
      AddText(Place(s, "Title", &dialog, {0.0f, size.y * 0.5f - 100.0f}, {room, 100.0f}),
              std::move(title), fontSize, Ink);
  heading.SetFace(Engine::TextFace::Display);
  heading.SetOverflow(Engine::TextOverflow::Shrink);
  return dialog;
}

// A round "X" in the dialog's top-right corner.
UiObject& GameScene::AddCloseButton(UiObject& dialog, std::function<void()> close) {
  const Vector2 size = dialog.GetLayoutRect()->SizeDelta();
  UiObject& button = AddButton(*scene, sprites, "CloseButton", &dialog,
                               {size.x * 0.5f - 80.0f, size.y * 0.5f - 80.0f}, {100.0f, 100.0f},
                               "X", std::move(close));
  MakeIconButton(*scene, sprites, button, "IconClose");
  return button;
}

void GameScene::BuildWelcomeBackDialog(UiObject& parent, UiObject& templates) {
  Engine::Scene& s = *scene;
  UiObject& dialog = BuildDialog(parent, "WelcomeBackDialog", "Welcome back!", {860.0f, 620.0f});
  welcomeBackDialog = &dialog;
  UiObject& holder = Place(s, "GiftsHolder", &dialog, {0.0f, -55.0f}, {800.0f, 460.0f});
  AddText(Place(s, "Hint", &holder, {0.0f, 150.0f}, {760.0f, 80.0f}), "Pick a gift for today",
          48.0f, Ink)
      .SetOverflow(Engine::TextOverflow::Wrap);
  UiObject& gifts = Place(s, "Gifts", &holder, {0.0f, -40.0f}, {760.0f, 220.0f});
  std::vector<Engine::Handle<UiObject>> boxes;
  for (int i = 0; i < 3; ++i) {
    UiObject& box = Place(s, fmt::format("Gift{}", i), &gifts,
                          {static_cast<float>(i - 1) * 250.0f, 0.0f}, {220.0f, 220.0f});
    if (const Engine::Sprite* gift = sprites.Find("Gift")) {
      AddImage(box, *gift, Color::White());
      box.AddComponent<Button>();
    } else {
      AddImage(box, sprites.RoundedRect, Gold, ImageType::Sliced);
      box.AddComponent<Button>();
      AddText(Stretch(s, "Label", &box), "?", 110.0f, Color::White());
    }
    boxes.emplace_back(box);
  }
  UiObject& coins =
      Place(s, "CoinsContent", &dialog, {0.0f, -55.0f}, {800.0f, 460.0f}, Activation::Inactive);
  const Engine::Sprite& coinSprite = sprites.Find("Coin") ? *sprites.Find("Coin") : sprites.Disc;
  AddImage(Place(s, "CoinIcon", &coins, {0.0f, 80.0f}, {140.0f, 140.0f}), coinSprite, Gold)
      .SetTakesPointerInput(false);
  auto& amount =
      AddText(Place(s, "CoinsText", &coins, {0.0f, -80.0f}, {700.0f, 100.0f}), "", 72.0f, Ink);
  amount.SetOverflow(Engine::TextOverflow::Shrink);
  UiObject& coin =
      Place(s, "GiftCoin", &templates, {0.0f, 0.0f}, {values.CoinSize, values.CoinSize});
  AddImage(coin, coinSprite, Gold).SetTakesPointerInput(false);

  WelcomeBackDialog = &dialog.AddComponent<UX::Dialog::WelcomeBackDialog>();
  WelcomeBackDialog->Gifts = boxes;
  WelcomeBackDialog->GiftsHolder = &holder;
  WelcomeBackDialog->CoinsContent = &coins;
  WelcomeBackDialog->CoinsText = &amount;
  WelcomeBackDialog->Coin = &coin;
  WelcomeBackDialog->CoinDestination = coinCounterObject;
  WelcomeBackDialog->AnimationDuration = values.CoinFlightDuration;
  WelcomeBackDialog->Delay = values.CoinFlightDelay;
}

void GameScene::BuildRateAppDialog(UiObject& parent) {
  Engine::Scene& s = *scene;
  UiObject& dialog = BuildDialog(parent, "RateAppDialog", "Enjoying Glimmerhop?", {860.0f, 560.0f});
  rateAppDialog = &dialog;
  AddText(Place(s, "Text", &dialog, {0.0f, 60.0f}, {760.0f, 80.0f}), "Tap a star to rate us", 42.0f,
          Ink)
      .SetOverflow(Engine::TextOverflow::Wrap);
  UiObject& row = Place(s, "Stars", &dialog, {0.0f, -100.0f}, {780.0f, 150.0f});
  std::vector<Engine::Handle<UiObject>> stars;
  for (int i = 0; i < 5; ++i) {
    UiObject& star = Place(s, fmt::format("Star{}", i), &row,
                           {static_cast<float>(i - 2) * 150.0f, 0.0f}, {130.0f, 130.0f});
    AddImage(star, sprites.StarOutline, Gold);
    star.AddComponent<Button>();
    stars.emplace_back(star);
  }
  Manager::NavigationManager* navigation = Navigation.Get();
  UiObject& close =
      AddCloseButton(dialog, Calls(navigation, &Manager::NavigationManager::HideRateAppDialog));

  RateAppDialog = &dialog.AddComponent<UX::Dialog::RateAppDialog>();
  RateAppDialog->Stars = stars;
  RateAppDialog->StarEmpty = sprites.StarOutline;
  RateAppDialog->StarFilled = sprites.Star;
  RateAppDialog->CloseButton = &close;
}

void GameScene::BuildStoreRateAppDialog(UiObject& parent) {
  Engine::Scene& s = *scene;
  UiObject& dialog = BuildDialog(parent, "StoreRateAppDialog", "Thank you!", {860.0f, 760.0f});
  storeRateAppDialog = &dialog;
  AddText(Place(s, "Text", &dialog, {0.0f, 130.0f}, {720.0f, 120.0f}),
          "Would you rate us in the store?", 42.0f, Ink)
      .SetOverflow(Engine::TextOverflow::Wrap);
  // Without a reward to offer, five stars fill its place.
  UiObject& stars = Place(s, "StarsContent", &dialog, {0.0f, -10.0f}, {700.0f, 110.0f});
  for (int i = 0; i < 5; ++i)
    AddImage(Place(s, fmt::format("Star{}", i), &stars, {static_cast<float>(i - 2) * 110.0f, 0.0f},
                   {96.0f, 96.0f}),
             sprites.Star, Gold)
        .SetTakesPointerInput(false);
  UiObject& reward = Place(s, "Reward", &dialog, {0.0f, -10.0f}, {700.0f, 110.0f});
  reward.AddComponent<TakesPlaceOf>().Other = &stars;
  AddImage(Place(s, "CoinIcon", &reward, {-250.0f, 0.0f}, {values.CoinSize, values.CoinSize}),
           sprites.FindOr("Coin", sprites.Disc), Gold)
      .SetTakesPointerInput(false);
  AddText(Place(s, "Amount", &reward, {40.0f, 0.0f}, {520.0f, 110.0f}),
          "+250 coins for your rating", 48.0f, Ink)
      .SetOverflow(Engine::TextOverflow::Wrap);
  UiObject& rate = AddButton(s, sprites, "RateAppObject", &dialog, {0.0f, -220.0f},
                             {480.0f, 150.0f}, "Rate", nullptr);
  Manager::NavigationManager* navigation = Navigation.Get();
  AddCloseButton(dialog, Calls(navigation, &Manager::NavigationManager::HideStoreRateAppDialog));

  StoreRateAppDialog = &dialog.AddComponent<Assets::Scripts::UX::Dialog::StoreRateAppDialog>();
  StoreRateAppDialog->Reward = &reward;
  StoreRateAppDialog->RateAppObject = &rate;
}

void GameScene::BuildSettingsDialog(UiObject& parent) {
  Engine::Scene& s = *scene;
  UiObject& dialog = BuildDialog(parent, "SettingsDialog", "Settings", {860.0f, 900.0f});
  settingsDialog = &dialog;
  auto row = [&](std::string label, std::string name, float y,
                 std::string_view iconName) -> UX::Switch& {
    if (const Engine::Sprite* icon = sprites.Find(iconName))
      AddImage(Place(s, label + "Icon", &dialog, {-330.0f, y}, {72.0f, 72.0f}), *icon, ButtonFace)
          .SetTakesPointerInput(false);
    // Labels start beside their icons, in one column.
    auto& text = AddText(Place(s, label + "Label", &dialog, {-50.0f, y}, {420.0f, 80.0f}), label,
                         52.0f, Ink);
    text.SetAlignment(Engine::TextAlignment::MiddleLeft);
    text.SetOverflow(Engine::TextOverflow::Shrink);
    return AddSwitch(s, sprites, std::move(name), &dialog, {240.0f, y});
  };
  UX::Switch& music = row("Music", "MusicSwitch", 210.0f, "IconMusic");
  UX::Switch& sound = row("Sound", "SoundSwitch", 90.0f, "IconSound");
  UX::Switch& notifications = row("Reminders", "NotificationsSwitch", -30.0f, "IconBell");
  UiObject& support = AddButton(s, sprites, "SupportButton", &dialog, {0.0f, -250.0f},
                                {480.0f, 140.0f}, "Support", nullptr);
  Manager::NavigationManager* navigation = Navigation.Get();
  AddCloseButton(dialog, Calls(navigation, &Manager::NavigationManager::HideSettingsDialog));

  SettingsDialog = &dialog.AddComponent<UX::Dialog::SettingsDialog>();
  SettingsDialog->Music = &music;
  SettingsDialog->Notifications = &notifications;
  SettingsDialog->Sound = &sound;
  SettingsDialog->SupportButton = &support;
}

void GameScene::BuildExtraWordsDialog(UiObject& parent) {
  Engine::Scene& s = *scene;
  UiObject& dialog = BuildDialog(parent, "ExtraWordsDialog", "Extra words", {820.0f, 900.0f});
  AddText(Place(s, "Note", &dialog, {0.0f, 260.0f}, {700.0f, 60.0f}),
          "A coin each when the level ends", 36.0f, Ink);
  // The list grows down from under the note, so a few words do not float mid-panel.
  auto& text =
      AddText(Place(s, "TextArea", &dialog, {0.0f, -110.0f}, {700.0f, 620.0f}), "", 56.0f, Ink);
  text.SetAlignment(Engine::TextAlignment::UpperCenter);
  // A long list shrinks rather than running off the panel's foot.
  text.SetOverflow(Engine::TextOverflow::Wrap);
  Manager::NavigationManager* navigation = Navigation.Get();
  AddCloseButton(dialog, Calls(navigation, &Manager::NavigationManager::HideExtraWordsDialog));
  ExtraWordsDialog = &dialog.AddComponent<UX::Dialog::ExtraWordsDialog>();
  ExtraWordsDialog->TextArea = &text;
}

void GameScene::BuildMeaningCard(UiObject& parent) {
  Engine::Scene& s = *scene;
  UiObject& holder = Stretch(s, "MeaningCard", &parent, Activation::Inactive);
  // A tap anywhere outside the card lands on the shade and closes it; the card itself
  // takes the taps on it without a handler, so they do nothing.
  UiObject& shade = Stretch(s, "Shade", &holder);
  shade.AddComponent<ImageElement>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.45f});
  // Over the wheel, low enough to leave the grid, or the top of a dialog, in sight.
  UiObject& card = Place(s, "Card", &holder, {0.0f, -330.0f}, {900.0f, 760.0f});
  AddImage(card, sprites.RoundedRect, Panel, ImageType::Sliced);
  auto& word = AddText(Place(s, "WordText", &card, {0.0f, 290.0f}, {800.0f, 100.0f}), "",
                       DialogTitleSize, Ink);
  auto& note =
      AddText(Place(s, "NoteText", &card, {0.0f, 215.0f}, {800.0f, 60.0f}), "", 40.0f, ButtonFace);
  // Room for three senses of three lines each.
  auto& senses =
      AddText(Place(s, "SensesText", &card, {0.0f, -100.0f}, {780.0f, 500.0f}), "", 38.0f, Ink);
  senses.SetAlignment(Engine::TextAlignment::UpperLeft);
  senses.SetOverflow(Engine::TextOverflow::Wrap);
  MeaningCard = &holder.AddComponent<UX::Dialog::MeaningCard>();
  MeaningCard->WordText = &word;
  MeaningCard->NoteText = &note;
  MeaningCard->SensesText = &senses;
  shade.AddComponent<Button>().AddPressAction(
      Calls(MeaningCard.Get(), &UX::Dialog::MeaningCard::Close));

  // A tap, never a drag, on a revealed word of the grid or a word of the extra-words list.
  const auto show = [card = MeaningCard](const std::optional<std::string>& tapped) {
    if (UX::Dialog::MeaningCard* shown = card.Get(); shown && tapped)
      shown->Show(*tapped);
  };
  TileArea->Object().AddComponent<UX::TapArea>().OnTap = [show, tiles = TileArea](Vector2 point) {
    if (const auto* area = tiles.Get())
      show(area->RevealedWordAt(point));
  };
  LastFound = &parent.AddComponent<LastFoundWord>();
  LastFound->GameScreen = GameScreen;
  TextElement& list = *ExtraWordsDialog->TextArea.Get();
  list.SetTakesPointerInput(true);
  list.Object().AddComponent<UX::TapArea>().OnTap = [show,
                                                     dialog = ExtraWordsDialog](Vector2 point) {
    if (const auto* words = dialog.Get())
      show(words->WordAt(point));
  };
}

void GameScene::BuildFreeCoinsDialog(UiObject& parent) {
  Engine::Scene& s = *scene;
  UiObject& dialog = BuildDialog(parent, "FreeCoinsDialog", "Free coins", {820.0f, 640.0f});
  freeCoinsDialog = &dialog;
  AddText(Place(s, "Text", &dialog, {0.0f, 50.0f}, {700.0f, 160.0f}),
          fmt::format("Watch a short video for {} coins", Manager::GameManager::RewardedVideoCoins),
          48.0f, Ink)
      .SetOverflow(Engine::TextOverflow::Wrap);
  UiObject& watch = AddButton(s, sprites, "WatchButton", &dialog, {0.0f, -160.0f}, {480.0f, 150.0f},
                              "Watch", nullptr);
  Manager::NavigationManager* navigation = Navigation.Get();
  AddCloseButton(dialog, Calls(navigation, &Manager::NavigationManager::HideFreeCoinsDialog));
  FreeCoinsDialog = &dialog.AddComponent<UX::Dialog::FreeCoinsDialog>();
  FreeCoinsDialog->WatchButton = &watch;
}

void GameScene::BuildSaveFailedDialog(UiObject& parent) {
  Engine::Scene& s = *scene;
  UiObject& dialog =
      BuildDialog(parent, "SaveFailedDialog", "Progress not saved", {900.0f, 900.0f});
  auto& message =
      AddText(Place(s, "MessageText", &dialog, {0.0f, 40.0f}, {780.0f, 520.0f}), "", 40.0f, Ink);
  message.SetOverflow(Engine::TextOverflow::Wrap);
  UiObject& ok =
      AddButton(s, sprites, "OkButton", &dialog, {0.0f, -320.0f}, {420.0f, 140.0f}, "OK", nullptr);
  SaveFailedDialog = &dialog.AddComponent<UX::Dialog::SaveFailedDialog>();
  SaveFailedDialog->MessageText = &message;
  SaveFailedDialog->CloseButton = &ok;
}

void GameScene::BuildAdVideoPanel(UiObject& parent) {
  Engine::Scene& s = *scene;
  // Covers the whole screen and takes every press while a video plays.
  UiObject& panel = Stretch(s, "AdVideoPanel", &parent, Activation::Inactive);
  panel.AddComponent<ImageElement>().SetColor(Color{0.04f, 0.04f, 0.06f, 1.0f});
  if (const Engine::Sprite* icon = sprites.Find("IconVideo"))
    AddImage(Place(s, "Icon", &panel, {0.0f, 500.0f}, {220.0f, 220.0f}), *icon, Color::White())
        .SetTakesPointerInput(false);
  auto& title = AddText(Place(s, "Title", &panel, {0.0f, 300.0f}, {900.0f, 120.0f}),
                        "A short video", 80.0f, Color::White());
  title.SetFace(Engine::TextFace::Display);
  title.SetOverflow(Engine::TextOverflow::Shrink);
  // Room for two lines: the thank-you note is wider than the screen on one.
  auto& countdown = AddText(Place(s, "CountdownText", &panel, {0.0f, 80.0f}, {900.0f, 180.0f}), "",
                            60.0f, Color::White());
  countdown.SetOverflow(Engine::TextOverflow::Wrap);
  UiObject& close = AddButton(s, sprites, "CloseButton", &panel, {0.0f, -400.0f}, {420.0f, 140.0f},
                              "Close", nullptr);
  AdVideo = &panel.AddComponent<AdVideoPanel>();
  AdVideo->CountdownText = &countdown;
  AdVideo->CloseButton = &close;
}

void GameScene::WireNavigation() {
  Navigation->HomeScreen = HomeScreen;
  Navigation->GameScreen = GameScreen;
  Navigation->Overlay = Overlay;
  Navigation->SettingsDialog = settingsDialog;
  Navigation->ExtraWordsDialog = ExtraWordsDialog;
  Navigation->LevelCompleteDialog = LevelCompleteDialog;
  Navigation->RateAppDialog = rateAppDialog;
  Navigation->WelcomeBackDialog = welcomeBackDialog;
  Navigation->StoreRateAppDialog = storeRateAppDialog;
  Navigation->FreeCoinsDialog = freeCoinsDialog;
  Navigation->SaveFailedDialog = SaveFailedDialog;
  Manager::WireScene({.rateAppDialog = RateAppDialog.Get(),
                      .storeRateAppDialog = StoreRateAppDialog.Get(),
                      .settingsDialog = SettingsDialog.Get(),
                      .coins = GameManager.Get(),
                      .gameScreen = GameScreen.Get(),
                      .homeScreen = HomeScreen.Get(),
                      .levelCompleteDialog = LevelCompleteDialog.Get(),
                      .buttons = Buttons.Get(),
                      .tiles = TileArea.Get(),
                      .wheel = Wheel.Get()});
}

}  // namespace Quorlane::Game
