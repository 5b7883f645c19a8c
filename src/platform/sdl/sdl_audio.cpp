#include "platform/sdl/sdl_audio.h"

#include <cstdint>

namespace platform {

namespace {

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The samples as a WAV file in memory: SDL_mixer then converts them to the device's format.
std::vector<std::uint8_t> wav_file(const std::vector<std::int16_t>& samples) {
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put32(out, 36 + data_bytes);
    tag("WAVE");
    tag("fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kAudioRate);
    put32(out, kAudioRate * 2);
    put16(out, 2);   // bytes per frame
    put16(out, 16);  // bits per sample
    tag("data");
    put32(out, data_bytes);
    for (const std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no audio, running silent: %s", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kAudioRate, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no audio device, running silent: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    cues_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::find(const std::string& name) const {
    const auto it = cues_.find(name);
    return it == cues_.end() ? nullptr : it->second.get();
}

void SdlAudio::add_cue(const std::string& name, std::vector<std::int16_t> samples) {
    if (!open_) return;
    stop(name);  // the old chunk must not be freed while a channel plays it
    const std::vector<std::uint8_t> wav = wav_file(samples);
    ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk) SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "cue %s: %s", name.c_str(), Mix_GetError());
    cues_.insert_or_assign(name, std::move(chunk));
}

void SdlAudio::play(const std::string& name) {
    if (Mix_Chunk* chunk = open_ ? find(name) : nullptr) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::stop(const std::string& name) {
    Mix_Chunk* chunk = open_ ? find(name) : nullptr;
    if (!chunk) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

bool SdlAudio::playing(const std::string& name) const {
    Mix_Chunk* chunk = open_ ? find(name) : nullptr;
    if (!chunk) return false;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) return true;
    return false;
}

}  // namespace platform
