#pragma once

namespace Quorlane::Driver {

// Starts the game in a web page and hands its frames to the browser: returns at once, the
// game living on until the page closes. Non-zero when it could not start.
int StartInPage();

}  // namespace Quorlane::Driver
