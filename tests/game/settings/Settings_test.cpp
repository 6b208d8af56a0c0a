/*
 * Drives the settings panel by finger taps and the Escape key in a small canvas scene, and checks
 * its icons, stored switch values, broadcasts and fades. A tap passes through the UI system to a
 * button, the panel flips a switch or starts a fade, and the result is read from the store, the
 * sprites, the canvas groups or the list of raised events. That list is filled by handlers on
 * class-wide events, so the fixture resets the shared state before and after each test.
 */
#include "game/settings/Settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/input/Keyboard.h"
#include "engine/store/Store.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UISystem.h"
#include "game/runtime/RunningGame.h"
#include "game/settings/SettingsAndSoundRegistration.h"
#include "support/TestWorld.h"

namespace {

// A HUD element that stays clickable while hidden, a menu that does not, the open button and
// the panel with its three controls. Screen centre is (360, 640).
constexpr const char* kSettingsScene = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "Canvas"}],
  "children": [
    {"name": "HUD", "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]},
                                   {"type": "CanvasGroup"}],
     "children": [{"name": "Money", "components": [
        {"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [250, 500]},
        {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Menu", "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]},
                                    {"type": "CanvasGroup"}],
     "children": [{"name": "Play", "components": [
        {"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [0, -400]},
        {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Open", "components": [
        {"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [-250, 500]},
        {"type": "Image"}, {"type": "Button"}]},
    {"name": "Panel", "components": [
        {"type": "RectTransform", "sizeDelta": [600, 600]},
        {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
        {"type": "Settings",
         "AudioButton": {"ref": "Canvas/Panel/Sound"}, "VibrateButton": {"ref": "Canvas/Panel/Vibration"},
         "OpenButton": {"ref": "Canvas/Open"}, "CloseButton": {"ref": "Canvas/Panel/Close"},
         "AudionOnIcon": "SoundOn", "AudionOffIcon": "SoundOff",
         "VibrateOnIcon": "VibrateOn", "VibrateOffIcon": "VibrateOff",
         "UIsToHide": [{"canvasGroup": {"ref": "Canvas/HUD"}, "Interactable": false},
                       {"canvasGroup": {"ref": "Canvas/Menu"}, "Interactable": true}]}],
     "children": [
        {"name": "Sound", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [-150, 0]},
            {"type": "Image"}, {"type": "Button"}]},
        {"name": "Vibration", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [150, 0]},
            {"type": "Image"}, {"type": "Button"}]},
        {"name": "Close", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [0, -200]},
            {"type": "Image"}, {"type": "Button"}]}]}
  ]}]})";

