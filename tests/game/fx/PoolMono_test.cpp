/*
 * Pins down how a pool of FXUIObject copies is filled, lent from, grown and refused. An element
 * counts as free while its object is inactive in the hierarchy: asking for one activates it, and
 * deactivating it is all it takes to give it back. Each test builds its own pools, and those that
 * check order expect creation order, both in the element lists and in lending.
 */
#include "game/fx/PoolMono.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets/Registry.h"
#include "game/fx/FXObject.h"
#include "game/fx/FxRegistration.h"
#include "support/TestWorld.h"

namespace {

using Velmora::UI::FX::FXUIObject;
using Pool = Velmora::UI::FX::PoolMono<FXUIObject>;

class PoolMonoTest : public ::testing::Test {
protected:
    PoolMonoTest() {
        RegisterFxTypes(engine::Registry::Instance());
        particle = engine::TemplateFromJson(engine::Json::parse(R"({"name": "Coin", "components": [
                {"type": "FXUIAnimationOffset"}, {"type": "FXUIObject"}]})"),
                                            "FX/Coin");
        container = world.engine().CreateObject("Generator");
    }

    // Returns the message of the error a request raises. When the request succeeds it returns "no
    // error", and the element it got stays lent out.
    std::string FreeElementError(Pool& pool) {
        try {
            pool.GetFreeElement();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no error";
    }
    static void GiveBack(FXUIObject* element) { element->gameObject().SetActive(false); }

    TestWorld world;
    engine::ObjectTemplate particle;
    engine::GameObject* container = nullptr;
};

TEST_F(PoolMonoTest, FreshPoolHoldsInactiveCopiesUnderItsContainer) {
    Pool pool(particle, 3, &container->transform());
    std::vector<FXUIObject*> all = pool.GetAllElements();
    ASSERT_EQ(all.size(), 3u);
    for (FXUIObject* element : all) {
        EXPECT_FALSE(element->gameObject().activeSelf());
        EXPECT_EQ(element->transform().parent(), &container->transform());
        EXPECT_EQ(element->gameObject().name, "Coin");
    }
    EXPECT_EQ(pool.GetFreeElementsCount(), 3);
    EXPECT_TRUE(pool.GetAllActiveElements().empty());
    all.clear();  // the arrays are copies
    EXPECT_EQ(pool.GetAllElements().size(), 3u);

    Pool rootPool(particle, 1);
    EXPECT_EQ(rootPool.container(), nullptr);
    EXPECT_EQ(rootPool.GetAllElements()[0]->transform().parent(), nullptr);
}

TEST_F(PoolMonoTest, EmptyPoolFailsWithoutGrowthAndGrowsByOnePerRequestWithIt) {
    Pool pool(particle, 0, &container->transform());
    EXPECT_EQ(FreeElementError(pool),
              "The pool of type FXUIObject is empty. Current elements number is: 0");
    EXPECT_TRUE(pool.GetAllElements().empty());

    // Growth makes one element per request, and only when none is free: after first is given back
    // it is handed out again and the size stays 2.
    pool.SetAutoExpand(true);
    FXUIObject* first = pool.GetFreeElement();
    FXUIObject* second = pool.GetFreeElement();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(pool.GetAllElements(), (std::vector<FXUIObject*>{first, second}));
    GiveBack(first);
    EXPECT_EQ(pool.GetFreeElement(), first);
    EXPECT_EQ(pool.GetAllElements().size(), 2u);

    pool.SetAutoExpand(false);
    // The number in the message counts all elements, here 2 that are both lent out, not the free
    // ones.
    EXPECT_EQ(FreeElementError(pool),
              "The pool of type FXUIObject is empty. Current elements number is: 2");
}

TEST_F(PoolMonoTest, EarliestCreatedFreeElementIsHandedOutFirst) {
    Pool pool(particle, 3, &container->transform());
    FXUIObject* a = pool.GetFreeElement();
    FXUIObject* b = pool.GetFreeElement();
    FXUIObject* c = pool.GetFreeElement();
    EXPECT_EQ(pool.GetAllElements(), (std::vector<FXUIObject*>{a, b, c}));
    // Given back as c, then a, yet a is lent first: creation order decides, not the order of
    // return.
    GiveBack(c);
    GiveBack(a);
    EXPECT_EQ(pool.GetAllActiveElements(), std::vector<FXUIObject*>{b});
    EXPECT_EQ(pool.GetFreeElement(), a);
    EXPECT_EQ(pool.GetFreeElement(), c);
    EXPECT_EQ(pool.GetFreeElementsCount(), 0);
}

