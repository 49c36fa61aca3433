#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/sdl/SdlWindow.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using Quorlane::Engine::Sdl::SdlWindow;

namespace {

// An environment variable set for one case and put back after it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name(name) {
    if (const char* before = std::getenv(name))
      old = before;
    ::setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (old)
      ::setenv(name, old->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name;
  std::optional<std::string> old;
};

// The offscreen driver gives windows without a display; the software renderer keeps the
// case clear of OpenGL.
TEST(SdlWindowStart, TheProbesVideoIsHandedToTheWindowAndEndsWithIt) {
#if defined(__SANITIZE_ADDRESS__)
  // Starting the video leaves a few small allocations in the system's libraries (the input
  // method's D-Bus connection) that LeakSanitizer reports; they are not the game's.
  __lsan::ScopedDisabler systemLibraries;
#endif
  ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
  ScopedEnvironment renderer("SDL_RENDER_DRIVER", "software");
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  ASSERT_TRUE(SdlWindow::DisplayAvailable());
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "kept for the window: not started again";
  {
    SdlWindow window{SdlWindow::Settings{}};
    EXPECT_TRUE(window.IsOpen());
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window's end stops the video";
}

}  // namespace
