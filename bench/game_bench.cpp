// The real game under the clock.
// Stage 4 at the end of the grating: 255 short-lived cheese emitters made, one per counting move;
// the tick and the walk (against a counting renderer) are what must stay cheap, the software
// renderer's time at 768x1024 is for information.
// Whole games: the four demo scripts played headless, without drawing and with a picture drawn
// every game second, each from launch with its pictures loaded afresh; `x_real_time` is game
// seconds per wall second (target: 200 without drawing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "shell/game_state.h"
#include "shell/native_init.h"
#include "shell/scenes.h"
#include "runtime/application.h"
#include "assets/assets.h"
#include "audio/audio.h"
#include "base/log.h"
#include "runtime/runtime.h"
#include "host/host.h"
#include "render/recording_renderer.h"
#include "scene/particles.h"
#include "gl_window.h"
#include "screens_of_pixels.h"
#include "common/desktop_host.h"
#include "headless/offscreen.h"
#include "headless/runner.h"
#include "headless/script.h"
#include "stages/stage4/level_screen_4.h"

namespace {

using engine::Runtime;
using engine::runtime;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 768;
constexpr int kHeight = 1024;

std::string resourceRoot() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string();
}

// Counts what a run must not have (errors) and remembers the last scene that ran.
struct RunCheck : engine::EventSink {
    int errors = 0;
    std::string running;
    void event(nlohmann::json ev) override {
        const std::string type = ev.value("type", "");
        if (type == "error") ++errors;
        if (type == "running") running = ev.value("name", "");
    }
};

// What every run installs: the committed resources, the desktop host, a recording audio and
// the check; a fresh runtime at 768 x 1024 and a fresh game state. Pictures are loaded once
// for all the runs that share them, afresh (as a process would) for those that do not.
enum class Resources { Shared, Fresh };

struct GameWorld {
    RunCheck check;
    engine::RecordingAudio audio;
    engine::TableHost host;
    std::unique_ptr<engine::Assets> fresh;

    explicit GameWorld(Resources resources = Resources::Shared) {
        static engine::Assets shared(resourceRoot());
        if (resources == Resources::Fresh) fresh = std::make_unique<engine::Assets>(resourceRoot());
        platform::addDesktopHandlers(host);
        resetGameState();
        Runtime& d = engine::setup({fresh ? fresh.get() : &shared, &audio, &host, &check, {kWidth, kHeight}});
        d.setDesignResolution({kWidth, kHeight});
    }
    ~GameWorld() {
        engine::shutdown();
        resetGameState();
    }
};

// ---------------------------------------------------------------- stage 4, end of grating

// Stage 4 for pizza 1 played through its touch handlers, as a finger would, to the grating.
class Stage4 {
public:
    Stage4() {
        SELECTED_PIZZA = 1;
        runtime().runWithScene(createLevelScreen4Scene());
        spreadMixture();
    }
    Level_Screen_4* stage() const {
        return dynamic_cast<Level_Screen_4*>(runtime().runningScene()->children().front().get());
    }
    // Picks the cheese block up and rubs it over the grater, `moves` counting moves in all.
    void grate(int moves) {
        Level_Screen_4* s = stage();
        touch(engine::TouchPhase::Began, s->cheeseDesk->boundingBox().centre());
        for (int i = 0; i < moves && s->currentStep == 2; ++i) gratingMove(i);
    }
    // One counting move (the block stays in the hand).
    void gratingMove(int i) {
        const Vec2 grater = stage()->cheeseSide ? Vec2{355, 709} : Vec2{192, 709};
        touch(engine::TouchPhase::Moved, grater + Vec2{i % 2 ? -6.0f : 6.0f, 0});
    }
    bool grated() const { return stage()->currentStep == 3; }

private:
    void spreadMixture() {
        Level_Screen_4* s = stage();
        const Vec2 from = s->mixDesk->boundingBox().centre();
        const Vec2 to{258 + 230, 463 - 20};  // puts the mixture probe on the pizza centre
        touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= 40 && !s->touchListeners().front()->isPaused(); ++i) {
            touch(engine::TouchPhase::Moved, from + (to - from) * (i / 40.0f));
        }
        touch(engine::TouchPhase::Ended, to);
        for (int i = 0; i < 180; ++i) runtime().tick(kFrame);  // the mixture grows
    }
    static void touch(engine::TouchPhase phase, Vec2 p) {
        Runtime& d = runtime();
        d.queueTouch({1, phase, d.viewPolicy().drawingToView(p)});
        d.tick(kFrame);
    }
};