// Each point is the screen centre plus the anchored positions on the way down: Open is 360 - 250 =
// 110 and 640 + 500 = 1140, Close is 360 and 640 - 200 = 440.
const engine::Vector2 kOpen{110, 1140};
const engine::Vector2 kMoney{610, 1140};
const engine::Vector2 kSound{210, 640};
const engine::Vector2 kVibration{510, 640};
const engine::Vector2 kClose{360, 440};

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        RunningGame::ResetClassWideState();
        for (const char* name : {"SoundOn", "SoundOff", "VibrateOn", "VibrateOff"}) {
            engine::SpriteLibrary::Register(std::make_shared<engine::Sprite>(name, 8, 8));
        }
        engine::Registry& r = engine::Registry::Instance();
        engine::RegisterAudioTypes(r);
        engine::RegisterUITypes(r);
        RegisterSettingsAndSoundTypes(r);
        world.Add<engine::UISystem>();
        // Connected before a scene is opened, so a broadcast made while the panel starts would
        // show up in raised.
        audioEvents = Settings::OnTurnAudio.Connect(
            [this](bool on) { raised.push_back(on ? "audio on" : "audio off"); });
        vibrateEvents = Settings::OnTurnVibrate.Connect(
            [this](bool on) { raised.push_back(on ? "vibrate on" : "vibrate off"); });
    }
    // The body runs before the members are destroyed, so the world and both connections still
    // exist during the reset.
    ~SettingsTest() override {
        engine::SpriteLibrary::Clear();
        RunningGame::ResetClassWideState();
    }

    /// Builds the scene in a build list of two, so that loading the other one destroys it.
    void OpenPanelScene() {
        world.SetBuildList({{"Panel", kSettingsScene}, {"Empty", R"({"objects": []})"}});
        world.OpenScene(0);
        world.Step();
        settings = world.Find("Canvas/Panel")->GetComponent<Settings>();
    }
    // The request is carried out by the next frame, after which settings points to a destroyed
    // component.
    void LeaveScene() {
        world.engine().RequestSceneLoad(1);
        world.Step();
    }
    // Press and release get a frame each, so the UI sees both; the click comes with the release.
    void Tap(engine::Vector2 at) {
        world.FingerDown(at);
        world.Step();
        world.FingerUp(at);
        world.Step();
    }
    std::string Icon(const char* button) {
        auto sprite = world.Find(std::string("Canvas/Panel/") + button)
                          ->GetComponent<engine::Image>()
                          ->sprite;
        return sprite ? sprite->name() : "none";
    }
    // The path must exist, and the reference holds only until the scene is left.
    engine::CanvasGroup& Group(const char* path) {
        return *world.Find(path)->GetComponent<engine::CanvasGroup>();
    }

    // Order matters: members are destroyed in reverse, so the world goes while the store is still
    // open and in scope.
    std::unique_ptr<engine::Store> store = engine::Store::OpenInMemory();
    engine::Store::Scope storeScope{*store};
    TestWorld world;
    Settings* settings = nullptr;
    std::vector<std::string> raised;
    // Declared after raised, so the connections are destroyed before the list their handlers
    // append to.
    engine::Connection audioEvents;
    engine::Connection vibrateEvents;
};

