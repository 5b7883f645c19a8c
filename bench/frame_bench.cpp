// What a frame costs: the table drawn through SDL's software renderer into the frame texture
// (no present), the floor SDL itself sets for such a frame, and the headless update alone.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/sdl/sdl_front_end.h"
#include "screens/session.h"
#include "shared/layout.h"
#include "support/doubles.h"

namespace payline {
namespace {

namespace layout = payline::layout;

// Must run before SDL opens its video, audio or renderer, because SDL picks its drivers then. The
// last argument 1 replaces values already in the environment, so a desktop's own settings cannot
// change what is measured.
void use_software_offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
}

// A Jacks or Better table in the hold phase, a pair of jacks dealt: the dealt-hand box shows.
class HoldPhaseTable {
public:
    explicit HoldPhaseTable(platform::Services& services)
        : session_(services, "/save/savedata.ini", "unit") {}

    // Call once before any timing: it keeps `frame`, through which the taps and the waiting below
    // run. The cards are scripted just before DealSpin is tapped. Codes 10 and 23 lie 13 apart and
    // make the pair; 31, 46 and 3 leave 5, 7 and 3 modulo 13, so nothing else matches.
    void start(testing_support::ScriptedRandom& random,
               const std::function<void(const platform::FrameInput&)>& frame) {
        random.attach(&session_.runtime());
        session_.start();
        frame_ = frame;
        tap("JOB");
        random.script_cards({10, 23, 31, 46, 3});
        tap("DealSpin");
        // Idle frames let the deal play out. The loop may also end by using up its 100 frames, so
        // the box is checked again below; throwing keeps a benchmark from timing some other
        // screen.
        for (int i = 0; i < 100 && !session_.runtime().exists("WinRed1"); ++i) frame_({});
        if (session_.state().stopped != 6 || !session_.runtime().exists("WinRed1"))
            throw std::logic_error("the table did not reach the hold phase with the dealt-hand box");
    }
    Session& session() { return session_; }

private:
    // Takes two frames: a press at the centre of the object's box, then a default input that lifts
    // the finger. The object must be on the screen and have bounds.
    void tap(const std::string& kind) {
        const auto box = *session_.runtime().find(kind)->bounds();
        frame_({false, true, box.x + box.w / 2.0, box.y + box.h / 2.0});
        frame_({});
    }

    Session session_;
    std::function<void(const platform::FrameInput&)> frame_;
};

struct Doubles {
    testing_support::ScriptedRandom random;
    testing_support::MemoryFiles files;
    testing_support::RecordingAudio audio;
    testing_support::RecordingAdverts adverts;
    testing_support::RecordingWindow window;
    // The path must match the one HoldPhaseTable gives its session, and the text must be there
    // before that session starts.
    Doubles() { files.files["/save/savedata.ini"] = "[prefs]\nfirstlaunch=1\n"; }
};

// The doubles and the front end are declared before the table, so they outlive it. Pictures are
// loaded before `start`, whose taps already draw frames; those frames stay outside the timed loop.
void BM_TableFrame(benchmark::State& state) {
    use_software_offscreen();
    Doubles d;
    platform::SdlFrontEnd front_end(
        platform::FrontEndOptions{{"bench", layout::kScreenWidth, layout::kScreenHeight, false}});
    platform::Services services{front_end.audio(), d.random, front_end.adverts(), front_end.window(),
                                d.files};
    HoldPhaseTable table(services);
    auto frame = [&](const platform::FrameInput& input) {
        table.session().frame(input, front_end.begin_frame());
        front_end.end_frame();
    };
    front_end.load(table.session().pictures());
    table.start(d.random, frame);
    for (auto _ : state) {
        front_end.renderer().forget_last_frame();  // drawn in full, as if something had moved
        frame({});
    }
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

// One opaque full-screen copy and fifteen blended card-sized copies into a 960x640 target.
void BM_FloorFrame(benchmark::State& state) {
    use_software_offscreen();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, layout::kScreenWidth, layout::kScreenHeight, 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            layout::kScreenWidth, layout::kScreenHeight);
    // The surface can be freed at once because the texture holds its own pixels. The mode is set
    // explicitly: NONE makes the backdrop a plain copy, while BLEND mixes each card with what lies
    // under it, at alpha 0xC0, 192 of 255.
    auto filled = [r](int w, int h, Uint32 argb, SDL_BlendMode mode) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, mode);
        return t;
    };
    SDL_Texture* backdrop =
        filled(layout::kScreenWidth, layout::kScreenHeight, 0xFF204060, SDL_BLENDMODE_NONE);
    SDL_Texture* card = filled(layout::kCellWidth, layout::kCellHeight, 0xC0F0F0F0, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        // Selected again on each pass, since the pass before ended by switching back to the
        // window. That switch belongs in the timed loop: without it the time could cover little
        // more than queueing.
        SDL_SetRenderTarget(r, target);
        SDL_RenderCopy(r, backdrop, nullptr, nullptr);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 5; ++column) {
                const SDL_Rect dst{layout::kColumnLeft[column], layout::kRowTop[row], layout::kCellWidth,
                                   layout::kCellHeight};
                SDL_RenderCopy(r, card, nullptr, &dst);
            }
        SDL_SetRenderTarget(r, nullptr);  // runs the queued copies
    }
    // Textures go first, as destroying the renderer would free them too and leave these handles
    // dangling.
    SDL_DestroyTexture(card);
    SDL_DestroyTexture(backdrop);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond);

// Needs no SDL drivers, since all five services are doubles. The frames go straight to the runtime
// and not through the session's `frame`, which would want a renderer.
void BM_TableUpdate(benchmark::State& state) {
    Doubles d;
    platform::Services services{d.audio, d.random, d.adverts, d.window, d.files};
    HoldPhaseTable table(services);
    auto frame = [&](const platform::FrameInput& input) { table.session().runtime().run_frame(input); };
    table.start(d.random, frame);
    for (auto _ : state) frame({});
    // kIsRate divides the count by the measured time: 50000 frames in 0.5 s show as 100000 per
    // second.
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TableUpdate);

}  // namespace
}  // namespace payline
