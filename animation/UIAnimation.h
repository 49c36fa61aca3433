#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimationCurve.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Routine.h"
#include "engine/ui/UiObject.h"
#include "util/Color.h"
#include "util/Vector.h"

namespace Quorlane::Libraries::Animation {

// Tweens one property of the UI object it is attached to (its target) from a start to an
// end value over `duration` seconds of frame time, after an optional start delay, with an
// easing style, an optional loop and a completion callback.
//
// An object may carry any number of these; the run-time factory behind the shortcuts
// hands out at most one live animation per Type and object and re-configures it on a
// later request, so a new request for a type replaces the earlier one's end value,
// duration and callback (that earlier callback never runs). Run-time animations remove
// themselves when a pass ends without a loop.
//
// The completion callback runs at most once per pass, inside the per-frame step that
// ends it, after the removal was requested. It never runs for Stop(), for a failed
// component check, for a looping animation, or for an animation that was removed
// without finishing.
class UIAnimation final : public Engine::Component {
 public:
  enum class Type : std::int32_t {
    PositionX = 0,
    PositionY = 1,
    ScaleX = 2,
    ScaleY = 3,
    RotationZ = 4,
    Width = 5,
    Height = 6,
    Color = 7,
    Alpha = 8,
  };
  enum class LoopType : std::int32_t { None = 0, Repeat = 1, Reverse = 2 };
  enum class Style : std::int32_t { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

  using FinishedCallback = std::function<void(Engine::UiObject&)>;

  // The member name, as the error line writes it.
  static std::string_view TypeName(Type animType);

  // Settings. An unset id is what run-time animations have.
  std::optional<std::string> id;
  Type type = Type::PositionX;
  LoopType loopType = LoopType::None;
  Style style = Style::Linear;
  float duration = 0.0f;
  float startDelay = 0.0f;
  bool startOnFirstFrame = false;
  bool useCurrentFrom = false;
  bool playOnStart = false;
  // Used by style Custom only; a curve without keys gives 0.
  AnimationCurve animationCurve;

  // Read or replaced freely; the animation calls a copy, so a callback may replace it.
  FinishedCallback OnAnimationFinished;

  // Starts a pass: reads the start value when useCurrentFrom is set, writes the value for
  // time 0 at once when startOnFirstFrame is set, then starts moving (after startDelay).
  // Without startOnFirstFrame nothing is written before the next frame.
  void Play();
  // Halts the per-frame step only: nothing is written, the callback does not run, and a
  // pending delayed start still starts.
  void Stop() { isPlaying = false; }
  bool IsPlaying() const { return isPlaying; }
  bool IsAnimating() const override { return isPlaying; }

  // The scene's authoring door for the start and end values.
  void SetValues(float from, float to);
  void SetColors(Libraries::Color from, Libraries::Color to);
  float FromValue() const { return fromValue; }
  float ToValue() const { return toValue; }
  Libraries::Color FromColor() const { return fromColor; }
  Libraries::Color ToColor() const { return toColor; }

  float ElapsedTime() const { return elapsedTime; }
  bool DestroyOnFinish() const { return destroyOnFinish; }
  bool IsDestroyed() const { return isDestroyed; }

  // By id, over the target's animations in attachment order. Ids compare exactly; an
  // unset id equals an unset argument.
  static void PlayAllById(Engine::UiObject& target, const std::optional<std::string>& animationId);
  static void StopAllById(Engine::UiObject& target, const std::optional<std::string>& animationId);
  // The first of that type, whatever its state (also one whose removal was requested).
  static UIAnimation* GetAnimation(const Engine::UiObject& target, Type animType);
  static std::vector<UIAnimation*> GetAnimationsById(const Engine::UiObject& target,
                                                     const std::optional<std::string>& id);
  // Removes every animation of the target without running a callback.
  static void DestroyAllAnimations(Engine::UiObject& target);

