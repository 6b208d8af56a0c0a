/*
 * Checks how BarRows deals out the buttons under a content object to its two rows. Each split gets
 * a fresh TestWorld, fills the row list, adds the buttons as children of the content and steps one
 * frame. The test then walks the rows in order and compares child counts, the second row's active
 * state and the button names.
 */
#include "game/content/BarRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

struct Split {
    int buttons;
    int top;
    int bottom;
};

// The bar makes its buttons under the content object; after a frame they stand in the rows,
// in their order, with an unused row switched off.
TEST(BarRows, ButtonsAreSpreadOverTheRowsInOrder) {
    // Six buttons still fit in the first row; from seven on both rows are used, and an odd count
    // puts the extra button on top.
    for (Split split : {Split{1, 1, 0}, Split{6, 6, 0}, Split{7, 4, 3}, Split{10, 5, 5}}) {
        SCOPED_TRACE(std::to_string(split.buttons) + " buttons");
        TestWorld world;
        engine::GameObject* content = world.engine().CreateObject("Content");
        auto* rows = content->AddComponent<BarRows>();
        for (const char* name : {"Row 0", "Row 1"}) {
            rows->Rows.emplace_back(world.engine().CreateObject(name, &content->transform()));
        }
        for (int i = 0; i < split.buttons; ++i) {
            world.engine().CreateObject("Button " + std::to_string(i), &content->transform());
        }
        world.Step();

        std::vector<std::string> order;
        for (const auto& row : rows->Rows) {
            for (int i = 0; i < row->transform().childCount(); ++i) {
                order.push_back(row->transform().GetChild(i)->gameObject().name);
            }
        }
        EXPECT_EQ(rows->Rows[0]->transform().childCount(), split.top);
        EXPECT_EQ(rows->Rows[1]->transform().childCount(), split.bottom);
        EXPECT_EQ(rows->Rows[1]->activeSelf(), split.bottom > 0);
        EXPECT_EQ(content->transform().childCount(), 2) << "only the rows stay under the content";
        // Stops this test before the loop below could index past the end of order.
        ASSERT_EQ(static_cast<int>(order.size()), split.buttons);
        for (int i = 0; i < split.buttons; ++i) {
            EXPECT_EQ(order[static_cast<std::size_t>(i)], "Button " + std::to_string(i));
        }
    }
}

}  // namespace
