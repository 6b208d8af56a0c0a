// Draws a scene whose every colour is known through the real window and renderer, then reads
// the frame back and checks its pixels: the sky's gradient the right way up, opaque and
// see-through meshes, UI images and text where the canvas puts them, the PNG screenshot the
// right way up, and a resized window drawing at its new size.
//
//   gl_render_check [--gles] [PNG]     (run with SDL_VIDEODRIVER=offscreen, or under a display)
//
// Exit status 0 when every check passes, 1 otherwise.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/RawInput.h"
#include "engine/platform/sdl/WindowedHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

// The two sky colours differ by at least 140 in every channel, so a frame read upside down cannot
// pass within the tolerances used below.
const Color kSkyTop = Color::FromBytes(20, 60, 200);
const Color kSkyBottom = Color::FromBytes(240, 200, 40);
const Color kCube = Color::FromBytes(200, 30, 30);
const Color kPanel = Color::FromBytes(30, 160, 60);
const Color kInk = Color::FromBytes(0, 0, 0);

int failures = 0;

// Records a failure and carries on, so one run reports as many problems as it can. Callers whose
// next step depends on the condition must test it again and return themselves.
void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what.c_str());
    failures += ok ? 0 : 1;
}

// Compares red, green and blue separately and ignores alpha. The tolerance is inclusive: a channel
// of 0.5 rounds to 128, so the default of 4 accepts 124 to 132.
bool Near(const std::uint8_t* pixel, const Color& c, int tolerance = 4) {
    const float channels[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - static_cast<int>(std::lround(channels[i] * 255))) > tolerance) {
            return false;
        }
    }
    return true;
}

std::string Describe(const std::uint8_t* p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) +
           ")";
}

std::shared_ptr<Material> Made(const char* shader, const Color& color) {
    auto material = std::make_shared<Material>(shader);
    material->SetColor(color);
    return material;
}

void AddRenderer(Engine& world, const char* name, std::shared_ptr<Material> material,
                 Vector3 position, Vector3 scale, const char* mesh = "cube") {
    GameObject* object = world.CreateObject(name);
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Primitive(mesh);
    renderer->sharedMaterial = std::move(material);
}

// The camera looks along +Z from the origin at everything 10 units ahead.
void BuildScene(Engine& world) {
    // The camera keeps its default settings, and the sample points in CheckFrame depend on where
    // those defaults project the scene.
    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = kMainCameraTag;
    cameraObject->AddComponent<Camera>();
    auto sky = std::make_shared<Material>("sky");
    sky->SetColor("_Color1", kSkyTop);
    sky->SetColor("_Color2", kSkyBottom);
    GameObject* skyObject = world.CreateObject("Sky");
    auto* skyRenderer = skyObject->AddComponent<MeshRenderer>();
    skyRenderer->mesh = Mesh::Primitive("quad");
    skyRenderer->sharedMaterial = sky;

    AddRenderer(world, "Cube", Made("unlit", kCube), {0, 0, 10}, {2, 2, 2});
    // A see-through white card on the left, half in front of the sky.
    AddRenderer(world, "Card", Made("fog", Color(1, 1, 1, 0.5f)), {-2.2f, 0, 10}, {1, 1, 1},
                "quad");
    // Behind the cube: hidden by the depth test.
    AddRenderer(world, "Hidden", Made("unlit", Color(0, 0, 1)), {0, 0, 20}, {1, 1, 1});
}

void BuildUi(Engine& world) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = world.CreateObject("Panel", &canvas->transform());
    auto* rect = panel->AddComponent<RectTransform>();
    // Anchors and pivot at (1, 1) pin the panel's top-right corner to the canvas's. CheckFrame
    // counts ink in the same 200 by 100 pixels, so a change of size or place must be made there
    // too.
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta({200, 100});
    rect->SetAnchoredPosition({0, 0});
    panel->AddComponent<Image>()->color = kPanel;

    GameObject* label = world.CreateObject("Label", &panel->transform());
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->SetSizeDelta({200, 100});
    labelRect->SetAnchoredPosition({0, 0});
    auto* text = label->AddComponent<Text>();
    text->text = "MM";
    text->fontSize = 80;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = kInk;
}

