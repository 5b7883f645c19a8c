#pragma once

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdl/sdl_handles.h"
#include "platform/services.h"

namespace platform {

// Cues through SDL_mixer. The device opens on a thread of its own, so start-up never waits for
// it (a failed open can take a tenth of a second), and each cue's samples are made in the
// background, one cue at a time, and converted to the device's format when the cue is first
// needed; the first call that needs the device or a cue waits for it. Without an audio device
// the game runs silent: every call does nothing and no cue is ever playing. SDL_mixer has one
// device per process, so only one of these may live at a time.
class SdlAudio final : public Audio {
public:
    static constexpr int kChannels = 32;  // enough for every cue to overlap itself

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool silent() const { return !ready(); }

    void add_cue(const std::string& name, std::vector<std::int16_t> samples) override;
    void add_cue_maker(const std::string& name, CueMaker make) override;
    void play(const std::string& name) override;
    void stop(const std::string& name) override;
    bool playing(const std::string& name) const override;

private:
    // Waits for the open; true when the device is open.
    bool ready() const;
    // The cue's chunk, waiting for it while it is being made; null for an unknown cue.
    Mix_Chunk* find(const std::string& name) const;

    mutable SDL_Thread* opening_ = nullptr;  // until it has been waited for
    std::shared_future<bool> opened_;
    std::shared_ptr<std::mutex> making_lock_ = std::make_shared<std::mutex>();  // one cue at a time
    mutable std::map<std::string, std::future<std::vector<std::int16_t>>> making_;
    mutable std::map<std::string, ChunkPtr> cues_;
};

}  // namespace platform
