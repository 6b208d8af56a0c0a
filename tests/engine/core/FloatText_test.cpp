/*
 * Checks the conversion of floats to plain decimal text and of text back to doubles. Writing is
 * compared with a fixed table first and then with std::to_chars over random bit patterns, and its
 * text is also read back with strtof. Reading is compared with std::from_chars on a list of good
 * and malformed texts. The two directions are tested separately and share no state.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace {

TEST(FloatText, WritesPlainDecimalsAtEveryMagnitude) {
    // The 3e38 row expects the digits of the exact stored float, not a 3 followed by zeros.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-3.5f, "-3.5"},
        {250.0f, "250"},
        {1e-6f, "0.000001"},
        {123.456f, "123.456"},
        {1e10f, "10000000000"},
        {3e38f, "300000000549775575777803994281145270272"},
        {std::numeric_limits<float>::denorm_min(),
         "0.000000000000000000000000000000000000000000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ShortestFixedText(c.value), c.text) << c.value;
    }
    EXPECT_EQ(engine::ShortestFixedText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(engine::ShortestFixedText(std::nanf("")), "nan");
}

// The standard library's shortest fixed form is the reference wherever it exists.
TEST(FloatText, MatchesTheShortestRoundTripForm) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t pattern = bits(random);
        // Random bits reach very small and very large exponents alike, which a uniform range of
        // values would hardly do. The fixed seed repeats the same patterns in each run.
        float value;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        char reference[128];
        auto result =
            std::to_chars(reference, reference + sizeof reference, value, std::chars_format::fixed);
        ASSERT_EQ(result.ec, std::errc());
        const std::string text = engine::ShortestFixedText(value);
        EXPECT_EQ(text, std::string(reference, result.ptr)) << pattern;
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value);
    }
}

TEST(FloatText, ReadsWholeTextsAsTheStandardReaderDoes) {
    const char* texts[] = {"12",     "-0.5", "1e3", "0.000001", "3.4e38", "1e400",
                           "1e-400", "",     " 1",  "1 ",       "+1",     "0x10",
                           "1.5.2",  "abc",  "-",   "inf",      "nan",    ".5"};
    for (const char* text : texts) {
        const std::string_view view(text);
        double reference = 0;
        auto [stop, error] = std::from_chars(view.data(), view.data() + view.size(), reference);
        // The whole text must be consumed: "1.5.2" parses up to the second point, so stop falls
        // short of the end and the text counts as unreadable.
        const bool readable =
            !view.empty() && error == std::errc() && stop == view.data() + view.size();
        std::optional<double> read = engine::ParseDecimalText(view);
        ASSERT_EQ(read.has_value(), readable) << '"' << text << '"';
        // A NaN equals nothing, itself included, so for "nan" the test compares only whether a
        // value came back.
        if (readable && !std::isnan(reference)) {
            EXPECT_EQ(*read, reference) << text;
        }
    }
}

}  // namespace
