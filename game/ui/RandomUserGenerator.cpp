/*
 * Draws made-up users into a static list and shows some of them as rows. Awake appends this
 * generator's draws, sizes the shared picker to the whole list, then asks it for one position per
 * row. The list has to be filled before SetCount, which takes its length. GetRandomUser turns a
 * position into a copy of the user, and AddRow passes that on to a new row.
 */
#include "game/ui/RandomUserGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ui/UserBar.h"

namespace Velmora::Utils {

void RandomUserGenerator::Awake() {
    if (usersCount > 0 && !randomUserSO) {
        engine::Log::Error("RandomUserGenerator on '" + gameObject().name +
                           "' has no randomUserSO to draw users from");
        return;
    }
    for (int i = 0; i < usersCount; ++i) {
        randomUsers.push_back(randomUserSO->RandomUser());
    }
    // Over the whole list, so that this generator can also show users that earlier ones drew.
    randomNoRepeate.SetCount(static_cast<int>(randomUsers.size()));
    // With two generators of 10 users each, the second picks its 10 rows from 20 entries.
    randomNoRepeate.Init();
    for (int i = 0; i < usersCount; ++i) {
        RandomUser user = GetRandomUser();
        engine::Log::Info("Name: " + user.Username +
                          " || Sprite: " + (user.FlagSprite ? user.FlagSprite->name() : "null"));
        AddRow(user);
    }
}

RandomUser RandomUserGenerator::GetRandomUser() {
    const int position = randomNoRepeate.GetAvailable();
    // A position outside the list gives a blank user with a null flag, which the log line in Awake
    // allows for.
    if (position < 0 || static_cast<std::size_t>(position) >= randomUsers.size()) {
        return {};
    }
    return randomUsers[static_cast<std::size_t>(position)];
}

void RandomUserGenerator::AddRow(const RandomUser& user) {
    if (!roPrefab) {
        engine::Log::Error("RandomUserGenerator on '" + gameObject().name + "' has no roPrefab");
        return;
    }
    engine::Transform* parent = root ? &root->transform() : nullptr;
    engine::GameObject* row = engine::Instantiate(roPrefab, engine::Vector3(0, 0, 0),
                                                  engine::Quaternion(1, 0, 0, 0), parent);
    if (!row) {
        return;  // the template's error is in the log already
    }
    row->transform().SetLocalScale(engine::Vector3(1, 1, 1));
    if (auto* bar = row->GetComponent<Velmora::UI::UserBar>()) {
        bar->SetUserBar(user);
    } else {
        engine::Log::Error("RandomUserGenerator's roPrefab '" + roPrefab->resourcePath +
                           "' has no UserBar on its root");
    }
}

// Both are reset together, since a picker sized for the old list could hand out positions the
// emptied one lacks.
void RandomUserGenerator::ResetStaticsForTests() {
    randomUsers.clear();
    randomNoRepeate = RandomNoRepeate();
}

}  // namespace Velmora::Utils
