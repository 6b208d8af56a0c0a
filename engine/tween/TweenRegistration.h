#pragma once
// Field tables of the tween module for scene files: the tween-animation component and the
// easing, loop and animation-kind names.
namespace engine {

class Registry;

void RegisterTweenTypes(Registry& registry);

}  // namespace engine
