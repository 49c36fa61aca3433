/*
 * Exercises the headless services and the codecs beside them: the stored device identifier,
 * application facts, clock, URLs, Android calls, text metrics, PNG decoding and audio. A
 * HeadlessPlatform works over a scratch folder and answers behind the static Platform accessors
 * while it lives, so a service is reached either through Platform or through the object itself.
 * Text and image tests need no platform and call the codec classes directly. Where an error line
 * matters, a LogCapture is made before the call that logs it. The audio tests add a scene and a
 * driver whose frames advance the time written into the records.
 */
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiUtilities.h"
#include "tests/support/ScratchFolder.h"
#include "util/Log.h"

using namespace Quorlane::Engine;
using namespace Quorlane::Engine::Headless;
using Quorlane::Engine::Codecs::StbImageDecoder;
using Quorlane::Engine::Codecs::TtfTextMetrics;
using Quorlane::Libraries::DateTime;
using Quorlane::Libraries::LogCapture;

namespace fs = std::filesystem;

namespace {

// A fresh data folder per test, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // Null outside a running test, so this type can only be constructed from a fixture or a test
    // body.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side out of each other's folders.
    path = fs::temp_directory_path() /
           (std::string("glimmer-") + test->name() + "-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left. The folder itself is not
    // created here, so a test that writes into it directly has to make it first.
    fs::remove_all(path);
  }
  ~TemporaryFolder() { fs::remove_all(path); }

  fs::path path;
};

class Services : public ::testing::Test {
 protected:
  HeadlessPlatform::Settings Settings(const fs::path& folder) {
    HeadlessPlatform::Settings settings;
    settings.application.dataFolder = folder;
    return settings;
  }

  // Lives in the base fixture, so it is destroyed after platforms local to a test body and after
  // the one the Audio fixture holds. The files go only once their users are gone.
  TemporaryFolder folder;
};

TEST_F(Services, TheDeviceIdentifierIsMadeOnceAndKeptAcrossRuns) {
  std::string first;
  {
    // The first platform ends with this scope, so the second one can match its identifier only
    // through what was left in the folder.
    HeadlessPlatform run(Settings(folder.path));
    first = Platform::Application().DeviceUniqueIdentifier();
  }
  HeadlessPlatform again(Settings(folder.path));
  EXPECT_EQ(Platform::Application().DeviceUniqueIdentifier(), first);
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);

  // A second folder gives a second identifier on the same machine: the value belongs to the
  // folder, not to the hardware.
  EXPECT_NE(LoadOrCreateDeviceIdentifier(folder.path / "another-device"), first);
}

TEST_F(Services, ADamagedDeviceIdentifierIsReplacedAndKept) {
  // A file stream does not create directories. Without this the write below would fail silently
  // and the test would cover a missing file instead of a damaged one.
  fs::create_directories(folder.path);
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // it is loaded.
  std::ofstream(folder.path / DeviceIdentifierFileName) << "not an id";
  LogCapture log;
  const std::string replaced = LoadOrCreateDeviceIdentifier(folder.path);
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_EQ(log.Errors().size(), 1u);
  // The same value again shows that the replacement was written back, not just returned.
  EXPECT_EQ(LoadOrCreateDeviceIdentifier(folder.path), replaced);
}

TEST_F(Services, ApplicationFactsComeFromTheSettingsAndTheDataFolderExists) {
  // Neither this folder nor its parent exists yet, so both levels have to be made for the
  // directory check at the end to pass.
  auto settings = Settings(folder.path / "nested");
  settings.application.identifier = "com.example.words";
  settings.application.screenSize = {720, 1280};
  settings.application.screenDpi = 320;
  HeadlessPlatform platform(settings);
  const ApplicationInfo& app = Platform::Application();
  EXPECT_EQ(app.Identifier(), "com.example.words");
  EXPECT_EQ(app.ScreenSize(), (Vector2{720, 1280}));
  EXPECT_EQ(app.ScreenDpi(), 320.0f);
  EXPECT_TRUE(fs::is_directory(app.PersistentDataPath()));
}

