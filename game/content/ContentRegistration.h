#pragma once
// Scene-data registration of the content module's own components: the block body builder,
// the bar's rows and the level's colour scheme.
namespace engine {
class Registry;
}

void RegisterContentTypes(engine::Registry& r);
