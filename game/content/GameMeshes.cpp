#include "game/content/GameMeshes.h"

#include <functional>
#include <map>
#include <memory>

#include "game/content/MeshBuilder.h"
#include "game/content/RecipeTable.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Color kWhite = Color::White();
const Color kWindow = Color::FromBytes(52, 66, 96);
const Color kTyre = Color::FromBytes(34, 34, 40);
const Color kLamp = Color::FromBytes(255, 236, 160);

engine::Mesh GlassCell() {
    MeshBuilder b("glass_cell");
    b.RoundedBox(Vector3(0), Vector3(0.5f), 0.1f, 3, kWhite);
    return b.Take();
}

engine::Mesh CellTile() {
    MeshBuilder b("cell_tile");
    b.RoundedBox({0, -0.05f, 0}, {0.47f, 0.05f, 0.47f}, 0.035f, 2, kWhite);
    return b.Take();
}

// A thin uneven sliver, so a burst of them catches the light at many angles.
engine::Mesh Shard() {
    MeshBuilder b("shard");
    b.Prism({{-0.05f, -0.06f}, {0.075f, -0.035f}, {0.02f, 0.03f}, {-0.015f, 0.09f}}, 0.008f,
            kWhite);
    return b.Take();
}

struct BuildingPlan {
    Vector3 size;  // width (x), height (y), depth (z)
    int floors;
    int windowsAcross;  // on the wider faces; the narrower faces get one fewer when possible
    bool antenna;
};

const BuildingPlan kBuildings[kBuildingCount] = {
    {{1.0f, 2.0f, 1.0f}, 4, 2, false},
    {{1.4f, 3.2f, 1.0f}, 6, 3, false},
    {{0.9f, 4.4f, 0.9f}, 8, 2, true},
    {{2.0f, 1.4f, 1.2f}, 3, 4, false},
};

// Window panes set a little into each wall so only their fronts stand out.
void WindowRows(MeshBuilder& b, const BuildingPlan& plan) {
    const float floorHeight = plan.size.y / (plan.floors + 0.5f);
    for (int face = 0; face < 4; ++face) {
        const bool alongX = face < 2;
        const float sign = face % 2 == 0 ? 1.0f : -1.0f;
        const float width = alongX ? plan.size.x : plan.size.z;
        const float depth = alongX ? plan.size.z : plan.size.x;
        int across = plan.windowsAcross;
        if (width < (alongX ? plan.size.z : plan.size.x) && across > 1) {
            --across;
        }
        const float spacing = width / across;
        for (int floor = 0; floor < plan.floors; ++floor) {
            const float y = floorHeight * (floor + 0.75f);
            for (int i = 0; i < across; ++i) {
                const float along = -width * 0.5f + spacing * (i + 0.5f);
                const Vector3 half = alongX ? Vector3(spacing * 0.3f, floorHeight * 0.3f, 0.03f)
                                            : Vector3(0.03f, floorHeight * 0.3f, spacing * 0.3f);
                const Vector3 centre = alongX ? Vector3(along, y, sign * depth * 0.5f)
                                              : Vector3(sign * depth * 0.5f, y, along);
                b.Box(centre, half, kWindow);
            }
        }
    }
}

engine::Mesh Building(int index) {
    const BuildingPlan& plan = kBuildings[index];
    MeshBuilder b("building_" + std::to_string(index));
    const Vector3 half = plan.size * 0.5f;
    b.Box({0, half.y, 0}, half, kWhite);
    // A roof ledge a little wider than the walls, and a plant room on top.
    b.Box({0, plan.size.y + 0.04f, 0}, {half.x + 0.04f, 0.04f, half.z + 0.04f}, kWhite);
    b.Box({half.x * 0.3f, plan.size.y + 0.16f, -half.z * 0.2f},
          {half.x * 0.3f, 0.08f, half.z * 0.35f}, kWhite);
    if (plan.antenna) {
        b.Box({-half.x * 0.4f, plan.size.y + 0.45f, 0}, {0.02f, 0.37f, 0.02f}, kWindow);
    }
    WindowRows(b, plan);
    return b.Take();
}

void Wheel(MeshBuilder& b, const Vector3& centre) {
    const float r = 0.1f, w = 0.045f;
    b.Lathe({{0, w}, {r * 0.85f, w}, {r, w * 0.6f}, {r, -w * 0.6f}, {r * 0.85f, -w}, {0, -w}},
            centre, {1, 0, 0}, 16, kTyre);
}

engine::Mesh PropCar() {
    MeshBuilder b("prop_car");
    b.RoundedBox({0, 0.19f, 0}, {0.25f, 0.1f, 0.5f}, 0.05f, 2, kWhite);
    b.RoundedBox({0, 0.35f, -0.05f}, {0.21f, 0.09f, 0.26f}, 0.04f, 2, kWhite);
    // Windows all round the cabin, just proud of it.
    b.Box({0, 0.36f, 0.21f}, {0.18f, 0.055f, 0.012f}, kWindow);
    b.Box({0, 0.36f, -0.31f}, {0.18f, 0.055f, 0.012f}, kWindow);
    b.Box({0.21f, 0.36f, -0.05f}, {0.012f, 0.055f, 0.22f}, kWindow);
    b.Box({-0.21f, 0.36f, -0.05f}, {0.012f, 0.055f, 0.22f}, kWindow);
    b.Box({0.15f, 0.2f, 0.5f}, {0.04f, 0.025f, 0.01f}, kLamp);
    b.Box({-0.15f, 0.2f, 0.5f}, {0.04f, 0.025f, 0.01f}, kLamp);
    for (float x : {-0.25f, 0.25f}) {
        for (float z : {-0.3f, 0.3f}) {
            Wheel(b, {x, 0.1f, z});
        }
    }
    return b.Take();
}

// Faces towards a camera looking along +z, with bevelled rims.
engine::Mesh Coin() {
    MeshBuilder b("coin");
    const float t = 0.06f;
    b.Lathe({{0, t}, {0.44f, t}, {0.5f, t * 0.4f}, {0.5f, -t * 0.4f}, {0.44f, -t}, {0, -t}},
            Vector3(0), {0, 0, 1}, 32, kWhite);
    return b.Take();
}

const std::map<std::string, std::function<engine::Mesh()>>& Recipes() {
    static const std::map<std::string, std::function<engine::Mesh()>> recipes = [] {
        std::map<std::string, std::function<engine::Mesh()>> all{
            {"glass_cell", GlassCell}, {"cell_tile", CellTile}, {"shard", Shard},
            {"prop_car", PropCar},     {"coin", Coin},
        };
        for (int i = 0; i < kBuildingCount; ++i) {
            all.emplace("building_" + std::to_string(i), [i] { return Building(i); });
        }
        return all;
    }();
    return recipes;
}

}  // namespace

const std::vector<std::string>& GameMeshNames() {
    static const std::vector<std::string> names = content::RecipeNames(Recipes());
    return names;
}

engine::Mesh MakeGameMesh(const std::string& name) {
    return content::RecipeNamed(Recipes(), name, "game model")();
}

void RegisterGameMeshes() {
    for (const std::string& name : GameMeshNames()) {
        engine::Mesh::Register(name, std::make_shared<const engine::Mesh>(MakeGameMesh(name)));
    }
}
