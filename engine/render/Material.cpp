/*
 * Reads material parameters by name, with fallbacks for absent ones, and copies materials.
 */
#include "engine/render/Material.h"

namespace engine {

Color Material::GetColor(const std::string& property) const {
    // find, unlike operator[], adds no entry that HasProperty would then report.
    auto found = colors.find(property);
    return found != colors.end() ? found->second : Color(0, 0, 0, 1);
}

float Material::GetFloat(const std::string& property) const {
    auto found = floats.find(property);
    return found != floats.end() ? found->second : 0.0f;
}

bool Material::HasProperty(const std::string& property) const {
    return colors.contains(property) || floats.contains(property);
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(shader);
    copy->name = name + " (Instance)";
    // The maps are copied by value, so later writes to either material leave the other alone.
    copy->colors = colors;
    copy->floats = floats;
    return copy;
}

}  // namespace engine
