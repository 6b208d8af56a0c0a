#include "engine/render/MeshRenderer.h"

#include "engine/render/InstanceList.h"

namespace engine {

MeshRenderer::MeshRenderer() {
    InstanceList<MeshRenderer>::Add(this);
}

MeshRenderer::~MeshRenderer() {
    InstanceList<MeshRenderer>::Remove(this);
}

Material& MeshRenderer::material() {
    // A material assigned after the copy was made is the new starting point.
    if (!hasOwnMaterial()) {
        ownMaterial_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        sharedMaterial = ownMaterial_;
    }
    return *ownMaterial_;
}

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() {
    return InstanceList<MeshRenderer>::All();
}

}  // namespace engine
