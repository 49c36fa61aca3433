#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv) {
  CLI::App app{"Glimmerhop, a crossword word game"};
  app.set_version_flag("--version", "glimmerhop 0.1.0");
  CLI11_PARSE(app, argc, argv);
  fmt::print("glimmerhop 0.1.0: the playable screens are not built yet.\n");
  return 0;
}
