// The burst and the dance of a block, and the character's switch between its two bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PuzzleWorld.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/blocks/Block.h"
#include "game/blocks/RagdollController.h"

namespace {

using engine::Vector3;

// Compares axis by axis, so a failure names the component that is off. The default tolerance
// leaves room for the float rounding of normalised directions and nested transforms.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Gives each test its own world with physics in it. The helpers hand out raw pointers to objects
// that the world owns, so a test must not keep them past a destruction.
class BlockReactionsTest : public ::testing::Test {
protected:
    BlockReactionsTest() {
        // Static state outlives a test, so it is reset on both sides: here against whatever ran
        // before, and in the destructor for whatever runs next.
        RunningGame::ResetClassWideState();
        puzzle_test::RegisterPuzzleTypes();
    }
    ~BlockReactionsTest() override {
        // The members are still alive while this body runs, so the objects go while their world
        // and its physics exist. The reset comes second, to clear what the destruction itself may
        // have left in the static state.
        world.engine().DestroyEverything();
        RunningGame::ResetClassWideState();
    }

    Block* MakeBlock(const std::string& resource, const Vector3& position) {
        engine::GameObject* object = world.Instantiate(resource);
        object->transform().SetPosition(position);
        return object->GetComponent<Block>();
    }
    /// A ball that nothing but the burst moves.
    engine::Rigidbody* Prop(const Vector3& position, const char* layer, float mass) {
        // Gravity is off so that any velocity read after the burst comes from the burst alone. The
        // layer and the mass are what the test varies, next to the position.
        engine::GameObject* object = world.engine().CreateObject("Prop");
        object->transform().SetPosition(position);
        object->layer = engine::Layers::NameToLayer(layer);
        object->AddComponent<engine::SphereCollider>();
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->mass = mass;
        body->useGravity = false;
        return body;
    }
    engine::GameObject* Child(engine::GameObject& root, const char* path) {
        // The result of Find is dereferenced at once, so the path must exist below the root.
        return &root.transform().Find(path)->gameObject();
    }

