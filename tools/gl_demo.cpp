// A window with a small scene built from engine components: sky, lit cubes, a glass block,
// particles and a label. It checks the window and renderer leaves by eye (a PNG screenshot)
// and measures frames per second.
//
//   gl_demo [--frames N] [--cubes N] [--screenshot FILE] [--gles] [--no-vsync] [--fps N]
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/RawInput.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlRenderer.h"

namespace {

using namespace engine;

struct DemoOptions {
    int frames = 240;
    int cubes = 300;
    std::string screenshot;
    bool gles = false;
    bool vsync = true;
    int fps = FramePacing::kUnlimited;
};

bool ParseOptions(int argc, char** argv, DemoOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--cubes" && hasValue) {
            options.cubes = std::atoi(argv[++i]);
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--fps" && hasValue) {
            options.fps = std::atoi(argv[++i]);
        } else if (arg == "--gles") {
            options.gles = true;
        } else if (arg == "--no-vsync") {
            options.vsync = false;
        } else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

/// Turns its object about the vertical axis.
class Spin : public Component {
public:
    float degreesPerSecond = 45;
    void Update() override {
        Transform& t = transform();
        t.SetLocalRotation(math::Euler({0, degreesPerSecond * Time::deltaTime(), 0}) *
                           t.localRotation());
    }
};

std::shared_ptr<Material> MakeMaterial(const std::string& shader, const Color& color) {
    auto material = std::make_shared<Material>(shader);
    material->SetColor(color);
    return material;
}

void BuildScene(Engine& world, int cubeCount) {
    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = kMainCameraTag;
    cameraObject->transform().SetPosition({0, 14, -16});
    cameraObject->transform().SetEulerAngles({38, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 300;

    auto sky = std::make_shared<Material>("sky");
    sky->SetColor("_Color1", Color::FromBytes(92, 160, 236));
    sky->SetColor("_Color2", Color::FromBytes(250, 214, 170));
    sky->SetColor("_Color", Color::FromBytes(236, 206, 178));
    sky->SetFloat("_FogStart", 25);
    sky->SetFloat("_FogEnd", 90);
    GameObject* skyObject = world.CreateObject("Sky");
    auto* skyRenderer = skyObject->AddComponent<MeshRenderer>();
    skyRenderer->mesh = Mesh::Primitive("quad");
    skyRenderer->sharedMaterial = sky;

    GameObject* ground = world.CreateObject("Ground");
    ground->transform().SetLocalScale({12, 1, 12});
    auto* groundRenderer = ground->AddComponent<MeshRenderer>();
    groundRenderer->mesh = Mesh::Primitive("plane");
    groundRenderer->sharedMaterial = MakeMaterial("toon", Color::FromBytes(120, 190, 110));

    const Color palette[] = {Color::FromBytes(240, 90, 80), Color::FromBytes(80, 160, 240),
                             Color::FromBytes(250, 200, 60), Color::FromBytes(150, 100, 220),
                             Color::FromBytes(70, 200, 160)};
    std::shared_ptr<Material> materials[5];
    for (int i = 0; i < 5; ++i) {
        materials[i] = MakeMaterial("toon", palette[i]);
        materials[i]->SetColor("_HColor", Color(1, 1, 1, 1));
    }
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cubeCount))));
    for (int i = 0; i < cubeCount; ++i) {
        GameObject* cube = world.CreateObject("Cube");
        const float x = (i % side - side * 0.5f) * 1.6f;
        const float z = (i / side) * 1.6f - 4.0f;
        cube->transform().SetPosition({x, 0.5f, z});
        cube->AddComponent<Spin>()->degreesPerSecond = 20.0f + (i % 7) * 15.0f;
        auto* renderer = cube->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Primitive("cube");
        renderer->sharedMaterial = materials[i % 5];
    }

    GameObject* glass = world.CreateObject("Glass");
    glass->transform().SetPosition({0, 2.5f, -7});
    glass->transform().SetLocalScale({3, 3, 3});
    glass->AddComponent<Spin>()->degreesPerSecond = 30;
    auto* glassRenderer = glass->AddComponent<MeshRenderer>();
    glassRenderer->mesh = Mesh::Primitive("cube");
    glassRenderer->sharedMaterial = MakeMaterial("glass", Color(0.6f, 0.85f, 1.0f, 0.35f));
    glassRenderer->sharedMaterial->SetColor("_HColor", Color(1, 1, 1, 1));

    GameObject* sparks = world.CreateObject("Sparks");
    sparks->transform().SetPosition({4, 3, -6});
    auto* particles = sparks->AddComponent<ParticleSystem>();
    particles->loop = true;
    particles->burstCount = 60;
    particles->startSize = 0.35f;
    particles->endSize = 0.1f;
    particles->spread = 60;
    particles->startColor = Color::FromBytes(255, 240, 120);
    particles->endColor = Color(1, 0.4f, 0.2f, 0);
}

