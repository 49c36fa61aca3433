/*
 * Builds the headless services, then fills a platform table with their addresses and installs it
 * through the scope member.
 */
#include "engine/headless/HeadlessPlatform.h"

#include <utility>

namespace Quorlane::Engine::Headless {

// Members are built in declaration order, so Table runs after all the services it points to exist.
HeadlessPlatform::HeadlessPlatform(Settings settings)
    : text(settings.fontPath,
           Codecs::TtfTextMetrics::DisplayFontIn(settings.assetsFolder.value_or(""))),
      application(std::move(settings.application)),
      scope(Table(settings.assetsFolder)) {}

PlatformTable HeadlessPlatform::Table(const std::optional<std::filesystem::path>& assetsFolder) {
  PlatformTable table = Platform::Installed();
  table.text = &text;
  table.images = &images;
  table.audio = &audio;
  table.resources = &resources;
  table.application = &application;
  table.urls = &urls;
  table.bridge = &bridge;
  table.textures = &textures;
  table.clock = &clock;
  // Without a folder of its own, the table keeps the installed one.
  if (assetsFolder)
    table.assetsFolder = *assetsFolder;
  return table;
}

}  // namespace Quorlane::Engine::Headless
