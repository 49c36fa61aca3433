#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/desktop/DesktopUrlOpener.h"
#include "util/Log.h"

namespace Quorlane::Testing {
namespace {

using Engine::Desktop::DesktopUrlOpener;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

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

TEST_F(DesktopUrlOpenerTest, ALinkWithShellCharactersStaysOneArgument) {
  const std::string url = "mailto:a@b.c?subject=Hi there; rm -rf ~ $(id) `id` | cat \"'";
  EXPECT_THAT(DesktopUrlOpener::ArgumentVector(url), ElementsAre("xdg-open", url));
  opener.OpenURL(url);
  EXPECT_THAT(started, ElementsAre(ElementsAre("xdg-open", url)));
}

TEST_F(DesktopUrlOpenerTest, ARefusedLinkCannotAddLinesToTheLog) {
  opener.OpenURL("http://x\nOpened market://fake");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(log.Errors()[0], HasSubstr("http://x\\x0aOpened"));
  EXPECT_EQ(log.Errors()[0].find('\n'), std::string::npos);
}

TEST_F(DesktopUrlOpenerTest, AFailedStartIsNotReportedAsOpened) {
  DesktopUrlOpener failing{[](const std::vector<std::string>&) { return false; }};
  failing.OpenURL("market://details?id=com.glimmerhop.game");
  EXPECT_THAT(log.Infos(), IsEmpty());
}

}  // namespace
}  // namespace Quorlane::Testing
