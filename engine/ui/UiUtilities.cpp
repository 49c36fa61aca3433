/*
 * Helpers that act on UI objects and read the engine's current camera, pointer, screen and texture
 * store. No state is kept here; each call looks up what it needs afresh. The pointer queries go
 * through Pointer and FirstTouch, which give null when there is no router or no touch, and turn
 * that null into an idle answer. Conversions between layout rects pass through screen space: world
 * position to screen point, then to the target's local point, with zero standing in when the
 * target yields none.
 */
#include "engine/ui/UiUtilities.h"

#include <fmt/format.h>

#include "engine/core/Color32.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Texture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerRouter.h"
#include "util/Log.h"

namespace Quorlane::Libraries::Utility {
namespace {

namespace E = Quorlane::Engine;

const E::PointerState* Pointer() {
  const E::PointerRouter* router = E::PointerRouter::TryCurrent();
  return router ? &router->State() : nullptr;
}

const E::Touch* FirstTouch() {
  const E::PointerState* state = Pointer();
  return state && state->TouchCount() > 0 ? &state->Touches().front() : nullptr;
}

// The pivot's place within the rect, in the coordinates of GetRect: a width of 200, a pivot x of
// 0.5 and an xMin of 10 give x = 110.
Vector2 Offset(const E::LayoutRect& layout) {
  const E::Rect r = layout.GetRect();
  const Vector2 pivot = layout.Pivot();
  return {r.width * pivot.x + r.xMin, r.height * pivot.y + r.yMin};
}

void SetLayerDepthFirst(E::UiObject& object, int layer) {
  object.SetLayer(layer);
  for (E::UiObject* child : object.Children())
    SetLayerDepthFirst(*child, layer);
}

const E::Camera* MainCameraOrLog(const char* helper) {
  const E::Camera* camera = E::Camera::Main();
  if (!camera)
    Log::Error(fmt::format("{}: there is no main camera; add an active Camera", helper));
  return camera;
}

}  // namespace

void UiUtilities::SetLayer(UiObject& object, int layer, LayerScope scope) {
  if (scope == LayerScope::WithChildren)
    SetLayerDepthFirst(object, layer);
  else
    object.SetLayer(layer);
}

void UiUtilities::DestroyAllChildren(UiObject& parent) {
  // Held as a copy, so the walk does not depend on the parent's own list while Destroy is called
  // on its members.
  const std::vector<UiObject*> children = parent.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    (*it)->Destroy();
}

float UiUtilities::WorldWidth() {
  const E::Camera* camera = MainCameraOrLog("WorldWidth");
  // The orthographic size is half the view's height, hence the doubling: size 5 and aspect 0.5
  // give a height of 10 and a width of 5.
  return camera ? 2.0f * camera->OrthographicSize() * camera->Aspect() : 0.0f;
}

float UiUtilities::WorldHeight() {
  const E::Camera* camera = MainCameraOrLog("WorldHeight");
  return camera ? 2.0f * camera->OrthographicSize() : 0.0f;
}

float UiUtilities::XScale() {
  return E::Platform::Application().ScreenSize().x / E::Canvas::ReferenceResolution.x;
}

float UiUtilities::YScale() {
  return E::Platform::Application().ScreenSize().y / E::Canvas::ReferenceResolution.y;
}

E::Canvas* UiUtilities::GetCanvas(const UiObject& object) {
  return object.GetComponentInParent<E::Canvas>();
}

E::TextureId UiUtilities::CreateTexture(int width, int height, Color color) {
  constexpr int MaxSide = 8192;
  // Both ends are inclusive: sides of 1 and 8192 pass, 0 and 8193 are refused before the texture
  // is filled.
  if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
    Log::Error(fmt::format("CreateTexture: {} x {} is no texture size (1 to {} a side)", width,
                           height, MaxSide));
    return 0;
  }
  E::Texture texture;
  texture.width = width;
  texture.height = height;
  texture.filter = E::TextureFilter::Point;
  texture.mipmaps = false;
  texture.Fill(E::Color32::From(color));
  return E::Platform::Textures().Add(std::move(texture));
}

Vector2 UiUtilities::SwitchToLayoutRect(const LayoutRect& from, const LayoutRect& to) {
  const Vector2 screen =
      E::LayoutRect::WorldToScreenPoint(from.Object().WorldPosition()) + Offset(from);
  // Without a local point the result is minus the pivot offset of `to`, not necessarily (0, 0).
  const Vector2 local = to.ScreenPointToLocal(screen).value_or(Vector2{});
  return local - Offset(to);
}

Vector2 UiUtilities::MousePosition() {
  const E::Touch* touch = FirstTouch();
  return touch ? touch->position : Vector2{};
}

bool UiUtilities::MouseDown() {
  const E::PointerState* state = Pointer();
  if (!state)
    return false;
  // Only the touch at the front of the list counts: another finger landing while that one is held
  // gives no press.
  const E::Touch* touch = FirstTouch();
  return state->MouseButtonWentDown() || (touch && touch->phase == E::TouchPhase::Began);
}

bool UiUtilities::MouseUp() {
  const E::PointerState* state = Pointer();
  if (!state)
    return false;
  const E::Touch* touch = FirstTouch();
  return state->MouseButtonWentUp() || (touch && touch->phase == E::TouchPhase::Ended);
}

bool UiUtilities::MouseNone() {
  const E::PointerState* state = Pointer();
  // No router counts as no pointer: true here, where MouseDown and MouseUp give false.
  return !state || (!state->MouseButtonHeld() && state->TouchCount() == 0);
}

void UiUtilities::CallExternalAndroid(std::string_view methodname,
                                      const std::vector<BridgeValue>& args) {
  E::Platform::Bridge().Call(methodname, args);
}

}  // namespace Quorlane::Libraries::Utility

namespace Assets::Libraries::Utility {

Quorlane::Libraries::Vector3 CoordinatesUtility::ConvertToPointInLayoutRect(
    const Quorlane::Engine::LayoutRect& layoutRect, Quorlane::Libraries::Vector3 targetPosition) {
  using Quorlane::Engine::LayoutRect;
  // Unlike SwitchToLayoutRect, this applies no pivot offsets.
  const auto screen = LayoutRect::WorldToScreenPoint(targetPosition);
  const auto local = layoutRect.ScreenPointToLocal(screen).value_or(Quorlane::Libraries::Vector2{});
  return {local.x, local.y, 0.0f};
}

}  // namespace Assets::Libraries::Utility
