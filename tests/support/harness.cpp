/*
 * Drives a whole game session frame by frame against test doubles. Both constructors build the
 * session, attach the random double to its runtime and only then start it. Touches change finger_
 * and go through run(), so a finger put down stays down in later frames until up() clears it.
 */
#include "support/harness.h"

#include <stdexcept>

namespace testing_support {

TestGame::TestGame(const char* save_file, std::uint64_t seed) : random(seed) {
    if (save_file) files.files[kSavePath] = save_file;
    session = std::make_unique<payline::Session>(services, kSavePath, "test-unit");
    random.attach(&session->runtime());
    session->start();
}

TestGame::TestGame(platform::FileSystem& file_system, const std::string& save_path, std::uint64_t seed)
    : random(seed), services{audio, random, adverts, window, file_system} {
    session = std::make_unique<payline::Session>(services, save_path, "test-unit");
    random.attach(&session->runtime());
    session->start();
}

void TestGame::run(const platform::FrameInput& input) {
    audio.set_frame(session->runtime().frame_number() + 1);
    renderer.begin_frame();
    session->frame(input, renderer);
    adverts.advance_frame();  // as the front end does once the frame is drawn
}

void TestGame::frames(int n) {
    for (int i = 0; i < n; ++i) run(finger_);
}

void TestGame::tap(const std::string& kind) {
    const platform::Object* o = runtime().find(kind);
    if (!o || !o->bounds()) throw std::logic_error("nothing to tap: " + kind);
    const auto box = *o->bounds();
    // Dividing by 2.0 keeps fractions: a box at x 10 with width 5 is tapped at 12.5.
    tap_at(box.x + box.w / 2.0, box.y + box.h / 2.0);
}

void TestGame::tap_at(double x, double y) {
    down(x, y);
    up();
}

void TestGame::down(double x, double y) {
    finger_ = {false, true, x, y};
    run(finger_);
}

void TestGame::down_on(const std::string& kind) {
    const platform::Object* o = runtime().find(kind);
    if (!o || !o->bounds()) throw std::logic_error("nothing to touch: " + kind);
    const auto box = *o->bounds();
    down(box.x + box.w / 2.0, box.y + box.h / 2.0);
}

void TestGame::up() {
    finger_ = {};
    run(finger_);
}

void TestGame::back() {
    // Works on a copy, so the key lasts one frame and the finger stays as it was.
    platform::FrameInput input = finger_;
    input.back = true;
    run(input);
}

void TestGame::open_table(int pokertype) {
    // Indexed by pokertype, which must be 1 to 3; 2 taps DDBP.
    static const char* const kinds[] = {"", "JOB", "DDBP", "TDBP"};
    tap(kinds[pokertype]);
}

std::optional<double> TestGame::saved(const std::string& section, const std::string& key) {
    platform::IniStore store(files, kSavePath);
    store.load();
    // Marks a missing key, so a key that really holds this value also gives nullopt.
    const double missing = -123456789.0;
    const double v = store.read(section, key, missing);
    if (v == missing) return std::nullopt;
    return v;
}

}  // namespace testing_support
