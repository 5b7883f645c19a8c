#pragma once

#include <string>

#include "platform/services.h"

namespace platform {

// The stand-in for an advert network: a load request makes an advert ready at once, and showing
// it uses it up and covers the game for kShowFrames frames while the game runs on underneath,
// taking the player's input as a real interstitial would.
class LocalAdverts final : public Adverts {
public:
    static constexpr int kShowFrames = 60;

    void initialise(std::string_view unit_id) override { unit_ = unit_id; }
    void load() override { loaded_ = true; }
    std::string status() override { return loaded_ ? "Ready" : "NotLoaded"; }
    void show() override;

    const std::string& unit() const { return unit_; }
    bool showing() const override { return frames_left_ > 0; }
    // Called once per frame drawn with the advert up.
    void advance_frame() {
        if (frames_left_ > 0) --frames_left_;
    }

private:
    std::string unit_;
    bool loaded_ = false;
    int frames_left_ = 0;
};

}  // namespace platform
