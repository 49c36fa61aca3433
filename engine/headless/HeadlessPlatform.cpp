#include "engine/headless/HeadlessPlatform.h"

namespace Quorlane::Engine::Headless {

HeadlessPlatform::HeadlessPlatform(Settings settings)
    : text(settings.fontPath), application(std::move(settings.application)) {
  previous = Platform::Install({.text = &text,
                                .images = &images,
                                .audio = &audio,
                                .resources = &resources,
                                .application = &application,
                                .urls = &urls,
                                .bridge = &bridge,
                                .textures = &textures});
  previousClock = Quorlane::Libraries::Clock::Install(&clock);
}

HeadlessPlatform::~HeadlessPlatform() {
  Quorlane::Libraries::Clock::Install(previousClock);
  Platform::Install(previous);
}

}  // namespace Quorlane::Engine::Headless