TEST_F(PoolMonoTest, InactiveContainerMakesEveryElementFree) {
    Pool pool(particle, 3, &container->transform());
    FXUIObject* first = pool.GetFreeElement();
    pool.GetFreeElement();
    // Switching off the parent takes its children out of the active hierarchy, so even the two
    // lent elements count as free and the earliest is offered again.
    container->SetActive(false);
    EXPECT_EQ(pool.GetFreeElementsCount(), 3);
    EXPECT_TRUE(pool.GetAllActiveElements().empty());
    FXUIObject* handed = nullptr;
    ASSERT_TRUE(pool.HasFreeElement(handed));
    EXPECT_EQ(handed, first);
}

TEST_F(PoolMonoTest, GetFreeElementsTakesEveryFreeOneAndMakesTheMissing) {
    Pool five(particle, 5, &container->transform());
    // The requested number is a minimum: asking for 2 takes all 5 free elements.
    EXPECT_EQ(five.GetFreeElements(2).size(), 5u);
    EXPECT_EQ(five.GetFreeElementsCount(), 0);

    Pool pool(particle, 3, &container->transform());
    pool.GetFreeElement();
    pool.GetFreeElement();
    FXUIObject* lastFree = pool.GetAllElements()[2];
    try {
        pool.GetFreeElements(4);
        FAIL() << "no error without growth";
    } catch (const std::runtime_error& e) {
        // 1/4 is the free elements over the number asked for; the refused call creates nothing.
        EXPECT_STREQ(e.what(),
                     "Pool of type FXUIObject doesn't have so much free elements. Only 1/4");
    }
    EXPECT_EQ(pool.GetAllElements().size(), 3u);

    // Makes the third element inactive whatever the failed call did to it, so one is free for the
    // next request.
    GiveBack(lastFree);
    pool.SetAutoExpand(true);
    // One free element plus three new ones make 4, and the pool goes from 3 to 6. The new ones
    // follow the reused one in the result and take places 3 to 5 in the pool.
    std::vector<FXUIObject*> taken = pool.GetFreeElements(4);
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0], lastFree);
    std::vector<FXUIObject*> all = pool.GetAllElements();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(std::vector<FXUIObject*>(all.begin() + 3, all.end()),
              std::vector<FXUIObject*>(taken.begin() + 1, taken.end()));
    for (FXUIObject* element : taken) {
        EXPECT_TRUE(element->gameObject().activeInHierarchy());
    }
}

TEST_F(PoolMonoTest, TemplateWithoutTheElementTypeIsRefusedAndLeavesNothingBehind) {
    auto bare = engine::TemplateFromJson(engine::Json::parse(R"({"name": "Bare"})"), "FX/Bare");
    // One template has a root without the component, the other is empty; both are refused with the
    // same message.
    for (const engine::ObjectTemplate& prefab : {bare, engine::ObjectTemplate{}}) {
        try {
            Pool pool(prefab, 2, &container->transform());
            FAIL() << "a pool of copies without FXUIObject was built";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "The pool of type FXUIObject has no template with a FXUIObject on its "
                         "root to copy");
        }
    }
    // A frame passes before the count, so copies whose destruction waits for the end of the frame
    // are gone too.
    world.Step();
    EXPECT_EQ(container->transform().childCount(), 0);
}

TEST_F(PoolMonoTest, ElementDestroyedFromOutsideIsNeverHandedOut) {
    Pool pool(particle, 2, &container->transform());
    FXUIObject* first = pool.GetAllElements()[0];
    engine::Destroy(&first->gameObject());
    // By creation order first would be next, but it is already marked as destroyed, so the second
    // element comes out. After a frame the list has dropped first as well.
    EXPECT_NE(pool.GetFreeElement(), first);
    world.Step();
    EXPECT_EQ(pool.GetAllElements().size(), 1u);
}

}  // namespace
