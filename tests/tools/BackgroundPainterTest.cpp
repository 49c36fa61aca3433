/*
 * Checks painted backgrounds: dark enough on average for white text, repeatable for a given name,
 * and unchanged by enlarging and then shrinking. The contrast test paints a small picture for
 * every level set in the theme table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/backgrounds/BackgroundPainter.h"
#include "tools/levelgen/CatalogueCheck.h"
#include "tools/levelgen/ThemeTable.h"

using Quorlane::Tools::BackgroundPainter;
using Quorlane::Tools::CatalogueCheck;
using Quorlane::Tools::RgbImage;
using Quorlane::Tools::ThemeTable;

namespace {

// Pixels holds three channel values per pixel in a row, so the index modulo 3 picks the channel.
// Means are cut to whole numbers: pixels (10, 20, 30) and (20, 20, 31) give #0F141E.
std::string MeanColor(const RgbImage& image) {
  double sum[3] = {0, 0, 0};
  for (std::size_t i = 0; i < image.Pixels.size(); ++i)
    sum[i % 3] += image.Pixels[i];
  const double n = static_cast<double>(image.Pixels.size() / 3);
  // Room for the hash, six hex digits and the terminator.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(sum[0] / n),
                static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n));
  return text;
}

}  // namespace

TEST(BackgroundPainter, EverySetsPictureStaysDarkEnoughForWhiteText) {
  for (const auto& theme : ThemeTable::Themes()) {
    for (const auto& set : theme.LevelSets) {
      const auto picture = BackgroundPainter::Paint(set.Color, set.Background, 90, 160);
      EXPECT_GE(*CatalogueCheck::ContrastWithWhite(MeanColor(picture)), 3.0) << set.Background;
    }
  }
}

// Colour and size are held fixed, so only the name can account for a different picture.
TEST(BackgroundPainter, TheNameSeedsTheLayout) {
  const auto a = BackgroundPainter::Paint("#1E6091", "misty-harbour", 90, 160);
  EXPECT_EQ(a.Pixels, BackgroundPainter::Paint("#1E6091", "misty-harbour", 90, 160).Pixels);
  EXPECT_NE(a.Pixels, BackgroundPainter::Paint("#1E6091", "pebble-beach", 90, 160).Pixels);
}

TEST(BackgroundPainter, EnlargeThenShrinkGivesThePictureBack) {
  const auto picture = BackgroundPainter::Paint("#8E44AD", "iris-pond", 30, 40);
  const auto large = BackgroundPainter::Enlarge(picture, 2);
  EXPECT_EQ(large.Width, 60);
  EXPECT_EQ(large.Height, 80);
  EXPECT_EQ(BackgroundPainter::Shrink(large, 2).Pixels, picture.Pixels);
}
