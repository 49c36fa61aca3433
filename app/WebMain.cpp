// The game in a web page: the browser drives the frames once main has started them.
#include "driver/web/WebPage.h"

int main() {
  return Quorlane::Driver::StartInPage();
}
