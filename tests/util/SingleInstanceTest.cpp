/*
 * Checks which object a class-wide Instance pointer names as objects come and go. Catalogue claims
 * the pointer as its last constructor step, so a constructor that throws never touches it. The
 * tests then vary the order of construction and destruction.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "util/SingleInstance.h"

using Quorlane::Libraries::SingleInstance;

namespace {

// Claims at the end of its constructor, as the managers do once they are whole.
class Catalogue : public SingleInstance<Catalogue> {
 public:
  explicit Catalogue(bool readable = true) {
    if (!readable)
      throw std::runtime_error("unreadable");
    ClaimInstance();
  }
};

TEST(SingleInstance, AnObjectIsTheInstanceFromItsConstructorUntilItsDestructor) {
  {
    Catalogue catalogue;
    EXPECT_EQ(Catalogue::Instance, &catalogue);
  }
  EXPECT_EQ(Catalogue::Instance, nullptr);
}

TEST(SingleInstance, AConstructorThatThrowsLeavesThePreviousInstance) {
  Catalogue loaded;
  EXPECT_THROW(Catalogue(false), std::runtime_error);
  EXPECT_EQ(Catalogue::Instance, &loaded);
}

TEST(SingleInstance, TheMostRecentWinsAndAnEarlierOneGoingLeavesIt) {
  std::optional<Catalogue> first{std::in_place};
  Catalogue second;
  EXPECT_EQ(Catalogue::Instance, &second);
  first.reset();
  EXPECT_EQ(Catalogue::Instance, &second);
}

TEST(SingleInstance, AnInstancePutBackByHandIsStillClearedWhenItGoes) {
  // The reader takes the pointer over and clears it on leaving; it does not hand it back to the
  // older object, which is still alive.
  std::optional<Catalogue> current{std::in_place};
  { Catalogue reader; }
  EXPECT_EQ(Catalogue::Instance, nullptr);
  Catalogue::Instance = &*current;
  current.reset();
  EXPECT_EQ(Catalogue::Instance, nullptr);
}

}  // namespace
