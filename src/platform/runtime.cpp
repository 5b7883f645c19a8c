/*
 * Runs the game frame by frame over one list of objects kept in creation order. run_frame fires
 * timers, delivers touches, then steps, moves and draws the objects, and last removes the dead and
 * opens a pending screen. Within these phases creating an object appends to the list and
 * destroying one only marks it, so indexes and object pointers hold until the frame's end. The
 * timer, input and step loops fix their object count beforehand, so newcomers wait for a later
 * pass.
 */
#include "platform/runtime.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace platform {

// Calls no on_screen_end; objects get that only if end_screen() runs first.
Runtime::~Runtime() = default;

void Runtime::register_kind(const std::string& kind, Factory factory) {
    factories_.insert_or_assign(kind, std::move(factory));
}

void Runtime::add_screen(const std::string& name, std::vector<Placement> objects) {
    screens_.insert_or_assign(name, std::move(objects));
}

void Runtime::start(const std::string& screen) { open_screen(screen); }

void Runtime::end_screen() { close_screen(); }

void Runtime::close_screen() {
    // In creation order; anything created by these handlers ends unasked with the rest.
    for (std::size_t i = 0, n = objects_.size(); i < n; ++i)
        if (objects_[i]->alive()) objects_[i]->on_screen_end();
    // Every pointer to an object of the old screen ends here.
    objects_.clear();
    any_destroyed_ = false;
    screen_.clear();
    pending_screen_.clear();
}

void Runtime::open_screen(const std::string& name) {
    const auto it = screens_.find(name);
    // Thrown before anything closes, so an unknown name leaves the current screen running.
    if (it == screens_.end()) throw std::logic_error("unknown screen " + name);
    const std::string opened = name;  // `name` may be pending_screen_, which closing clears
    close_screen();
    screen_ = opened;
    // Placements are created in their listed order, so an on_create handler finds only the objects
    // placed before its own.
    for (const Placement& p : it->second) create(p.kind, p.x, p.y);
}

Object* Runtime::create(const std::string& kind, double x, double y) {
    const auto it = factories_.find(kind);
    if (it == factories_.end()) throw std::logic_error("unknown object kind " + kind);
    std::unique_ptr<Object> object = it->second();
    object->kind_ = kind;
    object->runtime_ = this;
    object->x = x;
    object->y = y;
    Object* raw = object.get();
    // Listed before on_create runs, so the handler can already find its object, and whatever it
    // creates comes later in the order. `raw` stays valid when the list grows, since only the
    // owning pointers move.
    objects_.push_back(std::move(object));
    raw->on_create();
    return raw;
}

bool Runtime::exists(const std::string& kind) const { return find(kind) != nullptr; }

// The first match in creation order; frozen objects count, destroyed ones do not, even before they
// are removed.
Object* Runtime::find(const std::string& kind) const {
    for (const auto& o : objects_)
        if (o->alive() && o->kind() == kind) return o.get();
    return nullptr;
}

std::vector<Object*> Runtime::find_all(const std::string& kind) const {
    std::vector<Object*> found;
    for (const auto& o : objects_)
        if (o->alive() && o->kind() == kind) found.push_back(o.get());
    return found;
}

int Runtime::count(const std::string& kind) const { return static_cast<int>(find_all(kind).size()); }

void Runtime::destroy_all(const std::string& kind) {
    // destroy() only marks and calls no handler, so the list cannot change under this loop.
    for (const auto& o : objects_)
        if (o->kind() == kind) o->destroy();
}

void Runtime::freeze_all_but(const Object& keep) {
    // Touches only the objects that exist now; one created later starts unfrozen.
    for (const auto& o : objects_)
        if (o.get() != &keep) o->frozen_ = true;
}

void Runtime::wake_all() {
    for (const auto& o : objects_) {
        // The stamp matters only during input: a press in frame 50 that wakes an object would
        // otherwise go on to reach it as on_press or on_held in that same frame.
        if (o->frozen_ && phase_ == Phase::input) o->woken_in_frame_ = frame_number_;
        o->frozen_ = false;
    }
}

void Runtime::run_frame(const FrameInput& input, Renderer& renderer) { run_frame(input, &renderer); }

void Runtime::run_frame(const FrameInput& input) { run_frame(input, nullptr); }

void Runtime::run_frame(const FrameInput& input, Renderer* renderer) {
    // Raised before any phase, so that a stamp made by wake_all names the frame being run.
    ++frame_number_;
    input_ = input;

    phase_ = Phase::timers;
    run_timers();

    phase_ = Phase::input;
    run_input();

    phase_ = Phase::step;
    // Loops by index, because on_step may create objects and regrow the list. An object created
    // here is not stepped this frame, but it can already move and be drawn.
    for (std::size_t i = 0, n = objects_.size(); i < n; ++i)
        if (live(*objects_[i])) objects_[i]->on_step();

    phase_ = Phase::motion;
    run_motion();

    phase_ = Phase::draw;
    // Without a renderer only the drawing is left out; the game state advances the same way.
    if (renderer) draw(*renderer);

    phase_ = Phase::end;
    remove_dead();
    // Changing screens destroys every object, so it waits until no handler or loop still uses
    // them.
    if (!pending_screen_.empty()) open_screen(pending_screen_);
    phase_ = Phase::idle;
}

