/*
 * Notes the game's drawing calls as commands and, when the frame ends, replays them into the frame
 * texture if they differ from the last list replayed. Pictures are painted in software, split into
 * bands of rows to copy or to blend, and uploaded as textures, either when a replay first needs
 * them or earlier through paint_ahead. Commands point at entries of the picture map, so load must
 * come before the drawing that names them. The count of changed frames is also the clock by which
 * unused large textures are released.
 */
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace platform {

namespace {

// Painting over a transparent surface with the usual blend leaves each pixel's colour multiplied
// by its alpha; dividing it out again keeps soft edges from turning dark when the picture is
// blended onto the frame. Returns, row by row, whether every pixel of the row is opaque.
std::vector<bool> unpremultiply(SDL_Surface& surface) {
    std::vector<bool> opaque_rows(static_cast<std::size_t>(surface.h), true);
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Opaque pixels need no division, and clear ones have no colour to recover and would
            // divide by zero; both stay as they are.
            if (a == 255) continue;
            opaque_rows[static_cast<std::size_t>(y)] = false;
            if (a == 0) continue;
            auto channel = [&](int shift) {
                const std::uint32_t v = (p >> shift) & 0xFF;
                // Half of a is added to round to nearest: 200 painted at alpha 128 is stored as
                // about 100, and (100 * 255 + 64) / 128 gives 199. Rounding can leave a channel
                // above its alpha, and without the limit of 255 the result would spill into the
                // next channel.
                return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) << shift;
            };
            row[x] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
    return opaque_rows;
}

// Opaque pixels blend to themselves, so runs of opaque rows are copied without blending, which
// is several times faster; a card's rounded corners leave only its top and bottom rows to blend.
std::vector<PictureBand> bands_of(const std::vector<bool>& opaque_rows) {
    constexpr int kShortest = 8;  // a shorter opaque run is blended with its neighbours
    std::vector<PictureBand> bands;
    const int h = static_cast<int>(opaque_rows.size());
    for (int y = 0; y < h;) {
        int end = y;
        // Extends the run while rows are of the same kind as row y, so each pass handles one whole
        // run and moves on by at least one row.
        while (end < h &&
               opaque_rows[static_cast<std::size_t>(end)] == opaque_rows[static_cast<std::size_t>(y)])
            ++end;
        // A short opaque run is copied only if it is the whole picture. In 100 rows where 10 to 89
        // are opaque, the bands are 0-10 blended, 10-90 copied and 90-100 blended; with only rows
        // 10 to 14 opaque, everything merges into one blended band.
        const bool blend =
            !opaque_rows[static_cast<std::size_t>(y)] || (end - y < kShortest && (y > 0 || end < h));
        if (!bands.empty() && bands.back().blend == blend)
            bands.back().end = end;
        else
            bands.push_back({y, end, blend});
        y = end;
    }
    return bands;
}

// One frame of a picture, painted in software on a transparent surface and then uploaded.
struct Painted {
    TexturePtr texture;
    std::vector<PictureBand> bands;
};

Painted paint_frame(SDL_Renderer* renderer, const FontSet& fonts, const PictureDef& def, int frame) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, def.width, def.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) throw std::runtime_error("picture " + def.name + ": " + SDL_GetError());
    SDL_FillRect(surface.get(), nullptr, 0);
    {
        // The painter lives in its own block so that it is finished with the surface before the
        // pixels are read. Inside it, the text cache is declared after the painter and so
        // destroyed first, because its textures belong to that painter.
        RendererPtr painter(SDL_CreateSoftwareRenderer(surface.get()));
        if (!painter) throw std::runtime_error("picture " + def.name + ": " + SDL_GetError());
        TextCache texts(painter.get());
        SdlCanvas canvas(painter.get(), fonts, texts);
        if (def.paint) def.paint(canvas, frame);
        // SDL may hold drawing calls back in a batch; flushing makes them reach the surface.
        SDL_RenderFlush(painter.get());
    }
    Painted painted;
    // This must come before the upload, since it changes the surface's pixels in place.
    painted.bands = bands_of(unpremultiply(*surface));
    painted.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!painted.texture) throw std::runtime_error("picture " + def.name + ": " + SDL_GetError());
    return painted;
}

}  // namespace

