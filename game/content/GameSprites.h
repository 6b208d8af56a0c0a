#pragma once
// The game's pictures, registered at start-up in the sprite library by name (each is drawn when
// it is first shown): "ui/panel", "ui/button", "ui/circle"; icons "icon/sound_on",
// "icon/sound_off", "icon/vibration_on", "icon/vibration_off", "icon/settings", "icon/coin",
// "icon/star", "icon/star_empty", "icon/skull", "icon/arrow", "icon/restart", "icon/check"; effects
// "fx/coin_particle", "fx/sparkle"; flags "flag/0" .. "flag/9"; and a button icon for every block
// of the hand-made levels, "block/<level>/<block>".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "game/blocks/Grid.h"

/// Width and height of the square icons.
inline constexpr int kIconSize = 128;
/// Flags keep a 3 : 2 shape.
inline constexpr int kFlagWidth = 96;
inline constexpr int kFlagHeight = 64;
inline constexpr int kFlagCount = 10;
/// The panel and button corners span this many pixels, so a slicing image keeps them round.
inline constexpr int kPanelBorder = 24;

void RegisterGameSprites();

/// The interface sprites and icons by name, drawn anew (not registered).
std::shared_ptr<engine::Sprite> MakeIconSprite(const std::string& name);
/// The names MakeIconSprite knows.
const std::vector<std::string>& IconSpriteNames();

/// Flag `index` (0 .. kFlagCount - 1) of an invented country, named "flag/<index>".
std::shared_ptr<engine::Sprite> MakeFlagSprite(int index);

/// A block button icon: each cell a rounded square in the block's layout, offsets of a higher
/// row drawn higher up (a row further from the viewer), columns to the right; tiers are ignored.
std::shared_ptr<engine::Sprite> MakeShapeIcon(const std::string& name,
                                              const std::vector<GridPosition>& cells,
                                              engine::Color color);
