#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/sdl/SdlWindow.h"
#include "tests/support/ScopedEnvironment.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using Quorlane::Engine::Sdl::SdlWindow;
using Quorlane::Testing::ScopedEnvironment;

namespace {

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
