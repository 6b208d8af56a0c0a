#pragma once
// Draws a mesh with a material at its object's placement.
#include <memory>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    std::shared_ptr<const Mesh> mesh;
    /// The material as assigned; shared with every renderer that was given the same one.
    std::shared_ptr<Material> sharedMaterial;

    /// This renderer's own material: on first use a copy of the shared one (or a new default
    /// material when none is set) replaces it, so changing it changes no other renderer.
    Material& material();
    /// Whether material() has already given this renderer its own copy.
    bool hasOwnMaterial() const { return ownMaterial_ && ownMaterial_ == sharedMaterial; }

    /// Every renderer that exists, in creation order (the renderer filters the live ones).
    static const std::vector<MeshRenderer*>& allRenderers();

private:
    std::shared_ptr<Material> ownMaterial_;

public:
    template <class F>
    static void Fields(F& f) {
        f("mesh", &MeshRenderer::mesh, ReadMeshName);
        f("sharedMaterial", &MeshRenderer::sharedMaterial, engine::AssetOrInline{});
    }

private:
    /// A mesh by name: a primitive or a registered model.
    static void ReadMeshName(const Json& j, std::shared_ptr<const Mesh>& out, LoadContext& ctx);
};

}  // namespace engine
