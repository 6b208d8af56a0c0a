#include "game/content/BlockBody.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/blocks/Block.h"
#include "game/blocks/RagdollController.h"
#include "game/content/GameContent.h"
#include "game/runtime/GameTypes.h"
#include "support/TestWorld.h"

namespace {

class BlockBodyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllTypes();
        RegisterGameContent();
    }

    /// Whether a touch straight down on the point (x, z) finds a block.
    bool Touches(float x, float z) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast({{x, 5.0f, z}, {0, -1, 0}}, hit, engine::Physics::kInfinity,
                                        engine::Layers::Mask({"Block"}));
    }

    TestWorld world{TestWorldOptions{.assetRoot = CELLMATES_ASSETS_DIR}};
    engine::PhysicsWorld& physics = world.Add<engine::PhysicsWorld>();
};

// An L of four cells ("..#" over "###"): its bounding box has two empty cells, which must not
// catch a touch meant for a block lying there.
TEST_F(BlockBodyTest, EveryCellGetsGlassABurstAndATouchAreaAndTheGapsOfTheShapeStayFree) {
    engine::GameObject* root = world.Instantiate("Blocks/Level_3/Block_1");
    ASSERT_NE(root, nullptr);
    Block& block = *root->GetComponent<Block>();
    const BlockBody& body = *root->GetComponent<BlockBody>();
    ASSERT_EQ(block.BlockCells.size(), 4u);

    EXPECT_EQ(block.BlockMesh->transform().childCount(), 4);
    for (int i = 0; i < block.BlockMesh->transform().childCount(); ++i) {
        const auto* glass = block.BlockMesh->transform()
                                .GetChild(i)
                                ->gameObject()
                                .GetComponent<engine::MeshRenderer>();
        ASSERT_NE(glass, nullptr);
        EXPECT_EQ(glass->mesh, engine::Mesh::Named(BlockBody::kCellMesh));
        EXPECT_EQ(glass->sharedMaterial->shader, "glass");
        EXPECT_EQ(glass->sharedMaterial->color(), body.GlassColor);
    }
    ASSERT_EQ(block.BrokenGlass.size(), 4u);
    for (const auto& burst : block.BrokenGlass) {
        EXPECT_EQ(burst->startColor.r, body.GlassColor.r);
        EXPECT_FALSE(burst->isPlaying());
    }

    std::set<std::pair<int, int>> cells;
    for (const Cell& cell : block.BlockCells) {
        cells.insert({cell.GridPosition().row, cell.GridPosition().column});
    }
    for (int row = 0; row <= 1; ++row) {
        for (int column = 0; column <= 2; ++column) {
            // A block's rows run away from the viewer, along +z.
            EXPECT_EQ(Touches(static_cast<float>(column), static_cast<float>(row)),
                      cells.contains({row, column}))
                << "row " << row << ", column " << column;
        }
    }
}

// The glass floats above the cells while the block is dragged, so the markers under it show,
// and settles into the cells once the block has been dropped there.
TEST_F(BlockBodyTest, TheGlassFloatsWhileDraggedAndSettlesOnceDropped) {
    world.LoadScene(R"({"objects": [{"name": "Grid", "components": [
        {"type": "GridManager", "Grid": ["#", "#"], "CellMeshPref": {"template": "Cells/Tile"}}]}]})");
    world.Step();
    // The post: its origin cell and the one beyond it, dropped with its origin on row 1.
    engine::GameObject* root = world.Instantiate("Blocks/Level_0/Block_1");
    ASSERT_NE(root, nullptr);
    Block& block = *root->GetComponent<Block>();
    const BlockBody& body = *root->GetComponent<BlockBody>();
    const engine::Vector3 cell{0, 0.5f, -1};
    root->transform().SetPosition(cell);
    world.Step();
    const float floating = block.BlockMesh->transform().localPosition().y;
    EXPECT_FLOAT_EQ(floating, body.DragLift);

    block.SetToGrid(cell - block.offset);
    ASSERT_TRUE(block.Placed());
    world.StepSeconds(1.0);  // past the scale-in and the move into the cell
    EXPECT_FLOAT_EQ(block.BlockMesh->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(body.CurrentLift(), 0.0f);
    EXPECT_NEAR(block.Ragdoll->transform().position().y, 0.0f, 1e-4f) << "standing on the floor";
}

}  // namespace
