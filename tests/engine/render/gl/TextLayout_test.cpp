#include "engine/render/gl/TextLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Every glyph half a line wide and 0.7 lines tall standing on the baseline; lines rise 0.8
// above their baseline. At font size 20 a glyph is 10 pixels wide.
FontFace MonoFace() {
    FontFace face;
    face.ascent = 0.8f;
    for (char32_t c = 32; c < 127; ++c) {
        GlyphInfo glyph;
        glyph.advance = 0.5f;
        if (c != U' ') {
            glyph.quadMin = {0, 0};
            glyph.quadMax = {0.5f, 0.7f};
            glyph.uvMin = {static_cast<float>(c), 0};
            glyph.uvMax = {static_cast<float>(c), 1};
        }
        face.Add(c, glyph);
    }
    GlyphInfo accent;
    accent.advance = 0.5f;
    accent.quadMax = {0.5f, 0.9f};
    accent.uvMin = {233, 0};
    face.Add(U'\u00E9', accent);
    return face;
}

TextStyle Style(float width, float height, Vector2 anchor = {0, 1}) {
    TextStyle style;
    style.fontSize = 20;
    style.boxSize = {width, height};
    style.anchor = anchor;
    return style;
}

TextLayoutResult Layout(std::string_view text, const TextStyle& style,
                        const FontFace& face = MonoFace()) {
    const TextSpan span{text, Color::White()};
    return LayoutText(face, std::span(&span, 1), style);
}

// The code points the glyphs stand for, read back from the fixture's atlas coordinates.
std::string Drawn(const TextLayoutResult& layout) {
    std::string out;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        out.push_back(static_cast<char>(glyph.uvMin.x));
    }
    return out;
}

