/*
 * Numbers objects from 1 upwards and clears their life token on destruction.
 */
#include "engine/core/Ref.h"

namespace engine {
namespace {
std::uint64_t g_nextInstanceId = 0;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(++g_nextInstanceId) {}

Object::~Object() {
    life_->alive = false;
}

}  // namespace engine
