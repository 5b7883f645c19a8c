/*
 * Runs scripted frames through the runtime and compares the log of handler calls with the sequence
 * expected. The fixture registers kinds that all build the same logging object, opens a screen
 * with A and B, and empties the log. A test then arms timers, hangs actions on the objects or
 * edits their fields, runs frames with or without a touch, and reads the log, the frames in which
 * a timer fired, or the fields. The frame number in front of a log line comes from the test side,
 * which must set it before the runtime runs the frame, as the handlers log during the run.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/doubles.h"

namespace platform {
namespace {

using testing_support::RecordingRenderer;

// A probe object whose handlers log and run whatever the test hands them.
struct Log {
    std::vector<std::string> lines;
    // Not read from the runtime: a line logged between frames carries the number of the frame run
    // last, or 0 before the first.
    std::uint64_t frame = 0;
    void add(const std::string& s) { lines.push_back(std::to_string(frame) + " " + s); }
};

class Probe final : public Object {
public:
    explicit Probe(Log& log) : log_(log) {}
    // An empty action is skipped. The handler logs before it runs its action, so whatever the
    // action causes, such as a create line, stands after the handler's own line.
    std::function<void(Probe&, int)> timer_action;
    std::function<void(Probe&)> step_action;
    std::function<void(Probe&)> press_action;

    void on_create() override { log_.add(kind() + " create"); }
    void on_timer(int n) override {
        log_.add(kind() + " timer" + std::to_string(n));
        if (timer_action) timer_action(*this, n);
    }
    void on_back() override { log_.add(kind() + " back"); }
    void on_press() override {
        log_.add(kind() + " press");
        if (press_action) press_action(*this);
    }
    void on_held() override { log_.add(kind() + " held"); }
    void on_release() override { log_.add(kind() + " release"); }
    void on_step() override {
        log_.add(kind() + " step");
        if (step_action) step_action(*this);
    }
    void on_draw(Renderer&) override { log_.add(kind() + " draw"); }
    void on_screen_end() override { log_.add(kind() + " screen end"); }

private:
    // Shared by the fixture's probes, so that one list shows the order between objects.
    Log& log_;
};

struct NoContext final : Context {};

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() : runtime(services, catalog, context) {
        // With this picture an object at 0, 0 lies under the touches at 5, 5.
        catalog.add({"box", 10, 10, 4, 0, 0, nullptr});
        // The kinds differ in name only. Spawned stands on neither screen and gets in through
        // create alone.
        for (const char* kind : {"A", "B", "C", "Spawned"})
            runtime.register_kind(kind, [this] {
                auto p = std::make_unique<Probe>(log);
                p->picture = "box";
                return p;
            });
        // The order counts: A comes before B in each phase, unless depth says otherwise for
        // drawing.
        runtime.add_screen("one", {{"A", 0, 0}, {"B", 0, 0}});
        runtime.add_screen("two", {{"C", 50, 50}});
        runtime.start("one");
        // Opening the screen logged the create lines of A and B; without them a test can compare
        // the whole log.
        log.lines.clear();
    }

    // The object must be alive, as the result of find is dereferenced at once. The cast holds
    // because each registered kind builds a Probe.
    Probe& probe(const std::string& kind) { return static_cast<Probe&>(*runtime.find(kind)); }
    void frame(FrameInput input = {}) {
        log.frame = runtime.frame_number() + 1;
        runtime.run_frame(input, renderer);
    }
    // The frames in which `kind` fired timer n.
    std::vector<std::uint64_t> fired(const std::string& kind, int n) const {
        std::vector<std::uint64_t> frames;
        // The leading space keeps a kind from matching the end of a longer name, and matching at
        // the end of the line keeps timer 1 apart from timer 11.
        const std::string tail = " " + kind + " timer" + std::to_string(n);
        for (const auto& l : log.lines)
            if (l.size() > tail.size() && l.ends_with(tail)) frames.push_back(std::stoull(l));
        // Each entry was read by stoull, which stops at the space: "6 B timer2" gives 6.
        return frames;
    }

    testing_support::RecordingAudio audio;
    testing_support::ScriptedRandom random;
    testing_support::RecordingAdverts adverts;
    testing_support::RecordingWindow window;
    testing_support::MemoryFiles files;
    // Built from the doubles above and handed to runtime below, so the order of these declarations
    // is the order of construction and must stay.
    Services services{audio, random, adverts, window, files};
    PictureCatalog catalog;
    NoContext context;
    Runtime runtime;
    RecordingRenderer renderer;
    Log log;
};

TEST_F(RuntimeTest, timer_fires_n_frames_after_the_frame_it_is_set_in) {
    // Each case arms timer 3 of B during frame 1 in a different way; it must fire in frame 1 + n.
    struct Case {
        const char* how;
        int n;
    };
    for (const Case c : {Case{"step", 1}, Case{"step", 4}, Case{"own timer", 1}, Case{"own timer", 3},
                         Case{"other's timer, earlier object", 1}, Case{"other's timer, later object", 2},
                         Case{"press", 2}}) {
        SCOPED_TRACE(c.how);
        log.lines.clear();
        // Builds new probes, so the actions and timers of the previous case are gone; the
        // references below must be fetched after it.
        runtime.start("one");
        Probe& a = probe("A");
        Probe& b = probe("B");
        // Read from the runtime, so the expected frame f + n holds whatever number the restart
        // leaves.
        const std::uint64_t f = runtime.frame_number() + 1;
        const std::string how = c.how;
        if (how == "step") {
            b.step_action = [&, f](Probe& self) {
                // Steps come every frame, and without this check each one would arm the timer
                // again: a count of 4 would never run out.
                if (runtime.frame_number() == f) self.set_timer(3, c.n);
            };
        } else if (how == "own timer") {
            b.set_timer(0, 1);  // fires in frame f
            b.timer_action = [&](Probe& self, int t) {
                if (t == 0) self.set_timer(3, c.n);
            };
        } else if (how == "other's timer, earlier object") {
            // A's turn in the timer phase comes before B's, so B's timer is armed while B is still
            // to be counted. With n = 1 it must not fire in frame f but in f + 1.
            a.set_timer(0, 1);
            a.timer_action = [&](Probe&, int t) {
                if (t == 0) b.set_timer(3, c.n);
            };
        } else if (how == "other's timer, later object") {
            // C is created after B, and sets B's timer from its own timer handler.
            Probe& later = static_cast<Probe&>(*runtime.create("Spawned", 0, 0));
            // Here B has already had its turn in the timer phase when its timer is armed; the
            // count of 2 must still end in f + 2, as in the other cases.
            later.set_timer(5, 1);
            later.timer_action = [&](Probe&, int t) {
                if (t == 5) b.set_timer(3, c.n);
            };
        } else {
            b.press_action = [&](Probe& self) { self.set_timer(3, c.n); };
        }
        FrameInput input;
        if (how == "press") input = {false, true, 5, 5};
        frame(input);
        // Runs past the largest count, 4, so a timer that fired twice would leave a second entry
        // and fail the comparison.
        for (int i = 0; i < 6; ++i) frame();
        EXPECT_EQ(fired("B", 3), std::vector<std::uint64_t>{f + c.n});
    }
}

TEST_F(RuntimeTest, rearming_a_due_timer_waits_for_the_new_count_and_setting_replaces_a_count) {
    Probe& a = probe("A");
    Probe& b = probe("B");
    b.set_timer(2, 1);  // due in frame 1 ...
    a.set_timer(2, 1);
    a.timer_action = [&](Probe&, int) { b.set_timer(2, 5); };  // ... but A fires first and re-arms it
    frame();
    for (int i = 0; i < 6; ++i) frame();
    // Armed again in frame 1 with 5, so 1 + 5 = 6. The absence of 1 shows that the count already
    // due was dropped.
    EXPECT_EQ(fired("B", 2), std::vector<std::uint64_t>{6});

    log.lines.clear();
    // Otherwise A's timer 7 would run this action too and arm B's timer 2 again.
    a.timer_action = nullptr;
    a.set_timer(7, 10);  // set in frame 7 (between frames, counted as frame 7's end)
    frame();             // 8
    frame();             // 9
    a.set_timer(7, 3);   // replaces the 8 frames left
    // Set after frame 9, the count of 3 ends in frame 12. The loop goes on to frame 21, past frame
    // 17, where the first count of 10 would have ended.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(fired("A", 7), std::vector<std::uint64_t>{12});
}

TEST_F(RuntimeTest, one_frame_runs_timers_input_steps_motion_and_drawing_in_that_order) {
    probe("B").set_timer(0, 1);
    probe("A").depth = 5;  // drawn after B
    // The back key and a finger at 5, 5, which lies on both objects.
    frame({true, true, 5, 5});
    // A phase passes over both objects before the next one begins, and the frame of a press also
    // brings held.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 B timer0", "1 A back", "1 B back", "1 A press",
                                                   "1 B press", "1 A held", "1 B held", "1 A step",
                                                   "1 B step", "1 B draw", "1 A draw"}));
    log.lines.clear();
    frame({false, false, 0, 0});  // the finger lifted anywhere
    EXPECT_EQ(log.lines, (std::vector<std::string>{"2 A release", "2 B release", "2 A step", "2 B step",
                                                   "2 B draw", "2 A draw"}));
}

TEST_F(RuntimeTest, a_frame_without_drawing_runs_every_other_phase_and_its_end) {
    probe("B").set_timer(0, 1);
    probe("A").step_action = [this](Probe&) { runtime.goto_screen("two"); };
    // Calling run_frame directly, without a renderer, bypasses frame(), so the log must be stamped
    // here.
    log.frame = runtime.frame_number() + 1;
    runtime.run_frame({true, true, 5, 5});
    // The change of screen asked for in A's step waits for the end of the frame: B still steps,
    // both hear the screen end, and then C is created.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"1 B timer0", "1 A back", "1 B back", "1 A press", "1 B press",
                                        "1 A held", "1 B held", "1 A step", "1 B step", "1 A screen end",
                                        "1 B screen end", "1 C create"}));
    EXPECT_EQ(runtime.screen(), "two");
}

TEST_F(RuntimeTest, a_touch_reaches_every_object_under_it_but_not_others) {
    probe("B").x = 100;  // moved away
    frame({false, true, 5, 5});
    frame({false, true, 5, 5});  // still down: held again, no second press
    // B's place matters for touches only; it still steps and draws in both frames.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 A press", "1 A held", "1 A step", "1 B step",
                                                   "1 A draw", "1 B draw", "2 A held", "2 A step", "2 B step",
                                                   "2 A draw", "2 B draw"}));
}

TEST_F(RuntimeTest, objects_created_mid_frame_join_the_next_phase_and_destroyed_ones_get_nothing_more) {
    Probe& a = probe("A");
    a.set_timer(0, 1);
    a.timer_action = [&](Probe&, int) {
        runtime.create("Spawned", 0, 0);
        // B is destroyed from another object's handler before the step phase, so it leaves no line
        // at all.
        probe("B").destroy();
    };
    frame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 A timer0", "1 Spawned create", "1 A step",
                                                   "1 Spawned step", "1 A draw", "1 Spawned draw"}));
    EXPECT_FALSE(runtime.exists("B"));
    EXPECT_EQ(runtime.count("Spawned"), 1);

    // Created during the step phase: no step that frame, drawn that frame.
    log.lines.clear();
    a.step_action = [&](Probe& self) {
        self.step_action = nullptr;
        runtime.create("C", 0, 0);
    };
    frame();
    // The create line stands between two steps: create runs on_create at once, inside A's handler.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"2 A step", "2 C create", "2 Spawned step", "2 A draw",
                                                   "2 Spawned draw", "2 C draw"}));
}

TEST_F(RuntimeTest, frozen_objects_keep_their_timers_position_and_motion_until_woken) {
    Probe& a = probe("A");
    Probe& b = probe("B");
    b.set_timer(4, 5);
    b.speed = 3;
    // Direction 270 adds to y, so y counts the frames in which B moved, 3 for each.
    b.direction = 270;
    frame();  // 1: b counts to 4, moves to y 3
    runtime.freeze_all_but(a);
    for (int i = 0; i < 10; ++i) frame();  // 2..11: b does nothing at all
    EXPECT_EQ(b.timer_left(4), 4);
    EXPECT_EQ(b.y, 3);
    EXPECT_TRUE(fired("B", 4).empty());
    // Frame 5 serves as a sample of the frozen stretch: B has no line in it, not even for drawing.
    for (const auto& l : log.lines) {
        if (l.starts_with("5 ")) {
            EXPECT_EQ(l.find(" B "), std::string::npos) << l;
        }
    }
    runtime.wake_all();
    for (int i = 0; i < 5; ++i) frame();  // 12..16
    // With 4 left after frame 11, the timer fires in 11 + 4 = 15.
    EXPECT_EQ(fired("B", 4), std::vector<std::uint64_t>{15});
    // 3 from frame 1 and 5 times 3 since waking; the ten frozen frames add nothing.
    EXPECT_EQ(b.y, 18);
}

TEST_F(RuntimeTest, an_object_woken_by_a_press_answers_no_touch_of_that_frame) {
    // A and B both lie under the finger; A freezes B, and a press on A wakes it.
    Probe& a = probe("A");
    Probe& b = probe("B");
    runtime.freeze_all_but(a);
    // Wakes B in the middle of the press phase, with B's turn still to come. B then misses both
    // press and held, but steps and draws in the same frame.
    a.press_action = [&](Probe&) { runtime.wake_all(); };
    frame({false, true, 5, 5});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 A press", "1 A held", "1 A step", "1 B step",
                                                   "1 A draw", "1 B draw"}));
    EXPECT_FALSE(b.frozen());

    log.lines.clear();
    frame({false, true, 5, 5});  // the finger stays: from now on B answers like A
    frame();
    // B is held and released without having had a press of its own.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"2 A held", "2 B held", "2 A step", "2 B step", "2 A draw",
                                                   "2 B draw", "3 A release", "3 B release", "3 A step",
                                                   "3 B step", "3 A draw", "3 B draw"}));
}

TEST_F(RuntimeTest, an_object_frozen_mid_frame_gets_nothing_more_in_that_frame) {
    // A freezes B while pressed: B, later in the order, neither takes the press nor steps or draws.
    Probe& a = probe("A");
    a.press_action = [&](Probe& self) { runtime.freeze_all_but(self); };
    frame({false, true, 5, 5});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 A press", "1 A held", "1 A step", "1 A draw"}));

    // Frozen during the step phase, after A stepped: B does not step, move or draw.
    runtime.wake_all();
    frame();  // the finger lifts
    log.lines.clear();
    Probe& b = probe("B");
    b.speed = 2;
    b.direction = 270;
    a.step_action = [&](Probe& self) { runtime.freeze_all_but(self); };
    frame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"3 A step", "3 A draw"}));
    // Motion follows the step phase; had B moved, y would be 2.
    EXPECT_EQ(b.y, 0);
}

TEST_F(RuntimeTest, changing_screen_at_the_end_of_the_frame_ends_pending_timers) {
    // Due in frame 2, but A is gone by the end of frame 1; the three further frames would show it
    // firing.
    probe("A").set_timer(0, 2);
    probe("B").step_action = [&](Probe&) { runtime.goto_screen("two"); };
    frame();
    EXPECT_EQ(runtime.screen(), "two");
    EXPECT_EQ(log.lines.back(), "1 C create");  // after everything else of frame 1
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(fired("A", 0).empty());
    EXPECT_FALSE(runtime.exists("A"));
    EXPECT_EQ(runtime.find("C")->x, 50);
}

TEST_F(RuntimeTest, a_screen_tells_its_objects_it_ends_once_frozen_or_not_and_not_the_destroyed) {
    // Logs its creation but must not hear the screen end, hence two create lines and a single end
    // line for Spawned.
    runtime.create("Spawned", 0, 0)->destroy();
    runtime.create("Spawned", 0, 0);
    // Freezes B and the second Spawned, which stay silent in frame 1 until the screen ends.
    runtime.freeze_all_but(probe("A"));
    probe("A").timer_action = [&](Probe&, int) { runtime.goto_screen("two"); };
    probe("A").set_timer(0, 1);
    frame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0 Spawned create", "0 Spawned create", "1 A timer0",
                                                   "1 A step", "1 A draw", "1 A screen end",
                                                   "1 B screen end", "1 Spawned screen end", "1 C create"}));

    // Ending a screen without opening another, as the game does when it quits.
    probe("C").set_timer(0, 1);
    log.lines.clear();
    runtime.end_screen();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 C screen end"}));
    EXPECT_FALSE(runtime.exists("C"));
    EXPECT_EQ(runtime.screen(), "");
    // C's timer would be due now, and the next frame brings the back key and a touch; with no
    // object left, the log stays at one line.
    frame();
    frame({true, true, 60, 60});
    EXPECT_EQ(log.lines.size(), 1u);
    runtime.end_screen();  // nothing left to tell
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(RuntimeTest, motion_is_exact_along_the_axes_and_animation_wraps_over_the_frames) {
    Probe& a = probe("A");
    a.speed = 15;
    a.direction = 270;
    a.anim_speed = 1.5;
    frame();
    frame();
    frame();
    // Compared exactly on purpose: the cosine of 270 degrees computed in doubles is not quite 0
    // and would leave a trace in x.
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 45);
    EXPECT_DOUBLE_EQ(a.frame, 0.5);  // 4.5 wraps over the box's 4 frames
    a.direction = 90;
    frame();
    // Direction 90 subtracts from y: 45 - 15 = 30.
    EXPECT_EQ(a.y, 30);
}

}  // namespace
}  // namespace platform