TEST(TextLayoutTest, AnchorsPlaceTheBlockInTheBox) {
    struct Case {
        Vector2 anchor;
        Vector2 firstGlyph;  // bottom-left corner of "A" in a 100 x 100 box
    };
    // "AB" is 20 wide and one 20-pixel line tall; its baseline is 16 below the line's top.
    const Case cases[] = {
        {{0, 1}, {0, 100 - 16}},
        {{0.5f, 0.5f}, {40, 60 - 16}},
        {{1, 0}, {80, 20 - 16}},
    };
    for (const Case& c : cases) {
        const TextLayoutResult layout = Layout("AB", Style(100, 100, c.anchor));
        ASSERT_EQ(layout.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(layout.glyphs[0].min.x, c.firstGlyph.x) << c.anchor.x << "," << c.anchor.y;
        EXPECT_FLOAT_EQ(layout.glyphs[0].min.y, c.firstGlyph.y) << c.anchor.x << "," << c.anchor.y;
        EXPECT_FLOAT_EQ(layout.glyphs[1].min.x, c.firstGlyph.x + 10);
        EXPECT_FLOAT_EQ(layout.glyphs[0].max.y - layout.glyphs[0].min.y, 14);
    }
}

TEST(TextLayoutTest, WrapsBetweenWordsAndDropsTheSpaceAtTheBreak) {
    // 55 pixels hold five characters: "aa bb" fits, "aa bb cc" does not.
    const TextLayoutResult layout = Layout("aa bb cc", Style(55, 100));
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_EQ(Drawn(layout), "aabbcc");
    EXPECT_FALSE(layout.splitWord);
    const PlacedGlyph& c = layout.glyphs[4];
    EXPECT_FLOAT_EQ(c.min.x, 0);  // the second line starts at the box's edge
    EXPECT_FLOAT_EQ(layout.glyphs[0].min.y - c.min.y, 20);
    EXPECT_FLOAT_EQ(layout.width, 50);
}

TEST(TextLayoutTest, CentredLinesIgnoreTrailingSpacesAndKeepInnerOnes) {
    const TextLayoutResult layout = Layout("a  b   ", Style(100, 20, {0.5f, 1}));
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // "a  b" is 40 wide: it starts at 30 and b sits three advances on.
    EXPECT_FLOAT_EQ(layout.glyphs[0].min.x, 30);
    EXPECT_FLOAT_EQ(layout.glyphs[1].min.x, 60);
}

TEST(TextLayoutTest, NewLinesBreakEvenWithoutWrapAndEmptyLinesCount) {
    TextStyle style = Style(10, 100);
    style.wrap = false;
    const TextLayoutResult layout = Layout("abc\r\n\nd", style);
    EXPECT_EQ(layout.lineCount, 3);
    EXPECT_EQ(Drawn(layout), "abcd");
    EXPECT_FLOAT_EQ(layout.glyphs[0].min.y - layout.glyphs[3].min.y, 40);
    EXPECT_FLOAT_EQ(layout.glyphs[2].max.x, 30);  // no wrap: the line runs past the box
}

TEST(TextLayoutTest, AWordWiderThanTheBoxIsSplitWhereItMustBe) {
    const TextLayoutResult layout = Layout("abcdefgh ij", Style(30, 100));
    EXPECT_TRUE(layout.splitWord);
    EXPECT_EQ(layout.lineCount, 4);  // abc / def / gh / ij
    EXPECT_EQ(Drawn(layout), "abcdefghij");
    EXPECT_FLOAT_EQ(layout.glyphs[8].min.x, 0);
    EXPECT_FLOAT_EQ(layout.glyphs[0].min.y - layout.glyphs[8].min.y, 60);
}

TEST(TextLayoutTest, RunsKeepTheirColoursAcrossWrapsAndUtf8DecodesToOneGlyph) {
    const Color gold = Color::FromBytes(255, 210, 60);
    const std::vector<TextSpan> spans = {{"LEVEL ", Color::White()}, {"12 caf\xC3\xA9", gold}};
    const TextLayoutResult layout = LayoutText(MonoFace(), spans, Style(80, 100));
    ASSERT_EQ(layout.glyphs.size(), 11u);  // LEVEL 12 café, spaces draw nothing
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_EQ(layout.glyphs[4].color, Color::White());
    EXPECT_EQ(layout.glyphs[5].color, gold);
    EXPECT_EQ(layout.glyphs[10].color, gold);
    EXPECT_FLOAT_EQ(layout.glyphs[10].uvMin.x, 233);
    EXPECT_FLOAT_EQ(layout.glyphs[10].max.y - layout.glyphs[10].min.y, 18);
}

TEST(TextLayoutTest, KerningMovesTheRightGlyphAndMissingCharactersShowTheStandIn) {
    FontFace face = MonoFace();
    face.AddKerning(U'A', U'V', -0.1f);
    const TextLayoutResult kerned = Layout("AVA", Style(100, 100), face);
    EXPECT_FLOAT_EQ(kerned.glyphs[1].min.x, 8);
    EXPECT_FLOAT_EQ(kerned.glyphs[2].min.x, 18);  // V-A has no pair

    const TextLayoutResult unknown = Layout(
        "a\xE2\x98\x83"
        "b\xFF",
        Style(100, 100));
    EXPECT_EQ(Drawn(unknown), "a?b?");
}

TEST(TextLayoutTest, BestFitFindsTheLargestWholeSizeThatFits) {
    const TextSpan span{"aaaa bbbb", Color::White()};
    TextStyle style = Style(100, 30);
    style.fontSize = 40;
    // At size s the line is 4.5s wide, so it stays one line up to 22; two lines would need
    // 2s <= 30, which only smaller sizes meet. 22 is the largest whole size that fits.
    EXPECT_FLOAT_EQ(BestFitFontSize(MonoFace(), std::span(&span, 1), style), 22);
    style.fontSize = 12;
    EXPECT_FLOAT_EQ(BestFitFontSize(MonoFace(), std::span(&span, 1), style), 12);
    style.boxSize = {1, 1};
    EXPECT_FLOAT_EQ(BestFitFontSize(MonoFace(), std::span(&span, 1), style, 4), 4);
}

// A label of 200,000 characters lays out in one pass over it: one word split into many lines,
// words filling lines of a wide box, and the best-fit search over both. Before, each split line
// rescanned the rest of the word and each word re-measured its whole line, which froze the game.
TEST(TextLayoutTest, HugeLabelsAreLaidOutWhole) {
    constexpr std::size_t kLength = 200000;
    const std::string word(kLength, 'x');
    // 10 glyphs of 10 pixels fit a 100 pixel line.
    TextLayoutResult split = Layout(word, Style(100, 100));
    EXPECT_EQ(split.lineCount, static_cast<int>(kLength / 10));
    EXPECT_TRUE(split.splitWord);
    EXPECT_EQ(split.glyphs.size(), kLength);

    std::string words;
    while (words.size() + 4 <= kLength) {
        words += "abc ";
    }
    // 4000 glyphs (1000 words) to a 40,000 pixel line, trailing space not counted.
    TextLayoutResult wide = Layout(words, Style(40000, 100));
    EXPECT_EQ(wide.lineCount, static_cast<int>(kLength / 4000));
    EXPECT_FALSE(wide.splitWord);
    EXPECT_FLOAT_EQ(wide.width, 39990.0f);

    const TextSpan span{word, Color::White()};
    EXPECT_EQ(BestFitFontSize(MonoFace(), std::span(&span, 1), Style(100, 100)), 4.0f);
}

}  // namespace
}  // namespace engine
