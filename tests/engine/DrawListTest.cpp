/*
 * Checks how much of a frame has to be redrawn when its draw calls are compared with those of the
 * frame before. A DrawList takes the output size and viewport in Begin, then the calls in order,
 * and works out the bounds of each. FindDamage compares two lists and answers either with the
 * regions to redraw or with "whole". The tests build a small screen, change it in one way and
 * compare the answer. No renderer is needed, since the lists are plain data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/sdl/DrawList.h"

using namespace Quorlane::Engine;
using namespace Quorlane::Engine::Sdl;

namespace {

constexpr SDL_Point Output{200, 300};
constexpr SDL_Rect Viewport{0, 0, 200, 300};

// The picture is named by its id and version, and no SDL texture is set. The three copies of the
// screen use different ids, so they cannot be taken for one another.
DrawOp Copy(SDL_Rect target, std::uint64_t texture = 1) {
  DrawOp op;
  op.kind = DrawOp::Kind::Copy;
  op.content = DrawOp::Content::Texture;
  op.contentId = texture;
  op.contentVersion = 1;
  op.source = {0, 0, 16, 16};
  op.target = target;
  op.color = {255, 255, 255, 255};
  return op;
}

DrawOp Background() {
  DrawOp op;
  op.kind = DrawOp::Kind::Background;
  op.target = Viewport;
  op.color = {0, 0, 0, 255};
  // With no blending the background replaces the pixels under it, so whatever the last frame left
  // there is gone.
  op.blend = SDL_BLENDMODE_NONE;
  return op;
}

// A screen: the background, then three copies apart from each other.
std::vector<DrawOp> Screen() {
  return {Background(), Copy({10, 10, 20, 20}), Copy({100, 50, 30, 30}, 2),
          Copy({20, 200, 40, 10}, 3)};
}

DrawList ListOf(const std::vector<DrawOp>& ops, SDL_Point output = Output,
                SDL_Rect viewport = Viewport) {
  DrawList list;
  // Begin comes before the calls, as the list needs the viewport to bound them. Tests of a resize
  // or a moved letterbox pass their own values here and keep the same calls.
  list.Begin(output, viewport);
  for (const DrawOp& op : ops)
    list.Add(op);
  return list;
}

// Every rectangle with a pixel of margin, as the list grows the calls' bounds.
SDL_Rect Grown(SDL_Rect rect) {
  // For example {10, 10, 20, 20} becomes {9, 9, 22, 22}.
  return {rect.x - 1, rect.y - 1, rect.w + 2, rect.h + 2};
}

std::string Describe(const std::vector<SDL_Rect>& rects) {
  std::string text;
  for (const SDL_Rect& r : rects)
    text += "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
            " x " + std::to_string(r.h) + ") ";
  return text.empty() ? "none" : text;
}

// One edit of the standard screen and the regions it should damage. In the edits, index 0 is the
// background and 1 to 3 are the copies.
struct DamageCase {
  const char* name;
  std::function<void(std::vector<DrawOp>&)> change;
  std::vector<SDL_Rect> regions;  // in any order
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class DrawListDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DrawListDamage, OnlyWhatAChangedCallMayTouchIsRedrawn) {
  const DamageCase& c = GetParam();
  std::vector<DrawOp> changed = Screen();
  c.change(changed);
  const DrawList before = ListOf(Screen());
  const FrameDamage damage = FindDamage(&before, ListOf(changed));
  ASSERT_FALSE(damage.whole);
  // The counts are compared first, so an extra region fails here. After that it is enough to look
  // for each expected region, in whatever order they came.
  ASSERT_EQ(damage.regions.size(), c.regions.size()) << Describe(damage.regions);
  for (const SDL_Rect& expected : c.regions) {
    bool found = false;
    for (const SDL_Rect& region : damage.regions)
      found = found || SDL_RectEquals(&region, &expected);
    EXPECT_TRUE(found) << "missing " << Describe({expected}) << " in " << Describe(damage.regions);
  }
}

// Texture id, version, source, tint and flip each count as a change, while another SDL_Texture
// pointer with the same id and version does not. When the call at index 2 is erased, the last copy
// moves up from index 3 but is not redrawn, so calls cannot be matched by index alone.
INSTANTIATE_TEST_SUITE_P(
    Changes, DrawListDamage,
    ::testing::Values(DamageCase{"NothingChanged", [](auto&) {}, {}},
                      DamageCase{"AMovedCopyRedrawsWhereItWasAndWhereItIs",
                                 [](auto& ops) {
                                   // The grown rectangles span x 99 to 131 and 149 to 181. They do
                                   // not touch, so they stay two regions.
                                   ops[2].target = {150, 120, 30, 30};
                                 },
                                 {Grown({100, 50, 30, 30}), Grown({150, 120, 30, 30})}},
                      DamageCase{"AShortMoveIsOneRegion",
                                 [](auto& ops) {
                                   // Moved by 4 pixels, the grown rectangles span x 99 to 131 and
                                   // 103 to 135. They overlap and are joined into one from 99 to
                                   // 135, which is 36 wide.
                                   ops[2].target = {104, 50, 30, 30};
                                 },
                                 {Grown({100, 50, 34, 30})}},
                      DamageCase{"ANewTint",
                                 [](auto& ops) {
                                   ops[1].color = {255, 255, 255, 128};
                                 },
                                 {Grown({10, 10, 20, 20})}},
                      DamageCase{"ANewVersionOfTheTexture",
                                 [](auto& ops) { ops[3].contentVersion = 2; },
                                 {Grown({20, 200, 40, 10})}},
                      DamageCase{"AnotherTextEntryOfTheSameSize",
                                 [](auto& ops) {
                                   // Target, source and tint stay as they were, so the kind of
                                   // content and its id alone must give the change away.
                                   ops[1].content = DrawOp::Content::Text;
                                   ops[1].contentId = 7;
                                 },
                                 {Grown({10, 10, 20, 20})}},
                      DamageCase{"AnotherPartOfTheTexture",
                                 [](auto& ops) { ops[1].source.x = 8; },
                                 {Grown({10, 10, 20, 20})}},
                      DamageCase{"AFlippedCopy",
                                 [](auto& ops) { ops[1].flip = SDL_FLIP_HORIZONTAL; },
                                 {Grown({10, 10, 20, 20})}},
                      DamageCase{
                          "ADifferentSDLTextureHoldingTheSamePicture",
                          [](auto& ops) { ops[1].texture = reinterpret_cast<SDL_Texture*>(0x10); },
                          {}},
                      DamageCase{"ACallAddedAtTheEnd",
                                 [](auto& ops) {
                                   ops.push_back(Copy({150, 250, 10, 10}, 4));
                                 },
                                 {Grown({150, 250, 10, 10})}},
                      DamageCase{"ACallGoneFromTheMiddle",
                                 [](auto& ops) { ops.erase(ops.begin() + 2); },
                                 {Grown({100, 50, 30, 30})}},
                      DamageCase{"ACallPartlyOutsideTheViewport",
                                 [](auto& ops) {
                                   // Grown, the new place would be {179, 289, 42, 42}. The
                                   // viewport ends at x 200 and y 300, which leaves 21 by 11
                                   // pixels.
                                   ops[3].target = {180, 290, 40, 40};
                                 },
                                 {Grown({20, 200, 40, 10}), {179, 289, 21, 11}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WholeCase {
  const char* name;
  // A function, so that the list is built when the test runs and not when the suite is registered.
  std::function<DrawList()> after;
};

void PrintTo(const WholeCase& c, std::ostream* out) {
  *out << c.name;
}

class DrawListWholeFrame : public ::testing::TestWithParam<WholeCase> {};

TEST_P(DrawListWholeFrame, IsRedrawnWhole) {
  const DrawList before = ListOf(Screen());
  EXPECT_TRUE(FindDamage(&before, GetParam().after()).whole);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListWholeFrame,
    ::testing::Values(WholeCase{"AfterAResize",
                                [] {
                                  // The calls and the viewport are the same as before; the wider
                                  // output by itself forces a full redraw.
                                  return ListOf(Screen(), {220, 300});
                                }},
                      WholeCase{"WhenTheLetterboxMoved",
                                [] {
                                  // The output keeps its size and the calls are unchanged, but the
                                  // viewport now starts at x 10 and is 180 wide.
                                  return ListOf(Screen(), Output, {10, 0, 180, 300});
                                }},
                      WholeCase{"WhenMostOfTheViewportChanged",
                                [] {
                                  std::vector<DrawOp> ops = Screen();
                                  // The new copy covers 200 of the viewport's 300 rows at full
                                  // width, which is two thirds of it.
                                  ops.push_back(Copy({0, 0, 200, 200}, 5));
                                  return ListOf(ops);
                                }},
                      WholeCase{"WhenTheBackgroundIsNoLongerPainted",
                                [] {
                                  std::vector<DrawOp> ops = Screen();
                                  // Index 0 is the background. The three copies left over paint
                                  // just a small part of the viewport.
                                  ops.erase(ops.begin());
                                  return ListOf(ops);
                                }},
                      WholeCase{"WhenManySmallThingsMovedAllOver",
                                [] {
                                  std::vector<DrawOp> ops = Screen();
                                  // Thirty scattered specks: more regions than are worth drawing
                                  // apart, and their bounding box is most of the viewport.
                                  for (int i = 0; i < 30; ++i)
                                    ops.push_back(Copy({(i % 6) * 33, (i / 6) * 60, 2, 2}, 6));
                                  // The specks start at x 0 to 165 and y 0 to 240. With the margin
                                  // their box is 168 by 243 pixels, about two thirds of the 200 by
                                  // 300 viewport, so joining them saves too little.
                                  return ListOf(ops);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawListDamageWithoutAPicture, IsWhole) {
  // Null means there is no earlier frame to compare with, so nothing on the screen can be kept.
  EXPECT_TRUE(FindDamage(nullptr, ListOf(Screen())).whole);
}

TEST(DrawListDamageOfManyRegions, JoinsThemIntoTheirBoundingBox) {
  // Twenty specks in a band: past the limit of regions, but their box is small.
  std::vector<DrawOp> ops = Screen();
  // Grown, a speck is 4 pixels wide and the next one starts 8 further on, so they never overlap.
  // They become one region because of their number, not because they touch.
  for (int i = 0; i < 20; ++i)
    ops.push_back(Copy({10 + i * 8, 100, 2, 2}, 6));
  const DrawList before = ListOf(Screen());
  const FrameDamage damage = FindDamage(&before, ListOf(ops));
  ASSERT_FALSE(damage.whole);
  ASSERT_EQ(damage.regions.size(), 1u) << Describe(damage.regions);
  // The last speck starts at x 10 + 19 * 8 = 162 and ends at 164, or 165 with the margin. From 9
  // that makes 156, which is 8 * 19 + 4.
  const SDL_Rect box{9, 99, 8 * 19 + 4, 4};
  EXPECT_TRUE(SDL_RectEquals(&damage.regions[0], &box)) << Describe(damage.regions);
}

TEST(DrawListMeshes, AreComparedByTheirVerticesAndBoundedByThem) {
  // The arrays die when the lambda returns, so the list has to keep for itself what the later
  // comparison needs.
  auto meshAt = [](float x) {
    const SDL_Vertex vertices[3] = {{{x, 10.0f}, {255, 0, 0, 255}, {0.0f, 0.0f}},
                                    {{x + 20.5f, 10.0f}, {255, 0, 0, 255}, {0.0f, 0.0f}},
                                    {{x, 30.25f}, {255, 0, 0, 255}, {0.0f, 0.0f}}};
    const int indices[3] = {0, 1, 2};
    DrawList list;
    list.Begin(Output, Viewport);
    list.Add(Background());
    list.AddMesh({}, vertices, indices);
    return list;
  };
  const DrawList before = meshAt(10.0f);
  // The second list is built from new arrays with equal values, so finding no damage shows that
  // the values are compared and not the addresses.
  const FrameDamage same = FindDamage(&before, meshAt(10.0f));
  ASSERT_FALSE(same.whole);
  EXPECT_TRUE(same.regions.empty()) << Describe(same.regions);

  const FrameDamage moved = FindDamage(&before, meshAt(60.0f));
  ASSERT_FALSE(moved.whole);
  // The moved triangle covers x 59 to 82 with its margin, well clear of the old one, which ends at
  // 32, so the two places stay apart.
  ASSERT_EQ(moved.regions.size(), 2u) << Describe(moved.regions);
  // x 10 to 30.5 and y 10 to 30.25: whole pixels 10 to 31 and 10 to 31, and the margin.
  const SDL_Rect was{9, 9, 23, 23};
  EXPECT_TRUE(SDL_RectEquals(&moved.regions[0], &was) || SDL_RectEquals(&moved.regions[1], &was))
      << Describe(moved.regions);
}

TEST(DrawListTurnedCopies, AreBoundedByTheBoxOfTheirTurnedCorners) {
  // The plain target is left empty, because a turned copy is placed by its float rectangle and
  // angle. Bounds taken from the target would be wrong here.
  DrawOp op = Copy({});
  op.kind = DrawOp::Kind::TurnedCopy;
  op.turned = {50.0f, 50.0f, 40.0f, 20.0f};
  op.angle = 90.0;
  DrawList list;
  list.Begin(Output, Viewport);
  list.Add(op);
  // Turned a quarter about its centre (70, 60): 20 wide and 40 high.
  const SDL_Rect expected = Grown({60, 40, 20, 40});
  // The test sets no bounds on the call, so what is read back here was worked out by the list. The
  // call is at index 0, as this list has no background.
  EXPECT_TRUE(SDL_RectEquals(&list.Ops()[0].bounds, &expected)) << Describe({list.Ops()[0].bounds});
}

}  // namespace
