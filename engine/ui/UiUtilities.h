#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiObject.h"
#include "util/Color.h"

// The helpers that touch the engine's objects. They sit here rather than in util's
// Utilities so that util never depends on the engine; the class is UiUtilities because
// Utilities is already util's. Main thread only.
namespace Quorlane::Libraries::Utility {

enum class LayerScope { ObjectOnly, WithChildren };

class UiUtilities {
 public:
  using UiObject = Quorlane::Engine::UiObject;
  using LayoutRect = Quorlane::Engine::LayoutRect;
  using BridgeValue = Quorlane::Engine::BridgeValue;

  // Sets the layer of `object` and, WithChildren, of every descendant, depth first.
  static void SetLayer(UiObject& object, int layer, LayerScope scope);
  // Requests the removal of every child of `parent`, from the last child to the first;
  // they go at the end of the frame.
  static void DestroyAllChildren(UiObject& parent);

  // 2 x the main camera's orthographic size (x its aspect for the width); 0 with an
  // error line when there is no main camera.
  static float WorldWidth();
  static float WorldHeight();
  // The screen's size in pixels over the 1080 x 1920 reference.
  static float XScale();
  static float YScale();

  // The first canvas on `object` or on its parents, walking up; none if there is none.
  static Quorlane::Engine::Canvas* GetCanvas(const UiObject& object);

  // A width x height texture, every pixel `color`, 8 bits per channel with alpha, no
  // mipmaps, point filtering, added to the platform's texture store. Sides of 0 or less,
  // or beyond the decoder's limit, give no texture (0) and an error line.
  static Quorlane::Engine::TextureId CreateTexture(int width, int height, Color color);

  // The position, in the local space of `to`, of the point where `from` stands.
  static Vector2 SwitchToLayoutRect(const LayoutRect& from, const LayoutRect& to);

  // Polled pointer state of the current scene (primary mouse button, first touch).
  // The first touch's position while a finger touches, otherwise (0, 0): a mouse
  // pointer's position is not reported.
  static Vector2 MousePosition();
  // The primary button went down this frame, or the first touch began this frame.
  static bool MouseDown();
  // The primary button went up this frame, or the first touch ended this frame (not a
  // cancelled one).
  static bool MouseUp();
  // The primary button is not held and no finger touches.
  static bool MouseNone();

  // Calls the current Android activity's method through the platform bridge. Off Android
  // the bridge logs an error, and the typed form gives T's default value; so does a
  // result that is not a T.
  static void CallExternalAndroid(std::string_view methodname,
                                  const std::vector<BridgeValue>& args);
  template <typename T>
  static T CallExternalAndroid(std::string_view methodname, const std::vector<BridgeValue>& args) {
    const BridgeValue result = Quorlane::Engine::Platform::Bridge().Call(methodname, args);
    if (const T* value = std::get_if<T>(&result))
      return *value;
    return T{};
  }
};

}  // namespace Quorlane::Libraries::Utility

namespace Assets::Libraries::Utility {

class CoordinatesUtility {
 public:
  // Projects `targetPosition` to a screen point and that to a local point of
  // `layoutRect`, both without a camera; (x, y, 0). (0, 0, 0) when `layoutRect` is
  // scaled to nothing and has no local space.
  static Quorlane::Libraries::Vector3 ConvertToPointInLayoutRect(
      const Quorlane::Engine::LayoutRect& layoutRect, Quorlane::Libraries::Vector3 targetPosition);
};

}  // namespace Assets::Libraries::Utility
