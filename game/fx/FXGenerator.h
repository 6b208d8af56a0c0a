#pragma once
// The base of the effect generators: a pool of particles of one type, copies of one template,
// made under the generator's own node when the generator is created.
#include <exception>
#include <memory>
#include <type_traits>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/fx/FXObject.h"
#include "game/fx/PoolMono.h"

namespace Velmora::UI::FX {

template <class T>
class FXGenerator : public engine::Component {
    static_assert(std::is_base_of_v<FXObject, T>, "a generator pools particle components");

public:
    /// Object template of one particle.
    engine::ObjectTemplate prefab;
    int poolCount = 3;
    /// Copied to the pool: whether it may grow when every particle is in flight.
    bool autoExpand = false;

    void Awake() override { InitFXPool(); }

protected:
    virtual void InitFXPool() {
        try {
            fxPool = std::make_unique<PoolMono<T>>(prefab, poolCount, &transform());
        } catch (const std::exception& e) {
            // A broken particle template must not stop the scene from loading: the generator
            // keeps an empty pool, and each burst reports the problem again.
            engine::Log::Error(e.what());
            fxPool = std::make_unique<PoolMono<T>>(prefab, 0, &transform());
        }
        fxPool->SetAutoExpand(autoExpand);
    }

    std::unique_ptr<PoolMono<T>> fxPool;
};

}  // namespace Velmora::UI::FX