  // Configured, not started: adjust the result and call Play(). All but the Color forms
  // replace the callback of a reused animation.
  static UIAnimation& PositionX(Engine::LayoutRect& rectT, float to, float duration);
  static UIAnimation& PositionX(Engine::LayoutRect& rectT, float from, float to, float duration);
  static UIAnimation& PositionY(Engine::LayoutRect& rectT, float to, float duration);
  static UIAnimation& PositionY(Engine::LayoutRect& rectT, float from, float to, float duration);
  static UIAnimation& ScaleX(Engine::LayoutRect& rectT, float to, float duration,
                             Style style = Style::Linear, FinishedCallback onComplete = {});
  static UIAnimation& ScaleX(Engine::LayoutRect& rectT, float from, float to, float duration,
                             Style style = Style::Linear, FinishedCallback onComplete = {});
  static UIAnimation& ScaleY(Engine::LayoutRect& rectT, float to, float duration,
                             Style style = Style::Linear, FinishedCallback onComplete = {});
  static UIAnimation& ScaleY(Engine::LayoutRect& rectT, float from, float to, float duration,
                             Style style = Style::Linear, FinishedCallback onComplete = {});
  static UIAnimation& RotationZ(Engine::LayoutRect& rectT, float to, float duration);
  static UIAnimation& RotationZ(Engine::LayoutRect& rectT, float from, float to, float duration);
  static UIAnimation& Width(Engine::LayoutRect& rectT, float from, float to, float duration);
  static UIAnimation& Width(Engine::LayoutRect& rectT, float to, float duration);
  static UIAnimation& Height(Engine::LayoutRect& rectT, float from, float to, float duration);
  static UIAnimation& Height(Engine::LayoutRect& rectT, float to, float duration);
  static UIAnimation& Alpha(Engine::UiObject& target, float to, float duration);
  static UIAnimation& Alpha(Engine::UiObject& target, float from, float to, float duration);
  // Keep the style and callback of a reused animation.
  static UIAnimation& Color(Engine::Graphic& graphic, Libraries::Color to, float duration);
  static UIAnimation& Color(Engine::Graphic& graphic, Libraries::Color from, Libraries::Color to,
                            float duration);

  // Started at once; the end is reported through onComplete.
  // The opacity is set first (0, or `from`), so a delayed fade holds it during the wait.
  static void FadeIn(Engine::UiObject& target, float to, float duration,
                     FinishedCallback onComplete = {}, float delay = 0.0f);
  static void FadeOut(Engine::UiObject& target, float from, float duration,
                      FinishedCallback onComplete = {}, float delay = 0.0f);
  static void EaseInPositionY(Engine::LayoutRect& layoutRect, float to, float duration,
                              FinishedCallback onComplete = {});
  static void EaseOutPositionY(Engine::LayoutRect& layoutRect, float to, float duration,
                               FinishedCallback onComplete = {});
  static void EaseOutPositionX(Engine::LayoutRect& layoutRect, float to, float duration,
                               FinishedCallback onComplete = {});
  // onComplete goes on the y animation only, so it runs once.
  static void EaseOutUniformScale(Engine::LayoutRect& layoutRect, float to, float duration,
                                  FinishedCallback onComplete = {});
  // Grows from `from` to maxZoomScale in half the duration, then shrinks back in the other
  // half. The shrinking pair is requested when the growing pair ends: requested earlier
  // with a delay, it would re-configure the growing pair (one live animation per type).
  static void ZoomInZoomOut(Engine::LayoutRect& layoutRect, float from, float maxZoomScale,
                            float duration, FinishedCallback onComplete = {});

