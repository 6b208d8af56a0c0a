/*
 * Keeps the ids left in the current cycle in one list that draws and removals shrink. Both draws
 * refill an empty list first, so a cycle turns over inside the draw and not when its last id
 * leaves.
 */
#include "game/state/RandomNoRepeate.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void RandomNoRepeate::Init() {
    available.clear();
    for (int id = 0; id < count; ++id) {
        available.push_back(id);
    }
}

void RandomNoRepeate::SetCount(int value) {
    count = value;
    Init();
}

void RandomNoRepeate::RemoveID(int removeID) {
    auto found = std::find(available.begin(), available.end(), removeID);
    if (found != available.end()) {
        available.erase(found);
    }
}

int RandomNoRepeate::GetAvailable() {
    CheckAvailableIds();
    // Still empty after the refill means that `count` is zero or negative.
    if (available.empty()) {
        engine::Log::Error("RandomNoRepeate has no ids to hand out: its count is " +
                           std::to_string(count));
        return -1;
    }
    int index = engine::Random::Range(0, static_cast<int>(available.size()));
    int id = available[static_cast<std::size_t>(index)];
    available.erase(available.begin() + index);
    return id;
}

int RandomNoRepeate::GetAvailableAtId(int availableId) {
    if (availableId < 0 || availableId >= count) {
        return -1;
    }
    CheckAvailableIds();
    // Fewer ids are left than the position asks for, so a new cycle starts early. With `count` 5
    // and two ids left, position 3 refills the list and yields id 3. The check against `count`
    // above guarantees that the refilled list reaches that far.
    if (static_cast<std::size_t>(availableId) >= available.size()) {
        Init();
    }
    int id = available[static_cast<std::size_t>(availableId)];
    available.erase(available.begin() + availableId);
    return id;
}

void RandomNoRepeate::CheckAvailableIds() {
    if (available.empty()) {
        Init();
    }
}
