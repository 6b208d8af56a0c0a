// A window with a small scene built from engine components: sky, lit cubes, a glass block,
// particles, and a canvas with labels, a button, a bar and a radial fill. It checks the window and
// renderer leaves by eye (a PNG screenshot) and measures frames per second.
//
//   gl_demo [--frames N] [--cubes N] [--screenshot FILE] [--gles] [--no-vsync] [--fps N]
#include <SDL.h>

#include <algorithm>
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
#include "engine/platform/sdl/WindowedHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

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

// An option that takes a value matches only when another argument follows, so a trailing
// "--frames" ends up in the last branch and is reported as unknown. Numbers go through atoi, which
// gives 0 for text that is not a number; "--frames abc" therefore runs no frames at all.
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
        // Scaling by the frame's time keeps the speed independent of the frame rate: 45 degrees a
        // second at 60 frames a second is 0.75 degrees a frame.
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
    sky->SetColor("_Color", Color::FromBytes(250, 214, 170));
    sky->SetFloat("_FogStart", 25);
    sky->SetFloat("_FogEnd", 90);
    GameObject* skyObject = world.CreateObject("Sky");
    auto* skyRenderer = skyObject->AddComponent<MeshRenderer>();
    skyRenderer->mesh = Mesh::Primitive("quad");
    skyRenderer->sharedMaterial = sky;

    GameObject* ground = world.CreateObject("Ground");
    ground->transform().SetLocalScale({30, 1, 30});
    auto* groundRenderer = ground->AddComponent<MeshRenderer>();
    groundRenderer->mesh = Mesh::Primitive("plane");
    groundRenderer->sharedMaterial = MakeMaterial("toon", Color::FromBytes(120, 190, 110));

    const Color palette[] = {Color::FromBytes(240, 90, 80), Color::FromBytes(80, 160, 240),
                             Color::FromBytes(250, 200, 60), Color::FromBytes(150, 100, 220),
                             Color::FromBytes(70, 200, 160)};
    // Cubes share these five materials by index instead of owning one each, so the default 300
    // cubes use 60 times each colour, and a change to one material shows on all its cubes.
    std::shared_ptr<Material> materials[5];
    for (int i = 0; i < 5; ++i) {
        materials[i] = MakeMaterial("toon", palette[i]);
        materials[i]->SetColor("_HColor", Color(1, 1, 1, 1));
    }
    // The smallest square that holds all cubes: 300 gives ceil(17.32) = 18 a row, so 16 full rows
    // and a last one of 12. A count of zero gives side 0, but then the loop that divides by it
    // does not run.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cubeCount))));
    for (int i = 0; i < cubeCount; ++i) {
        GameObject* cube = world.CreateObject("Cube");
        // The column, shifted by half a side to centre the grid about x = 0: with 18 columns x
        // runs from -14.4 to 12.8.
        const float x = (i % side - side * 0.5f) * 1.6f;
        // The integer division is intended: it yields the row. Rows start at z = -4 and move away
        // by 1.6, reaching 21.6 for the seventeenth.
        const float z = (i / side) * 1.6f - 4.0f;
        cube->transform().SetPosition({x, 0.5f, z});
        // Seven speeds from 20 to 110 degrees a second. Seven and the five colours have no common
        // factor, so speed and colour pair up differently until 35 cubes have passed.
        cube->AddComponent<Spin>()->degreesPerSecond = 20.0f + (i % 7) * 15.0f;
        auto* renderer = cube->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Primitive("cube");
        renderer->sharedMaterial = materials[i % 5];
    }

    GameObject* glass = world.CreateObject("Glass");
    // Placed between the camera at z = -16 and the first row of cubes at z = -4, so that opaque
    // objects lie behind the translucent block and its blending can be judged.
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
    // The end colour has zero alpha, so particles fade out while they shrink and turn from yellow
    // to orange.
    particles->endColor = Color(1, 0.4f, 0.2f, 0);
}

/// A rounded rectangle, white inside, for tinted buttons and panels.
std::shared_ptr<Sprite> RoundedSprite(int width, int height, float radius) {
    return Sprite::Create("Rounded", width, height, [=](int x, int y) {
        // The centre of the pixel is clamped into the rectangle inset by the radius, and its
        // distance to that nearest point decides the alpha. std::clamp needs its lower bound not
        // above the upper, so the radius may be at most half of the shorter side: 36 fits a height
        // of 110, whose half is 55.
        const float cx = std::clamp(x + 0.5f, radius, width - radius);
        const float cy = std::clamp(y + 0.5f, radius, height - radius);
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        // The half makes a soft edge one pixel wide. With radius 36 a pixel in the middle of the
        // left border has d = 35.5 and alpha 1, while the corner pixel has d of about 50.2 and is
        // clamped to 0.
        return Color(1, 1, 1, math::Clamp01(radius - d + 0.5f));
    });
}

