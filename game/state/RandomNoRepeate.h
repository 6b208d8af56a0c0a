#pragma once
// Hands out the ids 0 .. count - 1 in random order, each once per cycle; the draw after the last
// id starts a new cycle.
#include <vector>

class RandomNoRepeate {
public:
    RandomNoRepeate() = default;

    /// Starts a new cycle with every id, in ascending order.
    void Init();
    void SetCount(int value);
    /// Takes `removeID` out of the current cycle if it is still there; never refills.
    void RemoveID(int removeID);
    /// A random id not yet handed out in this cycle, from the engine's shared random source.
    /// A picker with no ids logs an error and returns -1.
    int GetAvailable();
    /// The id at position `availableId` of the ids still left, or -1 when `availableId` does
    /// not name an id at all.
    int GetAvailableAtId(int availableId);

    /// The ids still left in this cycle, in their current order.
    const std::vector<int>& Available() const { return available; }

private:
    void CheckAvailableIds();

    std::vector<int> available;
    int count = 0;
};
