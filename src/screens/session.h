#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pictures.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "shared/game.h"

namespace payline {

// One running game: its state, its pictures, its object kinds and screens on one runtime.
// The SDL front end, the capture tool and the tests all build the game through this.
class Session {
public:
    // `save_path` is the full path of savedata.ini.
    Session(platform::Services& services, std::string save_path, std::string advert_unit);

    // Opens the menu screen; the game start runs in its controller's create handler. Each of
    // these ends by committing the save file: the groups written in it become one replacement
    // (after a failed write, not before a second has passed; all of it stays owed till then).
    void start();
    void frame(const platform::FrameInput& input, platform::Renderer& renderer);
    // The game is quitting: its screen ends, and what it still owes the save file is written,
    // one last try. False when that write failed: then what was not saved is told on stderr,
    // begun with `program`.
    bool finish(std::string_view program);

    platform::Runtime& runtime() { return runtime_; }
    Game& game() { return game_; }
    GlobalState& state() { return game_.gs; }
    const platform::PictureCatalog& pictures() const { return pictures_; }

private:
    platform::FrameInput game_input(const platform::FrameInput& input);
    void commit_save();
    void report_save_problem();

    platform::PictureCatalog pictures_;
    Game game_;
    platform::Runtime runtime_;
    bool finger_on_advert_ = false;    // down on the advert; the game waits for it to lift
    std::uint64_t next_save_try_ = 0;  // the first frame a failed save may be tried again
    std::string reported_problem_;     // the save's problem as last told on stderr
};

inline constexpr const char* kDefaultAdvertUnit = "local-test-interstitial";

}  // namespace payline
