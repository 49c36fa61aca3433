/*
 * Checks which links the desktop opener passes to xdg-open and what it logs about the outcome. The
 * fixtures replace process handling at three depths: one records argument vectors and reports that
 * the start worked, one also lets a test choose when each child ends and with what status, and one
 * runs a real script found through PATH. In the latter two a test opens a link, ends or awaits the
 * child, then steps the scene, because outcomes are picked up during frames. A plain store link
 * that fails is expected to be followed by a second child for the store's web page.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/desktop/DesktopUrlOpener.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/Scene.h"
#include "util/Log.h"

namespace Quorlane::Testing {
namespace {

using Engine::Desktop::DesktopUrlOpener;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Starts no process: each call of the callback is recorded in `started` and counts as a success,
// with no exit status to follow.
class DesktopUrlOpenerTest : public ::testing::Test {
 protected:
  DesktopUrlOpener opener{[this](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return true;
  }};
  std::vector<std::vector<std::string>> started;
  Libraries::LogCapture log;
};

struct LinkCase {
  const char* name;
  std::string url;
  // True when xdg-open must receive the link unchanged; false when nothing may start and one error
  // is logged.
  bool handedOn;
};

class Links : public DesktopUrlOpenerTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(Links, OnlyStoreAndMailLinksAreHandedOn) {
  const LinkCase& c = GetParam();
  opener.OpenURL(c.url);
  if (c.handedOn) {
    EXPECT_THAT(started, ElementsAre(ElementsAre("xdg-open", c.url)));
    EXPECT_THAT(log.Errors(), IsEmpty());
  } else {
    EXPECT_THAT(started, IsEmpty());
    // Asserted rather than expected, since the next line indexes the first error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("Refusing to open"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, Links,
    ::testing::Values(LinkCase{"Store", "market://details?id=com.glimmerhop.game", true},
                      LinkCase{"Mail", "mailto:support@glimmerhop.com?subject=Glimmerhop%20Support",
                               true},
                      LinkCase{"SchemeInCapitals", "MAILTO:support@glimmerhop.com", true},
                      LinkCase{"Web", "http://example.com/", false},
                      LinkCase{"SecureWeb", "https://example.com/", false},
                      LinkCase{"File", "file:///etc/passwd", false},
                      LinkCase{"Script", "javascript:alert(1)", false},
                      LinkCase{"Empty", "", false},
                      LinkCase{"SchemeOnlyInside", "http://x/?market:", false},
                      LinkCase{"LeadingDash", "--help", false},
                      LinkCase{"DashBeforeScheme", "-market://details?id=x", false},
                      LinkCase{"Newline", "market://details?id=x\nmailto:a@b", false},
                      LinkCase{"CarriageReturn", "mailto:a@b\r", false},
                      LinkCase{"Nul", std::string("market://x\0y", 12), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole link has to be the second element, with its spaces, quotes and `$(id)` untouched;
// splitting at a space would give more than two elements and fail the match.
TEST_F(DesktopUrlOpenerTest, ALinkWithShellCharactersStaysOneArgument) {
  const std::string url = "mailto:a@b.c?subject=Hi there; rm -rf ~ $(id) `id` | cat \"'";
  EXPECT_THAT(DesktopUrlOpener::ArgumentVector(url), ElementsAre("xdg-open", url));
  opener.OpenURL(url);
  EXPECT_THAT(started, ElementsAre(ElementsAre("xdg-open", url)));
}

TEST_F(DesktopUrlOpenerTest, ARefusedLinkCannotAddLinesToTheLog) {
  opener.OpenURL("http://x\nOpened market://fake");
  ASSERT_EQ(log.Errors().size(), 1u);
  // The newline must appear as the four characters `\x0a`, which keeps the text after it from
  // forming a log line that reads like a successful open.
  EXPECT_THAT(log.Errors()[0], HasSubstr("http://x\\x0aOpened"));
  EXPECT_EQ(log.Errors()[0].find('\n'), std::string::npos);
}

TEST_F(DesktopUrlOpenerTest, AFailedStartIsNotReportedAsOpened) {
  DesktopUrlOpener failing{[](const std::vector<std::string>&) { return false; }};
  failing.OpenURL("market://details?id=com.glimmerhop.game");
  EXPECT_THAT(log.Infos(), IsEmpty());
}

// Children that end when the test says, with the status it chooses; a scene whose frames
// poll them.
class WatchedOpenerTest : public ::testing::Test {
 protected:
  // Ends the child started `index`-th (from 0) with `status`.
  void End(std::size_t index, int status) { statuses.at(index) = status; }

  std::vector<std::vector<std::string>> started;
  // One slot per started child, at the same index as its entry in `started`. Empty means still
  // running; a value is the status the next poll returns.
  std::vector<std::optional<int>> statuses;
  Libraries::LogCapture log;
  Engine::Scene scene;
  Engine::HeadlessDriver driver{scene};
  // Declared last, so the vectors its callbacks use are built before it and destroyed after it.
  DesktopUrlOpener opener{
      [this](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        statuses.emplace_back();
        // A child's number is its index: the first start returns 0, the second 1. Its slot already
        // exists by then, so a poll with that number does not make `at` throw.
        return std::optional<int>(static_cast<int>(started.size() - 1));
      },
      [this](int child) { return statuses.at(static_cast<std::size_t>(child)); }};
};

const std::string kStoreLink = "market://details?id=com.glimmerhop.game";
const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.glimmerhop.game";

// Before, a store link was logged as opened the moment xdg-open started, and on a desktop
// with nothing for "market:" links nothing opened at all.
TEST_F(WatchedOpenerTest, AStoreLinkNothingTookOpensTheStoresWebPageForTheSameApplication) {
  opener.OpenURL(kStoreLink);
  driver.RunSeconds(1.0f, 0.25f);
  EXPECT_THAT(log.Infos(), IsEmpty()) << "nothing is said before the opener has ended";

  // A nonzero status counts as a failure; the step after it must start the web page as child 1, or
  // End(1, 0) below would throw.
  End(0, 4);
  driver.RunSeconds(0.25f, 0.25f);
  EXPECT_THAT(started, ElementsAre(ElementsAre("xdg-open", kStoreLink),
                                   ElementsAre("xdg-open", kStorePage)));
  End(1, 0);
  driver.RunSeconds(0.25f, 0.25f);
  EXPECT_THAT(log.Errors(), IsEmpty());
  EXPECT_THAT(log.Infos(),
              ElementsAre(HasSubstr("Nothing opened " + kStoreLink), "Opened " + kStorePage));
}

// The real opener, with a stand-in xdg-open first on PATH that notes each link it is given
// and, like a desktop with no store application, fails every "market:" link.
class RealOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = CaseFolder("opener");
    const std::filesystem::path program = folder / "xdg-open";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it can run. For a web page no `case` pattern matches, and the script ends with 0.
    std::ofstream(program) << "#!/bin/sh\n"
                              "printf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/links\"\n"
                              "case \"$1\" in market:*) exit 4;; esac\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Copied into a string because the setenv that follows may invalidate the pointer from getenv.
    previousPath = path ? path : "";
    ::setenv("PATH", (folder.string() + ":" + previousPath).c_str(), 1);
  }
  // PATH belongs to the whole process; left changed, it would make later tests search a deleted
  // folder.
  void TearDown() override {
    ::setenv("PATH", previousPath.c_str(), 1);
    std::filesystem::remove_all(folder);
  }

  // Blocks until a started child has ended (not a wait on the clock), leaving it for the
  // opener to collect; at once when none is running.
  static void UntilAChildHasEnded() {
    // WNOWAIT keeps the ended child waitable. Without it this call would reap the child, and the
    // opener could no longer read its exit status.
    siginfo_t info{};
    ::waitid(P_ALL, 0, &info, WEXITED | WNOWAIT);
  }

  // Gives the links in the order the script received them, or an empty list if it never ran, since
  // a missing file yields no lines.
  std::vector<std::string> Links() const {
    std::ifstream in(folder / "links");
    std::vector<std::string> links;
    for (std::string line; std::getline(in, line);)
      links.push_back(line);
    return links;
  }

  std::filesystem::path folder;
  std::string previousPath;
  Libraries::LogCapture log;
  Engine::Scene scene;
  Engine::HeadlessDriver driver{scene};
};

TEST_F(RealOpenerTest, ReadsTheOpenersExitStatusAndOpensTheStoresWebPageWhenNothingTookTheLink) {
  DesktopUrlOpener real;
  real.OpenURL(kStoreLink);
  UntilAChildHasEnded();
  // This step lets the opener collect the first child and start the second. Were the first left
  // uncollected, the next wait would return at once for that same child.
  driver.RunSeconds(0.25f, 0.25f);
  UntilAChildHasEnded();
  driver.RunSeconds(0.25f, 0.25f);

  EXPECT_THAT(Links(), ElementsAre(kStoreLink, kStorePage));
  EXPECT_THAT(log.Errors(), IsEmpty());
  EXPECT_THAT(log.Infos(),
              ElementsAre(HasSubstr("Nothing opened " + kStoreLink), "Opened " + kStorePage));
}

struct FailedLink {
  const char* name;
  std::string url;
  int status;
  // Started after the link, for a store page nothing took; none when no web page follows.
  std::optional<int> webPageStatus;
  // Text the single error must contain. It names the link tried last, so StoreAndItsWebPage
  // expects the web page and not the market link.
  std::string error;
};

// googletest finds this through argument-dependent lookup, so it must stay in the namespace of
// FailedLink; otherwise failures would print the struct's bytes.
void PrintTo(const FailedLink& link, std::ostream* os) {
  *os << link.name;
}

class FailedLinks : public WatchedOpenerTest, public ::testing::WithParamInterface<FailedLink> {};

TEST_P(FailedLinks, AreLoggedAsFailuresNeverAsOpened) {
  const FailedLink& c = GetParam();
  opener.OpenURL(c.url);
  End(0, c.status);
  driver.RunSeconds(0.25f, 0.25f);
  // Checked before End(1, ...), whose `at` throws if no second child was started.
  ASSERT_EQ(started.size(), c.webPageStatus ? 2u : 1u);
  if (c.webPageStatus) {
    End(1, *c.webPageStatus);
    driver.RunSeconds(0.25f, 0.25f);
  }
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(log.Errors()[0], HasSubstr(c.error));
  for (const std::string& line : log.Infos())
    EXPECT_THAT(line, ::testing::Not(HasSubstr("Opened"))) << line;
}

// OpenerKilled uses 128 + 9 = 137, the status a shell reports for a child killed by signal 9; the
// message must name the signal instead of 137.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedLinks,
    ::testing::Values(
        FailedLink{"MailWithoutAMailProgram", "mailto:support@glimmerhop.com", 3, std::nullopt,
                   "Could not open mailto:support@glimmerhop.com: xdg-open exit status 3"},
        FailedLink{"StoreAndItsWebPage", kStoreLink, 4, 4,
                   "Could not open " + kStorePage + ": xdg-open exit status 4"},
        FailedLink{"OpenerKilled", "mailto:a@b", 128 + 9, std::nullopt, "ended by signal 9"},
        // Only a plain package name is carried over to a web address.
        FailedLink{"StoreLinkWithMoreThanAnIdentifier",
                   "market://details?id=com.glimmerhop.game&referrer=x", 4, std::nullopt,
                   "Could not open market://details?id=com.glimmerhop.game&referrer=x"},
        FailedLink{"StoreSearchLink", "market://search?q=glimmerhop", 4, std::nullopt,
                   "Could not open market://search?q=glimmerhop"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quorlane::Testing
