/*
 * Bodies of the in-memory services that tests run the game on. The renderer and the audio record
 * calls for later queries, the random source hands out scripted values before it turns to its
 * seeded engine, and the file system keeps contents in a map and fails on request. Time in the
 * audio is the number given to set_frame, so a cue runs out only when that number moves on.
 */
#include "support/doubles.h"

#include <algorithm>

namespace testing_support {

void RecordingRenderer::begin_frame() {
    pictures.clear();
    texts.clear();
    rects.clear();
    lines.clear();
}

const DrawnText* RecordingRenderer::find_text(std::string_view needle) const {
    for (const auto& t : texts)
        if (t.text.find(needle) != std::string::npos) return &t;
    return nullptr;
}

int RecordingRenderer::count_pictures(std::string_view name) const {
    return static_cast<int>(std::count_if(pictures.begin(), pictures.end(),
                                          [&](const DrawnPicture& p) { return p.name == name; }));
}

void RecordingAudio::add_cue(const std::string& name, std::vector<std::int16_t> samples) {
    const int per_frame = platform::kAudioRate / 60;
    // Rounds up, with a minimum of one frame: at 800 samples a frame, 801 samples would last two.
    length_[name] = std::max<int>(1, static_cast<int>((samples.size() + per_frame - 1) / per_frame));
}

void RecordingAudio::play(const std::string& name) {
    events.push_back({now_, name, true});
    // Playing a cue again restarts its length and lifts an earlier stop.
    started_[name] = now_;
    stopped_[name] = false;
}

void RecordingAudio::stop(const std::string& name) {
    events.push_back({now_, name, false});
    stopped_[name] = true;
}

bool RecordingAudio::playing(const std::string& name) const {
    const auto s = started_.find(name);
    if (s == started_.end()) return false;
    if (const auto st = stopped_.find(name); st != stopped_.end() && st->second) return false;
    const auto len = length_.find(name);
    // A cue of unknown length lasts 30 frames: started at frame 100, it plays up to and including
    // 129.
    const int frames = len == length_.end() ? 30 : len->second;
    return now_ < s->second + static_cast<std::uint64_t>(frames);
}

int RecordingAudio::plays(const std::string& name) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.play && e.cue == name; }));
}

int RecordingAudio::stops(const std::string& name) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const Event& e) { return !e.play && e.cue == name; }));
}

std::vector<std::string> RecordingAudio::cues_played() const {
    std::vector<std::string> names;
    for (const auto& e : events)
        if (e.play) names.push_back(e.cue);
    return names;
}

int ScriptedRandom::uniform(int n) {
    // Scripted cards run from 1 to 52 and the draw from 0 to 51, hence the minus one. Outside the
    // timers phase the queue is left untouched, so other draws of the same range cannot use up a
    // card.
    if (n == 51 && !cards_.empty() && runtime_ && runtime_->phase() == platform::Phase::timers) {
        const int code = cards_.front();
        cards_.pop_front();
        return code - 1;
    }
    if (auto it = by_range_.find(n); it != by_range_.end() && !it->second.empty()) {
        const int v = it->second.front();
        it->second.pop_front();
        return v;
    }
    // The upper bound n is included, as it is for scripted values.
    return std::uniform_int_distribution<int>(0, n)(engine_);
}

platform::FileRead MemoryFiles::read(const std::string& path) {
    using Status = platform::FileRead::Status;
    // Checked first, so a path listed in both maps counts as unreadable.
    if (const auto bad = unreadable.find(path); bad != unreadable.end())
        return {Status::unreadable, {}, bad->second};
    const auto it = files.find(path);
    if (it == files.end()) return {};
    return {Status::ok, it->second, {}};
}

platform::FileWrite MemoryFiles::write_atomic(const std::string& path, std::string_view contents) {
    ++attempts;
    // A failed write leaves the old contents in place and raises attempts but not writes. This
    // countdown goes first, even while fail_writes is set.
    if (fail_next_writes > 0) {
        --fail_next_writes;
        return {false, "Input/output error"};
    }
    if (fail_writes) return {false, "No space left on device"};
    ++writes;
    files[path] = std::string(contents);
    return {};
}

}  // namespace testing_support
