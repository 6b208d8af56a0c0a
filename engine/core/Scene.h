#pragma once
// A scene owns its objects. The engine keeps the active scene and one persistent scene for
// objects that survive scene loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    std::string name;
    int buildIndex = -1;

    /// Objects in creation order (children included).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;
    /// First object with this name (roots and children alike), or null.
    GameObject* Find(std::string_view objectName) const;
    bool Contains(const GameObject* object) const;

private:
    friend class Engine;
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    /// Hands every object with a release slot over into `out` at that slot, in one pass over the
    /// scene, so freeing a whole scene costs as much as the scene holds rather than its square.
    void ReleaseMarked(std::vector<std::unique_ptr<GameObject>>& out);

    std::vector<std::unique_ptr<GameObject>> objects_;
};

/// Read-only view of the active scene, as the game asks for it.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

}  // namespace engine
