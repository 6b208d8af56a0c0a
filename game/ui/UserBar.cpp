/*
 * Copies a user's flag and name into the row, skipping either target that is unbound.
 */
#include "game/ui/UserBar.h"

namespace Velmora::UI {

void UserBar::SetUserBar(const Velmora::Utils::RandomUser& randomUser) {
    if (_flagSprite) {
        _flagSprite->sprite = randomUser.FlagSprite;
    }
    if (_username) {
        _username->text = randomUser.Username;
    }
}

}  // namespace Velmora::UI
