#pragma once

namespace Quorlane::Libraries {

// The one object of a kind that the rest of the game reaches as `T::Instance`, for a class
// written `class T : public SingleInstance<T>`. One policy for every such kind:
//
// - Set when the object claims it: a plain object calls ClaimInstance() in its constructor
//   once it is whole, so a constructor that throws leaves the previous instance in place; a
//   component is claimed by the engine (Engine::SingleInstanceComponent).
// - A second one that claims while the first lives takes over without a word: the most
//   recent wins, as a clone of a template or a test's second reader of the save does.
// - Cleared when the object goes, and only if it is still the Instance; an earlier one is
//   not brought back. The destructor clears it at the latest, so it never dangles.
// - Missing: `T::Instance` is null. Nothing makes one on demand and nothing asserts; a
//   caller checks it and leaves undone what needs it, as the game does without the service.
//
// `Instance` stays a plain assignable pointer: a test may put back the one it displaced.
template <class T>
class SingleInstance {
 public:
  static inline T* Instance = nullptr;

 protected:
  SingleInstance() = default;
  // A copy is a new object: it is not the instance until it claims.
  SingleInstance(const SingleInstance&) noexcept {}
  SingleInstance& operator=(const SingleInstance&) noexcept { return *this; }
  ~SingleInstance() { ReleaseInstance(); }

  void ClaimInstance() {
    claimed = static_cast<T*>(this);
    Instance = claimed;
  }
  void ReleaseInstance() {
    if (claimed != nullptr && Instance == claimed)
      Instance = nullptr;
    claimed = nullptr;
  }

 private:
  // Kept at the claim so that releasing, from the destructor too, needs no cast of a
  // half-destroyed object.
  T* claimed = nullptr;
};

}  // namespace Quorlane::Libraries
