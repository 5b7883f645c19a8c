/*
 * Ties three kind names to factories that make a fresh object on each call, so the runtime can
 * create round objects from a name.
 */
#include "round/round_kinds.h"

#include "round/deal_spin.h"
#include "round/game_controller.h"
#include "round/main_controller.h"

namespace payline {

void register_round_kinds(platform::Runtime& runtime) {
    runtime.register_kind("MainController", [] { return std::make_unique<MainController>(); });
    runtime.register_kind("GameController", [] { return std::make_unique<GameController>(); });
    runtime.register_kind("DealSpin", [] { return std::make_unique<DealSpin>(); });
}

}  // namespace payline
