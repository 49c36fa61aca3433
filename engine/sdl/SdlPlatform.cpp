/*
 * Gathers the desktop services into one table and installs it, and answers questions about the
 * application from its settings and, for the density, from the window. The table holds plain
 * addresses of members, so it is installed only after they are all constructed.
 */
#include "engine/sdl/SdlPlatform.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlWindow.h"
#include "util/Log.h"
#include "util/SafeFile.h"

namespace Quorlane::Engine::Sdl {

SdlApplication::SdlApplication(Settings value, const SdlWindow* window)
    : settings(std::move(value)), window(window) {
  // Owner-only: it keeps the player's progress and the device identifier.
  try {
    // A failure is logged and construction goes on.
    Quorlane::Libraries::SafeFile::CreateFolderOwnerOnly(settings.dataFolder);
  } catch (const Quorlane::Libraries::FileError& e) {
    Quorlane::Libraries::Log::Error(fmt::format("Could not create the data folder - {}", e.what()));
  }
}

// Loaded on the first call and then kept, which is why the member is mutable.
const std::string& SdlApplication::DeviceUniqueIdentifier() const {
  if (deviceIdentifier.empty())
    deviceIdentifier = LoadOrCreateDeviceIdentifier(settings.dataFolder);
  return deviceIdentifier;
}

float SdlApplication::ScreenDpi() const {
  if (!window || !window->IsOpen())
    return 96.0f;
  // Drawable pixels per inch, over drawable pixels per screen-space pixel.
  const Letterbox box = Letterbox::Fit(settings.screenSize, window->DrawableSize());
  // A 1080 x 1920 screen in a 540 x 960 drawable has scale 0.5, so 96 dpi becomes 192. A scale of
  // 0 is not divided by.
  return box.scale > 0.0f ? window->Dpi() / box.scale : window->Dpi();
}

SdlPlatform::SdlPlatform(Settings settings, const SdlWindow* window)
    : fontPath(settings.fontPath),
      text(settings.fontPath),
      audio(settings.audio),
      application(std::move(settings.application), window),
      scope(Table()) {}

// Starts from the installed table, so entries not assigned here carry over.
PlatformTable SdlPlatform::Table() {
  PlatformTable table = Platform::Installed();
  table.text = &text;
  table.images = &images;
  table.audio = &audio;
  table.resources = &resources;
  table.application = &application;
  table.urls = nullptr;
  table.bridge = &bridge;
  table.textures = &textures;
  return table;
}

}  // namespace Quorlane::Engine::Sdl
