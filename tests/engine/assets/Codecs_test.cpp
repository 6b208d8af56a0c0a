/*
 * Checks how JSON text turns into C++ values and what the error says when it does not fit.
 * ReadValue parses a text and runs the type's codec on it; ReadError calls ReadValue and hands
 * back the message of the AssetError it throws. The fixture registers the test enum and structs
 * before each test, because their codecs need the registered names and fields. Most refusals are
 * compared by fragment, a few by the whole message.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/assets/AssetError.h"
#include "engine/assets/Registry.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace {

using engine::AssetError;
using engine::Codec;
using engine::Json;
using engine::LoadContext;

template <class T>
T ReadValue(std::string_view json) {
    // This name becomes the file part of each error, so the messages expected below begin with
    // values.json.
    LoadContext ctx("values.json");
    // Value-initialised, so a field that the JSON leaves out keeps its default.
    T out{};
    Codec<T>::Read(Json::parse(json), out, ctx);
    return out;
}

/// The error text, or "" when the value was accepted.
template <class T>
std::string ReadError(std::string_view json) {
    try {
        // Only AssetError becomes text; an exception of another type passes through and fails the
        // test.
        ReadValue<T>(json);
    } catch (const AssetError& error) {
        return error.what();
    }
    // No expected fragment occurs in an empty text, so a value accepted by mistake fails the
    // caller's check.
    return "";
}

class CodecsTest : public ::testing::Test {
protected:
    void SetUp() override { asset_test::RegisterAssetTestTypes(engine::Registry::Instance()); }
};

TEST_F(CodecsTest, NumbersAndFlagsTakeOnlyTheirOwnKind) {
    EXPECT_EQ(ReadValue<int>("3"), 3);
    EXPECT_EQ(ReadValue<int>("-2"), -2);
    // A zero fraction still counts as whole, while 2.5 below is refused.
    EXPECT_EQ(ReadValue<int>("4.0"), 4);
    EXPECT_FLOAT_EQ(ReadValue<float>("2"), 2.0f);
    EXPECT_FLOAT_EQ(ReadValue<float>("0.02"), 0.02f);
    EXPECT_TRUE(ReadValue<bool>("true"));
    EXPECT_EQ(ReadValue<std::string>("\"hi\""), "hi");

    struct Case {
        std::string error;
        const char* fragment;
    };
    // 30000000000 is whole but too large for a 32-bit int, so it must be refused rather than
    // wrapped.
    const Case bad[] = {
        {ReadError<int>("2.5"), "expected a whole number, found a number (2.5)"},
        {ReadError<int>("\"3\""), "expected a whole number, found a string (\"3\")"},
        {ReadError<int>("30000000000"), "expected a whole number"},
        {ReadError<float>("\"2\""), "expected a number"},
        {ReadError<bool>("1"), "expected true or false, found a number (1)"},
        {ReadError<std::string>("null"), "expected a string, found null"},
    };
    for (const Case& c : bad) {
        EXPECT_NE(c.error.find(c.fragment), std::string::npos) << c.error;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The lone slash is the path of the top-level value.
        EXPECT_EQ(c.error.rfind("values.json: /: ", 0), 0u) << c.error;
    }
}

TEST_F(CodecsTest, ColoursReadAsChannelsOrHexBytes) {
    struct Case {
        const char* json;
        engine::Color expected;
    };
    // In the eight-digit form the last pair is alpha: 40 in hex is 64. Three channels without
    // alpha read as opaque.
    const Case good[] = {
        {"\"#FF8000\"", engine::Color::FromBytes(255, 128, 0)},
        {"\"#ff800040\"", engine::Color::FromBytes(255, 128, 0, 64)},
        {"[0.5, 0.25, 0, 0.75]", {0.5f, 0.25f, 0.0f, 0.75f}},
        {"[1, 0, 0]", {1, 0, 0, 1}},
    };
    for (const Case& c : good) {
        engine::Color read = ReadValue<engine::Color>(c.json);
        EXPECT_FLOAT_EQ(read.r, c.expected.r) << c.json;
        EXPECT_FLOAT_EQ(read.g, c.expected.g) << c.json;
        EXPECT_FLOAT_EQ(read.b, c.expected.b) << c.json;
        EXPECT_FLOAT_EQ(read.a, c.expected.a) << c.json;
    }
    for (const char* json : {"\"#GG0000\"", "\"#FFF\"", "\"red\"", "[1, 0]", "[1, 0, \"x\"]"}) {
        EXPECT_NE(ReadError<engine::Color>(json).find("expected"), std::string::npos) << json;
    }
    // The path names the faulty channel by its index from zero, so /2 is the third.
    EXPECT_NE(ReadError<engine::Color>("[1, 0, \"x\"]").find(": /2: expected a number"),
              std::string::npos);
}

TEST_F(CodecsTest, VectorsAndEulerRotations) {
    EXPECT_EQ(ReadValue<engine::Vector3>("[1, 2, 3]"), engine::Vector3(1, 2, 3));
    EXPECT_EQ(ReadValue<engine::Vector2>("[1, 2]"), engine::Vector2(1, 2));
    EXPECT_NE(ReadError<engine::Vector3>("[1, 2]").find("expected [x, y, z], found an array of 2"),
              std::string::npos);
    // A quarter turn about up takes forward (+Z) to right (+X).
    engine::Vector3 turned = ReadValue<engine::Quaternion>("[0, 90, 0]") * engine::kVectorForward;
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
    // A positive x tilts the view down.
    engine::Vector3 tilted = ReadValue<engine::Quaternion>("[30, 0, 0]") * engine::kVectorForward;
    EXPECT_LT(tilted.y, 0.0f);
}

TEST_F(CodecsTest, EnumsByNameOrNumber) {
    using asset_test::Mood;
    EXPECT_EQ(ReadValue<Mood>("\"Angry\""), Mood::Angry);
    EXPECT_EQ(ReadValue<Mood>("5"), Mood::Angry);
    EXPECT_EQ(ReadValue<Mood>("0"), Mood::Calm);
    EXPECT_NE(
        ReadError<Mood>("\"Sad\"").find("expected an AssetMood (Calm, Angry), found a string"),
        std::string::npos);
    // 3 lies between the registered values 0 and 5 but matches neither, so being within their
    // range is not enough.
    EXPECT_NE(ReadError<Mood>("3").find("expected an AssetMood"), std::string::npos);
}

TEST_F(CodecsTest, StructsAndArraysNameTheFieldThatIsWrong) {
    auto cells =
        ReadValue<std::vector<asset_test::Cell>>(R"([{"row": 1, "column": 2}, {"column": 4}])");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].row, 1);
    EXPECT_EQ(cells[0].column, 2);
    EXPECT_EQ(cells[1].row, 0);  // not given: the default
    EXPECT_EQ(cells[1].column, 4);

    // Compared whole, to fix the path as well as the wording: /1/row is the row of the second
    // element.
    EXPECT_EQ(ReadError<std::vector<asset_test::Cell>>(R"([{"row": 1}, {"row": "x"}])"),
              "values.json: /1/row: expected a whole number, found a string (\"x\")");
    // A misspelt key is an error; if it were ignored, row would quietly stay 0.
    EXPECT_EQ(ReadError<asset_test::Cell>(R"({"rwo": 1})"),
              "values.json: /rwo: expected a field of AssetCell (row, column), found 'rwo'");
    EXPECT_NE(ReadError<std::vector<int>>("{}").find("expected an array"), std::string::npos);
}

}  // namespace