void AddLabel(UiDrawList& ui, const GlyphAtlas& atlas) {
    const TextSpan spans[] = {{"LEVEL ", Color::White()},
                              {"1", Color::FromBytes(255, 210, 60)},
                              {"\nTap a block, drag it onto the grid", Color(1, 1, 1, 0.9f)}};
    TextStyle style;
    style.fontSize = 64;
    style.boxSize = {static_cast<float>(Screen::width()) - 80, 200};
    style.anchor = {0.5f, 1.0f};
    const float top = static_cast<float>(Screen::height()) - 60;
    const TextLayoutResult layout =
        LayoutText(atlas.face(FontStyle::Bold), std::span(spans, 2), style);
    ui.AddGlyphs(layout, UiPlacement(1.0f), {40, top - 200}, Color::White());
    style.fontSize = 34;
    const TextLayoutResult subtitle =
        LayoutText(atlas.face(FontStyle::Regular), std::span(spans + 2, 1), style);
    ui.AddGlyphs(subtitle, UiPlacement(1.0f), {40, top - 270}, Color::White());
}

}  // namespace

int main(int argc, char** argv) {
    DemoOptions options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    FramePacing::SetVSync(options.vsync);
    FramePacing::SetTargetFrameRate(options.fps);
    SdlWindow window;
    WindowOptions windowOptions;
    windowOptions.preferGles = options.gles;
    if (!window.Open(windowOptions)) {
        std::fprintf(stderr, "gl_demo: %s\n", window.lastError().c_str());
        return 1;
    }
    std::printf("gl_demo: %s, drawable %dx%d\n", window.description().c_str(),
                window.drawableWidth(), window.drawableHeight());

    Engine world(EngineOptions{.fixedDeltaTime = 0});
    RawInput input;
    world.AddSystem(&input);
    GlRenderer renderer;
    if (!renderer.Init({.gles = window.isGles(), .font = {}})) {
        std::fprintf(stderr, "gl_demo: %s\n", renderer.error().c_str());
        return 1;
    }
    std::printf("gl_demo: glyph atlas %dx%d baked in %.0f ms\n", renderer.glyphAtlas().width(),
                renderer.glyphAtlas().height(), renderer.atlasBakeSeconds() * 1000);
    BuildScene(world, options.cubes);

    SdlEventPump pump(window);
    SceneDrawList scene;
    UiDrawList ui;
    const int warmup = std::min(30, options.frames / 4);
    std::chrono::steady_clock::time_point measureStart;
    for (int frame = 0; frame < options.frames && !pump.quitRequested(); ++frame) {
        if (frame == warmup) {
            measureStart = std::chrono::steady_clock::now();
        }
        pump.Pump(&input);
        world.Frame();
        CollectScene(scene);
        ui.Clear();
        AddLabel(ui, renderer.glyphAtlas());
        renderer.DrawFrame(scene, ui, Screen::width(), Screen::height());
        if (frame + 1 == options.frames && !options.screenshot.empty()) {
            if (!renderer.SaveScreenshot(options.screenshot)) {
                std::fprintf(stderr, "gl_demo: cannot write %s\n", options.screenshot.c_str());
            }
        }
        window.Present();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                         measureStart).count();
    const int measured = options.frames - warmup;
    if (measured > 0 && seconds > 0) {
        std::printf("gl_demo: %d cubes at %dx%d: %.1f fps (%.2f ms a frame)\n", options.cubes,
                    Screen::width(), Screen::height(), measured / seconds,
                    seconds * 1000 / measured);
    }
    if (!options.screenshot.empty()) {
        std::printf("gl_demo: wrote %s\n", options.screenshot.c_str());
    }
    world.DestroyEverything();
    return 0;
}
