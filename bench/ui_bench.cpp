// The UI's per-frame cost on a busy screen: windows of panels with buttons in layout rows.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

// `rows` rows of eight buttons (image + label each) in four windows with canvas groups.
void BuildScreen(engine::Engine& world, int rows) {
    engine::Screen::SetSize(1080, 1920);
    auto* canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    // Each window is anchored to the whole canvas and its row positions start again from r = 0, so
    // the four windows lie on top of one another.
    for (int w = 0; w < 4; ++w) {
        engine::GameObject* window = world.CreateObject("Window", &canvas->transform());
        window->AddComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        window->AddComponent<engine::CanvasGroup>();
        // The division drops any remainder, so `rows` has to be a multiple of four for the item
        // counts below to hold: 8 gives two rows per window, 64 gives sixteen.
        for (int r = 0; r < rows / 4; ++r) {
            engine::GameObject* row = world.CreateObject("Row", &window->transform());
            auto* rt = row->AddComponent<engine::RectTransform>();
            rt->SetSizeDelta({700, 80});
            rt->SetAnchoredPosition({0, static_cast<float>(r * 90 - 500)});
            auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
            // Eight buttons of 76 and seven gaps of 8 take 664, which fits the row's width of 700.
            layout->spacing = 8;
            layout->childAlignment = engine::TextAnchor::MiddleCenter;
            for (int b = 0; b < 8; ++b) {
                engine::GameObject* button = world.CreateObject("Button", &row->transform());
                button->AddComponent<engine::Image>()->rectTransform()->SetSizeDelta({76, 76});
                button->AddComponent<engine::Button>();
                world.CreateObject("Label", &button->transform())->AddComponent<engine::Text>();
            }
        }
    }
}

void BM_RefreshLayout(benchmark::State& state) {
    engine::Engine world;
    BuildScreen(world, static_cast<int>(state.range(0)));
    // The screen is not laid out before this loop, so the first iteration also meets the freshly
    // built objects.
    for (auto _ : state) {
        engine::UISystem::RefreshLayout();
    }
    // Items are buttons: 64 rows of eight make 512 per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 8);
}
BENCHMARK(BM_RefreshLayout)->Arg(8)->Arg(32)->Arg(64);

// The same screen while one button is moved every frame (as a tween would): its row is laid out
// again, every other group is left alone.
void BM_RefreshLayoutWithOneButtonMoving(benchmark::State& state) {
    engine::Engine world;
    BuildScreen(world, static_cast<int>(state.range(0)));
    // Laying out once here keeps the first pass over a new screen out of the timing.
    engine::UISystem::RefreshLayout();
    engine::Transform* moved =
        engine::HorizontalOrVerticalLayoutGroup::All().front()->transform().GetChild(3);
    float x = 0;
    for (auto _ : state) {
        // x grows between passes so that the button is given a new position, not the one it was
        // last set to.
        x += 1.0f;
        moved->SetLocalPosition({x, 0, 0});
        engine::UISystem::RefreshLayout();
    }
    // Counts all buttons though one moves, so the rate compares directly with BM_RefreshLayout.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 8);
}
BENCHMARK(BM_RefreshLayoutWithOneButtonMoving)->Arg(8)->Arg(64);

void BM_Raycast(benchmark::State& state) {
    engine::Engine world;
    BuildScreen(world, static_cast<int>(state.range(0)));
    engine::UISystem::RefreshLayout();
    for (auto _ : state) {
        // The point is the centre of the 1080 x 1920 screen.
        benchmark::DoNotOptimize(engine::UISystem::Raycast({540, 960}));
    }
}
BENCHMARK(BM_Raycast)->Arg(8)->Arg(32)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
