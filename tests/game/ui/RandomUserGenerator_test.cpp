/*
 * Loads scenes whose generator fills a list with random opponents, and checks the rows, the log
 * lines and the generator's class-wide lists. A load adds new users to the static randomUsers,
 * then draws list positions without repeats from randomNoRepeate to decide which users the rows
 * show. Both survive a scene change, so the fixture resets them before and after each test. The
 * last two tests use the user asset alone, without a scene.
 */
#include "game/ui/RandomUserGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Sprite.h"
#include "game/runtime/RunningGame.h"
#include "game/ui/UserBar.h"
#include "tests/game/ui/ScreenTestWorld.h"

namespace {

using screens_test::ScreenWorld;
using Velmora::Utils::RandomUser;
using Velmora::Utils::RandomUserGenerator;

// The count goes into the JSON unchecked, so that tests can also pass values the loader must
// refuse.
std::string OpponentsScene(int usersCount) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [700, 1000]},
          {"type": "HorizontalLayoutGroup"}]},
      {"name": "Opponents", "components": [{"type": "RandomUserGenerator",
          "randomUserSO": {"asset": "Opponents/Users"}, "roPrefab": {"template": "Opponents/UserRow"},
          "root": {"ref": "Canvas/List"}, "usersCount": )" +
           std::to_string(usersCount) + "}]}]}]}";
}

class RandomUserGeneratorTest : public ::testing::Test {
protected:
    RandomUserGeneratorTest() {
        RunningGame::ResetClassWideState();
        // Registered before a scene is loaded, since flags are found in the library by name.
        for (const char* flag : {"FlagRed", "FlagBlue", "FlagGreen"}) {
            engine::SpriteLibrary::Register(std::make_shared<engine::Sprite>(flag, 4, 4));
        }
    }
    ~RandomUserGeneratorTest() override {
        RunningGame::ResetClassWideState();
        engine::SpriteLibrary::Clear();
    }

    /// The rows under the list: name and flag shown by each.
    std::vector<RandomUser> Rows() {
        std::vector<RandomUser> rows;
        for (engine::Transform* row : env.world.Find("Canvas/List")->transform().children()) {
            auto* bar = row->gameObject().GetComponent<Velmora::UI::UserBar>();
            rows.push_back({bar->_flagSprite->sprite, bar->_username->text});
        }
        return rows;
    }
    int OpponentLines() {
        int n = 0;
        for (const auto& line : env.world.log()) {
            // rfind with position 0 looks only at the start of the line, so this tests for a
            // prefix.
            n += line.message.rfind("Name: ", 0) == 0 ? 1 : 0;
        }
        return n;
    }

    ScreenWorld env;
};

TEST_F(RandomUserGeneratorTest, ACountOfZeroMakesNothing) {
    env.world.LoadScene(OpponentsScene(0));
    EXPECT_TRUE(RandomUserGenerator::randomUsers.empty());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(OpponentLines(), 0);
    EXPECT_TRUE(env.world.Errors().empty());
}

TEST_F(RandomUserGeneratorTest, CountsAScreenCannotHoldAreRefusedWhenTheSceneLoads) {
    // One below the range, one above it and the largest 32-bit int.
    for (int count : {-1, 1001, 2147483647}) {
        SCOPED_TRACE(count);
        try {
            env.world.LoadScene(OpponentsScene(count), "Opponents.json");
            // Reached only if the load did not throw; without it an accepted count would pass
            // unnoticed.
            ADD_FAILURE() << "the scene loaded";
        } catch (const engine::AssetError& error) {
            // The path leads to Canvas, then its second child Opponents, then that child's first
            // component.
            EXPECT_EQ(error.jsonPath(), "/objects/0/children/1/components/0/usersCount");
            EXPECT_EQ(error.expected(),
                      "expected a count from 0 to 1000, found " + std::to_string(count));
        }
        // The list is static, so users left by a refused load would show up in the next one.
        EXPECT_TRUE(RandomUserGenerator::randomUsers.empty());
    }
    // The upper limit itself is allowed.
    env.world.LoadScene(OpponentsScene(1000));
    EXPECT_EQ(Rows().size(), 1000u);
}

TEST_F(RandomUserGeneratorTest, EachRowShowsADistinctUserAndLogsIt) {
    env.world.LoadScene(OpponentsScene(10));
    ASSERT_EQ(RandomUserGenerator::randomUsers.size(), 10u);
    const std::vector<RandomUser> rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    // Ten users and ten rows use up all the positions; since none is drawn twice, each row gets
    // its own user.
    EXPECT_TRUE(RandomUserGenerator::randomNoRepeate.Available().empty())
        << "every list position was handed out once";
    for (const RandomUser& row : rows) {
        ASSERT_TRUE(row.FlagSprite);
        EXPECT_TRUE(
            env.world.Logged(engine::LogLevel::Info,
                             "Name: " + row.Username + " || Sprite: " + row.FlagSprite->name()));
    }
    EXPECT_EQ(OpponentLines(), 10);
    auto* first = env.world.Find("Canvas/List")->transform().GetChild(0);
    EXPECT_EQ(first->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(RandomUserGeneratorTest, AReloadedSceneAddsItsUsersAndDrawsFromTheWholeList) {
    env.world.SetBuildList({{"Lobby", OpponentsScene(10)}});
    env.world.OpenScene(0);
    // A copy, because the second load adds to the same static list.
    const std::vector<RandomUser> firstBatch = RandomUserGenerator::randomUsers;
    engine::SceneManager::LoadScene(0);
    // The reload takes effect in this step, not in LoadScene.
    env.world.Step();

    const std::vector<RandomUser>& all = RandomUserGenerator::randomUsers;
    ASSERT_EQ(all.size(), 20u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(all[i].Username, firstBatch[i].Username) << "the list is never emptied";
    }
    // The positions the second generator handed out: ten distinct ones of 0..19.
    std::set<int> handedOut;
    for (int i = 0; i < 20; ++i) {
        handedOut.insert(i);
    }
    // What is left after the draw is taken out of 0..19, leaving the ten positions that were
    // handed out.
    for (int left : RandomUserGenerator::randomNoRepeate.Available()) {
        handedOut.erase(left);
    }
    ASSERT_EQ(handedOut.size(), 10u);
    // Of the 184,756 ways to pick ten positions from twenty, only one avoids 0..9 altogether.
    EXPECT_LT(*handedOut.begin(), 10) << "users of the first load are drawn too";

    // Multisets, because two users may share a name and the rows stand in the order drawn, not by
    // position.
    std::multiset<std::string> expected, shown;
    for (int position : handedOut) {
        expected.insert(all[static_cast<std::size_t>(position)].Username);
    }
    for (const RandomUser& row : Rows()) {
        shown.insert(row.Username);
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(RandomUserGeneratorTest, NamesComeFromEveryLineOfTheTextAndFromNumberedPlayers) {
    RandomUserSO users;
    // Splitting at each line feed gives five names: the carriage return stays on Bob, and both the
    // blank line and the end after the last line feed count as empty names.
    users.UsernamesAsset = std::make_shared<TextAsset>(TextAsset{"Ann\nBob\r\n\nCid\n"});
    users.FlagsSprite = {engine::SpriteLibrary::Find("FlagRed"),
                         engine::SpriteLibrary::Find("FlagBlue")};
    // Must be gone after loading, which the exact size and the compared names both show.
    users.Usernames = {"stale"};
    users.addSimplePlayerName = true;
    // A large sample, so that a number outside the allowed range is likely to turn up.
    users.simplePlayerNameCount = 3000;
    users.LoadUsernamesAndShuffleLists();

    ASSERT_EQ(users.Usernames.size(), 5u + 3000u);
    std::multiset<std::string> fromText;
    for (const std::string& name : users.Usernames) {
        if (name.rfind("Player", 0) != 0) {
            fromText.insert(name);
            continue;
        }
        // Skips the six letters of Player.
        const std::string digits = name.substr(6);
        ASSERT_FALSE(digits.empty());
        // Taken as unsigned char, because isdigit is undefined for negative values other than EOF.
        ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), [](unsigned char c) {
            return std::isdigit(c) != 0;
        })) << name;
        const long long n = std::stoll(digits);
        EXPECT_GE(n, 1150) << name;
        EXPECT_LT(n, 26516051) << name;
    }
    // Compared without order, since loading also shuffles the names.
    EXPECT_EQ(fromText, (std::multiset<std::string>{"Ann", "Bob\r", "", "Cid", ""}));
    EXPECT_EQ(users.FlagsSprite.size(), 2u);
}

TEST_F(RandomUserGeneratorTest, AnAssetWithoutNamesOrFlagsGivesABlankUserInsteadOfACrash) {
    RandomUserSO empty;
    RandomUser user = empty.RandomUser();
    EXPECT_EQ(user.FlagSprite, nullptr);
    EXPECT_EQ(user.Username, "");
    // One error for the missing names and one for the missing flags; the call still returns a
    // user.
    EXPECT_EQ(env.world.Errors().size(), 2u);
}

}  // namespace
