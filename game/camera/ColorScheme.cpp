/*
 * Pushes a scheme's colours into its materials through one null-checked helper, so a scheme may
 * fill only some slots. The sky and buildings materials take two colours each, under separate
 * property names.
 */
#include "game/camera/ColorScheme.h"

namespace Velmora::Level {

namespace {
void Write(const std::shared_ptr<engine::Material>& material, const char* property,
           const Color32& color) {
    if (material) {
        material->SetColor(property, color.ToColor());
    }
}
}  // namespace

void ColorScheme::ApplyScheme() const {
    Write(skyMaterial, "_Color1", skyColor1);
    Write(skyMaterial, "_Color2", skyColor2);
    Write(fogMaterial, "_Color", fogColor);
    Write(fogMaterial1, "_Color", fogColor1);
    Write(buildingsMaterial, "_Color", buildingsColor);
    Write(buildingsMaterial, "_HColor", highlightColor);
}

}  // namespace Velmora::Level
