#pragma once
// The game's colours. Block colours are chosen so that every pair stays apart for players with
// red-, green- or blue-weak sight: they differ in lightness as well as hue, and no two rely on
// red against green alone. The fit and no-fit markers differ mostly in lightness.
#include <array>
#include <cstddef>

#include "engine/core/Math.h"

namespace palette {

inline constexpr std::size_t kBlockColorCount = 10;

/// Block glass and button icon colours, in the order levels hand them out
/// (content/block_colors.json).
const std::array<engine::Color, kBlockColorCount>& BlockColors();
/// The block colour for a block index; wraps around past the last colour.
engine::Color BlockColor(std::size_t index);

/// Cell markers: a pale blue where a block cell fits, a dark wine where it does not.
inline constexpr engine::Color kFitMarker = engine::Color::FromBytes(170, 232, 255);
inline constexpr engine::Color kNoFitMarker = engine::Color::FromBytes(122, 22, 64);

/// Interface colours: panels, text on them, the gold of coins and stars, the empty star.
inline constexpr engine::Color kPanel = engine::Color::FromBytes(38, 44, 70);
inline constexpr engine::Color kPanelText = engine::Color::FromBytes(250, 250, 250);
inline constexpr engine::Color kGold = engine::Color::FromBytes(255, 196, 46);
inline constexpr engine::Color kGoldDark = engine::Color::FromBytes(196, 120, 18);
inline constexpr engine::Color kEmptyStar = engine::Color::FromBytes(92, 98, 122);
inline constexpr engine::Color kConfirm = engine::Color::FromBytes(0, 158, 115);

}  // namespace palette
