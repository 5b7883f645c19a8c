#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"

namespace payline {

// One cue as the game synthesises it: mono 16-bit samples at platform::kAudioRate.
struct CueSamples {
    std::string name;
    std::vector<std::int16_t> samples;
};

// Every cue of the game, each name once; built from code so that no sound file ships.
std::vector<CueSamples> synthesise_cues();

// Hands `audio` the maker of every cue; run once at start-up.
void add_cues(platform::Audio& audio);

}  // namespace payline