    // The order of these two members matters: physics is initialised from world and must be
    // declared after it.
    TestWorld world;
    engine::PhysicsWorld& physics = world.Add<engine::PhysicsWorld>();
};

TEST_F(BlockReactionsTest, TheBurstPlaysEveryEffectDropsTheCharacterAndThrowsNearbyProps) {
    Block* block = MakeBlock("PuzzleTest/Blocks/Pair", {0, 0.5f, 0});
    // Each prop isolates one rule: near is the plain case, heavy has four times the mass, far lies
    // beyond the radius, and otherLayer is as close as near but not on the layer that the burst
    // moves.
    engine::Rigidbody* near = Prop({5, 0.5f, 0}, "Car", 1);
    engine::Rigidbody* heavy = Prop({0, 0.5f, 5}, "Car", 4);
    engine::Rigidbody* far = Prop({12, 0.5f, 0}, "Car", 1);
    engine::Rigidbody* otherLayer = Prop({-5, 0.5f, 0}, "Default", 1);
    world.Step();
    // An empty list would let the effect loop below pass without checking anything, hence the hard
    // stop here.
    ASSERT_EQ(block->BrokenGlass.size(), 2u);

    block->Blow();

    EXPECT_FALSE(block->BlockMesh->activeSelf());
    EXPECT_FALSE(block->GetComponent<engine::BoxCollider>()->enabled());
    for (const engine::Ref<engine::ParticleSystem>& effect : block->BrokenGlass) {
        EXPECT_TRUE(effect->isPlaying());
    }
    RagdollController& character = *block->Ragdoll;
    EXPECT_TRUE(character.IsDead());
    EXPECT_TRUE(character.ragdoll->activeSelf());
    EXPECT_FALSE(character.animatedModel->activeSelf());

    // Strength 2 x mass, falling off to nothing at radius 10, seen from a centre lowered by 1:
    // at 5 units every body gains speed 1, away and upward.
    const Vector3 away = glm::normalize(Vector3(5, 1, 0));
    // Near sits at (5, 0.5, 0) and the lowered centre at (0, -0.5, 0), so the push points along
    // (5, 1, 0). The impulse is 2 x 1 x (1 - 5/10) = 1, which gives mass 1 a speed of 1. The
    // falloff uses the 5 units to the block itself, not the slightly longer way to the lowered
    // centre.
    ExpectNear(near->velocity(), away);
    // Mass 4 receives an impulse of 2 x 4 x 0.5 = 4, and dividing by the mass gives speed 1 again,
    // so mass cancels out.
    ExpectNear(heavy->velocity(), glm::normalize(Vector3(0, 1, 5)));
    EXPECT_EQ(far->velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(otherLayer->velocity(), Vector3(0, 0, 0));
}

// The switch to the ragdoll depends on the block having effects: with an empty list Blow still
// hides the mesh but leaves the character as it was.
TEST_F(BlockReactionsTest, ABlockWithoutEffectsKeepsItsCharacterAnimated) {
    Block* block = MakeBlock("PuzzleTest/Blocks/Single", {0, 0.5f, 0});
    block->BrokenGlass.clear();
    world.Step();
    block->Blow();
    EXPECT_FALSE(block->BlockMesh->activeSelf());
    EXPECT_FALSE(block->Ragdoll->IsDead());
    EXPECT_TRUE(block->Ragdoll->animatedModel->activeSelf());
    EXPECT_FALSE(block->Ragdoll->ragdoll->activeSelf());
}

TEST_F(BlockReactionsTest, DanceStandsEachCharacterOnTheGroundUnderItsBlockTurnedItsOwnWay) {
    std::set<int> yaws;
    for (int i = 0; i < 12; ++i) {
        // Spreads the blocks over different columns and three depths, so a character put at a
        // fixed spot instead of under its own block would be noticed.
        const Vector3 at(static_cast<float>(i) * 1.5f, 0.5f, -static_cast<float>(i % 3));
        Block* block = MakeBlock("PuzzleTest/Blocks/Single", at);
        world.Step();
        block->Blow();
        block->Dance();
        RagdollController& character = *block->Ragdoll;
        // With no parent left, the character's place no longer depends on the transform of the
        // block.
        EXPECT_EQ(character.transform().parent(), nullptr);
        // The block's centre is at height 0.5 while the character must stand at 0, with x and z
        // taken over unchanged.
        ExpectNear(character.transform().position(), {at.x, 0, at.z});
        const Vector3 euler = character.transform().eulerAngles();
        EXPECT_NEAR(euler.x, 0, 1e-3);
        EXPECT_NEAR(euler.z, 0, 1e-3);
        // Folds an angle reported between 0 and 360 into the range from -180 up to 180: 350
        // becomes -10, and 180 becomes -180.
        const float yaw = euler.y >= 180 ? euler.y - 360 : euler.y;
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3) << "a whole number of degrees";
        EXPECT_GE(yaw, -180.001f);
        EXPECT_LE(yaw, 179.001f);
        // Rounds instead of casting, because a yaw of 44.9999 would be cut to 44 and counted as a
        // different angle.
        yaws.insert(static_cast<int>(std::lround(yaw)));
        EXPECT_TRUE(character.animatedModel->activeSelf());
        EXPECT_FALSE(character.ragdoll->activeSelf());
        EXPECT_TRUE(character.animator->IsTriggerSet("Dance"));
        // Dancing brings the animated model back but does not undo the death.
        EXPECT_TRUE(character.IsDead());
    }
    // The yaws are meant to vary, so a few repeats among twelve are accepted; one shared angle or
    // a handful of fixed ones would fail.
    EXPECT_GT(yaws.size(), 6u);
}

TEST_F(BlockReactionsTest, TheCharacterCarriesItsPoseAcrossBothSwitches) {
    engine::GameObject* root = world.Instantiate("PuzzleTest/Character");
    root->transform().SetPosition({3, 0, 1});
    auto* character = root->GetComponent<RagdollController>();
    EXPECT_FALSE(character->ragdoll->activeSelf()) << "the ragdoll waits switched off";
    engine::Transform& modelHips = Child(*root, "Model/Hips")->transform();
    // The tilt makes the test sensitive to rotation: the head hangs below the hips in the
    // hierarchy, so it lands elsewhere if only positions were copied.
    modelHips.SetLocalEulerAngles({0, 0, 30});
    engine::Transform& ragdollHips = Child(*root, "Ragdoll/Hips")->transform();
    engine::Transform& ragdollHead = Child(*root, "Ragdoll/Hips/Head")->transform();

    character->Die();
    ExpectNear(ragdollHips.position(), modelHips.position());
    ExpectNear(ragdollHead.position(), Child(*root, "Model/Hips/Head")->transform().position());
    // The dot product of two unit quaternions is 1 when they are equal. Missing the 30 degree tilt
    // would give cos 15°, about 0.966, far outside the tolerance.
    EXPECT_NEAR(glm::dot(ragdollHips.rotation(), modelHips.rotation()), 1.0f, 1e-5f);
    ExpectNear(character->ragdoll->transform().localPosition(), {0, 0, 0});  // roots stay
    EXPECT_TRUE(character->ragdoll->activeSelf());
    EXPECT_FALSE(character->animatedModel->activeSelf());

    // The ragdoll falls; a second fall changes nothing.
    ragdollHead.SetPosition({4, -1, 2});
    character->Die();
    ExpectNear(ragdollHead.position(), {4, -1, 2});

    character->Dance();
    // Dance copies the other way, from the ragdoll to the model, so the character gets up from
    // where it fell.
    ExpectNear(Child(*root, "Model/Hips/Head")->transform().position(), {4, -1, 2});
    EXPECT_TRUE(character->animatedModel->activeSelf());
    EXPECT_FALSE(character->ragdoll->activeSelf());
    EXPECT_TRUE(character->animator->IsTriggerSet("Dance"));
    EXPECT_TRUE(character->IsDead());
    // Both bodies have the same bones here, so neither switch may log a mismatch.
    EXPECT_TRUE(world.log().empty());
}

TEST_F(BlockReactionsTest, MismatchedBodiesWarnAndStillSwitch) {
    struct Case {
        const char* what;
        const char* ragdollChildren;
        // Bones are compared level by level. A different count at the top stops the copy there, so
        // Spine is not reached; a difference below Hips only affects that branch, and its sibling
        // Spine is still copied.
        bool spineCopied;
    };
    // The model has Hips (with Head) and Spine.
    const Case cases[] = {
        {"an extra bone at the top", R"([{"name": "Hips", "children": [{"name": "Head"}]},
                                        {"name": "Spine"}, {"name": "Tail"}])",
         false},
        {"a missing bone below the hips", R"([{"name": "Hips"}, {"name": "Spine"}])", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the warning of the previous case would satisfy the check for this one.
        engine::Log::ClearCaptured();
        const std::string json = std::string(R"({"name": "Character",
            "components": [{"type": "RagdollController", "ragdoll": {"ref": "Ragdoll"},
                            "animatedModel": {"ref": "Model"}}],
            "children": [
              {"name": "Model", "children": [
                {"name": "Hips", "transform": {"position": [0, 1, 0]},
                 "children": [{"name": "Head", "transform": {"position": [0, 1, 0]}}]},
                {"name": "Spine", "transform": {"position": [0, 2, 0]}}]},
              {"name": "Ragdoll", "children": )") +
                                 c.ragdollChildren + "}]}";
        engine::GameObject* root = engine::Instantiate(
            engine::TemplateFromJson(engine::Json::parse(json), "ReactionsTest/Character"));
        ASSERT_NE(root, nullptr);
        auto* character = root->GetComponent<RagdollController>();
        character->Die();
        EXPECT_TRUE(world.Logged(engine::LogLevel::Warning, RagdollController::kMismatchWarning));
        EXPECT_TRUE(character->ragdoll->activeSelf());
        EXPECT_FALSE(character->animatedModel->activeSelf());
        // The ragdoll's bones are given no transform and start at height 0, while the model's
        // Spine is at 2. Reading 2 therefore proves a copy and 0 proves there was none.
        const float spineHeight = Child(*root, "Ragdoll/Spine")->transform().position().y;
        EXPECT_FLOAT_EQ(spineHeight, c.spineCopied ? 2.0f : 0.0f);
        // Dropped again so that the warning checked next can only come from Dance, which has to
        // notice the mismatch by itself.
        engine::Log::ClearCaptured();
        character->Dance();
        EXPECT_TRUE(world.Logged(engine::LogLevel::Warning, RagdollController::kMismatchWarning));
        EXPECT_TRUE(character->animatedModel->activeSelf());
        EXPECT_FALSE(character->ragdoll->activeSelf());
    }
}

}  // namespace
