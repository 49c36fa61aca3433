/*
 * Turns a picture name into a texture and cross-fades to it. SetImage either shows the picture at
 * once or leaves a coroutine waiting for its fetch; both ways end in ShowImage, which fills the
 * hidden image and swaps the roles of the two. imageIndex tells which image is current, and
 * textures remembers what each one has in the store. The size table is read before the start-up
 * picture is requested, because GetSprite cuts by it.
 */
#include "services/BackgroundManager.h"

#include <exception>
#include <utility>

#include "animation/UIAnimation.h"
#include "engine/async/FireAndForget.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResourceStore.h"
#include "engine/platform/Texture.h"
#include "model/LevelManager.h"
#include "persistence/StorageUtilityJson.h"
#include "services/ImageDimensionsJson.h"
#include "util/Log.h"
#include "util/Random.h"

namespace Quorlane::Manager {

using Libraries::Log;

void BackgroundManager::OnFirstFrame() {
  try {
    imageDimensions = Libraries::Utility::StorageUtility::LoadTextResource<
        Assets::Scripts::Model::Data::ImageDimensions>(DimensionsResource);
  } catch (const std::exception& e) {
    // Every picture is then cut at the default size; the game still shows its backgrounds.
    Log::Error(std::string("Background sizes not read, pictures cut at 512 x 512: ") + e.what());
  }
  if (LevelManager::Instance == nullptr)
    return;
  Libraries::Random random(Libraries::Random::DefaultSeed());
  const int levelNumber = random.Range(0, RandomLevelRange);
  // A number without a level gives null; no start-up picture is then requested.
  const auto& level = LevelManager::Instance->GetLevelByGlobalLevelNumber(levelNumber);
  if (level != nullptr)
    SetImage(level->BackgroundImageName);
}

Engine::ImageElement* BackgroundManager::GetCurrentImage() const {
  return Images[imageIndex].Get();
}

Engine::ImageElement* BackgroundManager::GetOtherImage() const {
  return Images[(imageIndex + 1) % 2].Get();
}

// Gives nothing when the bytes are missing, reading throws or decoding fails. The texture enters
// the store only after a successful decode, so these paths leave nothing to remove.
std::optional<Engine::Sprite> BackgroundManager::GetSprite(const std::string& imageName) {
  const auto [width, height] = imageDimensions.GetDimensions(imageName);
  // The store refuses (and logs) a name that would leave the assets folder: not found.
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = Engine::Platform::Resources().TryLoadBytes(PictureFolder + imageName);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return std::nullopt;
  }
  if (!bytes)
    return std::nullopt;
  Engine::Texture texture;
  texture.width = width;
  texture.height = height;
  if (!Engine::Platform::Images().LoadImage(texture, *bytes))
    return std::nullopt;
  Engine::TextureStore& store = Engine::Platform::Textures();
  // From here the caller is responsible for the id: it must keep it for later removal or remove it
  // at once.
  const Engine::TextureId id = store.Add(std::move(texture));
  // Read, not written: a picture taken for writing would be kept decoded beside its upload.
  return Engine::CutSprite(
      id, *std::as_const(store).Get(id),
      Engine::Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
      Libraries::Vector2{0.0f, 0.0f});
}

void BackgroundManager::SetImage(const std::optional<std::string>& imageName) {
  const std::string name = imageName.value_or(std::string());
  // Levels of one set share their picture: the one shown stays, with no second decode.
  if (currentImageName == name) {
    // Asking for the picture shown also cancels a pending one: with A shown and B on its way, a
    // request for A makes B's arrival do nothing.
    awaitedImageName.reset();
    return;
  }
  if (awaitedImageName == name || AwaitImage(name))
    return;
  // This picture can be shown now, so an older one still on its way must not replace it later.
  awaitedImageName.reset();
  ShowImage(name);
}

bool BackgroundManager::AwaitImage(const std::string& name) {
  Engine::TaskCompletionSource<> arrival;
  if (!Engine::Platform::Resources().Fetching(PictureFolder + name,
                                              [arrival]() mutable { arrival.SetResult(); }))
    return false;
  // Set before the coroutine starts, because ShowOnArrival compares its name with this field and
  // gives up on a mismatch.
  awaitedImageName = name;
  Engine::FireAndForget(ShowOnArrival(name, arrival.GetTask()));
  return true;
}

// Takes the name by value, since the coroutine can outlive the caller's string.
Engine::Task<void> BackgroundManager::ShowOnArrival(std::string name, Engine::Task<void> arrival) {
  co_await BindTask();
  co_await arrival;
  // If B was requested and then C, B's arrival finds C here and stops. Of two waits for the same
  // name, the first clears the field and the second stops.
  if (awaitedImageName != name)
    co_return;
  awaitedImageName.reset();
  ShowImage(name);
}

void BackgroundManager::ShowImage(const std::string& name) {
  // Decoded before any state changes: on failure the old picture and its name stay, and the same
  // name can be tried again.
  std::optional<Engine::Sprite> sprite = GetSprite(name);
  if (!sprite) {
    Log::Error("Image not found - " + name);
    return;
  }
  Engine::TextureStore& store = Engine::Platform::Textures();
  currentImageName = name;
  const int other = (imageIndex + 1) % 2;
  Engine::ImageElement* otherImage = GetOtherImage();
  Engine::ImageElement* currentImage = GetCurrentImage();
  if (otherImage == nullptr || currentImage == nullptr) {
    // No image will use this texture and its id is stored nowhere, so it is removed here.
    store.Remove(sprite->texture);
    return;
  }
  // The new sprite goes in before the old texture is removed; otherwise the image would briefly
  // name a removed texture.
  otherImage->SetSprite(sprite);
  // The picture the other image showed is no longer named by any sprite.
  if (textures[other] != 0)
    store.Remove(textures[other]);
  textures[other] = sprite->texture;
  using Libraries::Animation::UIAnimation;
  UIAnimation::Alpha(currentImage->Object(), 1.0f, 0.0f, AnimationDuration).Play();
  UIAnimation::Alpha(otherImage->Object(), 0.0f, 1.0f, AnimationDuration).Play();
  // With imageIndex 0 the picture went to image 1, which now counts as current. Image 0 keeps its
  // texture while it fades out, until the next picture replaces it.
  imageIndex = other;
}

void BackgroundManager::RemapReferences(const Engine::CloneMap& map) {
  for (Engine::Handle<Engine::ImageElement>& image : Images)
    image = map.Remap(image);
}

}  // namespace Quorlane::Manager
