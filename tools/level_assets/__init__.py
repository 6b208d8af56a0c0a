"""Writes the game's level assets; see tools/make_levels.py."""