// Stage 4 played afresh to `moves` counting moves.
struct Grating {
    GameWorld world;
    Stage4 stage;
    explicit Grating(int moves) { stage.grate(moves); }
};

// False (the benchmark skipped) when the grating did not reach step 3.
bool finished(benchmark::State& state, const Stage4& stage) {
    if (stage.grated()) return true;
    state.SkipWithError("the grating did not finish");
    return false;
}

// Emitters made by the grating and their particles alive now.
void countCheese(benchmark::State& state, const Level_Screen_4& stage) {
    double emitters = 0, particles = 0;
    for (const auto& child : stage.children()) {
        if (const auto* e = dynamic_cast<const engine::ParticleEmitter*>(child.get()); e && e->name() == "cheeseParticles") {
            ++emitters;
            particles += static_cast<double>(e->particleCount());
        }
    }
    state.counters["cheese_emitters"] = emitters;
    state.counters["cheese_particles"] = particles;
}

// The tick of the frame right after the last counting move. Each iteration plays the stage
// afresh, untimed (the last one's teardown too), so every timed tick starts from that state.
void BM_Stage4TickAtEndOfGrating(benchmark::State& state) {
    std::optional<Grating> run;
    for (auto _ : state) {
        state.PauseTiming();
        run.emplace(255);
        if (!finished(state, run->stage)) break;
        countCheese(state, *run->stage.stage());
        state.ResumeTiming();
        runtime().tick(kFrame);
    }
}