// The canvas keeps to the same fonts and text cache as the renderer, so both members are declared
// ahead of it. A new target texture has undefined content, so it is cleared to black here in case
// it is shown before the first frame ends.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer),
      width_(width),
      height_(height),
      texts_(renderer),
      canvas_(renderer, fonts_, texts_) {
    frame_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!frame_) throw std::runtime_error(std::string("frame texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeLinear);  // the window shows it scaled
    SDL_SetRenderTarget(renderer_, frame_.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::load(const PictureCatalog& catalog) {
    for (const FontDef& font : catalog.fonts()) fonts_.add(font);
    paint_order_.clear();
    large_.clear();
    painted_ahead_ = 0;
    // The reloaded pictures may look different under the same commands, so the next frame must not
    // be taken for a repeat.
    last_valid_ = false;
    // For a 960 x 640 frame the limit is 153600 pixels: a 480 x 320 picture is still small, a 481
    // x 320 one is large.
    const long long quarter = static_cast<long long>(width_) * height_ / 4;
    for (const auto& [name, def] : catalog.all()) {
        Picture picture{def, {}, static_cast<long long>(def.width) * def.height > quarter};
        // A picture without a size gets no frames, so picture() ignores it and paint_frame never
        // sees it.
        if (def.width > 0 && def.height > 0)
            picture.frames.resize(static_cast<std::size_t>(std::max(def.frames, 0)));
        // A picture of the same name is replaced. Entries of an unordered_map stay where they are
        // when it grows, which is what lets paint_order_, large_ and the commands hold plain
        // pointers to them.
        auto& [key, kept] = *pictures_.insert_or_assign(name, std::move(picture)).first;
        paint_order_.push_back(&kept);
        if (kept.large) large_.push_back(&kept);
    }
}

// Paints the frame on first use, or again after carry_out has released it. The index must be in
// range; picture() checks it before noting a command.
SdlRenderer::Frame& SdlRenderer::painted(Picture& picture, int frame) {
    Frame& f = picture.frames[static_cast<std::size_t>(frame)];
    if (!f.texture) {
        Painted p = paint_frame(renderer_, fonts_, picture.def, frame);
        f.texture = std::move(p.texture);
        f.bands = std::move(p.bands);
    }
    return f;
}

bool SdlRenderer::paint_ahead(std::uint64_t deadline) {
    // painted_ahead_ carries over between calls. It can pass a finished picture for good, because
    // only large textures are ever released, and those are skipped here.
    while (painted_ahead_ < paint_order_.size()) {
        Picture& p = *paint_order_[painted_ahead_];
        const auto unpainted =
            std::find_if(p.frames.begin(), p.frames.end(), [](const Frame& f) { return !f.texture; });
        if (p.large || unpainted == p.frames.end()) {
            ++painted_ahead_;
            continue;
        }
        // The clock is read before each painting, not during it, so a slow picture can run past
        // the deadline. True means that work is left.
        if (SDL_GetPerformanceCounter() >= deadline) return true;
        painted(p, static_cast<int>(unpainted - p.frames.begin()));
    }
    return false;
}

void SdlRenderer::begin_frame() { current_.clear(); }

void SdlRenderer::end_frame() {
    // Comparing whole drawings needs no knowledge of what changed: one different number, colour or
    // letter causes a full replay.
    if (!last_valid_ || !(current_ == last_)) {
        // Counted before the replay so that pictures drawn in it are stamped with this frame's
        // number.
        ++changed_frames_;
        carry_out(current_);
        // Swapping keeps the storage of both lists for reuse; the older drawing, now in current_,
        // is cleared below.
        std::swap(current_, last_);
        last_valid_ = true;
    }
    current_.clear();
}

void SdlRenderer::carry_out(const Drawing& drawing) {
    SDL_SetRenderTarget(renderer_, frame_.get());
    // A clip the game left set must not carry over into this frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    using Kind = Command::Kind;
    for (const Command& c : drawing.commands) {
        const float* v = c.v;
        switch (c.kind) {
            case Kind::fill_rect:
                canvas_.fill_rect({static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                                   static_cast<int>(v[3])},
                                  c.colour);
                break;
            case Kind::line: canvas_.line(v[0], v[1], v[2], v[3], c.colour); break;
            case Kind::triangle:
                canvas_.fill_triangle({v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, c.colour);
                break;
            case Kind::text: {
                // The font name and the text lie end to end: with text_at 10, font_size 3 and
                // text_size 2, the name is at 10 to 12 and the text at 13 to 14.
                const std::string font = drawing.strings.substr(c.text_at, c.font_size);
                const std::string_view s =
                    std::string_view(drawing.strings).substr(c.text_at + c.font_size, c.text_size);
                canvas_.text(font, v[0], v[1], s, c.colour, c.align);
                break;
            }
            case Kind::picture: {
                Frame& f = painted(*c.picture, c.frame);
                const int w = c.picture->def.width;
                // Each band keeps its own row offset in both source and target, so the pieces join
                // up without gaps.
                for (const PictureBand& band : f.bands) {
                    const int h = band.end - band.begin;
                    const SDL_Rect src{0, band.begin, w, h};
                    const SDL_Rect dst{static_cast<int>(v[0]), static_cast<int>(v[1]) + band.begin, w, h};
                    // SDL takes the blend mode with each copy, so one texture serves both kinds.
                    SDL_SetTextureBlendMode(f.texture.get(),
                                            band.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    SDL_RenderCopy(renderer_, f.texture.get(), &src, &dst);
                }
                f.drawn = changed_frames_;
                break;
            }
            case Kind::clip: {
                const SDL_Rect rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                                    static_cast<int>(v[3])};
                SDL_RenderSetClipRect(renderer_, &rect);
                break;
            }
            case Kind::unclip: SDL_RenderSetClipRect(renderer_, nullptr); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    texts_.end_frame();
    // Every 60 changed frames, large textures unused for over 600 are released. One last drawn in
    // frame 30 survives the sweep at 600 and goes at 660. A still screen does not advance the
    // count.
    if (changed_frames_ % 60 != 0) return;
    for (Picture* p : large_)
        for (Frame& f : p->frames)
            if (f.texture && changed_frames_ - f.drawn > kKeepLargeFrames) f.texture.reset();
}

// Starts from a default command, so fields a kind does not use compare equal. The reference holds
// only until the next note, which may move the list.
SdlRenderer::Command& SdlRenderer::note(Command::Kind kind, Color colour) {
    Command& command = current_.commands.emplace_back();
    command.kind = kind;
    command.colour = colour;
    return command;
}

void SdlRenderer::fill_rect(Rect r, Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    Command& command = note(Command::Kind::fill_rect, c);
    command.v[0] = static_cast<float>(r.x), command.v[1] = static_cast<float>(r.y);
    command.v[2] = static_cast<float>(r.w), command.v[3] = static_cast<float>(r.h);
}

void SdlRenderer::line(float x1, float y1, float x2, float y2, Color c) {
    Command& command = note(Command::Kind::line, c);
    command.v[0] = x1, command.v[1] = y1, command.v[2] = x2, command.v[3] = y2;
}

void SdlRenderer::fill_triangle(Point a, Point b, Point c, Color col) {
    Command& command = note(Command::Kind::triangle, col);
    command.v[0] = a.x, command.v[1] = a.y, command.v[2] = b.x, command.v[3] = b.y;
    command.v[4] = c.x, command.v[5] = c.y;
}

void SdlRenderer::text(const std::string& font, float x, float y, std::string_view s, Color c, Align align) {
    Command& command = note(Command::Kind::text, c);
    command.align = align;
    command.v[0] = x, command.v[1] = y;
    // The offset is taken before appending; swapping the two would point past this text.
    command.text_at = static_cast<std::uint32_t>(current_.strings.size());
    command.font_size = static_cast<std::uint32_t>(font.size());
    command.text_size = static_cast<std::uint32_t>(s.size());
    current_.strings.append(font);
    current_.strings.append(s);
}

void SdlRenderer::picture(const std::string& name, int frame, float x, float y) {
    const auto it = pictures_.find(name);
    if (it == pictures_.end()) {
        warn_once(unknown_pictures_, "picture", name);
        return;
    }
    Picture& p = it->second;
    if (frame < 0 || frame >= static_cast<int>(p.frames.size())) return;
    Command& command = note(Command::Kind::picture);
    command.picture = &p;
    command.frame = frame;
    // floor rounds down on both sides of zero, where a cast would turn -0.5 into 0. With x 10.7
    // and origin 4 the left edge is 6, and movement within one pixel leaves the command, and so
    // the frame, unchanged.
    command.v[0] = std::floor(x) - static_cast<float>(p.def.origin_x);
    command.v[1] = std::floor(y) - static_cast<float>(p.def.origin_y);
}

void SdlRenderer::set_clip(std::optional<Rect> clip) {
    // Clips are noted in order with the drawing, so each affects just the calls after it.
    Command& command = note(clip ? Command::Kind::clip : Command::Kind::unclip);
    if (clip) {
        command.v[0] = static_cast<float>(clip->x), command.v[1] = static_cast<float>(clip->y);
        command.v[2] = static_cast<float>(std::max(clip->w, 0)),
        command.v[3] = static_cast<float>(std::max(clip->h, 0));
    }
}

// Reads the last frame carried out, not commands still being noted. If reading fails, the size is
// set but pixels is empty, so check that before calling at().
FrameImage SdlRenderer::read_frame() {
    FrameImage image{width_, height_, {}};
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_.get());
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width_ * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) return image;
    image.pixels.reserve(argb.size());
    for (const std::uint32_t p : argb)
        image.pixels.push_back({static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    return image;
}

}  // namespace platform
