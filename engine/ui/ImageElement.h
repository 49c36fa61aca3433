#pragma once

#include <memory>
#include <optional>

#include "engine/platform/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Quorlane::Engine {

enum class ImageType {
  Simple,  // the sprite stretched over the rectangle
  Sliced,  // the sprite's border kept at its size, the middle stretched (pills, panels)
};

// A graphic that shows a sprite, tinted. Without a sprite it draws its rectangle in the
// tint colour.
class ImageElement : public Graphic {
 public:
  const std::optional<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::optional<Sprite> value);
  ImageType Type() const { return type; }
  void SetType(ImageType value);

  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<ImageElement>(*this);
  }

 protected:
  void OnPopulateMesh(MeshBuilder& builder) override;

 private:
  void AddQuad(MeshBuilder& builder, Rect area, Rect uv, Color32 tint) const;

  std::optional<Sprite> sprite;
  ImageType type = ImageType::Simple;
};

}  // namespace Quorlane::Engine
