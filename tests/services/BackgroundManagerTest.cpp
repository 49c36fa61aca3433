/*
 * Checks how a BackgroundManager cross-fades between two images as pictures are asked for, using
 * small PNG files written to a folder of the test's own. The fixtures install that folder in the
 * platform table, build two images with a group alpha each, and identify the picture on top by its
 * opaque group and its width, which is why the pictures differ in width. Further fixtures put a
 * resource store in between that delivers pictures late or not at all, and build a level catalogue
 * to see which picture start-up draws. Files must be written before the frame or object that reads
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ServicesFixture.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResourceStore.h"
#include "engine/platform/Texture.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "model/LevelManager.h"
#include "services/BackgroundManager.h"
#include "services/ImageDimensions.h"
#include "tests/support/PlatformTable.h"
#include "util/Random.h"

namespace Quorlane::Testing {
namespace {

using Assets::Scripts::Model::Data::ImageDimensions;
using Manager::BackgroundManager;
using Manager::LevelManager;

// Returns void because an ASSERT macro leaves its function with a plain return. That also lets
// constructors, where ASSERT cannot be used directly, write pictures through it; a failure ends
// this function but not its caller.
void WritePng(const std::filesystem::path& file, int width, int height) {
  std::filesystem::create_directories(file.parent_path());
  // Four bytes a pixel: a 4 x 2 picture takes 32 bytes, and the last argument of the write call is
  // the length of one row, 16 bytes.
  std::vector<std::uint8_t> pixels(std::size_t(width * height * 4), 200);
  ASSERT_NE(stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4), 0);
}

// The installed decoder, counting the pictures it is asked to decode.
class CountingDecoder final : public Engine::ImageDecoder {
 public:
  // Keeps a reference, so the wrapped decoder must outlive this one.
  explicit CountingDecoder(const Engine::ImageDecoder& inner) : inner(inner) {}
  bool LoadImage(Engine::Texture& texture, std::span<const std::uint8_t> bytes) const override {
    ++decodes;
    return inner.LoadImage(texture, bytes);
  }
  // Mutable because the interface makes LoadImage const, yet the count has to grow in it.
  mutable int decodes = 0;

 private:
  const Engine::ImageDecoder& inner;
};

// An assets folder of the case's own: "beach" (4 x 2) and "dunes" (6 x 4) in the size
// table, "forest" (3 x 3) only as a picture; a picture beside the assets folder.
class BackgroundManagerTest : public ServicesFixture {
 protected:
  BackgroundManagerTest() {
    const auto assets = folder / "assets";
    const auto pictures = assets / "Images" / "Backgrounds";
    WritePng(pictures / "beach.png", 4, 2);
    WritePng(pictures / "dunes.png", 6, 4);
    WritePng(pictures / "forest.png", 3, 3);
    WritePng(assets / "Images" / "secret.png", 2, 2);
    // The temporary stream is closed at the end of the statement, so the table is complete on disk
    // before the frame below reads it. The third number given for "dunes" is there to be ignored.
    std::ofstream(pictures / "dimensions.json")
        << R"({"Dimensions":{"beach":[4,2],"dunes":[6,4,32]}})";

    for (int i = 0; i < 2; ++i) {
      auto& object = scene.CreateObject("Background" + std::to_string(i), &root);
      object.AddComponent<Engine::LayoutRect>();
      alphas[i] = &object.AddComponent<Engine::GroupAlpha>();
      // Image 0 starts opaque and image 1 transparent, so the first picture a case asks for fades
      // in on image 1, the next on image 0, and so on in turn.
      alphas[i]->SetAlpha(i == 0 ? 1.0f : 0.0f);
      background.Images[i] = &object.AddComponent<Engine::ImageElement>();
    }
    driver.RunFrame(FrameTime);  // reads the size table; no catalogue, so no first picture
  }

  void Show(const std::optional<std::string>& name) {
    background.SetImage(name);
    driver.RunFrames(2, FrameTime);  // past the 0.2 s cross-fade
  }

  // The image on top after the fade: the one whose group is opaque.
  Engine::ImageElement* Shown() const {
    // The threshold allows for rounding at the end of a fade. In the middle of one neither group
    // reaches it and the result is null.
    for (int i = 0; i < 2; ++i) {
      if (alphas[i]->Alpha() > 0.99f)
        return background.Images[i].Get();
    }
    return nullptr;
  }

  std::size_t TextureCount() { return platform.Textures().Count(); }

  // Declared before the manager, so the assets folder is already in the platform table when the
  // component is created.
  Engine::ScopedPlatform withAssets{
      InstalledWith([this](auto& table) { table.assetsFolder = folder / "assets"; })};
  BackgroundManager& background = root.AddComponent<BackgroundManager>();
  Engine::GroupAlpha* alphas[2] = {nullptr, nullptr};
};

// The default of 512 x 512 stands in for a name that differs in case, for an entry with fewer than
// two numbers and for an empty table. Numbers after the second are ignored, as the 7 is here.
TEST(ImageDimensionsTest, GivesTheFirstTwoNumbersOrTheDefault) {
  ImageDimensions table;
  table.Dimensions = {{"beach", {1080, 1920, 7}}, {"short", {5}}};
  EXPECT_EQ(table.GetDimensions("beach"), std::make_pair(1080, 1920));
  EXPECT_EQ(table.GetDimensions("Beach"), std::make_pair(512, 512)) << "names match exactly";
  EXPECT_EQ(table.GetDimensions("short"), std::make_pair(512, 512));
  EXPECT_EQ(ImageDimensions{}.GetDimensions(""), std::make_pair(512, 512));
}

TEST_F(BackgroundManagerTest, CrossFadesToTheNewPictureCutFromTheSizeTable) {
  Show("beach");
  Engine::ImageElement* shown = Shown();
  // Image 0 was opaque at the start, so the first picture must arrive on image 1, and "dunes"
  // below on image 0 again.
  ASSERT_EQ(shown, background.Images[1]);
  ASSERT_TRUE(shown->GetSprite().has_value());
  const Engine::Sprite& sprite = *shown->GetSprite();
  EXPECT_EQ(sprite.rect.width, 4.0f);
  EXPECT_EQ(sprite.rect.height, 2.0f);
  EXPECT_EQ(sprite.pivot.x, 0.0f);
  EXPECT_NEAR(alphas[0]->Alpha(), 0.0f, 1e-4f);

  Show("dunes");
  EXPECT_EQ(Shown(), background.Images[0]);
  EXPECT_EQ(Shown()->GetSprite()->rect.width, 6.0f);
}

// One frame of 1 s is half of the 2 s duration, so both groups stand near 0.5, one rising and one
// falling. The tolerance leaves room for small differences in timing.
TEST_F(BackgroundManagerTest, FadesTakeTheAnimationDuration) {
  background.AnimationDuration = 2.0f;
  background.SetImage("beach");
  driver.RunFrame(1.0f);
  EXPECT_NEAR(alphas[1]->Alpha(), 0.5f, 0.05f);
  EXPECT_NEAR(alphas[0]->Alpha(), 0.5f, 0.05f);
}

TEST_F(BackgroundManagerTest, TheSamePictureTwiceChangesNothing) {
  Show("beach");
  const auto textures = TextureCount();
  // The texture id is kept to show that the very same texture stays on screen. Image 0 still
  // having no sprite shows that no second fade was begun.
  const auto sprite = background.Images[1]->GetSprite()->texture;
  Show("beach");
  EXPECT_EQ(Shown(), background.Images[1]);
  EXPECT_EQ(background.Images[1]->GetSprite()->texture, sprite);
  EXPECT_FALSE(background.Images[0]->GetSprite().has_value());
  EXPECT_EQ(TextureCount(), textures) << "the second decode is not kept";
}

TEST_F(BackgroundManagerTest, DecodesAPictureOnlyWhenTheNameChanges) {
  CountingDecoder decoder{Engine::Platform::Images()};
  // Declared after the decoder and so destroyed before it: the decoder outlives the scope in which
  // the platform table points to it.
  Engine::ScopedPlatform counting{InstalledWith([&](auto& table) { table.images = &decoder; })};
  struct Step {
    const char* name;
    int decodes;  // in total, after the step
  };
  // The total rises when the name differs from the one shown. The last step goes from 2 to 3
  // because "beach" was replaced by "dunes" in between and has to be decoded anew.
  for (const Step step :
       {Step{"beach", 1}, Step{"beach", 1}, Step{"dunes", 2}, Step{"dunes", 2}, Step{"beach", 3}}) {
    Show(step.name);
    EXPECT_EQ(decoder.decodes, step.decodes) << "after " << step.name;
    // Made into a string because comparing two char pointers would compare addresses, not text.
    EXPECT_EQ(Shown()->GetSprite()->rect.width, std::string(step.name) == "beach" ? 4.0f : 6.0f);
  }
}

TEST_F(BackgroundManagerTest, AShownPictureCanLetItsPixelsGoOnceARendererHasThem) {
  Show("beach");
  // The id comes from the sprite on screen, so the release concerns the texture in use.
  const Engine::TextureId shown = Shown()->GetSprite()->texture;
  platform.Textures().ReleasePixels(shown);
  EXPECT_FALSE(platform.Textures().HoldsPixels(shown)) << "decoded, and read only since";
}

// The sprite's rectangle comes from the size table or its default and not from the decoded file:
// "forest" is 3 x 3 and still gets a 512 x 512 rectangle.
TEST_F(BackgroundManagerTest, APictureMissingFromTheTableIsCut512By512) {
  Show("forest");
  const Engine::Sprite& sprite = *Shown()->GetSprite();
  EXPECT_EQ(sprite.rect.width, 512.0f);
  EXPECT_EQ(sprite.rect.height, 512.0f);
  EXPECT_EQ(platform.Textures().Get(sprite.texture)->width, 3) << "the texture keeps its size";
}

// One name that gives no picture: the suffix of the test's name, the name passed to SetImage,
// where an empty optional means no name at all, and the exact error line expected.
struct MissingPicture {
  const char* name;
  std::optional<std::string> imageName;
  const char* logged;
};

class BackgroundMissingTest : public BackgroundManagerTest,
                              public ::testing::WithParamInterface<MissingPicture> {};

TEST_P(BackgroundMissingTest, LogsAndKeepsTheBackground) {
  // A known picture goes up first, so that there is something to keep: it must still be on image
  // 1, 4 wide, after the failed request.
  Show("beach");
  Show(GetParam().imageName);
  EXPECT_EQ(Shown(), background.Images[1]);
  EXPECT_EQ(Shown()->GetSprite()->rect.width, 4.0f);
  EXPECT_THAT(log.Errors(), ::testing::Contains(GetParam().logged));
}

// An absent name and an empty one log the same line. "../secret" would lead to a picture that the
// fixture really wrote beside the backgrounds folder, so this case passes because the name is
// refused and not because the file is missing.
INSTANTIATE_TEST_SUITE_P(
    Names, BackgroundMissingTest,
    ::testing::Values(MissingPicture{"Unknown", "meadow", "Image not found - meadow"},
                      MissingPicture{"Absent", std::nullopt, "Image not found - "},
                      MissingPicture{"Empty", "", "Image not found - "},
                      MissingPicture{"LeavesTheFolder", "../secret", "Image not found - ../secret"},
                      MissingPicture{"Absolute", "/etc/passwd", "Image not found - /etc/passwd"}),
    [](const auto& info) { return std::string(info.param.name); });

// The count before is taken with no picture shown. After five pictures the two images hold the
// last two, "forest" and "dunes", so exactly two textures may remain; one more would mean that a
// replaced picture was kept.
TEST_F(BackgroundManagerTest, ReplacedPicturesFreeTheirTextures) {
  const auto before = TextureCount();
  for (const char* name : {"beach", "dunes", "beach", "forest", "dunes"})
    Show(name);
  EXPECT_EQ(TextureCount(), before + 2) << "one texture per image";
}

// The assets folder's resources, except the pictures of a site folder, which are brought
// only when first asked for, as a web page's are: each comes (copied into the assets
// folder) or fails when the case says so.
class FetchingResources final : public Engine::ResourceStore {
 public:
  // The first folder is the one the pictures are copied into, the backgrounds folder itself and
  // not the assets folder above it.
  FetchingResources(std::filesystem::path assets, std::filesystem::path site)
      : assets(std::move(assets)), site(std::move(site)) {}

  // Loading goes straight to the ordinary assets store, so a picture on the site cannot be loaded
  // until Come has copied it.
  std::string LoadText(std::string_view path) const override { return here.LoadText(path); }
  std::optional<std::vector<std::uint8_t>> TryLoadBytes(std::string_view path) const override {
    return here.TryLoadBytes(path);
  }
  // True means that the picture is on its way and the callback will be called later, by Come or by
  // Fail. False means that there is nothing to wait for, because the site lacks the picture or it
  // is here already, and the callback is dropped.
  bool Fetching(std::string_view path, std::function<void()> arrived) const override {
    // Just the last part of the path counts and ".png" is added to it, so the path is expected
    // without an extension.
    const std::string file = std::filesystem::path(path).filename().string() + ".png";
    if (!std::filesystem::exists(site / file) || std::filesystem::exists(assets / file))
      return false;
    // Counts each accepted request, also a second one for a picture already on its way; the cases
    // rely on this to see repeated requests.
    ++asked;
    waiting[file].push_back(std::move(arrived));
    return true;
  }

  // The copy must come before the answer, because the callback may look for the file at once.
  void Come(const std::string& name) {
    std::filesystem::copy_file(site / (name + ".png"), assets / (name + ".png"));
    Answer(name);
  }
  // The callbacks are the same as for an arrival. That the file is still absent is the sole sign
  // of failure.
  void Fail(const std::string& name) { Answer(name); }

  mutable int asked = 0;

 private:
  void Answer(const std::string& name) {
    // The list is taken out before its callbacks run, so one that asks again adds to a fresh list
    // instead of changing the one being walked. A second answer for the same name finds nothing
    // left to call.
    for (auto& arrived : std::exchange(waiting[name + ".png"], {}))
      arrived();
  }

  std::filesystem::path assets;
  std::filesystem::path site;
  Engine::AssetsFolderResources here;
  mutable std::map<std::string, std::vector<std::function<void()>>> waiting;
};

// "beach" (4 wide) and "dunes" (6) are here; "meadow" (5) and "lagoon" (7) are on the site.
class FetchedBackgroundTest : public BackgroundManagerTest {
 protected:
  // These two pictures are missing from the size table, so their sprites are cut to the default
  // size and cannot be told apart by their rectangles.
  FetchedBackgroundTest() {
    WritePng(folder / "site" / "meadow.png", 5, 5);
    WritePng(folder / "site" / "lagoon.png", 7, 7);
  }

  // The width of the picture on top after the fade, 0 for none.
  int ShownWidth() {
    const Engine::ImageElement* shown = Shown();
    if (!shown || !shown->GetSprite())
      return 0;
    // Reads the width of the texture and not of the sprite, which would be 512 for either picture
    // from the site.
    return platform.Textures().Get(shown->GetSprite()->texture)->width;
  }

  // Has to be declared before the platform scope below, which installs its address.
  FetchingResources fetching{folder / "assets" / "Images" / "Backgrounds", folder / "site"};
  Engine::ScopedPlatform withFetching{
      InstalledWith([this](auto& table) { table.resources = &fetching; })};
};

// One event in the life of a request: the manager is asked for a picture, or the site's picture
// arrives or fails.
struct FetchStep {
  enum { Ask, Come, Fail } what;
  const char* name;
  int shownAfter;  // the width on top once the step's frames have run
};

// A sequence of steps and the total of fetches it may cause. The total catches a needless or a
// missing fetch that the widths alone would not show.
struct FetchCase {
  const char* name;
  std::vector<FetchStep> steps;
  int asked;  // how often the store was asked to fetch, in all
};

class FetchedBackgroundOrderTest : public FetchedBackgroundTest,
                                   public ::testing::WithParamInterface<FetchCase> {};

// Two frames after each step let a fade finish, so the width read is that of a settled picture and
// a step can be judged before the next begins.
TEST_P(FetchedBackgroundOrderTest, ShowsTheLastPictureAskedForOnceItIsHere) {
  for (const FetchStep& step : GetParam().steps) {
    if (step.what == FetchStep::Ask)
      background.SetImage(step.name);
    else if (step.what == FetchStep::Come)
      fetching.Come(step.name);
    else
      fetching.Fail(step.name);
    driver.RunFrames(2, FrameTime);
    EXPECT_EQ(ShownWidth(), step.shownAfter) << "after " << step.name;
  }
  EXPECT_EQ(fetching.asked, GetParam().asked);
}

constexpr auto Ask = FetchStep::Ask;
constexpr auto Come = FetchStep::Come;
constexpr auto Fail = FetchStep::Fail;

// The asked totals show what the manager remembers. Asking for "meadow" twice in a row costs one
// fetch, but with "lagoon" in between it costs three, since just the last name asked for counts as
// on its way. In the case of two on their way, "meadow" arrives first and changes nothing because
// "lagoon" was asked for later; asking for "meadow" at the end shows it without another fetch,
// since its file is here by then, and the total stays 2.
INSTANTIATE_TEST_SUITE_P(
    Orders, FetchedBackgroundOrderTest,
    ::testing::Values(
        FetchCase{"KeepsTheShownOneUntilItComes",
                  {{Ask, "beach", 4}, {Ask, "meadow", 4}, {Come, "meadow", 5}},
                  1},
        FetchCase{"AskedTwiceOnItsWayIsFetchedOnce",
                  {{Ask, "meadow", 0}, {Ask, "meadow", 0}, {Come, "meadow", 5}},
                  1},
        FetchCase{"APictureHereAskedMeanwhileWins",
                  {{Ask, "meadow", 0}, {Ask, "dunes", 6}, {Come, "meadow", 6}},
                  1},
        FetchCase{"BackToTheShownOneMeanwhileKeepsIt",
                  {{Ask, "beach", 4}, {Ask, "meadow", 4}, {Ask, "beach", 4}, {Come, "meadow", 4}},
                  1},
        FetchCase{"OfTwoOnTheirWayTheLastAskedWinsWhicheverComesFirst",
                  {{Ask, "meadow", 0},
                   {Ask, "lagoon", 0},
                   {Come, "meadow", 0},
                   {Come, "lagoon", 7},
                   {Ask, "meadow", 5}},
                  2},
        FetchCase{"AskedAgainAfterAnotherItComesForTheLastAsk",
                  {{Ask, "meadow", 0}, {Ask, "lagoon", 0}, {Ask, "meadow", 0}, {Come, "meadow", 5}},
                  3},
        FetchCase{"OneThatCannotComeKeepsTheShownOneAndIsFetchedWhenAskedAgain",
                  {{Ask, "beach", 4},
                   {Ask, "meadow", 4},
                   {Fail, "meadow", 4},
                   {Ask, "meadow", 4},
                   {Come, "meadow", 5}},
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

// The same error line is first required to be absent and then, after the failure, to be present:
// waiting for a picture must not be reported as a missing one.
TEST_F(FetchedBackgroundTest, APictureThatCannotComeIsLoggedAsNotFound) {
  background.SetImage("meadow");
  driver.RunFrames(2, FrameTime);
  EXPECT_THAT(log.Errors(), ::testing::Not(::testing::Contains("Image not found - meadow")))
      << "on its way is not missing";
  fetching.Fail("meadow");
  driver.RunFrames(2, FrameTime);
  EXPECT_THAT(log.Errors(), ::testing::Contains("Image not found - meadow"));
}

TEST_F(FetchedBackgroundTest, APictureComingAfterItsManagerIsGoneIsLeftAlone) {
  background.SetImage("meadow");
  driver.RunFrames(2, FrameTime);
  const auto textures = TextureCount();
  // The store still holds the callback of the destroyed manager, and Come calls it. The callback
  // must notice that its manager is gone; otherwise it would decode the picture and raise the
  // texture count.
  scene.Destroy(root);
  driver.RunFrame(FrameTime);
  fetching.Come("meadow");
  driver.RunFrames(2, FrameTime);
  EXPECT_EQ(TextureCount(), textures) << "nothing decoded for a manager that is gone";
}

// A catalogue of four level sets, each with a picture of its own width, so that the picture
// shown tells which level start-up drew.
class StartPictureTest : public ServicesFixture {
 protected:
  // Set i gets a picture i + 2 wide, so the widths are 2 to 5 and lead back to the set. Size table
  // and catalogue are built in one loop so that names and widths agree in both.
  StartPictureTest() {
    const auto assets = folder / "assets";
    const auto pictures = assets / "Images" / "Backgrounds";
    std::string table;
    std::string sets;
    for (int i = 0; i < 4; ++i) {
      const std::string name = "set" + std::to_string(i);
      WritePng(pictures / (name + ".png"), i + 2, 2);
      table += fmt::format(R"({}"{}":[{},2])", i ? "," : "", name, i + 2);
      // Doubled braces stand for one brace of JSON, single ones for a value. The leading comma is
      // left out for the first set.
      sets += fmt::format(
          R"({}{{"Name":"S{}","Background":"{}","Levels":[{{"Characters":"CAT","Words":["0,0,h,CAT"]}}]}})",
          i ? "," : "", i, name);
    }
    std::ofstream(pictures / "dimensions.json") << R"({"Dimensions":{)" << table << "}}";
    std::filesystem::create_directories(assets / "Data");
    std::ofstream(assets / "Data" / "levels.json")
        << R"([{"Name":"T","LevelSets":[)" << sets << "]}]";
    // Created last and held by a pointer, because the catalogue has to be on disk before the level
    // manager is constructed.
    levels = std::make_unique<LevelManager>();
  }

  // The set whose picture a fresh start under `seed` shows, or -1 for none.
  int PictureAtStart(std::uint64_t seed) {
    // The seed is set before the scene exists, so the random choice made at start-up depends on
    // it. Scene, driver and manager are local, which makes each call a start of its own.
    Libraries::Random::SetGlobalSeed(seed);
    Engine::Scene start;
    Engine::HeadlessDriver run{start};
    auto& managers = start.CreateObject("Managers");
    auto& manager = managers.AddComponent<BackgroundManager>();
    Engine::GroupAlpha* groups[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
      auto& object = start.CreateObject("Background" + std::to_string(i), &managers);
      object.AddComponent<Engine::LayoutRect>();
      groups[i] = &object.AddComponent<Engine::GroupAlpha>();
      groups[i]->SetAlpha(i == 0 ? 1.0f : 0.0f);
      manager.Images[i] = &object.AddComponent<Engine::ImageElement>();
    }
    // Long enough for start-up to choose a level and for the fade to its picture to end.
    run.RunFrames(30, FrameTime);
    for (int i = 0; i < 2; ++i) {
      const auto& sprite = manager.Images[i]->GetSprite();
      // Undoes the offset from the constructor: a picture 5 wide belongs to set 3. The check for a
      // sprite keeps an opaque but empty image from counting.
      if (groups[i]->Alpha() > 0.99f && sprite)
        return static_cast<int>(sprite->rect.width) - 2;
    }
    return -1;
  }

  Engine::ScopedPlatform withAssets{
      InstalledWith([this](auto& table) { table.assetsFolder = folder / "assets"; })};
  std::unique_ptr<LevelManager> levels;
};

// The comparison is for equality, so a set that does not come up fails it, and so does a start
// without a picture, which would add -1. The seeds are fixed, so the outcome does not change from
// run to run.
TEST_F(StartPictureTest, StartUpShowsTheLevelPictureOfARandomLevelAnyOfThem) {
  std::set<int> shown;
  for (std::uint64_t seed = 1; seed <= 40; ++seed)
    shown.insert(PictureAtStart(seed));
  EXPECT_EQ(shown, (std::set<int>{0, 1, 2, 3})) << "every set's picture comes up in 40 starts";
}

}  // namespace
}  // namespace Quorlane::Testing
