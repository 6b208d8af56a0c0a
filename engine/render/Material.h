#pragma once
// A material: which shader draws it and its named parameters. Materials are shared: a colour
// written into one changes every renderer drawn with it (a renderer's material() makes its own
// copy first when only that one should change).
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

/// An Object, so tweens can name a material as their target and stop with it.
class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string shaderKind) : shader(std::move(shaderKind)) {}

    std::string name;
    /// The kind of shader the renderer uses: "toon", "glass", "sky", "unlit", ...
    std::string shader = "toon";
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;

    /// Sets a colour parameter, adding it when the material did not have it.
    void SetColor(const std::string& property, const Color& value) { colors[property] = value; }
    /// The colour parameter, or opaque black when the material has none of that name.
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    /// The float parameter, or 0 when the material has none of that name.
    float GetFloat(const std::string& property) const;
    /// True when a colour or float parameter of this name exists.
    bool HasProperty(const std::string& property) const;

    /// The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

    /// A new material with the same shader and parameters ("(Instance)" added to the name).
    std::shared_ptr<Material> Clone() const;

    template <class F>
    static void Fields(F& f) {
        f("name", &Material::name);
        f("shader", &Material::shader);
        f("colors", &Material::colors);
        f("floats", &Material::floats);
    }
};

}  // namespace engine