TEST_F(SettingsTest, StoredStatesShowAsIconsOnly) {
    struct Case {
        const char* stored;  // null: no key
        const char* soundIcon;
    };
    // Of the stored numbers tried here only 1 shows as on; a missing key and a text value fall
    // back to on.
    const Case cases[] = {{nullptr, "SoundOn"},
                          {"1", "SoundOn"},
                          {"0", "SoundOff"},
                          {"2", "SoundOff"},
                          {"loud", "SoundOn"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // Showing the panel leaves values in the store, so each case starts from an empty one;
        // VibrateOn is therefore absent in all of them.
        store->DeleteAll();
        if (c.stored && std::string(c.stored) == "loud") {
            store->SetString("AudioOn", c.stored);
        } else if (c.stored) {
            store->SetInt("AudioOn", std::stoi(c.stored));
        }
        OpenPanelScene();
        EXPECT_EQ(Icon("Sound"), c.soundIcon);
        EXPECT_EQ(Icon("Vibration"), "VibrateOn");
        EXPECT_TRUE(raised.empty()) << "nothing is broadcast at start";
        LeaveScene();
    }
}

TEST_F(SettingsTest, EachPressFlipsItsSwitchAndIsStoredAtOnce) {
    // Starts from off, so the first press must turn sound on. Sound then goes 0, 1, 0, 1, and
    // vibration, on by default, goes to 0.
    store->SetInt("AudioOn", 0);
    OpenPanelScene();
    Tap(kOpen);
    world.StepSeconds(0.5);

    Tap(kSound);
    EXPECT_EQ(Icon("Sound"), "SoundOn");
    EXPECT_EQ(store->GetInt("AudioOn", -1), 1) << "a game killed now keeps the change";
    Tap(kVibration);
    EXPECT_EQ(Icon("Vibration"), "VibrateOff");
    EXPECT_EQ(store->GetInt("VibrateOn", -1), 0);
    Tap(kSound);
    Tap(kSound);
    EXPECT_EQ(raised,
              (std::vector<std::string>{"audio on", "vibrate off", "audio off", "audio on"}));

    LeaveScene();
    EXPECT_EQ(store->GetInt("AudioOn", -1), 1);
    EXPECT_EQ(store->GetInt("VibrateOn", -1), 0);
}

TEST_F(SettingsTest, EscapeClosesTheOpenPanelAndDoesNothingElse) {
    world.Add<engine::Keyboard>();
    OpenPanelScene();
    engine::CanvasGroup& panel = Group("Canvas/Panel");
    // First round with the panel closed: Escape must neither open it nor change the menu's alpha.
    world.input().KeyDown("Escape");
    world.Step();
    world.input().KeyUp("Escape");
    world.StepSeconds(0.5);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_NEAR(panel.alpha, 0.0f, 1e-4f) << "a closed panel stays closed";
    EXPECT_NEAR(Group("Canvas/Menu").alpha, 1.0f, 1e-4f);

    Tap(kOpen);
    world.StepSeconds(0.5);
    ASSERT_TRUE(settings->IsOpen());
    world.input().KeyDown("Escape");
    world.Step();
    world.input().KeyUp("Escape");
    // Input is cut in the frame of the key press, while the alpha needs the fade to get to 0.
    EXPECT_FALSE(panel.interactable || panel.blocksRaycasts);
    world.StepSeconds(0.5);
    EXPECT_NEAR(panel.alpha, 0.0f, 1e-4f);
    EXPECT_NEAR(Group("Canvas/Menu").alpha, 1.0f, 1e-4f);
    EXPECT_TRUE(raised.empty()) << "no switch changed";
}

TEST_F(SettingsTest, AnEmptyStoreReceivesOnForBoth) {
    OpenPanelScene();
    LeaveScene();
    // -1 would mean a missing key, so these show that both defaults are written without a press.
    EXPECT_EQ(store->GetInt("AudioOn", -1), 1);
    EXPECT_EQ(store->GetInt("VibrateOn", -1), 1);
}

TEST_F(SettingsTest, OpeningFadesThePanelInAndTheListedElementsOut) {
    OpenPanelScene();
    Tap(kSound);
    EXPECT_TRUE(raised.empty()) << "the closed panel takes no presses";

    // The steps of Tap spelled out, to mark the frame in which input has switched but the fades
    // have only begun.
    world.FingerDown(kOpen);
    world.Step();
    world.FingerUp(kOpen);
    world.Step();  // the click: fades start
    engine::CanvasGroup& panel = Group("Canvas/Panel");
    engine::CanvasGroup& hud = Group("Canvas/HUD");
    engine::CanvasGroup& menu = Group("Canvas/Menu");
    EXPECT_TRUE(panel.interactable && panel.blocksRaycasts) << "input follows at once";
    EXPECT_FALSE(menu.interactable || menu.blocksRaycasts);
    // Interactable in the list says whether hiding also takes the element's input: the menu, with
    // true, loses it, the HUD keeps it.
    EXPECT_TRUE(hud.interactable && hud.blocksRaycasts) << "listed with Interactable false";

    world.StepSeconds(0.25);
    // The listed elements are gone after 0.25 s while the panel is still between 0.5 and 0.99, so
    // its fade takes longer.
    EXPECT_NEAR(hud.alpha, 0.0f, 1e-4f);
    EXPECT_NEAR(menu.alpha, 0.0f, 1e-4f);
    EXPECT_GT(panel.alpha, 0.5f);
    EXPECT_LT(panel.alpha, 0.99f);
    world.StepSeconds(0.25);
    EXPECT_NEAR(panel.alpha, 1.0f, 1e-4f);

    int moneyClicks = 0;
    engine::Connection c =
        world.Find("Canvas/HUD/Money")->GetComponent<engine::Button>()->onClick.Connect([&] {
            ++moneyClicks;
        });
    // The panel covers x 60 to 660 and y 340 to 940, so a tap at y 1140 passes above it and
    // reaches the HUD.
    Tap(kMoney);
    EXPECT_EQ(moneyClicks, 1) << "a faded element listed with Interactable false stays clickable";

    Tap(kClose);
    world.StepSeconds(0.5);
    EXPECT_NEAR(panel.alpha, 0.0f, 1e-4f);
    EXPECT_NEAR(hud.alpha, 1.0f, 1e-4f);
    EXPECT_NEAR(menu.alpha, 1.0f, 1e-4f);
    EXPECT_FALSE(panel.interactable || panel.blocksRaycasts);
    EXPECT_TRUE(menu.interactable && menu.blocksRaycasts);
}

}  // namespace
