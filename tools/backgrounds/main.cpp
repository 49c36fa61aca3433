// backgrounds: paints one picture per level set into a folder, with the size table
// dimensions.json, and on request a contact sheet of every picture in catalogue order.

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/backgrounds/BackgroundPainter.h"
#include "tools/levelgen/ThemeTable.h"

namespace fs = std::filesystem;
using namespace Quorlane::Tools;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Exclusive limit of 409600 bytes: a picture of exactly that size already counts as too big.
constexpr std::size_t kMaxBytes = 400 * 1024;
// Must divide both kWidth and kHeight without remainder, since ContactSheet works out the
// thumbnail size by integer division.
constexpr int kThumbFactor = 6;  // 180 x 320 thumbnails
constexpr int kSheetColumns = 10;
constexpr int kGap = 12;

bool WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test below also catches a write that fails only
  // at the end.
  out.close();
  if (!out)
    std::cerr << "error: cannot write " << path.string() << "\n";
  return static_cast<bool>(out);
}

// Thumbnails in catalogue order, row by row, on a neutral dark card.
RgbImage ContactSheet(const std::vector<RgbImage>& thumbs) {
  const int tw = kWidth / kThumbFactor;
  const int th = kHeight / kThumbFactor;
  const int count = static_cast<int>(thumbs.size());
  // Rounds up so that a part-filled last row gets its space: 23 thumbnails give (23 + 9) / 10 = 3
  // rows.
  const int rows = (count + kSheetColumns - 1) / kSheetColumns;
  RgbImage sheet{kGap + kSheetColumns * (tw + kGap), kGap + rows * (th + kGap), {}};
  sheet.Pixels.assign(
      static_cast<std::size_t>(sheet.Width) * static_cast<std::size_t>(sheet.Height) * 3, 40);
  for (int i = 0; i < count; ++i) {
    // Thumbnail 13 sits in column 3 of row 1, so left is 12 + 3 * 192 = 588 and topRow is 12 + 1 *
    // 332 = 344.
    const int left = kGap + (i % kSheetColumns) * (tw + kGap);
    const int topRow = kGap + (i / kSheetColumns) * (th + kGap);
    for (int y = 0; y < th; ++y) {
      const auto* from =
          &thumbs[static_cast<std::size_t>(i)]
               .Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(tw) * 3];
      auto* to = &sheet.Pixels[(static_cast<std::size_t>(topRow + y) *
                                    static_cast<std::size_t>(sheet.Width) +
                                static_cast<std::size_t>(left)) *
                               3];
      // Copies one row of tw RGB pixels. Each thumbnail must be exactly tw by th, because its own
      // Width and Height are not consulted.
      std::copy(from, from + tw * 3, to);
    }
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Paints the level sets' background pictures and their size table."};
  fs::path outDir;
  fs::path contactSheet;
  std::string only;
  app.add_option("--out", outDir, "folder for the pictures and dimensions.json")->required();
  app.add_option("--contact-sheet", contactSheet, "also write a PNG of every picture, in order");
  app.add_option("--only", only, "paint just this picture (the size table stays complete)");
  CLI11_PARSE(app, argc, argv);

  std::error_code error;
  fs::create_directories(outDir, error);

  std::vector<std::string> names;
  std::vector<RgbImage> thumbs;
  bool ok = true;
  for (const auto& theme : ThemeTable::Themes()) {
    for (const auto& set : theme.LevelSets) {
      // Collected before the --only filter, which is what keeps the size table complete when a
      // single picture is painted.
      names.push_back(set.Background);
      if (!only.empty() && set.Background != only)
        continue;
      const auto picture = BackgroundPainter::Enlarge(
          BackgroundPainter::Paint(set.Color, set.Background, kWidth / 2, kHeight / 2), 2);
      const auto png = BackgroundPainter::EncodePng(picture);
      // An oversized picture is still written below; the run carries on and reports the failure
      // through its exit code.
      if (png.size() >= kMaxBytes) {
        std::cerr << fmt::format("error: {}.png is {} bytes; pictures must stay under {}\n",
                                 set.Background, png.size(), kMaxBytes);
        ok = false;
      }
      // WriteBytes stands left of the && so that it runs even when ok is already false; swapped,
      // one failure would stop all later writes.
      ok = WriteBytes(outDir / (set.Background + ".png"), png) && ok;
      std::cout << fmt::format("{}.png {} KiB\n", set.Background, (png.size() + 1023) / 1024);
      if (!contactSheet.empty())
        thumbs.push_back(BackgroundPainter::Shrink(picture, kThumbFactor));
    }
  }

  // Sorting makes the table independent of catalogue order, so moving a set leaves dimensions.json
  // unchanged.
  std::sort(names.begin(), names.end());
  std::string table = "{\"Dimensions\":{\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    table += fmt::format("  \"{}\":[{},{}]{}\n", names[i], kWidth, kHeight,
                         i + 1 < names.size() ? "," : "");
  }
  table += "}}\n";
  ok = WriteBytes(outDir / "dimensions.json",
                  std::vector<std::uint8_t>(table.begin(), table.end())) &&
       ok;

  // The sheet holds just the pictures painted in this run, so --only shrinks it to the matching
  // ones.
  if (!contactSheet.empty() && !thumbs.empty()) {
    ok = WriteBytes(contactSheet, BackgroundPainter::EncodePng(ContactSheet(thumbs))) && ok;
  }
  return ok ? 0 : 1;
}
