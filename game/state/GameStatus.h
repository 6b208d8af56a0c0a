#pragma once
// The game phase the state manager holds. Only Menu and Ride are ever entered; the other two
// keep their numbers so that stored scene data reads the same.
enum class GameStatus { Menu = 0, Shop = 1, Ride = 2, Fly = 3 };