  // Awaitable: started at once; the task completes with true when the animation's
  // completion callback runs, resumed by the frame loop's task phase. It never fails. It
  // never completes when the animation does not finish (a failed component check, a later
  // request of the same type that replaced its callback, DestroyAllAnimations, its object
  // destroyed or deactivated for good): nothing is leaked then, since the task's state is
  // shared only by the animation's callback and the task, and an awaiting coroutine is
  // freed with whoever owns its task.
  static Engine::Task<bool> AlphaAsync(Engine::UiObject& target, float from, float to,
                                       float duration, float delay = 0.0f);
  static Engine::Task<bool> ColorAsync(Engine::Graphic& graphic, Libraries::Color from,
                                       Libraries::Color to, float duration, float delay = 0.0f);
  static Engine::Task<bool> FadeInAsync(Engine::UiObject& target, float to, float duration,
                                        float delay = 0.0f);
  static Engine::Task<bool> FadeOutAsync(Engine::UiObject& target, float from, float duration,
                                         float delay = 0.0f);
  static Engine::Task<bool> EaseOutUniformScaleAsync(Engine::LayoutRect& layoutRect, float to,
                                                     float duration);
  static Engine::Task<bool> PositionYAsync(Engine::LayoutRect& rectT, float to, float duration);
  // The callback goes on the x animation; x and y end in the same frame.
  static Engine::Task<bool> PositionAsync(Engine::LayoutRect& rectT, Vector2 to, float duration,
                                          float delay = 0.0f);
  static Engine::Task<bool> ZoomInZoomOutAsync(Engine::LayoutRect& layoutRect, float from,
                                               float maxZoomScale, float duration);

  // Shakes along x: +amount, -amount, ... for numOfShakes steps of shakeSpeed seconds, the
  // last step back to the start, then 0.05 s later calls onComplete. Run it on one of the
  // caller's components. When the target goes away first, the routine ends without
  // calling onComplete.
  static Engine::Routine ShakeX(Engine::LayoutRect& transform, float shakeAmount, float shakeSpeed,
                                int numOfShakes, std::function<void()> onComplete = {});

  std::unique_ptr<Engine::Component> Clone() const override;

 protected:
  bool HasFrameStep() const override { return true; }
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The factory; only the shortcuts call it.
  static UIAnimation& GetUIAnimation(Engine::UiObject& target, Type animType);
  static UIAnimation& CreateUIAnimation(Engine::UiObject& target, Type animType, float duration,
                                        bool useCurrentFrom);
  static UIAnimation& CreateAnimation(Type animType, Engine::UiObject& target, bool useCurrentFrom,
                                      float from, float to, float duration, Style style,
                                      FinishedCallback onComplete);
  static UIAnimation& CreateColorAnimation(Engine::UiObject& target, bool useCurrentFrom,
                                           Libraries::Color from, Libraries::Color to,
                                           float duration);

  static Engine::Routine ShakeSteps(Engine::Handle<Engine::LayoutRect> rect, float shakeAmount,
                                    float shakeSpeed, int numOfShakes,
                                    std::function<void()> onComplete);

  void Init();
  bool Check();
  void SetFromValue();
  Engine::Routine PlayAnimationAfterDelay(float delay);
  void PlayAnimation();
  void UpdateAnimation(float time);
  float GetLerpT(float time) const;
  float GetValue(float t) const;
  Libraries::Color GetColorValue(float t) const;
  void SetValue(float val);
  void SetValue(Libraries::Color val);
  void DestroyAnimation();

  float fromValue = 0.0f;
  float toValue = 0.0f;
  Libraries::Color fromColor = Libraries::Color::White();
  Libraries::Color toColor = Libraries::Color::White();

  bool isPlaying = false;
  float elapsedTime = 0.0f;
  bool destroyOnFinish = false;
  bool isDestroyed = false;
  // Handles, not pointers: the target's components may go before the animation does.
  Engine::Handle<Engine::LayoutRect> rectT;
  Engine::Handle<Engine::Graphic> graphic;
  Engine::Handle<Engine::GroupAlpha> alphaGroup;
  bool alphaGroupAdded = false;
};

}  // namespace Quorlane::Libraries::Animation
