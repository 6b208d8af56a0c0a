#pragma once
// Fills a list on the screen with made-up opponents: when it is created it draws users from
// its data asset into a list shared by the whole run, then builds one row per user, each row a
// different entry of that list.
#include <memory>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/RandomNoRepeate.h"
#include "game/ui/RandomUser.h"
#include "game/ui/RandomUserSO.h"

namespace Velmora::Utils {

class RandomUserGenerator : public engine::Component {
public:
    std::shared_ptr<RandomUserSO> randomUserSO;
    int usersCount = 10;
    /// Every user drawn by every generator of this run; never emptied.
    static inline std::vector<RandomUser> randomUsers;
    static inline RandomNoRepeate randomNoRepeate;
    engine::Ref<engine::GameObject> root;
    /// One row; it carries a UserBar.
    engine::ObjectTemplate roPrefab;

    /// A user of the shared list that this cycle of the picker has not handed out yet.
    static RandomUser GetRandomUser();

    void Awake() override;

    static void ResetStaticsForTests();

private:
    void AddRow(const RandomUser& user);

public:
    template <class F>
    static void Fields(F& f) {
        f("randomUserSO", &RandomUserGenerator::randomUserSO);
        f("usersCount", &RandomUserGenerator::usersCount, engine::CountUpTo{"a count", 1000});
        f("root", &RandomUserGenerator::root);
        f("roPrefab", &RandomUserGenerator::roPrefab);
    }
};

}  // namespace Velmora::Utils
