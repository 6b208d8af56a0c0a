/*
 * Feeds script text to ParseInputScript and checks both outcomes: a list of typed commands that
 * remember their source line, or an error text with no commands at all.
 */
#include "game/bot/InputScript.h"

#include <gtest/gtest.h>

TEST(InputScript, ParsesEveryCommandAndSkipsComments) {
    auto result = ParseInputScript(
        "# first level by hand\n"
        "wait 1.5\n"
        "tap start   # the menu\n"
        "down-button 0\n"
        "move-cell 2 3\n"
        "up\n"
        "down-cell 0 0\n"
        "down 100 200\n"
        "move 110.5 210\n"
        "key W\n"
        "tap upgrade-2\n"
        "dump out.json\n"
        "finger 1\n");
    ASSERT_TRUE(result.ok()) << result.error;
    // Thirteen lines, one of them only a comment, give twelve commands. The assertion also guards
    // the indexing below.
    ASSERT_EQ(result.commands.size(), 12u);
    EXPECT_EQ(result.commands[0].type, ScriptCommandType::Wait);
    EXPECT_FLOAT_EQ(result.commands[0].seconds, 1.5f);
    EXPECT_EQ(result.commands[0].line, 2);
    // The blanks and the comment after the word are not part of the argument.
    EXPECT_EQ(result.commands[1].text, "start");
    EXPECT_EQ(result.commands[3].a, 2);
    EXPECT_EQ(result.commands[3].b, 3);
    EXPECT_FLOAT_EQ(result.commands[7].x, 110.5f);
    EXPECT_EQ(result.commands[9].text, "upgrade-2");
    EXPECT_EQ(result.commands[10].text, "out.json");
    EXPECT_EQ(result.commands[11].type, ScriptCommandType::Finger);
    EXPECT_EQ(result.commands[11].a, 1);
}

TEST(InputScript, ReportsTheFirstBadLineWithItsNumber) {
    struct Case {
        const char* script;
        const char* prefix;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command"},
        {"wait soon\n", "line 1: wait needs"},
        {"wait -1\n", "line 1: wait needs"},
        {"\n\ndown 10\n", "line 3: down needs"},
        {"tap nowhere\n", "line 1: tap needs"},
        {"tap upgrade-x\n", "line 1: tap needs"},
        {"up now\n", "line 1: unexpected text"},
        {"move-cell 1 two\n", "line 1: move-cell needs"},
        {"finger\n", "line 1: finger needs"},
        {"finger -1\n", "line 1: finger needs"},
        {"finger 10\n", "line 1: finger needs"},
    };
    for (const Case& c : cases) {
        auto result = ParseInputScript(c.script);
        EXPECT_FALSE(result.ok()) << c.script;
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test that leaves the rest of the message free.
        EXPECT_EQ(result.error.rfind(c.prefix, 0), 0u) << result.error;
        // Holds for the first case too: its valid "wait 1" is dropped along with the bad line.
        EXPECT_TRUE(result.commands.empty());
    }
}
