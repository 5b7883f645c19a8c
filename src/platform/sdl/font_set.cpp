/*
 * Turns a font description into an opened SDL_ttf font in two stages: add() asks fontconfig for a
 * file and face and records them, and find() opens that file on the first request and keeps the
 * handle. One fontconfig setup, loaded by the first add(), serves the later ones. A failed search
 * throws from add(), while a failed open only makes find() return null.
 */
#include "platform/sdl/font_set.h"

#include <fontconfig/fontconfig.h>

#include <optional>
#include <stdexcept>

namespace platform {

TtfLibrary::TtfLibrary() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() { TTF_Quit(); }

namespace {

struct FontFile {
    std::string path;
    int index = 0;  // the face within the file
};

std::optional<FontFile> find_font_file(FcConfig* config, const std::string& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Fontconfig expects both substitutions before a match: the configuration's rules first, then
    // defaults for whatever is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The file name belongs to the match pattern, so it is copied before that pattern is
        // destroyed. The index stays 0 when the pattern has none.
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

struct FontSet::Lookup {
    FcConfig* config = nullptr;
    ~Lookup() {
        if (config) FcConfigDestroy(config);
    }
};

FontSet::FontSet() : lookup_(std::make_unique<Lookup>()) {}

FontSet::~FontSet() = default;

void FontSet::add(const FontDef& def) {
    if (!lookup_->config) lookup_->config = FcInitLoadConfigAndFonts();
    if (!lookup_->config) throw std::runtime_error("fontconfig cannot start");
    const std::optional<FontFile> file = find_font_file(lookup_->config, def.family, def.bold);
    if (!file) throw std::runtime_error("no font file for family " + def.family);
    // A repeated name replaces the whole entry, its opened font included, so a pointer find()
    // returned for it earlier must not be used again.
    fonts_.insert_or_assign(def.name, Entry{file->path, file->index, def.size, nullptr});
}

TTF_Font* FontSet::find(const std::string& name) const {
    const auto it = fonts_.find(name);
    if (it == fonts_.end()) return nullptr;
    const Entry& entry = it->second;
    if (!entry.tried) {
        // Set before the open, so a file that fails is logged once and not retried at each later
        // call.
        entry.tried = true;
        entry.font.reset(TTF_OpenFontIndex(entry.path.c_str(), entry.size, entry.index));
        if (!entry.font)
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot open font %s: %s", entry.path.c_str(),
                        TTF_GetError());
    }
    return entry.font.get();
}

}  // namespace platform