TEST_F(Services, ThePlatformIsInstalledWhileItLivesAndTheStandInsReturnAfter) {
  {
    HeadlessPlatform platform(Settings(folder.path));
    EXPECT_TRUE(Platform::HasApplication());
    // Compares addresses: the accessor must give the platform's own output, not an equal one.
    EXPECT_EQ(&Platform::Audio(), &platform.Audio());
    EXPECT_EQ(Quorlane::Libraries::Clock::Current().LocalNow(), platform.Clock().LocalNow());
  }
  EXPECT_FALSE(Platform::HasApplication());
  EXPECT_NE(dynamic_cast<SilentAudioOutput*>(&Platform::Audio()), nullptr);
}

TEST_F(Services, TheHeadlessClockMovesTheCalendarWithTheMilliseconds) {
  HeadlessClock clock(DateTime{2024, 2, 28, 23, 59, 30}, 1000.0);
  // From 23:59:30 on 28 February of a leap year, 45 whole seconds lead to 00:00:15 on the 29th.
  // The calendar holds the remaining half second back, while the milliseconds take it at once:
  // 1000 + 45500 = 46500.
  clock.AdvanceSeconds(45.5);
  EXPECT_EQ(clock.LocalNow(), (DateTime{2024, 2, 29, 0, 0, 15}));
  EXPECT_DOUBLE_EQ(clock.UtcMilliseconds(), 46500.0);
  clock.AdvanceSeconds(0.5);  // the two halves make a whole second
  EXPECT_EQ(clock.LocalNow(), (DateTime{2024, 2, 29, 0, 0, 16}));
}

TEST_F(Services, UrlsAreRecordedInOrder) {
  HeadlessPlatform platform(Settings(folder.path));
  Platform::Urls().OpenURL("market://details?id=com.glimmerhop.game");
  Platform::Urls().OpenURL("mailto:help@example.com?subject=Hi&body=");
  EXPECT_EQ(platform.Urls().Opened(),
            (std::vector<std::string>{"market://details?id=com.glimmerhop.game",
                                      "mailto:help@example.com?subject=Hi&body="}));
}

TEST_F(Services, CallExternalAndroidLogsAnErrorAndGivesTheDefaultOffAndroid) {
  using Quorlane::Libraries::Utility::UiUtilities;
  HeadlessPlatform platform(Settings(folder.path));
  LogCapture log;
  UiUtilities::CallExternalAndroid("showToast", {std::string("hello"), 3});
  EXPECT_EQ(UiUtilities::CallExternalAndroid<int>("batteryLevel", {}), 0);
  EXPECT_EQ(UiUtilities::CallExternalAndroid<std::string>("locale", {}), "");
  // One error for each of the three calls, whatever their return type. The first must spell out
  // the method with its text and number arguments.
  ASSERT_EQ(log.Errors().size(), 3u);
  EXPECT_NE(log.Errors()[0].find("showToast(hello, 3)"), std::string::npos);
}

// Text metrics.

TEST(TextMetrics, TheFontMeasuresWiderForLongerTextAndLargerSizes) {
  TtfTextMetrics metrics;
  // Checked first, since without a font everything below would measure the fixed advances instead.
  ASSERT_TRUE(metrics.UsesFont());
  const Vector2 word = metrics.Measure("WORD", 40);
  const Vector2 longer = metrics.Measure("WORDS", 40);
  const Vector2 larger = metrics.Measure("WORD", 80);
  EXPECT_GT(word.x, 0);
  EXPECT_GT(longer.x, word.x);
  // Size scales the measure linearly, 40 to 80 doubling both width and height. The tolerance
  // leaves room for float rounding only, not for widths rounded to whole pixels.
  EXPECT_NEAR(larger.x, word.x * 2, 0.01f);
  EXPECT_NEAR(larger.y, word.y * 2, 0.01f);
  // A real font is proportional, unlike the fixed-advance stand-in.
  EXPECT_LT(metrics.Measure("iiii", 40).x, metrics.Measure("WWWW", 40).x);
  const Vector2 twoLines = metrics.Measure("WORD\nWORDS", 40);
  // The block is as wide as its widest line, here the second, and as high as its number of lines
  // times one line.
  EXPECT_FLOAT_EQ(twoLines.x, longer.x);
  EXPECT_FLOAT_EQ(twoLines.y, word.y * 2);
  EXPECT_FLOAT_EQ(metrics.Measure("", 40).y, word.y);
}

