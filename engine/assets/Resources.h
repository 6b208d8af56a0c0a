#pragma once
// Loading by resource path, as the game's code asks for templates and data assets.
#include <memory>
#include <string>
#include <typeindex>

#include "engine/assets/Template.h"

namespace engine {

class Resources {
public:
    /// The template at <assets>/resources/<path>.json ("UI/BlockButton"), parsed once and
    /// cached. Null, with an error in the log, when there is no such file or it is not valid.
    static ObjectTemplate Load(const std::string& path);

    /// The shared data asset at <assets>/data/<path>.json ("presets/L3"). Null, with an error
    /// in the log, when there is none, it is bad or it is not an A.
    template <class A>
    static std::shared_ptr<A> LoadData(const std::string& path) {
        return std::static_pointer_cast<A>(LoadData(path, typeid(A)));
    }
    static std::shared_ptr<void> LoadData(const std::string& path, std::type_index type);
};

}  // namespace engine
