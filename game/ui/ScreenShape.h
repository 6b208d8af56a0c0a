#pragma once
// The window shapes the game is designed for: phones from 9:21 (the tallest in common use) to
// 3:4 (tablets and small desktop windows). A window outside the range shows the game in a
// centred view of the nearest supported shape (see engine::Screen), so every rule the layout
// keeps only has to hold inside it.
namespace screen_shape {

inline constexpr float kNarrowestAspect = 9.0f / 21.0f;
inline constexpr float kWidestAspect = 3.0f / 4.0f;

}  // namespace screen_shape