// The last second of grating: 60 frames, each with a counting move that makes an emitter, each
// drawn by `draw` (nothing, or a picture at 768x1024). `s_per_frame` is the figure.
template <class Draw>
void lastSecondOfGrating(benchmark::State& state, Draw draw) {
    constexpr int kMoves = 60;
    std::optional<Grating> run;
    for (auto _ : state) {
        state.PauseTiming();
        if (run && !finished(state, run->stage)) break;
        run.emplace(255 - kMoves);
        draw();  // the pictures uploaded before the clock starts
        state.ResumeTiming();
        for (int i = 0; i < kMoves; ++i) {
            run->stage.gratingMove(i);
            draw();
        }
    }
    if (run) finished(state, run->stage);
    state.counters["s_per_frame"] = benchmark::Counter(
        kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Stage4TickLastSecondOfGrating(benchmark::State& state) {
    lastSecondOfGrating(state, [] {});
}

// The walk of the scene and the draw it builds, at the end of grating (drawing changes nothing).
void BM_Stage4WalkAtEndOfGrating(benchmark::State& state) {
    Grating run(255);
    if (!finished(state, run.stage)) return;
    engine::RecordingRenderer counter;
    for (auto _ : state) {
        runtime().draw(counter);
        benchmark::DoNotOptimize(counter.calls().data());
    }
    state.counters["submitted_calls"] = static_cast<double>(counter.drawCallCount());
    state.counters["vertices"] = static_cast<double>(counter.vertexCount());
    state.counters["screens_of_pixels"] = bench::screensOfPixels(counter);
    state.counters["screens_in_view"] = bench::screensOfPixels(counter, true);
    countCheese(state, *run.stage.stage());
}

void BM_Stage4Software768x1024AtEndOfGrating(benchmark::State& state) {
    Grating run(255);
    if (!finished(state, run.stage)) return;
    std::string error;
    const auto offscreen = platform::Offscreen::create(kWidth, kHeight, error);
    if (!offscreen) return state.SkipWithError(error.c_str());
    for (auto _ : state) runtime().draw(offscreen->renderer());
    state.counters["sdl_geometry_calls"] = offscreen->renderer().drawCalls();
    countCheese(state, *run.stage.stage());
}

// The same frame on GL, drawn over and over (a display is needed: run under xvfb-run): with
// valgrind --tool=callgrind --dump-after=SDL_RenderPresent and LP_NUM_THREADS=0 (llvmpipe on the
// main thread), a repeatable count of what a GL frame costs.
void BM_Stage4Gl768x1024AtEndOfGrating(benchmark::State& state) {
    Grating run(255);
    if (!finished(state, run.stage)) return;
    std::string error;
    const auto window = bench::GlWindow::open(kWidth, kHeight, error);
    if (!window) return state.SkipWithError(error.c_str());
    window->drawFrame();  // uploads out of the way
    for (auto _ : state) window->drawFrame();
    state.counters["sdl_geometry_calls"] = window->renderer().drawCalls();
    state.counters["unblended_calls"] = window->renderer().unblendedDraws();
    countCheese(state, *run.stage.stage());
}

// As the player sees it, on the software renderer and on GL (a display is needed: run under
// xvfb-run); wall time, since GL draws on threads of its own.
void BM_Stage4LastSecondOfGratingSoftware768x1024(benchmark::State& state) {
    std::string error;
    const auto offscreen = platform::Offscreen::create(kWidth, kHeight, error);
    if (!offscreen) return state.SkipWithError(error.c_str());
    lastSecondOfGrating(state, [&] { runtime().draw(offscreen->renderer()); });
}

void BM_Stage4LastSecondOfGratingGl768x1024(benchmark::State& state) {
    std::string error;
    const auto window = bench::GlWindow::open(kWidth, kHeight, error);
    if (!window) return state.SkipWithError(error.c_str());
    lastSecondOfGrating(state, [&] { window->drawFrame(); });
}

BENCHMARK(BM_Stage4TickAtEndOfGrating)->Unit(benchmark::kMicrosecond)->Iterations(40)->Repetitions(3);
BENCHMARK(BM_Stage4TickLastSecondOfGrating)->Unit(benchmark::kMicrosecond)->Iterations(20)->Repetitions(3);
BENCHMARK(BM_Stage4WalkAtEndOfGrating)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_Stage4Software768x1024AtEndOfGrating)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_Stage4Gl768x1024AtEndOfGrating)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_Stage4LastSecondOfGratingSoftware768x1024)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_Stage4LastSecondOfGratingGl768x1024)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->UseRealTime();

// ---------------------------------------------------------------- whole games

enum class Pictures { None, Drawn, WrittenToPng };

// The demo script of a pizza without its own shots: pictures are taken here, on the clock.
bool demoScript(int pizza, platform::Script& script, std::string& error) {
    const std::string name = "demo/pizza" + std::to_string(pizza) + ".txt";
    const auto bytes = engine::assets().readFile(name);
    if (!bytes) {
        error = "cannot read " + name;
        return false;
    }
    platform::ScriptParse parsed = platform::parseScript(std::string(bytes->begin(), bytes->end()), name);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    for (platform::ScriptCommand& c : parsed.script.commands) {
        if (c.op != platform::ScriptCommand::Op::Shot) script.commands.push_back(std::move(c));
    }
    return true;
}

// Waits cut into single frames, so a picture can be taken on every game second.
platform::Script framewise(const platform::Script& script) {
    platform::Script out;
    for (const platform::ScriptCommand& c : script.commands) {
        if (c.op != platform::ScriptCommand::Op::Wait) {
            out.commands.push_back(c);
            continue;
        }
        platform::ScriptCommand oneFrame = c;
        oneFrame.args = {platform::HeadlessRunner::kFrameSeconds};
        for (long k = std::lround(c.args[0] * 60.0); k > 0; --k) out.commands.push_back(oneFrame);
    }
    return out;
}

