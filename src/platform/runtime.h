#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/object.h"
#include "platform/pictures.h"
#include "platform/services.h"

namespace platform {

// What the game hangs its own state on; objects reach it through the runtime.
class Context {
public:
    virtual ~Context() = default;
};

// The input of one frame: where the finger is, if down, and whether the back key was pressed.
struct FrameInput {
    bool back = false;
    bool finger_down = false;
    double x = 0, y = 0;
};

enum class Phase { idle, timers, input, step, motion, draw, end };

struct Placement {
    std::string kind;
    double x = 0, y = 0;
};

// The frame loop, the objects of the current screen and the screens themselves.
class Runtime {
public:
    using Factory = std::function<std::unique_ptr<Object>()>;

    Runtime(Services& services, const PictureCatalog& pictures, Context& context)
        : services_(services), pictures_(pictures), context_(context) {}
    ~Runtime();

    void register_kind(const std::string& kind, Factory factory);
    // A screen is its objects in order; the first is its controller, created before any other.
    void add_screen(const std::string& name, std::vector<Placement> objects);

    // Opens a screen at once; for the first screen, before the first frame.
    void start(const std::string& screen);

    // One frame: (1) timers count down, then the ones at zero fire, in object and timer order;
    // (2) input: back key, presses, held fingers, the finger lifted; (3) steps in creation order;
    // (4) motion, then animation; (5) drawing by depth. Objects created during a frame run their
    // create handler at once and take part from the next phase; destroyed objects get nothing
    // more and are removed, and a screen change takes effect, at the end of the frame.
    void run_frame(const FrameInput& input, Renderer& renderer);
    // The same frame without its drawing, for a headless run that shows nothing: drawing never
    // changes state, so the game goes on exactly as it would with it.
    void run_frame(const FrameInput& input);

    Object* create(const std::string& kind, double x, double y);
    bool exists(const std::string& kind) const;
    Object* find(const std::string& kind) const;
    std::vector<Object*> find_all(const std::string& kind) const;
    int count(const std::string& kind) const;
    void destroy_all(const std::string& kind);

    // Takes effect at the end of the frame; the old screen's objects are told, then end with
    // their timers.
    void goto_screen(const std::string& name) { pending_screen_ = name; }
    // Ends the current screen at once, between frames, as a screen change would, and opens no
    // other: for the game quitting. Its objects are told, then end with their timers.
    void end_screen();
    const std::string& screen() const { return screen_; }

    // A frozen object runs no handler and is not drawn; its timers, position and motion wait.
    // Frozen mid-frame, it gets nothing more in that frame; woken by a touch, it answers touches
    // from the next frame's input on.
    void freeze_all_but(const Object& keep);
    void wake_all();

    Services& services() const { return services_; }
    const PictureCatalog& pictures() const { return pictures_; }
    Context& context() const { return context_; }
    std::uint64_t frame_number() const { return frame_number_; }
    Phase phase() const { return phase_; }
    const FrameInput& input() const { return input_; }

private:
    friend class Object;  // an object marks the list for removal when it is destroyed
    bool live(const Object& o) const { return o.alive() && !o.frozen(); }
    void run_frame(const FrameInput& input, Renderer* renderer);
    void open_screen(const std::string& name);
    void close_screen();
    void run_timers();
    void run_input();
    void run_motion();
    void draw(Renderer& renderer);
    void remove_dead();

    Services& services_;
    const PictureCatalog& pictures_;
    Context& context_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<Placement>> screens_;
    std::vector<std::unique_ptr<Object>> objects_;  // creation order
    std::vector<Object*> draw_order_;               // kept to spare an allocation a frame
    std::vector<Object*> due_objects_;              // the same, for the timers' second pass
    bool any_destroyed_ = false;                    // since the last removal
    std::string screen_;
    std::string pending_screen_;
    FrameInput input_;
    bool finger_was_down_ = false;
    std::uint64_t frame_number_ = 0;
    Phase phase_ = Phase::idle;
};

}  // namespace platform
