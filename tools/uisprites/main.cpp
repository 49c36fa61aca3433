// uisprites: paints the interface's sprites (shapes, coin, stars, gift, icons) as white
// PNGs on transparent into a folder, with their index sprites.json.

#include <stb_image_write.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/uisprites/UiSprites.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  CLI::App app{"Paints the UI sprites into a folder"};
  std::string out = "assets/Images/UI";
  app.add_option("--out", out, "Folder to write the PNGs and sprites.json into");
  // The macro returns from main itself on --help or a bad argument, so no folder is created in
  // those cases.
  CLI11_PARSE(app, argc, argv);

  std::error_code error;
  // The error_code overload reports failure without throwing, and a folder that already exists is
  // no error.
  fs::create_directories(out, error);
  if (error) {
    std::cerr << "error: cannot create " << out << ": " << error.message() << "\n";
    return 1;
  }
  const auto sprites = Quorlane::Tools::PaintUiSprites();
  for (const auto& sprite : sprites) {
    const fs::path path = fs::path(out) / (sprite.name + ".png");
    // The stride is width * 4 because rows are packed RGBA with no padding. A zero return means
    // failure, and sprites written before it stay on disk.
    if (!stbi_write_png(path.string().c_str(), sprite.width, sprite.height, 4, sprite.rgba.data(),
                        sprite.width * 4)) {
      std::cerr << "error: cannot write " << path.string() << "\n";
      return 1;
    }
  }
  // Written last, so a new index appears only after every PNG was written.
  std::ofstream index(fs::path(out) / "sprites.json", std::ios::binary);
  index << Quorlane::Tools::UiSpriteIndexJson(sprites);
  if (!index) {
    std::cerr << "error: cannot write the index\n";
    return 1;
  }
  fmt::print("{} sprites written to {}\n", sprites.size(), out);
  return 0;
}
