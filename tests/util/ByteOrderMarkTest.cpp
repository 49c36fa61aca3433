/*
 * Writes text resources with a UTF-8 byte-order mark into a scratch asset folder and reads them
 * back as text, JSON, lines and unfilled bytes. A mark at the head must vanish, one further in
 * must stay, and the spare capacity asked for must outlast the removal.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "util/JsonResource.h"
#include "util/Resources.h"

namespace {

using Quorlane::Libraries::JsonResource;
using Quorlane::Libraries::Resources;

// U+FEFF in UTF-8, three bytes long.
const std::string kMark = "\xEF\xBB\xBF";

// Text resources written with a byte-order mark at their head, as some editors save them.
using ByteOrderMark = Quorlane::Testing::ScratchAssets;

TEST_F(ByteOrderMark, IsDroppedFromTheHeadOfAText) {
  Write("Data/note.txt", kMark + "first line");
  EXPECT_EQ(Resources::LoadText("Data/note"), "first line");
  Write("Data/mark.txt", kMark);
  EXPECT_EQ(Resources::LoadText("Data/mark"), "");
}

TEST_F(ByteOrderMark, IsKeptAnywhereButTheHead) {
  Write("Data/note.txt", "a" + kMark + "b");
  EXPECT_EQ(Resources::LoadText("Data/note"), "a" + kMark + "b");
}

TEST_F(ByteOrderMark, NeitherStopsAJsonResourceNorHidesTheFirstLine) {
  Write("Data/sizes.json", kMark + R"({"beach":[4,2]})");
  const auto sizes = JsonResource::Load<std::map<std::string, std::vector<int>>>("Data/sizes");
  EXPECT_EQ(sizes.at("beach"), (std::vector<int>{4, 2}));
  // A mark left in place would become part of the first line, which would then differ from zebra.
  Write("Data/words.txt", kMark + "zebra\nyak");
  EXPECT_EQ(JsonResource::ReadAllLines("Data/words"), (std::vector<std::string>{"zebra", "yak"}));
}

TEST_F(ByteOrderMark, KeepsTheSpareCapacityAskedFor) {
  Write("Data/levels.json", kMark + "[]");
  const std::string text = Resources::LoadText("Data/levels", 64);
  EXPECT_EQ(text, "[]");
  // The text is 2 bytes long, so the capacity must be at least 66.
  EXPECT_GE(text.capacity() - text.size(), 64u);
}

// The catalogue's read, into bytes the read fills without a zero fill first.
TEST_F(ByteOrderMark, IsDroppedAloneFromAnUnfilledReadWhichKeepsItsSpare) {
  // A mark before text, a mark alone, a mark inside the text and no mark. LoadText serves as the
  // reference for the content.
  for (const std::string& text : {kMark + "[1]", kMark, "a" + kMark + "b", std::string("[]")}) {
    Write("Data/levels.json", text);
    const auto bytes = Resources::LoadUnfilled("Data/levels", 64);
    EXPECT_EQ(bytes.View(), Resources::LoadText("Data/levels")) << text;
    EXPECT_GE(bytes.capacity() - bytes.size(), 64u) << text;
  }
}

}  // namespace
