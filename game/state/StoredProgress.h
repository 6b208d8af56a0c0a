#pragma once
// Reading the player's progress back from the store, whatever an older build, a hand edit or a
// damaged write left there: a value that spells a level is read as one; anything else is kept
// aside under "<key>.unreadable" (type and bytes as found) so that it can still be recovered.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/store/Store.h"

namespace stored_progress {

constexpr const char* kLevelIdKey = "LevelID";
constexpr const char* kPlayerDataKey = "PlayerData";
/// Far above any real record (a few hundred bytes): a larger one is not the game's own.
constexpr std::size_t kLargestRecordBytes = 1 << 20;

/// The key a value that cannot be read is kept under.
std::string UnreadableKey(const std::string& key);

/// The whole number a stored value spells, when it fits an int: an integer, a real without a
/// fraction, or a text or blob holding such a number.
std::optional<int> StoredWholeNumber(const engine::StoredValue& value);

/// The level counter to start from (0 when absent, negative or unreadable; logged).
int ReadLevelCounter(engine::Store& store);

/// The stored record's text to parse; empty when there is none or it was kept aside (logged).
std::optional<std::string> ReadRecordText(engine::Store& store);

/// Keeps the value under `key` aside and warns with `problem`; `consequence` says how play goes on.
void KeepAside(engine::Store& store, const std::string& key, const std::string& problem,
               const std::string& consequence);

}  // namespace stored_progress
