/*
 * Feeds raw finger events into a headless canvas and checks which elements hear them, in which
 * order. Recorder components append each event to one journal, so a single comparison covers the
 * target, the order and the absence of further events. A press or release is queued on the raw
 * input and delivered by the next world frame, so the journal is read only after a frame has run.
 * Raycast and IsPointerOverUI are asked directly, with no finger involved.
 */
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Vector2;

/// Writes every pointer event it receives into a shared journal.
class Recorder final : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
public:
    // The journal is borrowed, not owned, and is written only when an event arrives.
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerDown(const engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const engine::PointerEventData& e) override { Note("click", e); }
    engine::PointerEventData last;

private:
    void Note(const char* what, const engine::PointerEventData& e) {
        journal_->push_back(std::string(what) + " " + gameObject().name);
        // Keeps a copy of the latest event, which after a full tap is the click and otherwise the
        // release.
        last = e;
    }
    std::vector<std::string>* journal_;
};

// Handles presses but not releases or clicks, so it shows the search for a handler of the press
// alone.
class DownOnly final : public engine::Component, public engine::IPointerDownHandler {
public:
    explicit DownOnly(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerDown(const engine::PointerEventData&) override {
        journal_->push_back("down " + gameObject().name);
    }

private:
    std::vector<std::string>* journal_;
};

using Journal = std::vector<std::string>;

struct PointerScene : uitest::UiTestScene {
    // Two overlapping boxes in the middle of the screen; "front" is drawn after "back".
    PointerScene() {
        back = Box("back", {300, 300});
        front = Box("front", {100, 100});
        back->gameObject().AddComponent<Recorder>(&journal);
        front->gameObject().AddComponent<Recorder>(&journal);
    }
    Journal journal;
    engine::Image* back;
    engine::Image* front;
    // Back covers x 210 to 510 and y 490 to 790, front x 310 to 410 and y 590 to 690. The centre
    // lies in both, x 480 only in back, and (50, 50) in neither.
    const Vector2 centre{360, 640};
    const Vector2 backOnly{360 + 120, 640};
    const Vector2 outside{50, 50};
};

TEST(UISystem, PointerDownGoesToTheTopmostTarget) {
    PointerScene scene;
    scene.raw.FingerDown(0, scene.centre);
    scene.world.Frame();
    EXPECT_EQ(scene.journal, Journal({"down front"}));

    // Raycast targets switched off, disabled graphics and inactive objects let the pointer through.
    const std::vector<std::function<void(engine::Image&)>> letThrough = {
        [](engine::Image& i) { i.raycastTarget = false; },
        [](engine::Image& i) { i.SetEnabled(false); },
        [](engine::Image& i) { i.gameObject().SetActive(false); },
    };
    for (const auto& change : letThrough) {
        // A fresh scene for each change keeps one switched-off setting from hiding the effect of
        // the next.
        PointerScene s;
        change(*s.front);
        s.raw.FingerDown(0, s.centre);
        s.world.Frame();
        EXPECT_EQ(s.journal, Journal({"down back"}));
    }
}

TEST(UISystem, HigherSortOrderCanvasesAreOnTop) {
    PointerScene scene;
    auto* overlay = scene.world.CreateObject("Overlay")->AddComponent<engine::Canvas>();
    // The popup covers both boxes and hangs under the second canvas, so the sort order of the
    // canvases decides who is hit, not the size or place of the boxes.
    auto* popup = scene.Box("popup", {500, 500}, {0, 0}, &overlay->transform());
    popup->gameObject().AddComponent<Recorder>(&scene.journal);
    overlay->sortOrder = 1;
    scene.Tap(scene.centre);
    EXPECT_EQ(scene.journal, Journal({"down popup", "up popup", "click popup"}));

    scene.journal.clear();
    // The order is changed on a live canvas, and the next tap must already follow it.
    overlay->sortOrder = -1;  // now below the first canvas
    scene.Tap(scene.centre);
    EXPECT_EQ(scene.journal, Journal({"down front", "up front", "click front"}));
}

TEST(UISystem, GroupsThatDoNotBlockRaycastsLetThePointerThrough) {
    PointerScene scene;
    auto* group = scene.front->gameObject().AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    scene.raw.FingerDown(0, scene.centre);
    scene.world.Frame();
    EXPECT_EQ(scene.journal, Journal({"down back"}));
    EXPECT_FALSE(engine::UISystem::IsPointerOverUI(scene.outside));
    // Front is passed over, but back still lies under the centre, so the pointer counts as over
    // the UI.
    EXPECT_TRUE(engine::UISystem::IsPointerOverUI(scene.centre));

    // A non-interactable group still catches the pointer: only the controls ignore it.
    group->blocksRaycasts = true;
    group->interactable = false;
    // The raycast reports the graphic that was hit, whether or not its controls may react.
    EXPECT_EQ(engine::UISystem::Raycast(scene.centre), scene.front);
}

TEST(UISystem, PointerDownBubblesUpToTheFirstHandler) {
    uitest::UiTestScene scene;
    Journal journal;
    engine::RectTransform* button = scene.Element("button", nullptr, {200, 100});
    button->gameObject().AddComponent<DownOnly>(&journal);
    auto* label =
        scene.world.CreateObject("label", &button->transform())->AddComponent<engine::Text>();
    label->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
    // The button covers x 260 to 460 and y 590 to 690, and the label on top has the same size. The
    // press hits the label, which has no handler, and climbs to its parent.
    scene.raw.FingerDown(3, {400, 620});
    scene.world.Frame();
    EXPECT_EQ(journal, Journal({"down button"}));
}

// The release goes to the element that was pressed, wherever the finger is by then. The click
// follows only if the finger is still over that element; the element under a release elsewhere
// hears nothing.
TEST(UISystem, ClickNeedsTheReleaseOverThePressedElement) {
    struct Case {
        const char* name;
        Vector2 (*release)(const PointerScene&);
        Journal expected;
    };
    const Case cases[] = {
        {"same element",
         [](const PointerScene& s) { return s.centre + Vector2(30, -30); },
         {"down front", "up front", "click front"}},
        {"another element",
         [](const PointerScene& s) { return s.backOnly; },
         {"down front", "up front"}},
        {"outside the UI",
         [](const PointerScene& s) { return s.outside; },
         {"down front", "up front"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerScene scene;
        scene.Tap(scene.centre, c.release(scene), 2);
        EXPECT_EQ(scene.journal, c.expected);
        auto* front = scene.front->GetComponent<Recorder>();
        EXPECT_EQ(front->last.fingerId, 2);
        // The press position stays as it was while the current position follows the finger, so a
        // handler can compare the two.
        EXPECT_EQ(front->last.pressPosition, scene.centre);
        EXPECT_EQ(front->last.position, c.release(scene));
        EXPECT_EQ(front->last.pressedObject.get(), &scene.front->gameObject());
    }
}

TEST(UISystem, FingersArePressedAndReleasedIndependently) {
    PointerScene scene;
    scene.raw.FingerDown(0, scene.centre);
    scene.raw.FingerDown(1, scene.backOnly);
    scene.world.Frame();
    scene.raw.FingerUp(1, scene.backOnly);
    // Both fingers come up over back, but only finger 1 was pressed there. Finger 0 belongs to
    // front, which gets its release without a click.
    scene.raw.FingerUp(0, scene.backOnly);
    scene.world.Frame();
    EXPECT_EQ(scene.journal,
              Journal({"down front", "down back", "up back", "click back", "up front"}));
}

TEST(UISystem, OnlyInteractableButtonsClick) {
    PointerScene scene;
    // The button shares its object with the recorder, so one tap can be refused by the control and
    // still reach the plain handler.
    auto* button = scene.front->gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    auto connection = button->onClick.Connect([&clicks] { ++clicks; });
    scene.Tap(scene.centre);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    scene.Tap(scene.centre);
    EXPECT_EQ(clicks, 1);

    button->interactable = true;
    auto* group = scene.back->gameObject().AddComponent<engine::CanvasGroup>();
    // A group governs the elements below it, so front has to become a child of back before the
    // group on back can switch its button off.
    scene.front->transform().SetParent(&scene.back->transform());
    group->interactable = false;
    scene.journal.clear();
    scene.Tap(scene.centre);
    EXPECT_EQ(clicks, 1);
    // A plain click handler is not a control: it hears the click even so.
    EXPECT_EQ(scene.journal, Journal({"down front", "up front", "click front"}));

    group->interactable = true;
    // The button's own flag was true all along, so the group alone held the clicks back, and they
    // return with it.
    scene.Tap(scene.centre);
    EXPECT_EQ(clicks, 2);
}

TEST(UISystem, AnElementSwitchedOffWhilePressedIsNotClicked) {
    PointerScene scene;
    scene.raw.FingerDown(0, scene.centre);
    scene.world.Frame();
    scene.front->gameObject().SetActive(false);
    scene.raw.FingerUp(0, scene.centre);
    scene.world.Frame();
    // The object gets neither the click nor the release once it is inactive, so a handler cannot
    // count on each press being followed by a release.
    EXPECT_EQ(scene.journal, Journal({"down front"}));
}

}  // namespace
