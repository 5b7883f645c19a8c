#pragma once

#include <memory>
#include <string>

#include "platform/ini_store.h"
#include "screens/session.h"
#include "support/doubles.h"

namespace testing_support {

inline constexpr const char* kSavePath = "/save/savedata.ini";

// A whole game on recording doubles, driven frame by frame.
class TestGame {
public:
    // `save_file` is the text of savedata.ini before the game starts; null for no file.
    explicit TestGame(const char* save_file = nullptr, std::uint64_t seed = 7);
    // A game on another file system, such as the real one, with savedata.ini at `save_path`.
    TestGame(platform::FileSystem& file_system, const std::string& save_path, std::uint64_t seed = 7);

    payline::GlobalState& gs() { return session->state(); }
    platform::Runtime& runtime() { return session->runtime(); }

    // Runs frames with the finger as it stands.
    void frames(int n = 1);
    // One frame with the finger pressed on the centre of the first object of `kind`, then one
    // with it lifted.
    void tap(const std::string& kind);
    void tap_at(double x, double y);
    void down(double x, double y);  // one frame with the finger down there; it stays down
    void down_on(const std::string& kind);
    void up();    // one frame with the finger lifted
    void back();  // one frame with the back key pressed

    // Opens the table of a variant from the menu (two frames: the press, then the new screen).
    void open_table(int pokertype);
    // Runs frames until `done` holds, at most `limit`; returns the frames run.
    template <typename Done>
    int run_until(Done done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    std::uint64_t frame_number() const { return session->runtime().frame_number(); }
    // A key of the save file as it stands on "disk"; nullopt when the key is missing.
    std::optional<double> saved(const std::string& section, const std::string& key);
    std::string save_text() { return files.files.count(kSavePath) ? files.files[kSavePath] : ""; }

    RecordingRenderer renderer;
    RecordingAudio audio;
    ScriptedRandom random;
    MemoryFiles files;
    RecordingAdverts adverts;
    RecordingWindow window;
    platform::Services services{audio, random, adverts, window, files};
    std::unique_ptr<payline::Session> session;

private:
    void run(const platform::FrameInput& input);
    platform::FrameInput finger_;
};

}  // namespace testing_support
