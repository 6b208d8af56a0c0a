// Figures: bodies tied together by joints that leave collision off, such as the limbs of a
// limp character. Bullet already keeps the two bodies of one joint apart; a figure extends
// that to every pair of its bodies, so an arm never catches on a leg of the same character
// and Bullet does not test the limbs against each other every step. The pair filter
// (PhysicsState.cpp) turns such pairs down.
#include <numeric>

#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {
namespace {

std::size_t Root(std::vector<std::size_t>& parent, std::size_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

}  // namespace

void PhysicsState::RegroupFigures() {
    figuresStale_ = false;
    std::vector<std::size_t> parent(bodies_.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    std::vector<int> members(bodies_.size(), 0);
    for (const auto& joint : joints_) {
        if (joint->constraint && joint->connected && !joint->settings.enableCollision) {
            parent[Root(parent, joint->self->slot)] = Root(parent, joint->connected->slot);
        }
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        ++members[Root(parent, i)];
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        BodyEntry& body = *bodies_[i];
        const std::size_t root = Root(parent, i);
        const int figure = members[root] > 1 ? static_cast<int>(root) + 1 : 0;
        if (figure == body.figure) {
            continue;
        }
        body.figure = figure;
        // The broadphase asks the pair filter only when a pair first overlaps: the body's
        // pairs are found afresh, and contacts it had with its new figure go with them.
        if (body.inWorld) {
            world_->refreshBroadphaseProxy(body.body.get());
        }
    }
}

}  // namespace engine::detail