TEST(TextMetrics, AMissingFontFallsBackToFixedAdvancesWithOneLogLine) {
  // Must exist before the metrics do, so that an error logged while the font is being loaded is
  // counted too.
  LogCapture log;
  TtfTextMetrics metrics("no-such-font.ttf");
  EXPECT_FALSE(metrics.UsesFont());
  EXPECT_EQ(metrics.Measure("abcd", 10), FixedAdvanceTextMetrics().Measure("abcd", 10));
  // A further measurement must not log again; the count below stays at one.
  metrics.Measure("more", 10);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("no-such-font.ttf"), std::string::npos);
}

// The display face: the shipped font where it can be read, else the body font; a path that
// is no plain file (a pipe would block the read) is never opened.
struct DisplayFontCase {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture. It is called inside the
  // running test, where it can create files in that case's folder.
  fs::path (*make)(const fs::path& folder);
  bool usesDisplayFont;
};

class DisplayFont : public ::testing::TestWithParam<DisplayFontCase> {};

TEST_P(DisplayFont, TheDisplayFaceIsMeasuredInTheDisplayFontOrElseInTheBodyFont) {
  const fs::path folder = Quorlane::Testing::CaseFolder("display-font");
  LogCapture log;
  TtfTextMetrics metrics(TtfTextMetrics::DefaultFontPath, GetParam().make(folder));
  ASSERT_TRUE(metrics.UsesFont());
  EXPECT_EQ(metrics.UsesDisplayFont(), GetParam().usesDisplayFont);
  const Vector2 body = metrics.MeasureIn(TextFace::Body, "Glimmerhop", 64);
  const Vector2 display = metrics.MeasureIn(TextFace::Display, "Glimmerhop", 64);
  // Measuring without naming a face means the body face.
  EXPECT_EQ(metrics.Measure("Glimmerhop", 64), body);
  EXPECT_GT(display.x, 0.0f);
  // With the display font the same word must come out at another width. Without it both width and
  // height must equal the body's exactly, so a partial fallback would fail.
  if (GetParam().usesDisplayFont)
    EXPECT_NE(display.x, body.x) << "set in another font";
  else
    EXPECT_EQ(display, body);
  // Unlike a missing body font, which logs an error, a missing display font is silent.
  EXPECT_TRUE(log.Errors().empty()) << "assets without the font are not broken";
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, DisplayFont,
    ::testing::Values(
        DisplayFontCase{
            "Shipped",
            [](const fs::path&) { return TtfTextMetrics::DisplayFontIn(GLIMMER_ASSETS_DIR); },
            true},
        DisplayFontCase{"Missing", [](const fs::path& f) { return f / "no-such-font.otf"; }, false},
        DisplayFontCase{"NotAFont",
                        [](const fs::path& f) {
                          // Closed at the end of the statement, so the text is on disk before the
                          // path is handed back.
                          std::ofstream(f / "font.otf") << "not a font";
                          return f / "font.otf";
                        },
                        false},
        DisplayFontCase{"APipe",
                        [](const fs::path& f) {
                          const fs::path pipe = f / "font.otf";
                          // Nothing opens the writing end, so code that opened this path for
                          // reading would hang the test instead of failing it.
                          EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
                          return pipe;
                        },
                        false}),
    [](const auto& info) { return info.param.name; });

