// Cost of gathering a frame's draw list with a canvas group fading the HUD's buttons, over the
// same frame without one (then the renderer does not look up the parents at all): a level-like
// crowd of drawn objects three deep, and a HUD area of 30 buttons with an icon each.
#include <benchmark/benchmark.h>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/canvasgroup.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/uirect.hpp"
#include "ratioreporter.hpp"

namespace {

void Build(ef::Engine& engine, int crowd, bool faded) {
    ef::World& w = engine.world();
    for (int i = 0; i < crowd; ++i) {
        ef::GameObject* a = w.CreateObject("enemy");
        ef::GameObject* b = w.CreateObject("body");
        b->SetParent(a);
        ef::GameObject* c = w.CreateObject("part");
        c->SetParent(b);
        c->AddComponent<ef::Image>();
    }
    ef::GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<ef::UIRect>();
    ef::GameObject* area = w.CreateObject("Controls");
    area->SetParent(canvas);
    area->AddComponent<ef::UIRect>();
    if (faded) area->AddComponent<ef::CanvasGroup>()->alpha = 0.4f;
    for (int i = 0; i < 30; ++i) {
        ef::GameObject* button = w.CreateObject("Button");
        button->SetParent(area);
        button->AddComponent<ef::UIRect>();
        button->AddComponent<ef::Image>();
        ef::GameObject* icon = w.CreateObject("Icon");
        icon->SetParent(button);
        icon->AddComponent<ef::UIRect>();
        icon->AddComponent<ef::Image>();
    }
    engine.RunFrame(1.0f / 60);
}

void BM_DrawList(benchmark::State& state) {
    ef::LogCapture quiet;
    ef::Engine engine;
    Build(engine, static_cast<int>(state.range(0)), state.range(1) != 0);
    ef::Renderer renderer(engine.world());
    for (auto _ : state) {
        renderer.Render();
        benchmark::DoNotOptimize(renderer.list().size());
    }
}
BENCHMARK(BM_DrawList)->Args({400, 0})->Args({400, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, [](const RatioReporter& r) {
        r.PrintRatio("a draw list with the HUD's buttons faded over one without a group",
                     "BM_DrawList/400/1", "BM_DrawList/400/0");
    });
}
