#include "screens/session.h"

#include <cstdio>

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
    commit_save();
}

void Session::frame(const platform::FrameInput& input, platform::Renderer& renderer) {
    runtime_.run_frame(game_input(input), renderer);
    commit_save();
}

// After a failed write the file is tried again a second later, with everything still owed, not
// every frame: a full or failing disk is not hammered 60 times a second. Once a second, too, the
// save's lock is looked at, so that a second copy started meanwhile is kept out.
void Session::commit_save() {
    const std::uint64_t now = runtime_.frame_number();
    if (now % kFrameRate == 0) game_.save.watch();
    if (now >= next_save_try_) next_save_try_ = game_.save.commit() ? 0 : now + kFrameRate;
    report_save_problem();
}

// Each new problem is told once on stderr too, for whoever started the game from a terminal.
void Session::report_save_problem() {
    const std::string& problem = game_.save.problem();
    if (problem == reported_problem_) return;
    reported_problem_ = problem;
    if (!problem.empty())
        std::fprintf(stderr, "warning: %s; progress is not being saved (%s)\n", problem.c_str(),
                     game_.save.path().c_str());
}

// The advert takes every touch and the back key while it is up, so the game sees the finger
// lifted. A finger still down when it goes touched the advert, not the game: the game sees it
// only once it has been lifted and put down again.
platform::FrameInput Session::game_input(const platform::FrameInput& input) {
    if (runtime_.services().adverts.showing()) {
        finger_on_advert_ = input.finger_down;
        return {};
    }
    if (finger_on_advert_ && input.finger_down) return {.back = input.back};
    finger_on_advert_ = false;
    return input;
}

bool Session::finish(std::string_view program) {
    runtime_.end_screen();  // what the screen still owes is booked before the last commit
    if (game_.save.commit() || !game_.save.behind()) return true;
    std::string keys;
    for (const std::string& key : game_.save.unsaved_keys()) keys += (keys.empty() ? "" : ", ") + key;
    std::fprintf(stderr, "%.*s: quit without saving the last changes (%s) to %s: %s\n",
                 static_cast<int>(program.size()), program.data(), keys.c_str(), game_.save.path().c_str(),
                 game_.save.problem().c_str());
    return false;
}

}  // namespace payline