// Images.

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> out;
  // The writer takes a C callback, so the lambda cannot capture and the output vector travels as
  // the context pointer. Appending keeps the bytes in order even if they arrive in pieces. Rows
  // are packed at four bytes a pixel, without padding.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

TEST(Images, APngDecodesToItsOwnSizeAndPixels) {
  // 2 x 1: red, then half-transparent blue.
  const auto png = EncodePng(2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
  Texture texture;
  // Deliberately wrong: decoding has to replace the size with the picture's own, yet leave the
  // filter alone.
  texture.width = 512;
  texture.height = 512;
  texture.filter = TextureFilter::Point;
  ASSERT_TRUE(StbImageDecoder().LoadImage(texture, png));
  EXPECT_EQ(texture.width, 2);
  EXPECT_EQ(texture.height, 1);
  EXPECT_EQ(texture.Pixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(texture.Pixel(1, 0), (Color32{0, 0, 255, 128}));
  EXPECT_EQ(texture.filter, TextureFilter::Point);

  // The rectangle is far larger than the 2 x 1 texture and is kept as given, not clamped, while
  // the texture size reports the decoded picture.
  const Sprite sprite = CutSprite(7, texture, {0, 0, 512, 512}, {0, 0});
  EXPECT_EQ(sprite.texture, 7u);
  EXPECT_EQ(sprite.textureSize, (Vector2{2, 1}));
  EXPECT_EQ(sprite.rect, (Rect{0, 0, 512, 512}));
  EXPECT_EQ(sprite.pivot, (Vector2{0, 0}));
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector, not
// an error.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNGs go through libpng into the texture's own buffer; every shipped picture and sprite
// must come out exactly as the plain decoder gives it.
TEST(Images, EveryShippedPictureDecodesToThePixelsOfThePlainDecoder) {
  // Keeps the test from passing when the folders hold no PNG at all.
  int checked = 0;
  for (const char* folder : {"Images/Backgrounds", "Images/UI"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(GLIMMER_ASSETS_DIR) / folder)) {
      if (entry.path().extension() != ".png")
        continue;
      const auto bytes = ReadFile(entry.path());
      Texture texture;
      ASSERT_TRUE(StbImageDecoder().LoadImage(texture, bytes)) << entry.path().filename();
      int width = 0, height = 0, channels = 0;
      // Asking for four channels gives the expected pixels an alpha byte even where the file has
      // none, matching the texture's layout.
      stbi_uc* plain = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                             &height, &channels, 4);
      ASSERT_NE(plain, nullptr);
      // Widened before multiplying, so the byte count is not computed in int. The copy lets the
      // decoder's buffer be freed before the checks.
      const std::vector<std::uint8_t> expected(plain, plain + std::size_t(width) * height * 4);
      stbi_image_free(plain);
      EXPECT_EQ(texture.width, width);
      EXPECT_EQ(texture.height, height);
      // Compared as a plain condition, so a failure prints the file's name and not two whole pixel
      // buffers.
      EXPECT_TRUE(texture.pixels == expected) << entry.path().filename() << " differs";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(Images, BytesThatAreNoImageLeaveTheTextureAsItWas) {
  LogCapture log;
  std::vector<std::vector<std::uint8_t>> cases = {
      {},
      {1, 2, 3, 4, 5},
      // A PNG header claiming 100000 x 100000 pixels.
      {0x89, 'P',  'N',  'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
       1,    0x86, 0xA0, 0,   1,    0x86, 0xA0, 8,    6, 0, 0, 0,  0,   0,   0,   0},
  };
  // A real picture cut short after its header: both decoders get their try.
  auto truncated = ReadFile(std::filesystem::path(GLIMMER_ASSETS_DIR) / "Images/UI/Coin.png");
  truncated.resize(100);
  cases.push_back(truncated);
  for (const auto& bytes : cases) {
    Texture texture;
    // A marker value: a failed decode must not have written the size.
    texture.width = 3;
    EXPECT_FALSE(StbImageDecoder().LoadImage(texture, bytes));
    EXPECT_EQ(texture.width, 3);
  }
  // One error per case, also for the picture that both decoders try.
  EXPECT_EQ(log.Errors().size(), cases.size());
}

// Audio.

class Audio : public Services {
 protected:
  // Members are built in the order they are declared, so the scene exists before the driver takes
  // it, and the base's folder before the platform. In reverse, the scene and its sources go before
  // the platform they play through.
  Audio() : platform(Settings(folder.path)), driver(scene) {
    // Ties the times in the records to the scene's clock, which the tests move by running frames.
    platform.Audio().FollowTime(scene.GetTime());
  }

  // The length is in seconds. The scene owns the object, so the reference is good only while the
  // scene lives.
  AudioSource& Source(const std::string& clip, float length) {
    auto& source = scene.CreateObject(clip).AddComponent<AudioSource>();
    source.SetClip(AudioClip{clip, length});
    return source;
  }

  HeadlessPlatform platform;
  Scene scene;
  HeadlessDriver driver;
};

TEST_F(Audio, TheOutputRecordsWhatPlayedWhenAndAtWhatVolume) {
  using Action = RecordingAudioOutput::Action;
  AudioSource& coin = Source("Coin", 0.5f);
  coin.SetVolume(0.4f);
  // Quarter seconds are exact in binary, so the recorded times can be compared without a tolerance
  // of their own.
  driver.RunFrames(3, 0.25f);  // 0.75 s
  coin.Play();
  driver.RunFrame(0.25f);
  coin.Play();  // restarts: stops the first voice
  coin.SetVolume(2.0f);
  const auto& records = platform.Audio().Records();
  // Play at 0.75 s, then Stop and Play at 1.0 s, then Volume. The volume set before the first Play
  // has no record of its own; it shows in that Play's volume.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].action, Action::Play);
  EXPECT_EQ(records[0].clip, "Coin");
  EXPECT_DOUBLE_EQ(records[0].time, 0.75);
  EXPECT_FLOAT_EQ(records[0].volume, 0.4f);
  EXPECT_EQ(records[1].action, Action::Stop);
  EXPECT_DOUBLE_EQ(records[1].time, 1.0);
  EXPECT_EQ(records[2].action, Action::Play);
  EXPECT_EQ(records[3].action, Action::Volume);
  EXPECT_FLOAT_EQ(records[3].volume, 1.0f);  // clamped
  EXPECT_EQ(platform.Audio().PlayingCount(), 1);
}

TEST_F(Audio, ASoundPlaysForItsLengthUnlessItLoops) {
  AudioSource& once = Source("Win", 0.5f);
  AudioSource& music = Source("Music", 0.5f);
  music.SetLoop(true);
  once.Play();
  music.Play();
  driver.RunFrame(0.25f);
  EXPECT_TRUE(once.IsPlaying());
  // Brings the time to exactly 0.5 s, the clip's length: a sound has ended at that moment, not a
  // frame later.
  driver.RunFrame(0.25f);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(Audio, DeactivatingTheObjectStopsItsSoundAndPlayOnAwakeStartsIt) {
  AudioSource& music = Source("Music", 10.0f);
  music.SetPlayOnAwake(true);
  // The object was already active when the flag was set, so it is switched off and on to give the
  // source a new activation to start from.
  music.Object().SetActive(false);
  music.Object().SetActive(true);
  EXPECT_TRUE(music.IsPlaying());
  music.Object().SetActive(false);
  EXPECT_FALSE(music.IsPlaying());
  music.Play();  // inactive: nothing
  // A single entry shows that playing on the inactive object recorded nothing.
  EXPECT_EQ(platform.Audio().PlayedClips(), (std::vector<std::string>{"Music"}));
  EXPECT_EQ(platform.Audio().PlayingCount(), 0);
}

}  // namespace