void Runtime::run_timers() {
    const std::size_t n = objects_.size();
    due_objects_.clear();
    // All counting is done before any handler runs. A timer set by on_timer is therefore first
    // counted next frame, even on an object later in the list.
    for (std::size_t i = 0; i < n; ++i) {
        Object& o = *objects_[i];
        if (o.counting_ != 0 && live(o)) {
            for (int t = 0; t < kTimerCount; ++t) {
                const auto bit = static_cast<std::uint16_t>(1u << t);
                // A count of 3 drops to 2 and waits; a count of 1 drops to 0, stops counting and
                // becomes due.
                if (!(o.counting_ & bit) || --o.timers_[static_cast<std::size_t>(t)] > 0) continue;
                o.counting_ = static_cast<std::uint16_t>(o.counting_ & ~bit);
                o.due_ = static_cast<std::uint16_t>(o.due_ | bit);
            }
        }
        // Outside the live() test on purpose: a firing held back in an earlier frame is still
        // collected here.
        if (o.due_ != 0) due_objects_.push_back(&o);
    }
    // Objects never move, though handlers may grow the list; those created now fire nothing.
    for (Object* o : due_objects_) {
        for (int t = 0; o->due_ != 0 && t < kTimerCount; ++t) {
            const auto bit = static_cast<std::uint16_t>(1u << t);
            // Asked again for each timer, as an earlier handler may have changed the object. The
            // due bit is kept when live() says no, so the firing is held, not lost.
            if (!(o->due_ & bit) || !live(*o)) continue;
            o->due_ = static_cast<std::uint16_t>(o->due_ & ~bit);
            o->on_timer(t);
        }
    }
}

void Runtime::run_input() {
    const std::size_t n = objects_.size();
    // Press and lift are changes between two frames, so the last finger state is remembered even
    // when no object responds.
    const bool pressed = input_.finger_down && !finger_was_down_;
    const bool lifted = !input_.finger_down && finger_was_down_;
    finger_was_down_ = input_.finger_down;

    // Woken by this frame's touch: it answers touches from the next frame on.
    auto takes_input = [&](const Object& o) { return live(o) && o.woken_in_frame_ != frame_number_; };
    // Tested just before each call, so a handler that moves, destroys or changes an object affects
    // the calls after it.
    auto under_finger = [&](Object& o) {
        if (!takes_input(o)) return false;
        const auto box = o.bounds();
        return box && box->contains(input_.x, input_.y);
    };
    if (input_.back)
        for (std::size_t i = 0; i < n; ++i)
            if (takes_input(*objects_[i])) objects_[i]->on_back();
    if (pressed)
        for (std::size_t i = 0; i < n; ++i)
            if (under_finger(*objects_[i])) objects_[i]->on_press();
    // Also true in the frame of the press, so an object gets on_press and then on_held in one
    // frame.
    if (input_.finger_down)
        for (std::size_t i = 0; i < n; ++i)
            if (under_finger(*objects_[i])) objects_[i]->on_held();
    if (lifted)
        for (std::size_t i = 0; i < n; ++i)
            if (takes_input(*objects_[i])) objects_[i]->on_release();
}

void Runtime::run_motion() {
    for (const auto& o : objects_) {
        if (!live(*o)) continue;
        if (o->speed != 0) {
            // Exact steps along the axes, so a reel moving straight down never drifts sideways.
            const double d = std::fmod(std::fmod(o->direction, 360.0) + 360.0, 360.0);
            // `d` is already brought into 0 to 360: -90 becomes 270 and 450 becomes 90. y grows
            // downwards, so up is a negative dy.
            double dx, dy;
            if (d == 0)
                dx = 1, dy = 0;
            else if (d == 90)
                dx = 0, dy = -1;
            else if (d == 180)
                dx = -1, dy = 0;
            else if (d == 270)
                dx = 0, dy = 1;
            else {
                // Speed 2 at 30 degrees moves x by about 1.73 and y by -1.
                const double r = d * std::numbers::pi / 180.0;
                dx = std::cos(r);
                dy = -std::sin(r);
            }
            o->x += o->speed * dx;
            o->y += o->speed * dy;
        }
        if (o->anim_speed != 0 && !o->picture.empty()) {
            o->frame += o->anim_speed;
            // Steps like 0.1 add up to 0.99999...; snap so ten of them make exactly one frame.
            if (const double whole = std::round(o->frame); std::abs(o->frame - whole) < 1e-9)
                o->frame = whole;
            if (o->picture != o->counted_picture_) {  // looked up again only when it changes
                const PictureDef* def = pictures_.find(o->picture);
                o->counted_picture_ = o->picture;
                // An unknown picture counts 0 frames, which skips the wrapping below.
                o->picture_frames_ = def ? def->frames : 0;
            }
            if (o->picture_frames_ > 0) {
                const double frames = o->picture_frames_;
                // With 4 frames, 4.5 wraps to 0.5. fmod keeps the sign, so when playing backwards
                // -0.25 needs 4 added to become 3.75.
                o->frame = std::fmod(o->frame, frames);
                if (o->frame < 0) o->frame += frames;
            }
        }
    }
}

void Runtime::draw(Renderer& renderer) {
    draw_order_.clear();
    for (const auto& o : objects_)
        if (live(*o) && o->visible) draw_order_.push_back(o.get());
    auto by_depth = [](const Object* a, const Object* b) { return a->depth < b->depth; };
    // Depths rarely change, so the order usually stands as it is and needs no sorting.
    if (!std::is_sorted(draw_order_.begin(), draw_order_.end(), by_depth))
        std::stable_sort(draw_order_.begin(), draw_order_.end(), by_depth);
    for (Object* o : draw_order_) o->on_draw(renderer);
}

void Runtime::remove_dead() {
    // Most frames destroy nothing, so the flag saves a scan of the list. Erasing keeps the
    // survivors in creation order.
    if (!any_destroyed_) return;
    any_destroyed_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->alive(); });
}

}  // namespace platform
