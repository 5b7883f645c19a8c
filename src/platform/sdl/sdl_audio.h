#pragma once

#include <map>
#include <string>

#include "platform/sdl/sdl_handles.h"
#include "platform/services.h"

namespace platform {

// Cues through SDL_mixer, converted once to the device's format when they are added. Without an
// audio device the game runs silent: every call does nothing and no cue is ever playing.
// SDL_mixer has one device per process, so only one of these may live at a time.
class SdlAudio final : public Audio {
public:
    static constexpr int kChannels = 32;  // enough for every cue to overlap itself

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool silent() const { return !open_; }

    void add_cue(const std::string& name, std::vector<std::int16_t> samples) override;
    void play(const std::string& name) override;
    void stop(const std::string& name) override;
    bool playing(const std::string& name) const override;

private:
    Mix_Chunk* find(const std::string& name) const;

    bool open_ = false;
    std::map<std::string, ChunkPtr> cues_;
};

}  // namespace platform
