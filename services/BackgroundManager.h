#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/platform/Sprite.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "services/ImageDimensions.h"

namespace Quorlane::Manager {

// The full-screen picture behind the play field, cross-faded between two images. A new
// picture is decoded from its resource bytes into a texture of its own; asking again for
// the picture shown keeps it as it is. A picture the platform has still to fetch (a web
// page's) is shown when it arrives, unless another was asked for meanwhile; the one shown
// stays until then.
class BackgroundManager final : public Engine::SingleInstanceComponent<BackgroundManager> {
 public:
  static constexpr const char* DimensionsResource = "Images\\Backgrounds\\dimensions";
  static constexpr const char* PictureFolder = "Images/Backgrounds/";
  // Start-up picks a random level's picture among this many global level numbers.
  static constexpr int RandomLevelRange = 2000;

  // Two full-screen images, each with its own GroupAlpha: the cross-fade ends by
  // removing only a GroupAlpha the fade attached itself.
  std::array<Engine::Handle<Engine::ImageElement>, 2> Images;
  float AnimationDuration = 0.2f;

  void SetImage(const std::optional<std::string>& imageName);
  // The picture shown (or fading in), none before the first.
  const std::optional<std::string>& ShownImageName() const { return currentImageName; }

  std::unique_ptr<Engine::Component> Clone() const override {
    auto copy = std::make_unique<BackgroundManager>(*this);
    // The picture on its way arrives for this manager only.
    copy->awaitedImageName.reset();
    return copy;
  }

 protected:
  void OnFirstFrame() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::optional<Engine::Sprite> GetSprite(const std::string& imageName);
  void ShowImage(const std::string& name);
  // Whether the picture is on its way; it is then shown on arrival if still wanted.
  bool AwaitImage(const std::string& name);
  Engine::Task<void> ShowOnArrival(std::string name, Engine::Task<void> arrival);
  Engine::ImageElement* GetCurrentImage() const;
  Engine::ImageElement* GetOtherImage() const;

  int imageIndex = 0;
  Assets::Scripts::Model::Data::ImageDimensions imageDimensions;
  std::optional<std::string> currentImageName;
  std::optional<std::string> awaitedImageName;
  // The textures this manager put into the store, one per image, freed when replaced.
  std::array<Engine::TextureId, 2> textures{0, 0};
};

}  // namespace Quorlane::Manager
