/*
 * Feeds tagged strings to the parser and compares the coloured runs that come out, then checks the
 * same behaviour through a Text label. An opening tag sets the colour for what follows and a
 * closing tag returns to the colour before it, so nesting works like a stack with the base colour
 * at the bottom. Anything that is not a well formed colour tag, or closes nothing, stays as
 * visible text.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Color;
using engine::TextRun;
using Runs = std::vector<TextRun>;

// The base has to be white for the case that tags text with #FFFFFF: equal neighbouring colours
// merge into one run there.
const Color kBase = Color::White();
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kPink = Color::FromBytes(0xFF, 0x10, 0x80);
const Color kBlue = Color::FromBytes(0, 0, 255);
const Color kHalfGreen = Color::FromBytes(0, 255, 0, 0x80);

struct Case {
    const char* name;
    const char* text;
    Runs expected;
};

TEST(RichText, SplitsTextIntoColouredRuns) {
    const Case cases[] = {
        {"plain", "LEVEL 3", {{"LEVEL 3", kBase}}},
        {"empty", "", {}},
        {"one tag",
         "a <color=#FF0000>red</color> b",
         {{"a ", kBase}, {"red", kRed}, {" b", kBase}}},
        {"hex digits in either case", "<color=#ff1080>x</color>", {{"x", kPink}}},
        {"with alpha", "<color=#00FF0080>half</color>", {{"half", kHalfGreen}}},
        {"nested",
         "<color=#FF0000>r<color=#0000FF>b</color>r</color>w",
         {{"r", kRed}, {"b", kBlue}, {"r", kRed}, {"w", kBase}}},
        {"unclosed tag colours the rest",
         "LEVEL <color=#FF1080>  1",
         {{"LEVEL ", kBase}, {"  1", kPink}}},
        {"stray closing tag stays as text", "a</color>b", {{"a</color>b", kBase}}},
        {"closing more than was opened",
         "<color=#FF0000>r</color></color>",
         {{"r", kRed}, {"</color>", kBase}}},
        {"unknown tags stay as text", "<b>bold</b> <size=40>", {{"<b>bold</b> <size=40>", kBase}}},
        {"malformed colours stay as text",
         "<color=red>x <color=#12345>y <color=#FF0000",
         {{"<color=red>x <color=#12345>y <color=#FF0000", kBase}}},
        {"a tag with nothing inside adds no run", "<color=#FF0000></color>z", {{"z", kBase}}},
        {"same colour twice is one run", "<color=#FFFFFF>a</color>b", {{"ab", kBase}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::ParseRichText(c.text, kBase), c.expected);
    }
}

TEST(RichText, TextShowsTagsOnlyWithRichTextOff) {
    uitest::UiTestScene scene;
    auto* label =
        scene.world.CreateObject("label", &scene.canvasTransform())->AddComponent<engine::Text>();
    label->text = "LEVEL <color=#FF1080>  1";
    label->color = kBlue;
    // The label's own colour takes the part of the base, so untagged text is blue here.
    EXPECT_EQ(label->runs(), Runs({{"LEVEL ", kBlue}, {"  1", kPink}}));
    // The displayed text is the runs joined without their tags; the spaces on both sides of the
    // tag survive, which makes three in a row.
    EXPECT_EQ(label->displayedText(), "LEVEL   1");

    label->richText = false;
    EXPECT_EQ(label->runs(), Runs({{"LEVEL <color=#FF1080>  1", kBlue}}));
    EXPECT_EQ(label->displayedText(), "LEVEL <color=#FF1080>  1");
}

}  // namespace
