#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Engine {

class CoverLift;

// Lets its object show above a cover it normally sits under, for a while: the coin counter
// above the dialogs' dimming overlay while coins fly to it, so that the player sees where
// they go. While a lift is held and its holder is active in the hierarchy, the object is the
// cover's next sibling; once the last lift is released, or no holder is active any more (a
// dialog closed under its coins), it goes back to its own parent at its own place, in the
// same frame or at the next per-frame step. The cover's parent must lay the object out as
// its own parent does (both cover the screen): its local layout is kept.
//
// Raised, it lets the pointer through to the cover: it shows, but nothing the cover keeps
// out of reach becomes pressable.
class AboveCover final : public Component {
 public:
  Handle<UiObject> Cover;

  using Lift = CoverLift;

  // Raises the object for as long as the lift is held and `holder` stays active.
  Lift Raise(const UiObject& holder);
  // The same for `object`'s AboveCover; an empty lift when it has none (or no object).
  static Lift RaiseOver(UiObject* object, const UiObject& holder);

  bool IsRaised() const { return home.Get() != nullptr; }

  std::unique_ptr<Component> Clone() const override;

 protected:
  bool HasFrameStep() const override { return true; }
  void OnFrame() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  friend class CoverLift;

  struct Held {
    int id = 0;
    Handle<UiObject> holder;
  };

  void Drop(int id);
  void Settle();
  void Rise();
  void Return();

  std::vector<Held> held;
  int nextId = 1;
  // Where the object lives while lowered; set only while it is raised.
  Handle<UiObject> home;
  int homeIndex = 0;
  bool blockedPointerBefore = true;
};

// Held while an AboveCover's object is to stay raised; releasing, moving from or destroying
// it ends it. A lift outliving its object or the scene does nothing.
class [[nodiscard]] CoverLift {
 public:
  CoverLift() = default;
  CoverLift(CoverLift&& other) noexcept;
  CoverLift& operator=(CoverLift&& other) noexcept;
  CoverLift(const CoverLift&) = delete;
  CoverLift& operator=(const CoverLift&) = delete;
  ~CoverLift() { Release(); }

  void Release();

 private:
  friend class AboveCover;
  CoverLift(Handle<AboveCover> owner, int id) : owner(owner), id(id) {}

  Handle<AboveCover> owner;
  int id = 0;
};

}  // namespace Quorlane::Engine
