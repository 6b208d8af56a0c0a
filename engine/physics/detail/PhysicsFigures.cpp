// Figures: bodies tied together by joints that leave collision off, such as the limbs of a
// limp character. Bullet already keeps the two bodies of one joint apart; a figure extends
// that to every pair of its bodies, so an arm never catches on a leg of the same character
// and Bullet does not test the limbs against each other every step.
#include <numeric>

#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {
namespace {

const PhysicsEntry* EntryOf(const btCollisionObject* object) {
    return static_cast<const PhysicsEntry*>(object->getUserPointer());
}

class FigureDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    // Asked for every overlapping pair every step, so a figure made or split takes effect at
    // once without the broadphase's pairs being rebuilt.
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override {
        const PhysicsEntry* a = EntryOf(body0);
        const PhysicsEntry* b = EntryOf(body1);
        if (a && b && a->figure != 0 && a->figure == b->figure) {
            return false;
        }
        return btCollisionDispatcher::needsCollision(body0, body1);
    }
};

std::size_t Root(std::vector<std::size_t>& parent, std::size_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

}  // namespace

std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration& configuration) {
    return std::make_unique<FigureDispatcher>(&configuration);
}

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
        // Contacts found before the body joined or left a figure are dropped with their pairs'
        // algorithms, so none of them is solved again.
        if (body.inWorld && body.body->getBroadphaseHandle()) {
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(
                body.body->getBroadphaseHandle(), dispatcher_.get());
        }
    }
}

}  // namespace engine::detail
