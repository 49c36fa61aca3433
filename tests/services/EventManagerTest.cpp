/*
 * Exercises a registry that maps a name to one action and runs that action when the name is fired.
 * The tests register actions, fire names and compare the texts the actions leave in `calls`.
 * Firing an unknown name runs nothing and shows up as an info line in the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "services/EventManager.h"
#include "tests/services/ServicesFixture.h"

namespace Quorlane::Testing {
namespace {

using Assets::Libraries::EventManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventManagerTest : public ServicesFixture {
 protected:
  // Clearing drops lines logged during setup, which would upset the exact log comparisons.
  EventManagerTest() : events(root.AddComponent<EventManager>()) { log.Clear(); }

  // The action appends the tag alone when fired without data, otherwise tag, colon and data.
  EventManager::EventAction Record(std::string tag) {
    return [this, tag](const std::any& data) {
      calls.push_back(tag + (data.has_value() ? ":" + std::any_cast<std::string>(data) : ""));
    };
  }
  static std::string NotRegistered(const std::string& name) {
    return "Unable to fire event as " + name + " is not registered in the Event System";
  }

  EventManager& events;
  std::vector<std::string> calls;
};

TEST_F(EventManagerTest, FiringRunsTheActionAtOnceWithTheData) {
  EXPECT_EQ(EventManager::Instance, &events);
  events.RegisterEvent("coins", Record("a"));
  // The explicit std::string matters: std::any would hold a bare literal as a `const char*`, and
  // the cast in Record would throw.
  events.FireEvent("coins", std::string("25"));
  events.FireEvent("coins");
  EXPECT_THAT(calls, ElementsAre("a:25", "a"));
}

TEST_F(EventManagerTest, ALaterRegistrationReplacesTheEarlier) {
  events.RegisterEvent("coins", Record("first"));
  events.RegisterEvent("coins", Record("second"));
  events.FireEvent("coins");
  EXPECT_THAT(calls, ElementsAre("second"));
}

TEST_F(EventManagerTest, NamesMatchOnlyWithTheirLetterCase) {
  events.RegisterEvent("Coins", Record("a"));
  events.FireEvent("coins");
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_THAT(log.Infos(), ElementsAre(NotRegistered("coins")));
}

TEST_F(EventManagerTest, AfterUnregisteringFiringOnlyLogs) {
  events.RegisterEvent("coins", Record("a"));
  events.UnregisterEvent("coins");
  // Removing an unknown name must stay silent, as the log check below allows one line.
  events.UnregisterEvent("never registered");
  events.FireEvent("coins");
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_THAT(log.Infos(), ElementsAre(NotRegistered("coins")));
}

// The entry is removed while its own action is still running, and the second firing must find
// nothing.
TEST_F(EventManagerTest, AnActionMayUnregisterItselfWhileItRuns) {
  events.RegisterEvent("once", [this](const std::any&) {
    calls.push_back("ran");
    events.UnregisterEvent("once");
  });
  events.FireEvent("once");
  events.FireEvent("once");
  EXPECT_THAT(calls, ElementsAre("ran"));
}

}  // namespace
}  // namespace Quorlane::Testing
