/*
 * Enters the module's components, the preset asset and the marker enum in the engine's registry,
 * each under a string name. One public function runs three local helpers in turn, all writing to
 * the registry passed in.
 */
#include "game/blocks/BlockRegistration.h"

#include "engine/assets/Registry.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockPreset.h"
#include "game/blocks/BlockUI.h"
#include "game/blocks/GridRegistration.h"
#include "game/blocks/HighlightBlock.h"
#include "game/blocks/RagdollController.h"
#include "game/blocks/TouchInput.h"
#include "game/blocks/UndoStack.h"

namespace {

void RegisterBlock(engine::Registry& r) {
    r.Component<Block>("Block");
}

void RegisterMarkerAndCharacter(engine::Registry& r) {
    r.Enum<HighlightType>("HighlightType",
                          {{"Right", HighlightType::Right}, {"Wrong", HighlightType::Wrong}});
    r.Component<HighlightBlock>("HighlightBlock");
    r.Component<RagdollController>("RagdollController");
}

void RegisterBar(engine::Registry& r) {
    // Registered as an asset because it is a plain struct of icon and template, not a component
    // that sits on an object.
    r.Asset<BlockPreset>("BlockPreset");
    r.Component<BlockButton>("BlockButton");
    r.Component<BlockUI>("BlockUI");
    r.Component<UndoStack>("UndoStack");
    r.Component<TouchInput>("TouchInput");
}

}  // namespace

void RegisterBlockTypes(engine::Registry& r) {
    RegisterBlock(r);
    RegisterMarkerAndCharacter(r);
    RegisterBar(r);
}
