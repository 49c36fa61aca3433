/*
 * Runs a tween as a component of the object it changes. Play finds the component to write to,
 * reads the start value if asked and starts the pass, at once or through a delay routine. OnFrame
 * then adds up frame time, turns it into an eased fraction and writes the interpolated value until
 * the duration is reached; after that it loops, or requests its own removal and runs the callback.
 * The factory functions only find or add an animation and configure it, so a new pass needs a call
 * to Play.
 */
#include "animation/UIAnimation.h"

#include <algorithm>
#include <string>
#include <utility>

#include "animation/UiObjectExtensions.h"
#include "util/Log.h"
#include "util/Utilities.h"

namespace Quorlane::Libraries::Animation {

using Engine::Graphic;
using Engine::GroupAlpha;
using Engine::Handle;
using Engine::LayoutRect;
using Engine::Routine;
using Engine::UiObject;
using Engine::WaitForSeconds;
using Extensions::UiObjectExtensions;
using Utility::Utilities;

namespace {

// The types for which Init looks up rectT and Check requires it. Scale and rotation are written to
// the object itself.
bool UsesLayoutRect(UIAnimation::Type type) {
  using enum UIAnimation::Type;
  return type == PositionX || type == PositionY || type == Width || type == Height;
}

void LogMissing(UIAnimation::Type type, const UiObject& object, std::string_view kind) {
  std::string line = "[UIAnimation] Cannot play an animation of type ";
  line += UIAnimation::TypeName(type);
  line += " on object '";
  line += object.Name();
  line += "': it has no ";
  line += kind;
  line += ".";
  Log::Error(line);
}

}  // namespace

std::string_view UIAnimation::TypeName(Type animType) {
  switch (animType) {
    case Type::PositionX:
      return "PositionX";
    case Type::PositionY:
      return "PositionY";
    case Type::ScaleX:
      return "ScaleX";
    case Type::ScaleY:
      return "ScaleY";
    case Type::RotationZ:
      return "RotationZ";
    case Type::Width:
      return "Width";
    case Type::Height:
      return "Height";
    case Type::Color:
      return "Color";
    case Type::Alpha:
      return "Alpha";
  }
  return "Unknown";
}

// Leaves useCurrentFrom alone: while that flag is set, Play overwrites the start value given here
// with the current one.
void UIAnimation::SetValues(float from, float to) {
  fromValue = from;
  toValue = to;
}

void UIAnimation::SetColors(Libraries::Color from, Libraries::Color to) {
  fromColor = from;
  toColor = to;
}

std::unique_ptr<Engine::Component> UIAnimation::Clone() const {
  // A copy takes the settings only: the run-time state and the callback belong to the
  // original's own pass.
  auto copy = std::make_unique<UIAnimation>(*this);
  copy->OnAnimationFinished = nullptr;
  copy->isPlaying = false;
  copy->elapsedTime = 0.0f;
  copy->destroyOnFinish = false;
  copy->isDestroyed = false;
  copy->rectT.Reset();
  copy->graphic.Reset();
  copy->alphaGroup.Reset();
  // If this stayed set, removing the copy could also remove a group that the copy only found on
  // its object.
  copy->alphaGroupAdded = false;
  return copy;
}

// --- By id ---

void UIAnimation::PlayAllById(UiObject& target, const std::optional<std::string>& animationId) {
  // The loop runs over a list taken beforehand, since Play may add a GroupAlpha to the target on
  // the way.
  for (UIAnimation* animation : target.GetComponents<UIAnimation>()) {
    if (animation->id == animationId)
      animation->Play();
  }
}

void UIAnimation::StopAllById(UiObject& target, const std::optional<std::string>& animationId) {
  for (UIAnimation* animation : target.GetComponents<UIAnimation>()) {
    if (animation->id == animationId)
      animation->isPlaying = false;
  }
}

UIAnimation* UIAnimation::GetAnimation(const UiObject& target, Type animType) {
  UIAnimation* found = nullptr;
  // The visit goes on after a match, so the test on found is what keeps the first one.
  target.ForEachComponent<UIAnimation>([&](UIAnimation& animation) {
    if (!found && animation.type == animType)
      found = &animation;
  });
  return found;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(const UiObject& target,
                                                         const std::optional<std::string>& id) {
  std::vector<UIAnimation*> found = target.GetComponents<UIAnimation>();
  std::erase_if(found, [&id](const UIAnimation* animation) { return animation->id != id; });
  return found;
}

void UIAnimation::DestroyAllAnimations(UiObject& target) {
  for (UIAnimation* animation : target.GetComponents<UIAnimation>())
    animation->DestroyAnimation();
}

// --- Factory ---

UIAnimation& UIAnimation::GetUIAnimation(UiObject& target, Type animType) {
  // Every tween start comes here: the search builds no list.
  UIAnimation* reusable = nullptr;
  // An animation already marked for removal is passed over: a pass configured on it would go away
  // with it.
  target.ForEachComponent<UIAnimation>([&](UIAnimation& animation) {
    if (!reusable && !animation.isDestroyed && !animation.IsDestroyRequested() &&
        animation.type == animType)
      reusable = &animation;
  });
  if (reusable)
    return *reusable;
  UIAnimation& added = target.AddComponent<UIAnimation>();
  added.type = animType;
  return added;
}

UIAnimation& UIAnimation::CreateUIAnimation(UiObject& target, Type animType, float duration,
                                            bool useCurrentFrom) {
  UIAnimation& animation = GetUIAnimation(target, animType);
  animation.useCurrentFrom = useCurrentFrom;
  animation.duration = duration;
  animation.destroyOnFinish = true;
  return animation;
}

UIAnimation& UIAnimation::CreateAnimation(Type animType, UiObject& target, bool useCurrentFrom,
                                          float from, float to, float duration, Style style,
                                          FinishedCallback onComplete) {
  UIAnimation& animation = CreateUIAnimation(target, animType, duration, useCurrentFrom);
  // Without an explicit start, from is ignored and Play fills fromValue, so the tween starts from
  // the value at the time of Play, not of this request.
  if (!useCurrentFrom)
    animation.fromValue = from;
  animation.style = style;
  animation.toValue = to;
  animation.OnAnimationFinished = std::move(onComplete);
  return animation;
}

UIAnimation& UIAnimation::CreateColorAnimation(UiObject& target, bool useCurrentFrom,
                                               Libraries::Color from, Libraries::Color to,
                                               float duration) {
  UIAnimation& animation = CreateUIAnimation(target, Type::Color, duration, useCurrentFrom);
  if (!useCurrentFrom)
    animation.fromColor = from;
  animation.toColor = to;
  return animation;
}

// --- Playing ---

void UIAnimation::Play() {
  // The order matters: Init fills the handles, Check proves the needed one alive, and only then
  // may SetFromValue dereference it. The lookup is repeated on every Play, so a reused animation
  // finds components added since its last pass.
  Init();
  if (!Check())
    return;
  // Read before any delay begins: a change made to the property during the wait does not alter the
  // start value.
  if (useCurrentFrom)
    SetFromValue();
  if (startOnFirstFrame)
    UpdateAnimation(0.0f);
  if (startDelay > 0.0f) {
    // Does not start on an inactive or dying object: the animation then stays still.
    StartRoutine(PlayAnimationAfterDelay(startDelay));
    return;
  }
  PlayAnimation();
}

void UIAnimation::Init() {
  UiObject& target = Object();
  if (UsesLayoutRect(type)) {
    rectT = target.GetLayoutRect();
  } else if (type == Type::Color) {
    graphic = UiObjectExtensions::FindComponent<Graphic>(target);
  } else if (type == Type::Alpha) {
    GroupAlpha* group = UiObjectExtensions::FindComponent<GroupAlpha>(target);
    if (!group) {
      group = &target.AddComponent<GroupAlpha>();
      // Set only on a group added here; one found on the object keeps its own setting.
      group->SetBlocksPointerInput(false);
      // Tells DestroyAnimation that this animation brought the group in and has to take it away
      // again.
      alphaGroupAdded = true;
    }
    alphaGroup = group;
  }
}

// Scale and rotation pass without a test because they need no component beyond the object.
bool UIAnimation::Check() {
  if (UsesLayoutRect(type) && !rectT.IsAlive()) {
    LogMissing(type, Object(), "layout rectangle");
    return false;
  }
  if (type == Type::Color && !graphic.IsAlive()) {
    LogMissing(type, Object(), "graphic");
    return false;
  }
  if (type == Type::Alpha && !alphaGroup.IsAlive()) {
    LogMissing(type, Object(), "group-alpha component");
    return false;
  }
  return true;
}

void UIAnimation::SetFromValue() {
  const UiObject& target = Object();
  // The handles are dereferenced without a test here, so this may run only after Check has
  // returned true.
  switch (type) {
    case Type::PositionX:
      fromValue = rectT->AnchoredPosition().x;
      break;
    case Type::PositionY:
      fromValue = rectT->AnchoredPosition().y;
      break;
    case Type::ScaleX:
      fromValue = target.LocalScale().x;
      break;
    case Type::ScaleY:
      fromValue = target.LocalScale().y;
      break;
    case Type::RotationZ:
      fromValue = target.LocalEulerAngles().z;
      break;
    case Type::Width:
      fromValue = rectT->Size().x;
      break;
    case Type::Height:
      fromValue = rectT->Size().y;
      break;
    case Type::Color:
      fromColor = graphic->GetColor();
      break;
    case Type::Alpha:
      fromValue = alphaGroup->Alpha();
      break;
  }
}

Routine UIAnimation::PlayAnimationAfterDelay(float delay) {
  const Handle<UIAnimation> self(this);
  co_await WaitForSeconds{delay};
  // The runner drops this routine with its component; the handle is a second guard.
  if (UIAnimation* animation = self.Get())
    animation->PlayAnimation();
}

void UIAnimation::PlayAnimation() {
  // Each pass starts from zero and drops the overshoot of the last one. With duration 1 and frames
  // of 0.3, the pass ends on the fourth frame at 1.2, and a loop does not carry the extra 0.2
  // over.
  elapsedTime = 0.0f;
  isPlaying = true;
}

void UIAnimation::OnFirstFrame() {
  if (playOnStart)
    Play();
}

void UIAnimation::OnFrame() {
  if (!isPlaying)
    return;
  elapsedTime += DeltaTime();
  // The value is written before the end test, so the last frame still writes. GetLerpT caps the
  // time at the duration, which makes that last fraction exactly 1 before easing.
  UpdateAnimation(elapsedTime);
  if (elapsedTime < duration)
    return;
  // Cleared before Play and the callback, since either may start this animation again; clearing it
  // afterwards would halt the new pass.
  isPlaying = false;

  if (loopType != LoopType::None) {
    if (loopType == LoopType::Reverse) {
      // A pass from 0 to 10 is followed by one from 10 to 0. With useCurrentFrom still set, Play
      // would read the start from the object in place of the swapped value.
      useCurrentFrom = false;
      std::swap(fromValue, toValue);
      std::swap(fromColor, toColor);
    }
    // Going through Play rather than PlayAnimation applies startDelay before every loop pass. The
    // return keeps a looping animation away from the removal and the callback below.
    Play();
    return;
  }

  // Removal comes before the callback so that a request for the same type made inside the callback
  // gets a new component, not this ending one. ZoomInZoomOut relies on this for its second half.
  if (destroyOnFinish)
    DestroyAnimation();
  if (OnAnimationFinished) {
    // A copy: the callback may re-request this animation and replace its own callback.
    const FinishedCallback callback = OnAnimationFinished;
    callback(Object());
  }
}

void UIAnimation::UpdateAnimation(float time) {
  const float t = GetLerpT(time);
  if (type == Type::Color) {
    SetValue(GetColorValue(t));
  } else {
    SetValue(GetValue(t));
  }
}

float UIAnimation::GetLerpT(float time) const {
  // A negative duration is taken as 0: its pass ends at once, on the end value.
  const float p = duration <= 0.0f ? 1.0f : std::min(time, duration) / duration;
  // Here p runs from 0 to 1: 0.5 seconds into a duration of 2 gives 0.25. Style Custom passes on
  // whatever the curve holds, which may lie outside that range.
  switch (style) {
    case Style::Linear:
      return p;
    case Style::EaseIn:
      return Utilities::EaseIn(p);
    case Style::EaseOut:
      return Utilities::EaseOut(p);
    case Style::Custom:
      return animationCurve.Evaluate(p);
  }
  return p;
}

// The fraction is not clamped, so a custom curve can overshoot: from 0 to 10 with t at 1.2 gives
// 12.
float UIAnimation::GetValue(float t) const {
  return fromValue + (toValue - fromValue) * t;
}

Libraries::Color UIAnimation::GetColorValue(float t) const {
  // Unlike GetValue, colors are clamped: a curve that overshoots stays at the end color instead of
  // producing channels beyond both ends.
  const float c = std::clamp(t, 0.0f, 1.0f);
  auto lerp = [c](float from, float to) { return from + (to - from) * c; };
  return {lerp(fromColor.r, toColor.r), lerp(fromColor.g, toColor.g), lerp(fromColor.b, toColor.b),
          lerp(fromColor.a, toColor.a)};
}

void UIAnimation::SetValue(float val) {
  UiObject& target = Object();
  // Each case changes one axis and reads the others back at the moment of writing, so an x and a y
  // tween can run on the same object without undoing each other.
  switch (type) {
    case Type::PositionX:
      // The rectangle may go away during a pass. The write is then skipped, while time still runs
      // on and the pass ends as usual.
      if (LayoutRect* layout = rectT.Get())
        layout->SetAnchoredPosition({val, layout->AnchoredPosition().y});
      break;
    case Type::PositionY:
      if (LayoutRect* layout = rectT.Get())
        layout->SetAnchoredPosition({layout->AnchoredPosition().x, val});
      break;
    case Type::ScaleX: {
      Vector3 scale = target.LocalScale();
      scale.x = val;
      target.SetLocalScale(scale);
      break;
    }
    case Type::ScaleY: {
      Vector3 scale = target.LocalScale();
      scale.y = val;
      target.SetLocalScale(scale);
      break;
    }
    case Type::RotationZ: {
      Vector3 angles = target.LocalEulerAngles();
      angles.z = val;
      target.SetLocalEulerAngles(angles);
      break;
    }
    case Type::Width:
      if (LayoutRect* layout = rectT.Get())
        layout->SetSize({val, layout->Size().y});
      break;
    case Type::Height:
      if (LayoutRect* layout = rectT.Get())
        layout->SetSize({layout->Size().x, val});
      break;
    case Type::Alpha:
      if (GroupAlpha* group = alphaGroup.Get())
        group->SetAlpha(val);
      break;
    // UpdateAnimation sends colors to the other overload; this case only completes the switch.
    case Type::Color:
      break;
  }
}

void UIAnimation::SetValue(Libraries::Color val) {
  if (Graphic* target = graphic.Get())
    target->SetColor(val);
}

void UIAnimation::DestroyAnimation() {
  // Marks the animation at once, so GetUIAnimation stops handing it out from here on.
  isDestroyed = true;
  Destroy();
  // A group that was on the object before the animation is left in place.
  if (alphaGroupAdded) {
    if (GroupAlpha* group = alphaGroup.Get())
      group->Destroy();
  }
}

}  // namespace Quorlane::Libraries::Animation