// Rows count from the bottom, so h - 1 is the top row. Both ways of drawing, into the window and
// offscreen, must pass these same checks.
void CheckFrame(const FramePixels& frame) {
    const int w = frame.width, h = frame.height;
    Check(w == 720 && h == 1280, "frame is the drawable's size");
    // The sample points are chosen for this exact size; in another one they would hit other
    // objects or fall outside the frame.
    if (w != 720 || h != 1280) {
        return;
    }
    Check(Near(frame.At(5, h - 1), kSkyTop, 6),
          "top-left is the sky's top colour " + Describe(frame.At(5, h - 1)));
    Check(Near(frame.At(5, 0), kSkyBottom, 6),
          "bottom-left is the sky's bottom colour " + Describe(frame.At(5, 0)));
    Check(Near(frame.At(w / 2, h / 2), kCube),
          "the cube fills the centre " + Describe(frame.At(w / 2, h / 2)));
    // This is x = 80, on the card and left of the cube. Halfway up, the sky is about (130, 130,
    // 120), and half white over it gives about (193, 193, 188), far enough from the bare sky for a
    // tolerance of 8 to tell them apart.
    const std::uint8_t* card = frame.At(w / 2 - 280, h / 2);
    const Color sky = Color::Lerp(kSkyBottom, kSkyTop, 0.5f);
    const Color blended{(sky.r + 1) * 0.5f, (sky.g + 1) * 0.5f, (sky.b + 1) * 0.5f};
    Check(Near(card, blended, 8), "the card blends half white over the sky " + Describe(card));
    Check(Near(frame.At(w - 10, h - 10), kPanel),
          "the panel sits at the top right " + Describe(frame.At(w - 10, h - 10)));
    int ink = 0;
    for (int y = h - 100; y < h; ++y) {
        for (int x = w - 200; x < w; ++x) {
            // The panel's green is 160, so a tolerance of 40 counts dark glyph pixels but not bare
            // panel.
            ink += Near(frame.At(x, y), kInk, 40) ? 1 : 0;
        }
    }
    // The area holds 20,000 pixels. The limits reject both missing text and a solid block, without
    // depending on exact glyph shapes.
    Check(ink > 1500 && ink < 12000,
          "the label's ink covers part of the panel (" + std::to_string(ink) + " pixels)");
}

void CheckPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes each pixel four bytes whatever the file stores, which the
    // offsets below rely on.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    Check(pixels != nullptr, "the screenshot reads back as PNG");
    if (!pixels) {
        return;
    }
    // PNG rows run from the top, the reverse of FramePixels, so the first row must show the sky's
    // top colour and row h - 1 its bottom colour.
    const std::uint8_t* top = pixels + (5) * 4;
    const std::uint8_t* bottom = pixels + (static_cast<std::size_t>(h - 1) * w + 5) * 4;
    Check(w == 720 && h == 1280, "the screenshot has the frame's size");
    Check(Near(top, kSkyTop, 6) && top[3] == 255,
          "the screenshot's first row is the top of the frame");
    Check(Near(bottom, kSkyBottom, 6), "the screenshot's last row is the bottom of the frame");
    stbi_image_free(pixels);
}

}  // namespace

int main(int argc, char** argv) {
    bool gles = false;
    std::string png = "gl_render_check.png";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--gles") {
            gles = true;
        } else {
            // Anything that isn't --gles is taken as the output path, and the last one given wins.
            png = arg;
        }
    }
    Engine world(EngineOptions{.fixedDeltaTime = 1.0 / 60.0});
    RawInput input;
    UISystem ui;
    world.AddSystem(&input);
    world.AddSystem(&ui);
    WindowedHost host;
    WindowedHostOptions options;
    options.window.preferGles = gles;
    if (!host.Open(world, options)) {
        std::fprintf(stderr, "gl_render_check: FAIL: %s\n", host.error().c_str());
        return 1;
    }
    // Both references come from the host, so they are taken only after Open succeeds and not used
    // after Close.
    SdlWindow& window = host.window();
    GlRenderer& renderer = *host.renderer();
    std::printf("gl_render_check: %s\n", window.description().c_str());
    // Tests the context that was really opened against the one requested.
    Check(window.isGles() == gles, gles ? "an OpenGL ES context" : "a desktop OpenGL context");
    BuildScene(world);
    BuildUi(world);

    // Straight into the window: read before presenting.
    host.PumpEvents();
    // The frame is read before Present because a window's back buffer has undefined contents once
    // it has been swapped.
    world.Frame();
    CheckFrame(renderer.ReadLastFrame());
    host.Present();

    // Kept offscreen: still readable after presenting, and the screenshot matches.
    renderer.SetKeepLastFrame(true);
    // Draws the unchanged scene again, so any difference from the first pass comes from the
    // offscreen path.
    world.Frame();
    host.Present();
    CheckFrame(renderer.ReadLastFrame());
    Check(host.SaveScreenshot(png), "the screenshot is written to " + png);
    CheckPng(png);

    // The events must be pumped before the next frame so that the new size is picked up. The check
    // below compares with the drawable's size instead of 360, since the two can differ on
    // high-density displays.
    SDL_SetWindowSize(window.handle(), 360, 640);
    host.PumpEvents();
    world.Frame();
    const FramePixels small = renderer.ReadLastFrame();
    Check(Screen::width() == window.drawableWidth() && small.width == Screen::width() &&
              small.height == Screen::height(),
          "after a resize the frame has the new size " + std::to_string(small.width) + "x" +
              std::to_string(small.height));
    host.Close();
    // Empties the world while the input and UI systems added to it still exist.
    world.DestroyEverything();
    std::printf("gl_render_check: %s\n", failures == 0 ? "all checks passed" : "FAILED");
    return failures == 0 ? 0 : 1;
}
