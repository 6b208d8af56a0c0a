#include "game/ui/ScreenRegistration.h"

#include <functional>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/ui/SpriteCodec.h"
#include "game/camera/CameraRegistration.h"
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

// Counts that make things as a scene wakes: a typo in the millions would stall the level and
// then run out of memory, so it is refused when the scene loads instead.
template <class Owner>
std::function<void(Owner&, const engine::Json&, engine::LoadContext&)> CountUpTo(int Owner::*member,
                                                                                 int most) {
    return [member, most](Owner& owner, const engine::Json& value, engine::LoadContext& ctx) {
        int count = 0;
        engine::Codec<int>::Read(value, count, ctx);
        if (count < 0 || count > most) {
            ctx.Fail("expected a count from 0 to " + std::to_string(most) + ", found " +
                     std::to_string(count));
        }
        owner.*member = count;
    };
}

void RegisterScreenFlow(engine::Registry& r) {
    RegisterCanvasGroupWindowFields(r);
    // UpgradePanel is registered with the state types, where it is declared.
    r.Component<UIManager>("UIManager")
        .Field("levelManager", &UIManager::levelManager)
        .Field("menuGroup", &UIManager::menuGroup)
        .Field("inGameGroup", &UIManager::inGameGroup)
        .Field("winScreen", &UIManager::winScreen)
        .Field("loseScreen", &UIManager::loseScreen)
        .Field("upgradePanels", &UIManager::upgradePanels)
        .Field("roadTutorial", &UIManager::roadTutorial);
    r.Component<RestartButton>("RestartButton");
    r.Enum<UIManagerAction>("UIManagerAction", {{"StartGame", UIManagerAction::StartGame},
                                                {"Upgrade", UIManagerAction::Upgrade}});
    r.Component<UIManagerButton>("UIManagerButton")
        .Field("action", &UIManagerButton::action)
        .Field("upgradeID", &UIManagerButton::upgradeID);
    r.Component<LevelHint>("LevelHint")
        .Field("HintButton", &LevelHint::HintButton)
        .Field("UndoButton", &LevelHint::UndoButton)
        .Field("PriceLabel", &LevelHint::PriceLabel)
        .Field("MessageLabel", &LevelHint::MessageLabel)
        .Field("GhostCellPrefab", &LevelHint::GhostCellPrefab);
    r.Component<GridFillLabel>("GridFillLabel").Field("Label", &GridFillLabel::Label);
    r.Component<CompleteStars>("CompleteStars")
        .Field("Stars", &CompleteStars::Stars)
        .Field("FilledSprite", &CompleteStars::FilledSprite)
        .Field("EmptySprite", &CompleteStars::EmptySprite);
    r.Component<Tutorial>("Tutorial")
        .Field("HighlightBlocks", &Tutorial::HighlightBlocks)
        .Field("ButtonIdToHighlight", &Tutorial::ButtonIdToHighlight)
        .Field("Arrow", &Tutorial::Arrow);
}

// The recorded rest positions of the header and the reward panel are not scene data.
void RegisterResultWindows(engine::Registry& r) {
    using namespace Velmora::UI;
    r.Struct<Header>("Header")
        .Field("levelLabel", &Header::levelLabel)
        .Field("actionLabel", &Header::actionLabel)
        .Field("_fromColorLevelLabel", &Header::_fromColorLevelLabel)
        .Field("_fromColorActionLabel", &Header::_fromColorActionLabel)
        .Field("_toColorLevelLabel", &Header::_toColorLevelLabel)
        .Field("_toColorActionLabel", &Header::_toColorActionLabel)
        .Field("_ease", &Header::_ease)
        .Field("_baseDuration", &Header::_baseDuration)
        .Field("_delay", &Header::_delay);
    r.Struct<Reward>("Reward")
        .Field("rewardPanel", &Reward::rewardPanel)
        .Field("rewardGroup", &Reward::rewardGroup)
        .Field("rewardLabel", &Reward::rewardLabel)
        .Field("bonusLabel", &Reward::bonusLabel)
        .Field("_confetti", &Reward::_confetti)
        .Field("_fxuiGenerator", &Reward::_fxuiGenerator)
        .Field("_ease", &Reward::_ease)
        .Field("_baseDuration", &Reward::_baseDuration)
        .Field("_delay", &Reward::_delay);
    r.Struct<EndGameStars>("EndGameStars")
        .Field("sparkParticle", &EndGameStars::sparkParticle)
        .Field("coloredStarImage", &EndGameStars::coloredStarImage)
        .Field("showDuration", &EndGameStars::showDuration)
        .Field("showDelay", &EndGameStars::showDelay);
    r.Component<WinScreen>("WinScreen")
        .Inherits<CanvasGroupWindow>()
        .Field("claimButton", &WinScreen::claimButton)
        .Field("_header", &WinScreen::_header)
        .Field("_reward", &WinScreen::_reward)
        .Field("endGameStars", &WinScreen::endGameStars);
    r.Component<LoseScreen>("LoseScreen")
        .Inherits<CanvasGroupWindow>()
        .Field("claimButton", &LoseScreen::claimButton)
        .Field("_header", &LoseScreen::_header)
        .Field("skullImage", &LoseScreen::skullImage);
}

void RegisterHud(engine::Registry& r) {
    r.Component<MoneyValue>("MoneyValue")
        .Field("collectedOnLevel", &MoneyValue::collectedOnLevel)
        .Field("MoneyText", &MoneyValue::MoneyText)
        .Field("currentMoney", &MoneyValue::currentMoney)
        .Field("delay", &MoneyValue::delay)
        .Field("duration", &MoneyValue::duration);
}

void RegisterOpponents(engine::Registry& r) {
    r.Asset<TextAsset>("TextAsset").Field("text", &TextAsset::text);
    r.Asset<RandomUserSO>("RandomUserSO")
        .Field("UsernamesAsset", &RandomUserSO::UsernamesAsset)
        .Field("FlagsSprite", &RandomUserSO::FlagsSprite)
        .Field("Usernames", &RandomUserSO::Usernames)
        .Field("addSimplePlayerName", &RandomUserSO::addSimplePlayerName)
        .Field("simplePlayerNameCount", CountUpTo(&RandomUserSO::simplePlayerNameCount, 10000));
    using Velmora::Utils::RandomUserGenerator;
    r.Component<RandomUserGenerator>("RandomUserGenerator")
        .Field("randomUserSO", &RandomUserGenerator::randomUserSO)
        .Field("usersCount", CountUpTo(&RandomUserGenerator::usersCount, 1000))
        .Field("root", &RandomUserGenerator::root)
        .Field("roPrefab", &RandomUserGenerator::roPrefab);
    using Velmora::UI::UserBar;
    r.Component<UserBar>("UserBar")
        .Field("_flagSprite", &UserBar::_flagSprite)
        .Field("_username", &UserBar::_username);
}

}  // namespace

void RegisterScreenTypes(engine::Registry& r) {
    RegisterScreenFlow(r);
    RegisterResultWindows(r);
    RegisterHud(r);
    RegisterOpponents(r);
}
