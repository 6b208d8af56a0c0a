/*
 * Draws an opponent from a flag list and a name list, and can rebuild the names from a text asset.
 * Drawing leaves both lists unchanged, while rebuilding replaces Usernames and reorders both lists
 * in place.
 */
#include "game/ui/RandomUserSO.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/state/ListExtension.h"

namespace {

template <class T>
T PickAny(const std::vector<T>& list, const char* listName) {
    if (list.empty()) {
        // The asset is authored to hold at least one of each; an empty list gives a blank
        // opponent instead of a crash.
        engine::Log::Error(std::string("RandomUserSO has no ") + listName + " to draw from");
        return T{};
    }
    // The upper bound is exclusive: a list of 3 gives index 0, 1 or 2.
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

Velmora::Utils::RandomUser RandomUserSO::RandomUser() const {
    Velmora::Utils::RandomUser user;
    user.FlagSprite = PickAny(FlagsSprite, "FlagsSprite");
    user.Username = PickAny(Usernames, "Usernames");
    return user;
}

void RandomUserSO::LoadUsernamesAndShuffleLists() {
    Usernames.clear();
    if (UsernamesAsset) {
        const std::string& text = UsernamesAsset->text;
        std::size_t begin = 0;
        while (true) {
            const std::size_t end = text.find('\n', begin);
            // On the last piece end is npos, and substr cuts the oversized length down to the rest
            // of the text. "A\nB\n" gives "A", "B" and an empty name.
            Usernames.push_back(text.substr(begin, end - begin));
            if (end == std::string::npos) {
                break;
            }
            begin = end + 1;
        }
    }
    if (addSimplePlayerName) {
        for (int i = 0; i < simplePlayerNameCount; ++i) {
            Usernames.push_back(
                "Player" + std::to_string(engine::Random::Range(kSimpleNameMin, kSimpleNameEnd)));
        }
    }
    ListExtension::Shuffle(Usernames);
    ListExtension::Shuffle(FlagsSprite);
}
