#pragma once
// The names and flags that made-up opponents are drawn from.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/ui/Sprite.h"
#include "game/ui/RandomUser.h"
#include "game/ui/TextAsset.h"

class RandomUserSO {
public:
    /// Source of the names, one per line.
    std::shared_ptr<TextAsset> UsernamesAsset;
    std::vector<std::shared_ptr<engine::Sprite>> FlagsSprite;
    std::vector<std::string> Usernames;
    bool addSimplePlayerName = false;
    int simplePlayerNameCount = 150;

    /// A flag and, independently, a name, each at a uniformly random position.
    Velmora::Utils::RandomUser RandomUser() const;

    /// Authoring step: the names of the text asset (split at every line feed, empty pieces and
    /// carriage returns kept), optionally "Player" names with random numbers, then both lists
    /// shuffled.
    void LoadUsernamesAndShuffleLists();

    /// The smallest and one past the largest number of a generated "Player" name.
    static constexpr int kSimpleNameMin = 1150;
    static constexpr int kSimpleNameEnd = 26516051;

    template <class F>
    static void Fields(F& f) {
        f("UsernamesAsset", &RandomUserSO::UsernamesAsset);
        f("FlagsSprite", &RandomUserSO::FlagsSprite);
        f("Usernames", &RandomUserSO::Usernames);
        f("addSimplePlayerName", &RandomUserSO::addSimplePlayerName);
        // Counts that make things as a scene wakes: a typo in the millions would stall the level.
        f("simplePlayerNameCount", &RandomUserSO::simplePlayerNameCount,
          engine::CountUpTo{"a count", 10000});
    }
};
