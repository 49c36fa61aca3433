/*
 * Reads and writes small records as JSON to pin down the rules of the mapping. For each record
 * type a JsonRecord specialisation ties JSON names to member pointers; reading looks up keys in
 * that list, and writing follows its order. The tests go from matching keys, defaults, nulls and
 * nested records to refused input, number limits and writing, and end with the splitting of text
 * into trimmed lines.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "util/JsonMapping.h"
#include "util/JsonResource.h"

namespace {

using Quorlane::Libraries::DateTime;
using Quorlane::Libraries::JsonResource;
using Quorlane::Libraries::Json::JsonError;
using Quorlane::Libraries::Json::JsonMember;
namespace Json = Quorlane::Libraries::Json;

// JSON carries the number, not the name, so the values given here are part of the format.
enum class Shade : std::int32_t { Light = 0, Dark = 1 };

struct Inner {
  int Value = 0;
  std::optional<std::string> Label;
};

// Count starts at 7 and Name at "initial", so a test can tell an untouched member from a cleared
// one. The JsonWrite test spells out several of these initial values in its expected text.
struct Sample {
  int Count = 7;
  bool Flag = true;
  Shade Tone = Shade::Light;
  std::optional<std::string> Name = "initial";
  std::optional<DateTime> When = DateTime::Date(2020, 1, 2);
  std::optional<std::vector<int>> Numbers = std::vector<int>{1};
  std::shared_ptr<Inner> Child = std::make_shared<Inner>();
  std::vector<Inner> Items;
};

// Two members whose names differ only in case: an exact match must win.
struct CaseTwins {
  int Mode = 0;
  int ModeUpper = 0;
};

// The shape of the background size table: {"Dimensions": {name: [w, h, ...]}}.
struct SizeTable {
  std::map<std::string, std::vector<int>> Dimensions;
};

}  // namespace

// The specialisations stand outside the unnamed namespace because a template can be specialised
// only in a namespace that encloses it. Each must come before the first read or write of its type.
template <>
struct Json::JsonRecord<Inner> {
  static constexpr auto Members =
      std::tuple{JsonMember("Value", &Inner::Value), JsonMember("Label", &Inner::Label)};
};
template <>
struct Json::JsonRecord<Sample> {
  // The order of this list is the order of the written keys.
  static constexpr auto Members =
      std::tuple{JsonMember("Count", &Sample::Count), JsonMember("Flag", &Sample::Flag),
                 JsonMember("Tone", &Sample::Tone),   JsonMember("Name", &Sample::Name),
                 JsonMember("When", &Sample::When),   JsonMember("Numbers", &Sample::Numbers),
                 JsonMember("Child", &Sample::Child), JsonMember("Items", &Sample::Items)};
};
template <>
struct Json::JsonRecord<CaseTwins> {
  // The second name differs from the first in case alone.
  static constexpr auto Members =
      std::tuple{JsonMember("Mode", &CaseTwins::Mode), JsonMember("MODE", &CaseTwins::ModeUpper)};
};
template <>
struct Json::JsonRecord<SizeTable> {
  static constexpr auto Members = std::tuple{JsonMember("Dimensions", &SizeTable::Dimensions)};
};

TEST(JsonRead, KeysMatchExactlyFirstThenIgnoringCase) {
  // MODE has an exact match and must not fall to Mode, although that stands first in the list.
  // mode has none, so the search that ignores case gives it to the first candidate, Mode.
  const auto twins = Json::Parse<CaseTwins>(R"({"MODE":2,"mode":1})");
  EXPECT_EQ(twins.ModeUpper, 2);
  EXPECT_EQ(twins.Mode, 1);

  const auto sample = Json::Parse<Sample>(R"({"count":3,"FLAG":false,"nAmE":"x"})");
  EXPECT_EQ(sample.Count, 3);
  EXPECT_FALSE(sample.Flag);
  EXPECT_EQ(sample.Name, "x");
}

TEST(JsonRead, MissingKeysKeepInitialValuesAndUnknownKeysAreSkipped) {
  // The unknown value holds an object inside a list, so skipping must pass over the whole nest to
  // reach Count.
  const auto sample =
      Json::Parse<Sample>(R"({"Unknown":{"deep":[1,{"x":null}]},"Count":4,"Other":"s"})");
  EXPECT_EQ(sample.Count, 4);
  EXPECT_TRUE(sample.Flag);
  EXPECT_EQ(sample.Name, "initial");
  EXPECT_EQ(sample.When, DateTime::Date(2020, 1, 2));
  EXPECT_EQ(sample.Numbers, std::vector<int>{1});
  ASSERT_TRUE(sample.Child);
}

TEST(JsonRead, NullMakesTextListDateAndRecordNone) {
  const auto sample =
      Json::Parse<Sample>(R"({"Name":null,"When":null,"Numbers":null,"Child":null,"Items":null})");
  EXPECT_FALSE(sample.Name);
  EXPECT_FALSE(sample.When);
  EXPECT_FALSE(sample.Numbers);
  EXPECT_FALSE(sample.Child);
  // Items is a plain list and cannot be none, so null leaves it empty.
  EXPECT_TRUE(sample.Items.empty());
}

TEST(JsonRead, NestedRecordsStartEmptyAndTakeThePresentMembers) {
  Sample sample;
  // A value that must not survive: the read below replaces Child instead of merging into it, so
  // Value returns to 0 although the JSON does not mention it.
  sample.Child->Value = 9;
  Json::Read(R"({"Child":{"Label":"a"},"Items":[{"Value":1},{"value":2,"Label":null}]})", sample);
  ASSERT_TRUE(sample.Child);
  EXPECT_EQ(sample.Child->Value, 0);
  EXPECT_EQ(sample.Child->Label, "a");
  ASSERT_EQ(sample.Items.size(), 2u);
  EXPECT_EQ(sample.Items[1].Value, 2);
  EXPECT_FALSE(sample.Items[1].Label);
}

TEST(JsonRead, ReadsDatesEnumerationsAndAMapOfIntegerLists) {
  const auto sample = Json::Parse<Sample>(R"({"Tone":1,"When":"2024-02-29T00:00:00"})");
  EXPECT_EQ(sample.Tone, Shade::Dark);
  EXPECT_EQ(sample.When, DateTime::Date(2024, 2, 29));

  const auto table =
      Json::Parse<SizeTable>(R"({"Dimensions":{"beach":[1080,1920],"forest":[720,1280,3]}})");
  ASSERT_EQ(table.Dimensions.size(), 2u);
  EXPECT_EQ(table.Dimensions.at("beach"), (std::vector<int>{1080, 1920}));
  EXPECT_EQ(table.Dimensions.at("forest"), (std::vector<int>{720, 1280, 3}));
}

struct BadJsonCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* json;
  // An empty fragment is found in any message, so such a row demands only that the read fails with
  // a JsonError.
  const char* fragment;  // expected somewhere in the error
};

// Shows the case name on failure instead of raw bytes.
void PrintTo(const BadJsonCase& c, std::ostream* os) {
  *os << c.name;
}

class JsonReadFailure : public ::testing::TestWithParam<BadJsonCase> {};

TEST_P(JsonReadFailure, FailsTheWholeRead) {
  try {
    Json::Parse<Sample>(GetParam().json);
    // FAIL records the failure and returns, so the handler below is not involved. An exception of
    // another type is not caught here and fails the test too.
    FAIL() << "read succeeded";
  } catch (const JsonError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().fragment), std::string::npos) << e.what();
  }
}

// The fragments also fix how an error names its place: Items[1].Value is the second item, counted
// from 0. The two range rows lie one step beyond the limits of a 32-bit integer, 2147483647 and
// -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReadFailure,
    ::testing::Values(BadJsonCase{"NullInteger", R"({"Count":null})", "Count: null"},
                      BadJsonCase{"NullBoolean", R"({"Flag":null})", "Flag: null"},
                      BadJsonCase{"NullEnumeration", R"({"Tone":null})", "Tone: null"},
                      BadJsonCase{"NullNestedInteger", R"({"Items":[{},{"Value":null}]})",
                                  "Items[1].Value: null"},
                      BadJsonCase{"AboveInt32", R"({"Count":2147483648})", "outside 32 bits"},
                      BadJsonCase{"BelowInt32", R"({"Count":-2147483649})", "outside 32 bits"},
                      BadJsonCase{"Fraction", R"({"Count":1.5})", "Count"},
                      BadJsonCase{"TextForInteger", R"({"Count":"3"})", "Count"},
                      BadJsonCase{"BadDate", R"({"When":"yesterday"})", "not a date"},
                      BadJsonCase{"Truncated", R"({"Count":3)", ""}, BadJsonCase{"Empty", "", ""},
                      BadJsonCase{"ArrayRoot", "[1,2]", ""}, BadJsonCase{"ScalarRoot", "5", ""},
                      BadJsonCase{"TrailingContent", R"({"Count":3} {})", "after the end"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonRead, Int32LimitsAreAccepted) {
  EXPECT_EQ(Json::Parse<Sample>(R"({"Count":2147483647})").Count, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
  EXPECT_EQ(Json::Parse<Sample>(R"({"Count":-2147483648})").Count, -2147483647 - 1);
}

TEST(JsonWrite, IsCompactInMemberOrderWithNullsEnumerationsAndDates) {
  Sample sample;
  sample.Tone = Shade::Dark;
  // A member without a value must be written as null, not left out.
  sample.Name.reset();
  sample.Child.reset();
  sample.Items.push_back(Inner{5, "five"});
  EXPECT_EQ(Json::Write(sample),
            R"({"Count":7,"Flag":true,"Tone":1,"Name":null,"When":"2020-01-02T00:00:00",)"
            R"("Numbers":[1],"Child":null,"Items":[{"Value":5,"Label":"five"}]})");
}

TEST(JsonWrite, WhatIsWrittenReadsBackTheSame) {
  SizeTable table;
  table.Dimensions["beach"] = {1080, 1920};
  // The quote in the key has to be escaped on writing and restored on reading, and the empty list
  // must not drop its key.
  table.Dimensions["x\"y"] = {};
  const auto back = Json::Parse<SizeTable>(Json::Write(table));
  EXPECT_EQ(back.Dimensions, table.Dimensions);
}

TEST(TrimmedLines, SplitAtLineFeedsAndTrimEachPiece) {
  // Three line feeds make four pieces, and the empty one is kept. The carriage returns go as part
  // of the trimming, so both line-ending styles give the same lines.
  EXPECT_EQ(JsonResource::SplitTrimmedLines("Cat\r\n  dog \n\n\tEMU\r"),
            (std::vector<std::string>{"Cat", "dog", "", "EMU"}));
  // Without a line feed there is still one piece, so the result is never an empty list; likewise a
  // final line feed adds an empty last piece.
  EXPECT_EQ(JsonResource::SplitTrimmedLines(""), (std::vector<std::string>{""}));
  EXPECT_EQ(JsonResource::SplitTrimmedLines("a\n"), (std::vector<std::string>{"a", ""}));
}
