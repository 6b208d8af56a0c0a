#include "game/blocks/BlockRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/ui/SpriteCodec.h"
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
    r.Component<Block>("Block")
        .Field("destination", &Block::destination)
        .Field("destinationOffset", &Block::destinationOffset)
        .Field("offset", &Block::offset)
        .Field("damping", &Block::damping)
        .Field("linear", &Block::linear)
        .Field("ignoreZ", &Block::ignoreZ)
        .Field("continuous", &Block::continuous)
        .Field("setPositionOnStart", &Block::setPositionOnStart)
        .Field("BlockCells", &Block::BlockCells)
        .Field("CellSize", CellSizeField(&Block::CellSize))
        .Field("ShowCellsGizmos", &Block::ShowCellsGizmos)
        .Field("BlockMesh", &Block::BlockMesh)
        .Field("BrokenGlass", &Block::BrokenGlass)
        .Field("Ragdoll", &Block::Ragdoll)
        .Field("HighlightBlockPrefab", &Block::HighlightBlockPrefab)
        .Field("ID", &Block::ID);
}

void RegisterMarkerAndCharacter(engine::Registry& r) {
    r.Enum<HighlightType>("HighlightType",
                          {{"Right", HighlightType::Right}, {"Wrong", HighlightType::Wrong}});
    r.Component<HighlightBlock>("HighlightBlock")
        .Field("MeshRenderer", &HighlightBlock::MeshRenderer)
        .Field("HighlightColor", &HighlightBlock::HighlightColor)
        .Field("WrongHighlightColor", &HighlightBlock::WrongHighlightColor)
        .Field("RightMesh", &HighlightBlock::RightMesh)
        .Field("WrongMesh", &HighlightBlock::WrongMesh);
    r.Component<RagdollController>("RagdollController")
        .Field("ragdoll", &RagdollController::ragdoll)
        .Field("animatedModel", &RagdollController::animatedModel)
        .Field("animator", &RagdollController::animator);
}

void RegisterBar(engine::Registry& r) {
    r.Asset<BlockPreset>("BlockPreset")
        .Field("Icon", &BlockPreset::Icon)
        .Field("BlockPrefab", &BlockPreset::BlockPrefab);
    r.Component<BlockButton>("BlockButton")
        .Field("Image", &BlockButton::Image)
        .Field("HighlightAnimator", &BlockButton::HighlightAnimator);
    r.Component<BlockUI>("BlockUI").Field("Content", &BlockUI::Content);
    r.Component<UndoStack>("UndoStack");
    r.Component<TouchInput>("TouchInput").Field("ScreenDepth", &TouchInput::ScreenDepth);
}

}  // namespace

void RegisterBlockTypes(engine::Registry& r) {
    RegisterBlock(r);
    RegisterMarkerAndCharacter(r);
    RegisterBar(r);
}
