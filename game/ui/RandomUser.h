#pragma once
// A made-up opponent: a flag and a user name.
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace Velmora::Utils {

struct RandomUser {
    std::shared_ptr<engine::Sprite> FlagSprite;
    std::string Username;
};

}  // namespace Velmora::Utils
