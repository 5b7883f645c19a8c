#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// A picture is painted once per frame at start-up; `paint` draws frame `frame` with (0, 0) at
// the picture's top-left corner. The origin is where the picture's position sits within it.
struct PictureDef {
    std::string name;
    int width = 0;
    int height = 0;
    int frames = 1;
    int origin_x = 0;
    int origin_y = 0;
    std::function<void(Canvas&, int frame)> paint;
};

// A font the game names and draws text in.
struct FontDef {
    std::string name;
    std::string family;  // a fontconfig family, e.g. "DejaVu Sans"
    bool bold = false;
    int size = 16;
};

class PictureCatalog {
public:
    void add(PictureDef def);
    void add_font(FontDef def) { fonts_.push_back(std::move(def)); }
    const PictureDef* find(const std::string& name) const;
    const std::map<std::string, PictureDef>& all() const { return pictures_; }
    const std::vector<FontDef>& fonts() const { return fonts_; }

private:
    std::map<std::string, PictureDef> pictures_;
    std::vector<FontDef> fonts_;
};

}  // namespace platform