// Draws offscreen each time the game clock passes a whole second (after a touch gesture that
// spans several seconds, once).
class SecondShots {
public:
    SecondShots(Pictures pictures, std::string& error) : pictures_(pictures) {
        if (pictures_ == Pictures::None) return;
        offscreen_ = platform::Offscreen::create(kWidth, kHeight, error);
        dir_ = std::filesystem::temp_directory_path() / "tiny_oven_bench_shots";
        std::filesystem::create_directories(dir_);
    }
    ~SecondShots() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool ready() const { return pictures_ == Pictures::None || offscreen_ != nullptr; }
    bool after(long frames, std::string& error) {
        if (pictures_ == Pictures::None || frames < next_) return true;
        while (next_ <= frames) next_ += 60;
        runtime().draw(offscreen_->renderer());
        ++taken_;
        if (pictures_ != Pictures::WrittenToPng) return true;
        return offscreen_->writePng((dir_ / ("shot_" + std::to_string(taken_) + ".png")).string(), error);
    }
    int taken() const { return taken_; }

private:
    Pictures pictures_;
    std::unique_ptr<platform::Offscreen> offscreen_;
    std::filesystem::path dir_;
    long next_ = 60;
    int taken_ = 0;
};

struct GameRun {
    long frames = 0;
    int shots = 0;
    bool ok = false;
};

// Launch to the end of the demo script, as `tiny-oven --headless --demo --pizza N` plays it.
GameRun playWholeGame(const platform::Script& script, Pictures pictures, std::string& error) {
    GameRun run;
    SecondShots shots(pictures, error);
    if (!shots.ready()) return run;
    tiny_oven_native_init(nullptr);
    engine::Application* app = engine::runtime().application();
    if (app == nullptr || !app->launch()) {
        error = "the game did not launch";
        return run;
    }
    platform::HeadlessRunner runner("");
    run.ok = true;
    for (const platform::ScriptCommand& c : script.commands) {
        if (!runner.runCommand(c, error) || !shots.after(runner.frames(), error)) {
            run.ok = false;
            break;
        }
    }
    run.frames = runner.frames();
    run.shots = shots.taken();
    return run;
}

void BM_WholeGame(benchmark::State& state) {
    const int pizza = static_cast<int>(state.range(0));
    const auto pictures = static_cast<Pictures>(state.range(1));
    std::string error;
    platform::Script script;
    {
        GameWorld world;
        if (!demoScript(pizza, script, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    if (pictures != Pictures::None) script = framewise(script);
    double gameSeconds = 0, wallSeconds = 0;
    int shots = 0;
    for (auto _ : state) {
        GameWorld world(Resources::Fresh);
        const auto start = std::chrono::steady_clock::now();
        const GameRun run = playWholeGame(script, pictures, error);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!run.ok || world.check.errors > 0 || world.check.running != "MainScreen") {
            state.SkipWithError(!run.ok ? error.c_str() : "the game logged errors or did not end on the title");
            return;
        }
        gameSeconds += static_cast<double>(run.frames) / 60.0;
        shots = run.shots;
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["wall_s"] = benchmark::Counter(wallSeconds, benchmark::Counter::kAvgIterations);
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["shots"] = shots;
}

// pictures: 0 none, 1 drawn offscreen (no file), 2 drawn and written as PNG.
BENCHMARK(BM_WholeGame)
    ->ArgNames({"pizza", "pictures"})
    ->ArgsProduct({{1, 2, 3, 4}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_WholeGame)
    ->ArgNames({"pizza", "pictures"})
    ->ArgsProduct({{1, 2, 3, 4}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
