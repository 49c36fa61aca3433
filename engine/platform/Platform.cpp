#include "engine/platform/Platform.h"

#include <cassert>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/AudioOutput.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/ResourceStore.h"
#include "engine/platform/TextMetrics.h"
#include "engine/platform/Texture.h"
#include "engine/platform/UrlOpener.h"
#include "util/Clock.h"
#include "util/Log.h"
#include "util/Resources.h"

namespace Quorlane::Engine {
namespace {

using Quorlane::Libraries::Clock;
using Quorlane::Libraries::Log;
using Quorlane::Libraries::Resources;

// The services of the installed table; its clock and assets folder live in util.
PlatformTable& Current() {
  static PlatformTable services;
  return services;
}

// Returns a reference to the pointer itself, so that scopes can both read and replace it.
const ScopedPlatform*& Innermost() {
  static const ScopedPlatform* scope = nullptr;
  return scope;
}

void Put(const PlatformTable& table) {
  Current() = table;
  // The clock and folder are handed to util below; clearing them here leaves a single copy of each
  // to keep current.
  Current().clock = nullptr;
  Current().assetsFolder.clear();
  Clock::Install(table.clock);
  Resources::SetAssetsFolder(table.assetsFolder.empty()
                                 ? std::filesystem::path(Resources::DefaultAssetsFolder)
                                 : table.assetsFolder);
}

template <typename Service, typename Fallback>
Service& Or(Service* installed) {
  static Fallback fallback;
  return installed ? *installed : fallback;
}

// Gives the log text of one bridge argument; a null and a true are listed as "null, True".
std::string Describe(const BridgeValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return "null";
        } else if constexpr (std::is_same_v<V, bool>) {
          return v ? "True" : "False";
        } else {
          return fmt::format("{}", v);
        }
      },
      value);
}

}  // namespace

bool NoImageDecoder::LoadImage(Texture&, std::span<const std::uint8_t>) const {
  Log::Error("No image decoder is installed; install a platform before decoding images");
  return false;
}

void NoUrlOpener::OpenURL(std::string_view url) {
  Log::Error(fmt::format("No URL opener is installed; not opening {}", url));
}

BridgeValue OffAndroidBridge::Call(std::string_view methodName,
                                   const std::vector<BridgeValue>& args) {
  std::string list;
  for (const BridgeValue& arg : args)
    list += (list.empty() ? "" : ", ") + Describe(arg);
  Log::Error(fmt::format("CallExternalAndroid {}({}) needs Android; ignored on this platform",
                         methodName, list));
  return {};
}

// Puts the clock and folder back from util, so the result is a complete table that Put can restore
// later.
PlatformTable Platform::Installed() {
  PlatformTable table = Current();
  table.clock = Libraries::Clock::InstalledOrNull();
  table.assetsFolder = Libraries::Resources::AssetsFolder();
  return table;
}

const TextMetrics& Platform::Text() {
  return Or<const TextMetrics, FixedAdvanceTextMetrics>(Current().text);
}

const ImageDecoder& Platform::Images() {
  return Or<const ImageDecoder, NoImageDecoder>(Current().images);
}

AudioOutput& Platform::Audio() {
  return Or<AudioOutput, SilentAudioOutput>(Current().audio);
}

const ResourceStore& Platform::Resources() {
  return Or<const ResourceStore, AssetsFolderResources>(Current().resources);
}

bool Platform::HasApplication() {
  return Current().application != nullptr;
}

const ApplicationInfo& Platform::Application() {
  assert(Current().application && "no platform supplies the application facts");
  return *Current().application;
}

UrlOpener& Platform::Urls() {
  return Or<UrlOpener, NoUrlOpener>(Current().urls);
}

PlatformBridge& Platform::Bridge() {
  return Or<PlatformBridge, OffAndroidBridge>(Current().bridge);
}

TextureStore& Platform::Textures() {
  return Or<TextureStore, TextureStore>(Current().textures);
}

LocalNotifications& Platform::Notifications() {
  return Or<LocalNotifications, NoLocalNotifications>(Current().notifications);
}

AdNetwork& Platform::Ads() {
  return Or<AdNetwork, NoAdNetwork>(Current().ads);
}

AnalyticsClient& Platform::Analytics() {
  return Or<AnalyticsClient, NoAnalyticsClient>(Current().analytics);
}

EngineAnalytics& Platform::EngineEvents() {
  return Or<EngineAnalytics, NoEngineAnalytics>(Current().engineAnalytics);
}

RemoteSettings& Platform::RemoteFlags() {
  return Or<RemoteSettings, NoRemoteSettings>(Current().remoteSettings);
}

// The old table is captured in the initializers, before Put overwrites it in the body.
ScopedPlatform::ScopedPlatform(const PlatformTable& table)
    : previous(Platform::Installed()), outer(std::exchange(Innermost(), this)) {
  Put(table);
}

// Scopes must end innermost first; ending an outer one early would put back its saved table while
// an inner scope is still in use.
ScopedPlatform::~ScopedPlatform() {
  assert(Innermost() == this && "platform scopes end in reverse order of their start");
  Innermost() = outer;
  Put(previous);
}

}  // namespace Quorlane::Engine
