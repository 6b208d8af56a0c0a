/*
 * Registers the screen types under the names that scene data uses for them. RegisterScreenTypes is
 * the entry point and runs four groups in turn: screen flow, result windows, HUD and opponents.
 * Each type is entered as a component, struct, asset or enum. A name changed here has to change in
 * the scene data too.
 */
#include "game/ui/ScreenRegistration.h"

#include <functional>
#include <string>

#include "engine/assets/Registry.h"
#include "game/state/LevelManager.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/EndGameStars.h"
#include "game/ui/Header.h"
#include "game/ui/LevelHint.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/MoneyValue.h"
#include "game/ui/PlayProgress.h"
#include "game/ui/RandomUserGenerator.h"
#include "game/ui/RandomUserSO.h"
#include "game/ui/Reward.h"
#include "game/ui/TextAsset.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerButton.h"
#include "game/ui/UserBar.h"
#include "game/ui/WinScreen.h"

namespace {

void RegisterScreenFlow(engine::Registry& r) {
    RegisterCanvasGroupWindowFields(r);
    // UpgradePanel is registered with the state types, where it is declared.
    r.Component<UIManager>("UIManager");
    r.Component<RestartButton>("RestartButton");
    // The names are paired with the values by hand, so an action added to the enum has no name
    // until it is listed here.
    r.Enum<UIManagerAction>("UIManagerAction", {{"StartGame", UIManagerAction::StartGame},
                                                {"Upgrade", UIManagerAction::Upgrade}});
    r.Component<UIManagerButton>("UIManagerButton");
    r.Component<LevelHint>("LevelHint");
    r.Component<GridFillLabel>("GridFillLabel");
    r.Component<CompleteStars>("CompleteStars");
    r.Component<Tutorial>("Tutorial");
}

// The recorded rest positions of the header and the reward panel are not scene data.
void RegisterResultWindows(engine::Registry& r) {
    using namespace Velmora::UI;
    r.Struct<Header>("Header");
    // Reward is a plain struct, not a component. Its field table leaves out _startPos, which Init
    // records at run time.
    r.Struct<Reward>("Reward");
    r.Struct<EndGameStars>("EndGameStars");
    r.Component<WinScreen>("WinScreen");
    r.Component<LoseScreen>("LoseScreen");
}

void RegisterHud(engine::Registry& r) {
    r.Component<MoneyValue>("MoneyValue");
}

void RegisterOpponents(engine::Registry& r) {
    // RandomUserSO refers to its TextAsset through a shared pointer, and RandomUserGenerator
    // refers to RandomUserSO the same way.
    r.Asset<TextAsset>("TextAsset");
    r.Asset<RandomUserSO>("RandomUserSO");
    using Velmora::Utils::RandomUserGenerator;
    r.Component<RandomUserGenerator>("RandomUserGenerator");
    using Velmora::UI::UserBar;
    r.Component<UserBar>("UserBar");
}

}  // namespace

void RegisterScreenTypes(engine::Registry& r) {
    RegisterScreenFlow(r);
    RegisterResultWindows(r);
    RegisterHud(r);
    RegisterOpponents(r);
}
