// The shortcut operations of UIAnimation: each obtains an animation from the factory with
// one preset and, for most, starts it.

#include <utility>

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/TaskCompletionSource.h"

namespace Quorlane::Libraries::Animation {

using Engine::Graphic;
using Engine::Handle;
using Engine::LayoutRect;
using Engine::Routine;
using Engine::Task;
using Engine::TaskCompletionSource;
using Engine::UiObject;
using Engine::WaitForSeconds;
using Extensions::UiObjectExtensions;

namespace {

// Added after the wait for the last shake step. It is longer than a frame at 60 frames per second
// (about 0.017 s), so the tween back to the start has normally ended before onComplete runs.
constexpr float ShakeSettleSeconds = 0.05f;

// The lambda keeps its own copy of the source, which shares its state with the task, so the
// caller's local source may go out of scope. It is mutable because a captured copy would otherwise
// be const and SetResult could not be called on it.
UIAnimation::FinishedCallback Completes(TaskCompletionSource<bool> source) {
  return [source](UiObject&) mutable { source.SetResult(true); };
}

}  // namespace

// --- Configured, not started ---

UIAnimation& UIAnimation::PositionX(LayoutRect& rectT, float to, float duration) {
  // The true asks for the current position as the start, so the 0 passed as from is never used.
  // The other forms without a from parameter work the same way.
  return CreateAnimation(Type::PositionX, rectT.Object(), true, 0.0f, to, duration, Style::Linear,
                         {});
}

UIAnimation& UIAnimation::PositionX(LayoutRect& rectT, float from, float to, float duration) {
  // The false makes from the start wherever the object stands now, so the object jumps to about
  // that value at the first frame step of the pass.
  return CreateAnimation(Type::PositionX, rectT.Object(), false, from, to, duration, Style::Linear,
                         {});
}

// A type of its own, so it can run beside a PositionX tween on the same object, each with its own
// duration and callback.
UIAnimation& UIAnimation::PositionY(LayoutRect& rectT, float to, float duration) {
  return CreateAnimation(Type::PositionY, rectT.Object(), true, 0.0f, to, duration, Style::Linear,
                         {});
}

UIAnimation& UIAnimation::PositionY(LayoutRect& rectT, float from, float to, float duration) {
  return CreateAnimation(Type::PositionY, rectT.Object(), false, from, to, duration, Style::Linear,
                         {});
}

// The rectangle serves only to reach its object: the tween writes the object's local scale, not
// the rectangle's size.
UIAnimation& UIAnimation::ScaleX(LayoutRect& rectT, float to, float duration, Style style,
                                 FinishedCallback onComplete) {
  return CreateAnimation(Type::ScaleX, rectT.Object(), true, 0.0f, to, duration, style,
                         std::move(onComplete));
}

UIAnimation& UIAnimation::ScaleX(LayoutRect& rectT, float from, float to, float duration,
                                 Style style, FinishedCallback onComplete) {
  return CreateAnimation(Type::ScaleX, rectT.Object(), false, from, to, duration, style,
                         std::move(onComplete));
}

// Changes y only; a uniform scale needs this and ScaleX started together, as EaseOutUniformScale
// does.
UIAnimation& UIAnimation::ScaleY(LayoutRect& rectT, float to, float duration, Style style,
                                 FinishedCallback onComplete) {
  return CreateAnimation(Type::ScaleY, rectT.Object(), true, 0.0f, to, duration, style,
                         std::move(onComplete));
}

UIAnimation& UIAnimation::ScaleY(LayoutRect& rectT, float from, float to, float duration,
                                 Style style, FinishedCallback onComplete) {
  return CreateAnimation(Type::ScaleY, rectT.Object(), false, from, to, duration, style,
                         std::move(onComplete));
}

UIAnimation& UIAnimation::RotationZ(LayoutRect& rectT, float to, float duration) {
  return CreateAnimation(Type::RotationZ, rectT.Object(), true, 0.0f, to, duration, Style::Linear,
                         {});
}

// The angle is interpolated as a plain number, with no search for the shorter way round: from 350
// to 10 runs down through 180, not up through 360.
UIAnimation& UIAnimation::RotationZ(LayoutRect& rectT, float from, float to, float duration) {
  return CreateAnimation(Type::RotationZ, rectT.Object(), false, from, to, duration, Style::Linear,
                         {});
}

// Changes the x size only; SetValue reads the height back on each write, so a Height tween can run
// at the same time.
UIAnimation& UIAnimation::Width(LayoutRect& rectT, float from, float to, float duration) {
  return CreateAnimation(Type::Width, rectT.Object(), false, from, to, duration, Style::Linear, {});
}

UIAnimation& UIAnimation::Width(LayoutRect& rectT, float to, float duration) {
  return CreateAnimation(Type::Width, rectT.Object(), true, 0.0f, to, duration, Style::Linear, {});
}

UIAnimation& UIAnimation::Height(LayoutRect& rectT, float from, float to, float duration) {
  return CreateAnimation(Type::Height, rectT.Object(), false, from, to, duration, Style::Linear,
                         {});
}

UIAnimation& UIAnimation::Height(LayoutRect& rectT, float to, float duration) {
  return CreateAnimation(Type::Height, rectT.Object(), true, 0.0f, to, duration, Style::Linear, {});
}

// Takes the object rather than a GroupAlpha because the group may not exist yet; Init adds one
// when Play is called.
UIAnimation& UIAnimation::Alpha(UiObject& target, float to, float duration) {
  return CreateAnimation(Type::Alpha, target, true, 0.0f, to, duration, Style::Linear, {});
}

// The from value is not written during a start delay unless startOnFirstFrame is set, so the
// object keeps its present opacity while it waits.
UIAnimation& UIAnimation::Alpha(UiObject& target, float from, float to, float duration) {
  return CreateAnimation(Type::Alpha, target, false, from, to, duration, Style::Linear, {});
}

UIAnimation& UIAnimation::Color(Graphic& graphic, Libraries::Color to, float duration) {
  // White only fills the unused start argument; the graphic's own color is read in Play.
  return CreateColorAnimation(graphic.Object(), true, Libraries::Color::White(), to, duration);
}

UIAnimation& UIAnimation::Color(Graphic& graphic, Libraries::Color from, Libraries::Color to,
                                float duration) {
  // Only the graphic's object is passed on: Init looks up the graphic to tint on that object when
  // the pass starts.
  return CreateColorAnimation(graphic.Object(), false, from, to, duration);
}

// --- Started at once ---

void UIAnimation::FadeIn(UiObject& target, float to, float duration, FinishedCallback onComplete,
                         float delay) {
  // The request below takes the current opacity as its start, so this write has to come before
  // Play.
  UiObjectExtensions::SetAlpha(target, 0.0f);
  UIAnimation& animation =
      CreateAnimation(Type::Alpha, target, true, 0.0f, to, duration, Style::Linear, {});
  // Assigned even when it is 0, because the factory does not reset the delay that a reused
  // animation kept from an earlier request.
  animation.startDelay = delay;
  animation.OnAnimationFinished = std::move(onComplete);
  animation.Play();
}

void UIAnimation::FadeOut(UiObject& target, float from, float duration, FinishedCallback onComplete,
                          float delay) {
  UiObjectExtensions::SetAlpha(target, from);
  // The from argument has no effect here, since the current opacity is asked for; the start value
  // comes from the SetAlpha call above.
  UIAnimation& animation =
      CreateAnimation(Type::Alpha, target, true, from, 0.0f, duration, Style::Linear, {});
  animation.startDelay = delay;
  animation.OnAnimationFinished = std::move(onComplete);
  animation.Play();
}

void UIAnimation::EaseInPositionY(LayoutRect& layoutRect, float to, float duration,
                                  FinishedCallback onComplete) {
  UIAnimation& animation = PositionY(layoutRect, to, duration);
  // Set after PositionY, which puts the style back to Linear, and before Play, so the whole pass
  // is eased.
  animation.style = Style::EaseIn;
  animation.OnAnimationFinished = std::move(onComplete);
  animation.Play();
}

// The current y is the start, so a call made while an earlier ease is running goes on from where
// the object is, with the full new duration.
void UIAnimation::EaseOutPositionY(LayoutRect& layoutRect, float to, float duration,
                                   FinishedCallback onComplete) {
  UIAnimation& animation = PositionY(layoutRect, to, duration);
  animation.style = Style::EaseOut;
  animation.OnAnimationFinished = std::move(onComplete);
  animation.Play();
}

void UIAnimation::EaseOutPositionX(LayoutRect& layoutRect, float to, float duration,
                                   FinishedCallback onComplete) {
  UIAnimation& animation = PositionX(layoutRect, to, duration);
  animation.style = Style::EaseOut;
  animation.OnAnimationFinished = std::move(onComplete);
  animation.Play();
}

void UIAnimation::EaseOutUniformScale(LayoutRect& layoutRect, float to, float duration,
                                      FinishedCallback onComplete) {
  // Both axes start in this call with the same duration, so the end of the y pass stands for both.
  // Each starts from its own current scale, which means an uneven scale becomes even at the end.
  ScaleX(layoutRect, to, duration, Style::EaseOut).Play();
  ScaleY(layoutRect, to, duration, Style::EaseOut, std::move(onComplete)).Play();
}

void UIAnimation::ZoomInZoomOut(LayoutRect& layoutRect, float from, float maxZoomScale,
                                float duration, FinishedCallback onComplete) {
  // A duration of 0.4 gives 0.2 seconds for growing and 0.2 for shrinking.
  const float half = duration * 0.5f;
  ScaleX(layoutRect, from, maxZoomScale, half).Play();
  // The growing pair's end is seen through the y animation's own callback; the caller's
  // callback goes on the shrinking y animation only.
  const Handle<LayoutRect> rect(layoutRect);
  // Everything is captured by value because the lambda runs long after this call has returned. The
  // rectangle is held by handle for the same reason.
  auto shrink = [rect, from, maxZoomScale, half, onComplete](UiObject&) {
    LayoutRect* layout = rect.Get();
    // With the rectangle gone there is nothing to shrink; onComplete is dropped, and a task
    // waiting on it stays open.
    if (!layout || layout->IsDestroyRequested())
      return;
    ScaleX(*layout, maxZoomScale, from, half).Play();
    ScaleY(*layout, maxZoomScale, from, half, Style::Linear, onComplete).Play();
  };
  ScaleY(layoutRect, from, maxZoomScale, half, Style::Linear, std::move(shrink)).Play();
}

// --- Awaitable ---

Task<bool> UIAnimation::AlphaAsync(UiObject& target, float from, float to, float duration,
                                   float delay) {
  TaskCompletionSource<bool> done;
  UIAnimation& animation = Alpha(target, from, to, duration);
  animation.startDelay = delay;
  animation.OnAnimationFinished = Completes(done);
  // Play itself never completes the task, even for a duration of 0: the callback runs from
  // OnFrame.
  animation.Play();
  return done.GetTask();
}

Task<bool> UIAnimation::ColorAsync(Graphic& graphic, Libraries::Color from, Libraries::Color to,
                                   float duration, float delay) {
  TaskCompletionSource<bool> done;
  UIAnimation& animation = Color(graphic, from, to, duration);
  animation.startDelay = delay;
  // Color leaves an earlier callback in place, so this assignment is what ties the pass to the new
  // task. A task from an earlier ColorAsync that was still running on the same object then stays
  // open.
  animation.OnAnimationFinished = Completes(done);
  animation.Play();
  return done.GetTask();
}

Task<bool> UIAnimation::FadeInAsync(UiObject& target, float to, float duration, float delay) {
  TaskCompletionSource<bool> done;
  // The callback goes in as an argument because FadeIn starts the tween itself and returns nothing
  // to adjust.
  FadeIn(target, to, duration, Completes(done), delay);
  return done.GetTask();
}

Task<bool> UIAnimation::FadeOutAsync(UiObject& target, float from, float duration, float delay) {
  TaskCompletionSource<bool> done;
  // OnFrame writes the last value before it runs the callback, so the opacity is already 0 when
  // the task completes.
  FadeOut(target, from, duration, Completes(done), delay);
  return done.GetTask();
}

Task<bool> UIAnimation::EaseOutUniformScaleAsync(LayoutRect& layoutRect, float to, float duration) {
  TaskCompletionSource<bool> done;
  EaseOutUniformScale(layoutRect, to, duration, Completes(done));
  return done.GetTask();
}

// Moves linearly from the y position at this call; x is left free for another tween.
Task<bool> UIAnimation::PositionYAsync(LayoutRect& rectT, float to, float duration) {
  TaskCompletionSource<bool> done;
  UIAnimation& animation = PositionY(rectT, to, duration);
  animation.OnAnimationFinished = Completes(done);
  animation.Play();
  return done.GetTask();
}

Task<bool> UIAnimation::PositionAsync(LayoutRect& rectT, Vector2 to, float duration, float delay) {
  TaskCompletionSource<bool> done;
  UIAnimation& x = PositionX(rectT, to.x, duration);
  x.startDelay = delay;
  x.OnAnimationFinished = Completes(done);
  // This also clears the callback of a y animation it reuses, so a task from an earlier
  // PositionYAsync still in flight on this object stays open.
  UIAnimation& y = PositionY(rectT, to.y, duration);
  y.startDelay = delay;
  x.Play();
  y.Play();
  return done.GetTask();
}

Task<bool> UIAnimation::ZoomInZoomOutAsync(LayoutRect& layoutRect, float from, float maxZoomScale,
                                           float duration) {
  TaskCompletionSource<bool> done;
  // The source goes to the shrinking half, so the task completes after the full duration, not when
  // the largest scale is reached.
  ZoomInZoomOut(layoutRect, from, maxZoomScale, duration, Completes(done));
  return done.GetTask();
}

// --- Shake ---

Routine UIAnimation::ShakeX(LayoutRect& transform, float shakeAmount, float shakeSpeed,
                            int numOfShakes, std::function<void()> onComplete) {
  // The routine body runs only when started, perhaps later: it keeps a handle, never the
  // reference.
  return ShakeSteps(Handle<LayoutRect>(transform), shakeAmount, shakeSpeed, numOfShakes,
                    std::move(onComplete));
}

Routine UIAnimation::ShakeSteps(Handle<LayoutRect> rect, float shakeAmount, float shakeSpeed,
                                int numOfShakes, std::function<void()> onComplete) {
  // Capturing rect by reference holds across the waits, because the parameter and this lambda both
  // live in the coroutine's frame. A rectangle whose removal was requested counts as gone.
  auto live = [&rect]() -> LayoutRect* {
    LayoutRect* layout = rect.Get();
    return layout && !layout->IsDestroyRequested() ? layout : nullptr;
  };
  LayoutRect* layout = live();
  if (!layout)
    co_return;
  float shakeDir = 1.0f;
  // Read once, before the first step, so every target is measured from the same place and the
  // offsets do not add up.
  const float origPos = layout->AnchoredPosition().x;
  for (int i = 0; i < numOfShakes; ++i) {
    // Looked up afresh for each step, since the object may have gone during the last wait and the
    // old pointer with it.
    if (!(layout = live()))
      co_return;
    // With origPos 100, amount 8 and 4 steps the targets are 108, 92, 108 and 100. A single step
    // aims straight at the start and so shows no shake; with 0 steps only the closing wait and
    // onComplete remain.
    const float targetX = i == numOfShakes - 1 ? origPos : origPos + shakeDir * shakeAmount;
    // Each step re-requests the object's one PositionX animation and starts from the current x, so
    // a step that has not quite ended is continued from where it stands.
    PositionX(*layout, targetX, shakeSpeed).Play();
    shakeDir = -shakeDir;
    co_await WaitForSeconds{shakeSpeed};
  }
  co_await WaitForSeconds{ShakeSettleSeconds};
  // onComplete is empty by default, and calling an empty std::function would throw.
  if (live() && onComplete)
    onComplete();
}

}  // namespace Quorlane::Libraries::Animation
