#pragma once
// One row of the opponents list: a flag and a user name.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/RandomUser.h"

namespace Velmora::UI {

class UserBar : public engine::Component {
public:
    engine::Ref<engine::Image> _flagSprite;
    engine::Ref<engine::Text> _username;

    void SetUserBar(const Velmora::Utils::RandomUser& randomUser);

    template <class F>
    static void Fields(F& f) {
        f("_flagSprite", &UserBar::_flagSprite);
        f("_username", &UserBar::_username);
    }
};

}  // namespace Velmora::UI
