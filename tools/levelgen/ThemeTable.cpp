/*
 * Turns a fixed table of theme and set names into the plan that LevelGenerator::Generate takes,
 * adding a picture name and a level count to each set. The plan is built once, on the first call
 * to Themes, and shared from then on. Table order matters, because a set's level count depends on
 * its position among all sets.
 */
#include "tools/levelgen/ThemeTable.h"

#include <algorithm>
#include <cctype>

namespace Quorlane::Tools {
namespace {

// Holds pointers to string literals, which lets the whole table be constexpr.
struct SetName {
  const char* Name;
  const char* Color;
};

struct ThemeName {
  const char* Name;
  const char* Color;
  // Exactly five sets per theme, a number Build repeats when counting sets. A theme listing fewer
  // would still compile but leave null names, which PictureName would dereference.
  SetName Sets[5];
};

// Every colour gives white text a contrast of at least 4:1.
constexpr ThemeName kThemes[] = {
    {"Spring Meadow",
     "#2E7D32",
     {{"Dewdrop Field", "#388E3C"},
      {"Clover Hill", "#2F7D5B"},
      {"Buttercup Lane", "#5B7F1E"},
      {"Willow Brook", "#2E6E4A"},
      {"Honeybee Glade", "#4C7A2A"}}},
    {"Quiet Harbour",
     "#1565C0",
     {{"Misty Harbour", "#1E6091"},
      {"Lighthouse Point", "#27607A"},
      {"Pebble Beach", "#2F5D8A"},
      {"Tidewater Quay", "#1B5E6E"},
      {"Sailors Rest", "#34568B"}}},
    {"Sunny Orchard",
     "#C62828",
     {{"Apple Row", "#B23A48"},
      {"Cherry Terrace", "#A0324A"},
      {"Plum Grove", "#8E3B5F"},
      {"Cider Barn", "#B5452A"},
      {"Harvest Gate", "#9C2F2F"}}},
    {"Red Canyon",
     "#B4472A",
     {{"Sandstone Arch", "#A34A28"},
      {"Echo Gorge", "#9A3B1F"},
      {"Copper Mesa", "#8D4A2B"},
      {"Sunset Ridge", "#B0522D"},
      {"Eagle Rock", "#7F3A22"}}},
    {"Deep Forest",
     "#1B5E20",
     {{"Mossy Trail", "#2D6A4F"},
      {"Fern Hollow", "#3A5A40"},
      {"Pine Crest", "#23553B"},
      {"Owl Wood", "#2F5233"},
      {"Cedar Falls", "#40613A"}}},
    {"Coral Lagoon",
     "#00838F",
     {{"Reef Garden", "#00796B"},
      {"Turtle Cove", "#0F7480"},
      {"Palm Shore", "#117A8B"},
      {"Pearl Bay", "#0E6E7E"},
      {"Blue Grotto", "#1A7F86"}}},
    {"Lavender Fields",
     "#6A1B9A",
     {{"Violet Path", "#7B4FA0"},
      {"Lilac Garden", "#6D3B8E"},
      {"Heather Moor", "#5E3C99"},
      {"Iris Pond", "#7E57C2"},
      {"Amethyst Valley", "#8E44AD"}}},
    {"Autumn Woods",
     "#A84A14",
     {{"Maple Walk", "#9C4221"},
      {"Acorn Hollow", "#8B4513"},
      {"Chestnut Lane", "#A0522D"},
      {"Rusty Bridge", "#9A5B1E"},
      {"Ember Grove", "#7D3C16"}}},
    {"Northern Lights",
     "#283593",
     {{"Frost Lake", "#1F4E79"},
      {"Aurora Peak", "#2B4C7E"},
      {"Snowy Pines", "#355C7D"},
      {"Glacier Bay", "#1D3F6E"},
      {"Polar Night", "#3949AB"}}},
    {"Desert Dunes",
     "#A0600F",
     {{"Golden Dunes", "#9A5A14"},
      {"Oasis Well", "#8C5A1E"},
      {"Caravan Road", "#A86520"},
      {"Mirage Flats", "#95561C"},
      {"Sandstorm Pass", "#7E4E16"}}},
    {"Cherry Blossom",
     "#AD1457",
     {{"Petal Bridge", "#C2185B"},
      {"Lantern Garden", "#B03A6F"},
      {"Koi Pond", "#9C2F66"},
      {"Tea House", "#A8336B"},
      {"Blossom Hill", "#8E2456"}}},
    {"Starry Night",
     "#1A237E",
     {{"Moonrise", "#26326E"},
      {"Comet Trail", "#2C2A6B"},
      {"Milky Way", "#1F2A5A"},
      {"Nebula Drift", "#3A2F6B"},
      {"Evening Star", "#283C72"}}},
};

// Lower-cases letters and digits and turns each run of other characters into one hyphen, dropping
// any at the front: "Dewdrop Field" becomes "dewdrop-field".
std::string PictureName(const char* setName) {
  std::string name;
  for (const char* c = setName; *c; ++c) {
    // std::isalnum and std::tolower are undefined for negative values other than EOF, hence the
    // unsigned cast.
    const auto u = static_cast<unsigned char>(*c);
    if (std::isalnum(u)) {
      name += static_cast<char>(std::tolower(u));
    } else if (!name.empty() && name.back() != '-') {
      name += '-';
    }
  }
  return name;
}

std::vector<ThemePlan> Build() {
  std::vector<ThemePlan> themes;
  // Twelve themes of five sets give 60. The level formula divides by one less, 59, so that the
  // last set reaches the full 26 extra levels.
  constexpr int kSetCount = static_cast<int>(std::size(kThemes) * 5);
  // Runs on across themes without resetting. Adding 29 before dividing by 59 rounds to the nearest
  // level: set 0 gets 13, set 2 gets 13 + 81 / 59 = 14, and set 59 gets 13 + 1563 / 59 = 39.
  int setIndex = 0;
  for (const auto& theme : kThemes) {
    ThemePlan plan{theme.Name, theme.Color, {}};
    for (const auto& set : theme.Sets) {
      // Short sets first so that early progress shows quickly; the last sets hold 39.
      const int levels = 13 + (26 * setIndex + (kSetCount - 1) / 2) / (kSetCount - 1);
      plan.LevelSets.push_back({set.Name, set.Color, PictureName(set.Name), levels});
      ++setIndex;
    }
    themes.push_back(std::move(plan));
  }
  return themes;
}

}  // namespace

const std::vector<ThemePlan>& ThemeTable::Themes() {
  // A function-local static is initialised once, even with concurrent first calls, and the
  // returned reference stays valid until static objects are destroyed at exit.
  static const std::vector<ThemePlan> themes = Build();
  return themes;
}

// Sums the built plan, so it follows table edits; 60 sets averaging 26 levels come to 1560.
int ThemeTable::TotalLevels() {
  int total = 0;
  for (const auto& theme : Themes()) {
    for (const auto& set : theme.LevelSets)
      total += set.Levels;
  }
  return total;
}

}  // namespace Quorlane::Tools
