#include "game/content/GameMeshes.h"

#include <array>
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

// The landing markers: flat on the grid plane, ten units across like the plane they replace.
// A dark edge, a ring and a see-through fill in the marker's own colour, and a glyph (a tick
// where the cell fits, a cross where it does not) with a dark edge of its own, so the two read
// apart by shape even in greyscale and show on light and dark ground alike. Triangles are drawn
// in the order they are made, so each layer is made after what it covers.
const engine::Color kMarkerEdge{0.06f, 0.08f, 0.13f, 0.9f};
const engine::Color kMarkerFill{1, 1, 1, 0.32f};

void MarkerSquare(MeshBuilder& b, float half, const engine::Color& color) {
    b.Face({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}}, {0, -1, 0},
           color);
}

void MarkerRing(MeshBuilder& b, float outer, float inner, const engine::Color& color) {
    const float mid = (outer + inner) * 0.5f, half = (outer - inner) * 0.5f;
    for (auto [cx, cz, hx, hz] :
         {std::array{0.0f, mid, outer, half}, std::array{0.0f, -mid, outer, half},
          std::array{mid, 0.0f, half, inner}, std::array{-mid, 0.0f, half, inner}}) {
        b.Face({{cx - hx, 0, cz - hz},
                {cx - hx, 0, cz + hz},
                {cx + hx, 0, cz + hz},
                {cx + hx, 0, cz - hz}},
               {cx, -1, cz}, color);
    }
}

// A stroke from `a` to `b` (x, z) of the given width, its ends squared off past the points.
void MarkerStroke(MeshBuilder& b, engine::Vector2 from, engine::Vector2 to, float width,
                  const engine::Color& color) {
    const engine::Vector2 along = glm::normalize(to - from) * (width * 0.5f);
    const engine::Vector2 side{-along.y, along.x};
    const engine::Vector2 p = from - along, q = to + along;
    b.Face({{p.x - side.x, 0, p.y - side.y},
            {p.x + side.x, 0, p.y + side.y},
            {q.x + side.x, 0, q.y + side.y},
            {q.x - side.x, 0, q.y - side.y}},
           {(p.x + q.x) * 0.5f, -1, (p.y + q.y) * 0.5f}, color);
}

engine::Mesh Marker(const std::string& name,
                    const std::vector<std::pair<engine::Vector2, engine::Vector2>>& glyph) {
    MeshBuilder b(name);
    MarkerRing(b, 5.0f, 4.2f, kMarkerEdge);
    MarkerRing(b, 4.2f, 3.3f, kWhite);
    MarkerSquare(b, 3.3f, kMarkerFill);
    for (const auto& [from, to] : glyph) {
        MarkerStroke(b, from, to, 1.9f, kMarkerEdge);
    }
    for (const auto& [from, to] : glyph) {
        MarkerStroke(b, from, to, 1.1f, kWhite);
    }
    return b.Take();
}

// Rows count away from the viewer, so +z on the plane is up the screen.
engine::Mesh MarkerFits() {
    return Marker("marker_fits", {{{-1.9f, 0.2f}, {-0.5f, -1.3f}}, {{-0.5f, -1.3f}, {2.1f, 1.6f}}});
}

engine::Mesh MarkerMisfit() {
    return Marker("marker_misfit",
                  {{{-1.6f, -1.6f}, {1.6f, 1.6f}}, {{-1.6f, 1.6f}, {1.6f, -1.6f}}});
}

const std::map<std::string, std::function<engine::Mesh()>>& Recipes() {
    static const std::map<std::string, std::function<engine::Mesh()>> recipes = [] {
        std::map<std::string, std::function<engine::Mesh()>> all{
            {"glass_cell", GlassCell},       {"cell_tile", CellTile}, {"shard", Shard},
            {"prop_car", PropCar},           {"coin", Coin},          {"marker_fits", MarkerFits},
            {"marker_misfit", MarkerMisfit},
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