GameObject* UiElement(Engine& world, const char* name, Transform& parent, Vector2 anchor,
                      Vector2 size, Vector2 position) {
    GameObject* object = world.CreateObject(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchors are the same point, so the element does not stretch with its parent: the size
    // delta is its full size and the position is an offset from that point. An anchor of {0.5, 1}
    // is the top centre, which is why the title's y offset is negative.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

Text* Label(GameObject* object, const std::string& text, int size, const Color& color) {
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    return label;
}

void BuildUi(Engine& world) {
    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform& canvas = canvasObject->transform();

    Label(UiElement(world, "Title", canvas, {0.5f, 1}, {640, 90}, {0, -110}),
          "LEVEL <color=#FFD23C>1</color>", 72, Color::White());
    Label(UiElement(world, "Hint", canvas, {0.5f, 1}, {600, 100}, {0, -200}),
          "Tap a block, then drag it onto the grid to fill every cell", 32, Color(1, 1, 1, 0.9f));

    GameObject* button = UiElement(world, "Button", canvas, {0.5f, 0}, {360, 110}, {0, 150});
    auto* image = button->AddComponent<Image>();
    image->sprite = RoundedSprite(360, 110, 36);
    image->color = Color::FromBytes(70, 190, 90);
    // A child of the button, anchored to the button's own centre, so it follows when the button is
    // moved.
    Label(UiElement(world, "Label", button->transform(), {0.5f, 0.5f}, {340, 100}, {0, 0}), "PLAY",
          56, Color::White());

    GameObject* bar = UiElement(world, "Progress", canvas, {0.5f, 0}, {520, 28}, {0, 260});
    auto* back = bar->AddComponent<Image>();
    back->color = Color(0, 0, 0, 0.35f);
    // The same size as the bar and centred on it, so the dark back shows only where the fill
    // stops, over the remaining 35 %.
    GameObject* fill = UiElement(world, "Fill", bar->transform(), {0.5f, 0.5f}, {520, 28}, {0, 0});
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->type = ImageType::Filled;
    fillImage->fillAmount = 0.65f;
    fillImage->color = Color::FromBytes(255, 200, 60);

    GameObject* panel = UiElement(world, "Faded", canvas, {1, 1}, {150, 150}, {-100, -340});
    // The group's alpha applies on top of the image's own opaque colour, so the element is drawn
    // at 60 %.
    panel->AddComponent<CanvasGroup>()->alpha = 0.6f;
    auto* clock = panel->AddComponent<Image>();
    clock->sprite = RoundedSprite(150, 150, 40);
    clock->type = ImageType::Filled;
    clock->fillMethod = FillMethod::Radial360;
    clock->fillOrigin = 2;
    // For the radial method this is a share of the full turn: 0.7 x 360 = 252 degrees.
    clock->fillAmount = 0.7f;
    clock->color = Color::FromBytes(240, 90, 80);
}

}  // namespace

int main(int argc, char** argv) {
    DemoOptions options;
    if (!ParseOptions(argc, argv, options)) {
        // Bad arguments exit with 2, while a window that does not open or a screenshot that cannot
        // be written exits with 1.
        return 2;
    }
    FramePacing::SetVSync(options.vsync);
    FramePacing::SetTargetFrameRate(options.fps);
    // A step of zero means real time, so the spinning and the measured frame rate follow the
    // clock. The engine is declared before the systems and the host and is therefore destroyed
    // after them.
    Engine world(EngineOptions{.fixedDeltaTime = 0});
    RawInput input;
    world.AddSystem(&input);
    UISystem ui;
    world.AddSystem(&ui);
    WindowedHost host;
    WindowedHostOptions hostOptions;
    hostOptions.window.preferGles = options.gles;
    // The last frame is kept only when a screenshot was asked for.
    hostOptions.keepLastFrame = !options.screenshot.empty();
    if (!host.Open(world, hostOptions)) {
        std::fprintf(stderr, "gl_demo: %s\n", host.error().c_str());
        return 1;
    }
    // The renderer is used only after Open has succeeded.
    const GlyphAtlas& atlas = host.renderer()->glyphAtlas();
    std::printf("gl_demo: %s, drawable %dx%d\n", host.window().description().c_str(),
                host.window().drawableWidth(), host.window().drawableHeight());
    std::printf("gl_demo: glyph atlas %dx%d baked in %.0f ms\n", atlas.width(), atlas.height(),
                host.renderer()->atlasBakeSeconds() * 1000);
    BuildScene(world, options.cubes);
    BuildUi(world);

    // The first frames are left out of the measurement: 30 of the default 240, a quarter of
    // shorter runs (5 of 20), and none when fewer than 4 are asked for.
    const int warmup = std::min(30, options.frames / 4);
    std::chrono::steady_clock::time_point measureStart;
    int frame = 0;
    // Ends after the requested frames or as soon as PumpEvents returns false, so frame holds the
    // number of frames really shown.
    for (; frame < options.frames && host.PumpEvents(); ++frame) {
        if (frame == warmup) {
            measureStart = std::chrono::steady_clock::now();
        }
        world.Frame();
        host.Present();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - measureStart).count();
    const int measured = frame - warmup;
    // If the loop ended before the warm-up was over, measureStart was never set and seconds means
    // nothing; measured is then zero or less and no rate is printed. Otherwise 210 frames in 3.5 s
    // print as 60 fps and 16.67 ms.
    if (measured > 0 && seconds > 0) {
        std::printf("gl_demo: %d cubes at %dx%d: %.1f fps (%.2f ms a frame)\n", options.cubes,
                    Screen::width(), Screen::height(), measured / seconds,
                    seconds * 1000 / measured);
    }
    // The frame was kept offscreen, so it is still readable after the window presented it.
    if (!options.screenshot.empty()) {
        if (!host.SaveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "gl_demo: cannot write %s\n", options.screenshot.c_str());
            return 1;
        }
        std::printf("gl_demo: wrote %s\n", options.screenshot.c_str());
    }
    host.Close();
    // Components are destroyed here, while input, ui and host still exist. Left to the engine's
    // destructor, this would happen after those three were gone.
    world.DestroyEverything();
    return 0;
}
