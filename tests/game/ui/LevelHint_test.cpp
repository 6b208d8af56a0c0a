/*
 * Plays a five-cell puzzle level and checks which hint is offered, what it costs and which message
 * lines appear. A request only starts the search for a hint: AskAndWait steps the world until one
 * shows, and Place drags a block and lets the drop settle before the test looks at the hint, the
 * label or the bank. The level number, the money and the hint's own class-wide state are static,
 * so they would carry over from one test to the next unless put back.
 */
#include "game/ui/LevelHint.h"

#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/blocks/UndoStack.h"
#include "game/state/PlayerData.h"
#include "game/state/StoredProgress.h"
#include "tests/game/blocks/PuzzleWorld.h"

namespace {

using puzzle_test::PuzzleWorld;

// The puzzle level ("###" / "##.": two horizontal pairs and a single) with the HUD's hint and
// undo behind it, in play.
class LevelHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that the tip given once a game is still due in each test.
        LevelHint::ResetStaticsForTests();
        puzzle.LoadLevel();
        engine::Engine& e = puzzle.world.engine();
        e.CreateObject("State")->AddComponent<StaticManager>()->gameStatus = GameStatus::Ride;
        e.CreateObject("Undo")->AddComponent<UndoStack>();
        engine::GameObject* messageObject = e.CreateObject("Message");
        // Image and text share one object: the text is the line itself, the image the band behind
        // it.
        band = messageObject->AddComponent<engine::Image>();
        message = messageObject->AddComponent<engine::Text>();
        hint = e.CreateObject("Hint")->AddComponent<LevelHint>();
        // Set before the world steps again, so the label is in place when the hint component first
        // runs.
        hint->MessageLabel = message;
        puzzle.world.StepSeconds(0.5);
    }
    void TearDown() override { LevelHint::ResetStaticsForTests(); }

    /// Asks for a hint and steps until it shows; false when none comes.
    bool AskAndWait() {
        if (!hint->RequestHint()) {
            return false;
        }
        // StepUntil gives up at its limit and returns false, so a hint that never arrives fails
        // the caller's assertion.
        return puzzle.world.StepUntil([&] { return hint->Shown().has_value(); }, 30);
    }
    void Place(int id, int row, int column) {
        puzzle.DragBlock(id, row, column);
        puzzle.world.StepSeconds(0.8);
    }
    int Bank() { return StaticManager::instance->playerData.money; }

    PuzzleWorld puzzle;
    LevelHint* hint = nullptr;
    engine::Text* message = nullptr;
    engine::Image* band = nullptr;
};

}  // namespace

TEST_F(LevelHintTest, FollowingThePlaceHintsFillsTheGridForFreeOnTheFirstLevels) {
    StaticManager::levelID = 0;
    // The blocks cover 2 + 2 + 1 cells, which is all five of the level, so three placements fill
    // it.
    for (int placed = 0; placed < 3; ++placed) {
        ASSERT_TRUE(AskAndWait()) << "placement " << placed;
        const Hint shown = *hint->Shown();
        ASSERT_EQ(shown.kind, Hint::Kind::Place);
        Place(shown.blockId, shown.start.row, shown.start.column);
        EXPECT_FALSE(hint->Shown()) << "a placement takes the hint away";
    }
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 100);
    EXPECT_EQ(Bank(), 0) << "free";
    EXPECT_FALSE(hint->CanHint()) << "nothing left to hint";
}

TEST_F(LevelHintTest, ADeadPositionNamesTheBlockToTakeBackWithTheHoldText) {
    // Row 0 keeps three cells and row 1 one. The horizontal pairs need two neighbours in a row, so
    // the lone cell can never be filled while the single stays.
    Place(2, 1, 0);  // the single under the left pair: the right cell of row 1 is lost
    ASSERT_TRUE(AskAndWait());
    EXPECT_EQ(hint->Shown()->kind, Hint::Kind::Remove);
    EXPECT_EQ(hint->Shown()->blockId, 2);
    EXPECT_EQ(hint->Shown()->cells, (std::vector<GridPosition>{{1, 0, 0}}));
    EXPECT_EQ(message->text, LevelHint::kRemoveText);
    puzzle.world.StepSeconds(LevelHint::kShowSeconds + 0.1f);
    EXPECT_FALSE(hint->Shown()) << "gone after a few seconds";
    EXPECT_EQ(message->text, "");
}

TEST_F(LevelHintTest, LaterLevelsChargeThePriceAndAShortBankDisablesTheHint) {
    // The first level that charges: the free ones are numbered below kFreeLevels.
    StaticManager::levelID = LevelHint::kFreeLevels;
    StaticManager::AddMoney(LevelHint::kPrice - 1);
    EXPECT_FALSE(hint->CanHint());
    EXPECT_FALSE(hint->RequestHint());
    // The bank now holds twice the price less one. One charge leaves the price less one, as
    // checked below; a second would take it to -1.
    StaticManager::AddMoney(LevelHint::kPrice);
    ASSERT_TRUE(AskAndWait());
    EXPECT_EQ(Bank(), LevelHint::kPrice - 1) << "paid once, when the hint showed";
    // Stored at once: a player who quits now must not find the coins back.
    engine::Store& store = engine::Store::Current();
    const PlayerDataReadResult stored =
        PlayerData::FromJson(store.GetString(stored_progress::kPlayerDataKey));
    ASSERT_TRUE(stored.readable) << stored.problem;
    EXPECT_EQ(stored.record.money, LevelHint::kPrice - 1);
    // The default of -1 keeps a missing key apart from a stored level.
    EXPECT_EQ(store.GetInt(stored_progress::kLevelIdKey, -1), LevelHint::kFreeLevels)
        << "the level being played, as a purchase stores it";
    puzzle.world.StepSeconds(0.5);
    EXPECT_EQ(Bank(), LevelHint::kPrice - 1);
    // levelID is static and would otherwise make later tests start on a paid level.
    StaticManager::levelID = 0;
}

TEST_F(LevelHintTest, TheFirstRefusedDropOfAGameTeachesTheHoldOnce) {
    Place(0, 0, 0);
    // Block 0 lies on columns 0 and 1 of row 0, and this drop wants columns 1 and 2, so they clash
    // at column 1.
    Place(1, 0, 1);  // onto the pair: refused
    EXPECT_EQ(message->text, LevelHint::kHoldTip);
    EXPECT_TRUE(band->isActiveAndEnabled()) << "the band behind the line shows with it";
    puzzle.world.StepSeconds(LevelHint::kTipSeconds + 0.1f);
    EXPECT_EQ(message->text, "");
    EXPECT_FALSE(band->isActiveAndEnabled());
    // The same refused drop again; this time no line may appear.
    Place(1, 0, 1);
    EXPECT_EQ(message->text, "") << "once a game";
}
