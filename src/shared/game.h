#pragma once

#include <string>
#include <utility>

#include "platform/ini_store.h"
#include "platform/runtime.h"
#include "shared/global_state.h"

namespace payline {

// The game counts time in frames; a delay of s seconds is s * kFrameRate frames.
inline constexpr int kFrameRate = 60;

// The running game, as every object reaches it through the runtime.
struct Game final : platform::Context {
    Game(platform::FileSystem& files, std::string save_path, std::string advert_unit)
        : save(files, std::move(save_path)), advert_unit(std::move(advert_unit)) {}

    GlobalState gs;
    platform::IniStore save;  // savedata.ini
    std::string advert_unit;
    bool started = false;  // the game start has run
};

// The base of the game's objects: their view of the game and its services.
class Actor : public platform::Object {
protected:
    Game& game() const { return static_cast<Game&>(runtime().context()); }
    GlobalState& gs() const { return game().gs; }
    platform::Services& services() const { return runtime().services(); }
    platform::Random& random() const { return services().random; }

    // Plays a cue once, only while the sound is on.
    void cue(const std::string& name) const {
        if (gs().music == 1) services().audio.play(name);
    }
    void stop_cue(const std::string& name) const { services().audio.stop(name); }
};

}  // namespace payline
