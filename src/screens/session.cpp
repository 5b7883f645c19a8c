#include "screens/session.h"

#include "round/round_kinds.h"
#include "screens/pictures.h"
#include "screens/screens.h"
#include "screens/sounds.h"

namespace payline {

Session::Session(platform::Services& services, std::string save_path, std::string advert_unit)
    : game_(services.files, std::move(save_path), std::move(advert_unit)),
      runtime_(services, pictures_, game_) {
    add_pictures(pictures_);
    add_cues(services.audio);
    register_round_kinds(runtime_);
    register_screen_kinds(runtime_);
    add_screens(runtime_);
}

void Session::start() {
    runtime_.start("MainMenu");
    game_.save.commit();
}

void Session::frame(const platform::FrameInput& input, platform::Renderer& renderer) {
    runtime_.run_frame(input, renderer);
    game_.save.commit();
}

void Session::finish() { game_.save.commit(); }

}  // namespace payline
