#pragma once

// Recording stand-ins for every service, so the whole game runs headless in tests.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/runtime.h"
#include "platform/services.h"

namespace testing_support {

struct DrawnPicture {
    std::string name;
    int frame;
    float x, y;
};

struct DrawnText {
    std::string font;
    float x, y;
    std::string text;
    platform::Color colour;
    platform::Align align;
};

// Keeps what the last frame drew.
class RecordingRenderer final : public platform::Renderer {
public:
    void begin_frame();
    void fill_rect(platform::Rect r, platform::Color c) override { rects.push_back({r, c}); }
    void line(float x1, float y1, float x2, float y2, platform::Color c) override {
        lines.push_back({x1, y1, x2, y2, c});
    }
    void fill_triangle(platform::Point, platform::Point, platform::Point, platform::Color) override {}
    void text(const std::string& font, float x, float y, std::string_view s, platform::Color c,
              platform::Align align) override {
        texts.push_back({font, x, y, std::string(s), c, align});
    }
    void picture(const std::string& name, int frame, float x, float y) override {
        pictures.push_back({name, frame, x, y});
    }
    void set_clip(std::optional<platform::Rect>) override {}

    const DrawnText* find_text(std::string_view needle) const;  // first text containing it
    int count_pictures(std::string_view name) const;

    struct Line {
        float x1, y1, x2, y2;
        platform::Color colour;
    };
    struct FilledRect {
        platform::Rect rect;
        platform::Color colour;
    };
    std::vector<DrawnPicture> pictures;
    std::vector<DrawnText> texts;
    std::vector<FilledRect> rects;
    std::vector<Line> lines;
};

// Cues play for their length in frames, counted by the frame number the test harness sets.
class RecordingAudio final : public platform::Audio {
public:
    struct Event {
        std::uint64_t frame;
        std::string cue;
        bool play;  // false: stop
    };

    void add_cue(const std::string& name, std::vector<std::int16_t> samples) override;
    void play(const std::string& name) override;
    void stop(const std::string& name) override;
    bool playing(const std::string& name) const override;

    void set_frame(std::uint64_t frame) { now_ = frame; }
    void set_length(const std::string& name, int frames) { length_[name] = frames; }
    int plays(const std::string& name) const;
    int stops(const std::string& name) const;
    std::vector<std::string> cues_played() const;
    void clear() { events.clear(); }

    std::vector<Event> events;

private:
    std::map<std::string, int> length_;
    std::map<std::string, std::uint64_t> started_;  // frame of the last start
    std::map<std::string, bool> stopped_;
    std::uint64_t now_ = 0;
};

// A seeded source whose card draws can be scripted: a draw of 0 to 51 made while timers run
// (that is where the round draws its cards; the reel faces are drawn in the step) takes the next
// scripted card. Other values can be scripted by range.
class ScriptedRandom final : public platform::Random {
public:
    explicit ScriptedRandom(std::uint64_t seed = 7) : engine_(seed) {}
    void attach(const platform::Runtime* runtime) { runtime_ = runtime; }

    int uniform(int n) override;
    void seed_from_clock() override { ++clock_seeds; }

    void script_cards(std::vector<int> codes) { cards_.insert(cards_.end(), codes.begin(), codes.end()); }
    void script(int n, std::vector<int> values) {
        auto& q = by_range_[n];
        q.insert(q.end(), values.begin(), values.end());
    }
    std::size_t cards_left() const { return cards_.size(); }

    int clock_seeds = 0;

private:
    std::mt19937_64 engine_;
    const platform::Runtime* runtime_ = nullptr;
    std::deque<int> cards_;  // CardCodes 1..52
    std::map<int, std::deque<int>> by_range_;
};

class MemoryFiles final : public platform::FileSystem {
public:
    platform::FileRead read(const std::string& path) override;
    platform::FileWrite write_atomic(const std::string& path, std::string_view contents) override;

    std::map<std::string, std::string> files;
    // Files that are there but cannot be read, with the reason a read gives.
    std::map<std::string, std::string> unreadable;
    bool fail_writes = false;
    int fail_next_writes = 0;  // this many writes fail, then they succeed again
    int writes = 0;            // that went through
    int attempts = 0;          // failed ones too
};

class RecordingAdverts final : public platform::Adverts {
public:
    void initialise(std::string_view unit_id) override { initialised.emplace_back(unit_id); }
    void load() override { ++loads; }
    std::string status() override {
        ++status_requests;
        return answer;
    }
    // A show covers the game for `cover_frames` frames, counted down after each frame.
    void show() override {
        ++shows;
        frames_left = cover_frames;
    }
    bool showing() const override { return frames_left > 0; }
    void advance_frame() {
        if (frames_left > 0) --frames_left;
    }

    std::vector<std::string> initialised;
    int loads = 0, status_requests = 0, shows = 0;
    std::string answer = "NotReady";
    int cover_frames = 0;
    int frames_left = 0;
};

class RecordingWindow final : public platform::Window {
public:
    void minimise() override { ++minimised; }
    int minimised = 0;
};

}  // namespace testing_support
