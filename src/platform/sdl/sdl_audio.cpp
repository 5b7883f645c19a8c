#include "platform/sdl/sdl_audio.h"

#include <cstdint>

#ifdef __linux__
#include <dlfcn.h>
#endif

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

#ifdef __linux__
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints its own errors on stderr when there is no sound card; the game says once that it
// runs silent instead. SDL loads the same library later and so shares the quiet handler.
void quiet_alsa() {
#ifdef __linux__
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    using SetHandler = int (*)(decltype(&ignore_alsa_error));
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(ignore_alsa_error);
#endif
}

bool open_device() {
    quiet_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no audio, running silent: %s", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kAudioRate, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no audio device, running silent: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // waits for SDL's device watcher, here off the main thread
        return false;
    }
    Mix_AllocateChannels(SdlAudio::kChannels);
    return true;
}

ChunkPtr to_chunk(const std::string& name, const std::vector<std::int16_t>& samples) {
    const std::vector<std::uint8_t> wav = wav_file(samples);
    ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cue %s: %s", name.c_str(), Mix_GetError());
    return chunk;
}

}  // namespace

SdlAudio::SdlAudio() {
    auto opened = std::make_unique<std::promise<bool>>();
    opened_ = opened->get_future().share();
    // An SDL thread rather than a std::thread: SDL frees what it keeps for a thread only for its own.
    opening_ = SDL_CreateThread(
        [](void* data) {
            const std::unique_ptr<std::promise<bool>> opened(static_cast<std::promise<bool>*>(data));
            const bool open = open_device();
            opened->set_value(open);
            return open ? 1 : 0;
        },
        "payline-audio", opened.get());
    if (opening_)
        opened.release();  // the thread owns it now
    else
        opened->set_value(open_device());
}

SdlAudio::~SdlAudio() {
    const bool open = ready();
    if (open) Mix_HaltChannel(-1);
    making_.clear();  // waits for the cues still being made
    cues_.clear();
    if (!open) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::ready() const {
    if (opening_) {
        int status = 0;
        SDL_WaitThread(opening_, &status);
        opening_ = nullptr;
    }
    return opened_.get();
}

Mix_Chunk* SdlAudio::find(const std::string& name) const {
    if (const auto made = making_.find(name); made != making_.end()) {
        cues_.insert_or_assign(name, to_chunk(name, made->second.get()));
        making_.erase(made);
    }
    const auto it = cues_.find(name);
    return it == cues_.end() ? nullptr : it->second.get();
}

void SdlAudio::add_cue(const std::string& name, std::vector<std::int16_t> samples) {
    auto kept = std::make_shared<std::vector<std::int16_t>>(std::move(samples));
    add_cue_maker(name, [kept] { return std::move(*kept); });
}

void SdlAudio::add_cue_maker(const std::string& name, CueMaker make) {
    if (cues_.count(name)) {  // only once the device is open, so this waits for nothing
        stop(name);           // the old chunk must not be freed while a channel plays it
        cues_.erase(name);
    }
    // Only the samples are made off the main thread; SDL converts them there when first needed.
    making_.insert_or_assign(
        name, std::async(std::launch::async, [make = std::move(make), opened = opened_, lock = making_lock_] {
            if (!opened.get()) return std::vector<std::int16_t>();
            const std::lock_guard one_at_a_time(*lock);
            return make();
        }));
}

void SdlAudio::play(const std::string& name) {
    if (Mix_Chunk* chunk = ready() ? find(name) : nullptr) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::stop(const std::string& name) {
    Mix_Chunk* chunk = ready() ? find(name) : nullptr;
    if (!chunk) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

bool SdlAudio::playing(const std::string& name) const {
    Mix_Chunk* chunk = ready() ? find(name) : nullptr;
    if (!chunk) return false;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) return true;
    return false;
}

}  // namespace platform
