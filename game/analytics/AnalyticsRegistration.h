#pragma once
// Scene data types of the analytics wrapper.
namespace engine {
class Registry;
}

void RegisterAnalyticsTypes(engine::Registry& r);
