/*
 * Draws frames with SDL, into a window (window_ set) or an off-screen surface (surface_ set).
 * BeginFrame opens a frame and resets the clip, draw calls take effect only inside a frame and
 * under a clip that is not empty, and EndFrame completes the picture for ReadPixels and SavePng.
 * Text passes through LayoutText for positions, Glyph for white letter pictures and MakeText for
 * one texture, which DrawText then copies frame after frame. Textures belong to the SDL renderer
 * and go with it; glyph surfaces do not.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextLayout.h"

namespace eng {
namespace {

// Failed glyphs count too. At this size Glyph empties the whole cache and starts again.
constexpr size_t kMaxGlyphs = 8192;

// Gives 0xAARRGGBB: alpha 255, red 255, green 128, blue 0 become 0xFFFF8000. The channels are
// widened first because a uint8_t would be promoted to int, which 255 << 24 does not fit.
uint32_t PackColor(Color c) {
    return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}

// The share of the spare width that goes to the left of the text: with 80 pixels to spare, centred
// text starts 40 in and right-aligned text, the default case, 80.
float HorizontalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft: return 0.f;
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter: return 0.5f;
        default: return 1.f;
    }
}

float VerticalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight: return 0.f;
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight: return 0.5f;
        default: return 1.f;
    }
}

// The name becomes part of a file path. With dots and slashes refused it can only name an entry
// directly in the sprite folder.
bool ValidSpriteName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Puts a white glyph picture onto the text surface in `color`, keeping the
// stronger coverage where neighbouring glyphs overlap.
void Stamp(SDL_Surface* dst, const SDL_Surface* glyph, int dx, int dy, Color color) {
    const uint32_t rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | uint32_t{color.b};
    for (int y = 0; y < glyph->h; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        // Rows are stepped by pitch, in bytes, because SDL may pad them. Both surfaces have to be
        // ARGB8888, with alpha in the top byte.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyph->pixels) + y * glyph->pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < glyph->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            // Glyph alpha scaled by the colour's: 128 under a colour alpha of 128 gives 128 * 128
            // / 255 = 64. On a tie the earlier glyph's pixel stays.
            const uint32_t cover = (src[x] >> 24) * color.a / 255;
            if (cover > (out[tx] >> 24)) out[tx] = (cover << 24) | rgb;
        }
    }
}

}  // namespace

size_t SdlRenderer::TextKeyHash::Hash(const TextKeyView& k) {
    size_t h = std::hash<std::string_view>{}(k.text);
    // h is shifted between the steps, so the order of the calls counts and equal numbers in two
    // fields do not cancel out.
    auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<uint64_t>(k.pixelSize));
    mix(k.color);
    mix(static_cast<uint64_t>(static_cast<uint32_t>(k.wrapWidth)));
    mix(static_cast<uint64_t>(k.align));
    return h;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, std::string* error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (!r->MakeOffscreen(std::max(1, width), std::max(1, height), error)) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, std::string* error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // The window is borrowed: the destructor frees the SDL renderer but not the window, so this
    // object should go first.
    r->window_ = window;
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r->renderer_) {
        LogInfo("no accelerated renderer ({}); drawing in software", SDL_GetError());
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->renderer_) {
        if (error) *error = std::string("could not create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // SDL starts with blending off for fills, which would write translucent colours unmixed.
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

bool SdlRenderer::MakeOffscreen(int width, int height, std::string* error) {
    // The order matters: textures belong to the renderer, and the software renderer draws into
    // surface_, so each goes before what it depends on. Glyph pictures are plain surfaces and stay
    // cached.
    ReleaseTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        if (error) *error = std::string("could not create a frame surface: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        if (error) *error = std::string("could not create the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    width_ = width;
    height_ = height;
    // The new surface has no picture yet, so ReadPixels and SavePng refuse until the next
    // EndFrame.
    hasFrame_ = false;
    return true;
}

SdlRenderer::~SdlRenderer() {
    ReleaseTextures();
    for (auto& [key, g] : glyphs_) {
        if (g) SDL_FreeSurface(g);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (kept_) SDL_FreeSurface(kept_);
}

void SdlRenderer::ReleaseTextures() {
    for (auto& [key, e] : texts_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    texts_.clear();
    for (auto& [name, t] : sprites_) {
        if (t) SDL_DestroyTexture(t);
    }
    sprites_.clear();
}

void SdlRenderer::BeginFrame(int width, int height, Color clear) {
    if (inFrame_) LogError("renderer: frame begun twice");
    // At least 1 by 1, so that the scale below never divides by 0.
    width = std::max(1, width);
    height = std::max(1, height);
    // A new size replaces surface and renderer and so empties the text and sprite caches, which
    // fill again as the frame draws.
    if (surface_ && (surface_->w != width || surface_->h != height)) {
        std::string error;
        if (!MakeOffscreen(width, height, &error)) {
            LogError("renderer: {}", error);
            return;
        }
    }
    if (window_) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        // Lets callers draw in frame units when the output has more pixels: 1600 output pixels for
        // a frame 800 wide give a scale of 2.
        SDL_RenderSetScale(renderer_, ow > 0 ? static_cast<float>(ow) / static_cast<float>(width) : 1.f,
                           oh > 0 ? static_cast<float>(oh) / static_cast<float>(height) : 1.f);
    }
    width_ = width;
    height_ = height;
    ++frame_;
    inFrame_ = true;
    clips_.clear();
    ApplyClip();
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::ApplyClip() {
    clipEmpty_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectF& c = clips_.back();
    // Rounded outwards so that partly covered pixels stay visible: x 10.4 and width 5.2 reach
    // 15.6, which gives 10 to 16, 6 pixels.
    const int x0 = static_cast<int>(std::floor(c.x));
    const int y0 = static_cast<int>(std::floor(c.y));
    const int x1 = static_cast<int>(std::ceil(c.x + c.w));
    const int y1 = static_cast<int>(std::ceil(c.y + c.h));
    // SDL treats an empty clip rectangle as no clipping at all, so an empty
    // clip is kept here and its draws are skipped.
    if (c.w <= 0.f || c.h <= 0.f || x1 <= x0 || y1 <= y0) {
        clipEmpty_ = true;
        return;
    }
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::PushClip(const RectF& r) {
    // An empty clip stays empty under further pushes, so nothing shows until it is popped.
    clips_.push_back(clips_.empty() ? r : IntersectRect(clips_.back(), r));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips_.empty()) {
        LogError("renderer: clip popped without a push");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

SDL_Texture* SdlRenderer::SpriteTexture(const std::string& name) {
    auto it = sprites_.find(name);
    // A null found here is an answer too: a missing or unreadable picture is tried once, not every
    // frame, and DrawSprite draws a plain rectangle for it. ReleaseTextures forgets it.
    if (it != sprites_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (ValidSpriteName(name) && !Assets::Root().empty()) {
        const std::filesystem::path file = Assets::Root() / "ui" / "sprites" / (name + ".png");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            tex = IMG_LoadTexture(renderer_, file.string().c_str());
            if (!tex) LogError("sprite {}: {}", file.string(), IMG_GetError());
            else SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
    }
    sprites_.emplace(name, tex);
    return tex;
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) {
    if (!inFrame_ || clipEmpty_) return;
    // NaN becomes 0 first, as clamp would let it through; nothing is drawn then.
    const float fill = std::clamp(std::isnan(d.fillAmount) ? 0.f : d.fillAmount, 0.f, 1.f);
    if (fill <= 0.f || d.rect.w <= 0.f || d.rect.h <= 0.f || d.color.a == 0) return;
    const SDL_FRect dst{d.rect.x, d.rect.y, d.rect.w * fill, d.rect.h};
    SDL_Texture* tex = d.sprite.empty() ? nullptr : SpriteTexture(d.sprite);
    if (tex) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Source and target are cut by the same share, so a bar is uncovered rather than squeezed:
        // at 0.25 a picture 200 wide gives its first 50 columns to a quarter of the rectangle. A
        // share that rounds to 0 columns still takes 1.
        const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * fill))), th};
        // The tint stays on the texture, which all draws of this sprite share, so it is set for
        // each draw.
        SDL_SetTextureColorMod(tex, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(tex, d.color.a);
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
    // Opaque fills need no blending (much faster in software).
    if (d.color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &dst);
    if (d.color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Surface* SdlRenderer::Glyph(char32_t cp, int pixelSize, bool bold) {
    // Packs three fields side by side: the code point in bits 0 to 20, the size from bit 21 and
    // bold in bit 40, which leaves the size 19 bits. 'A' (65) at size 40, not bold, is 40 *
    // 2097152 + 65 = 83886145.
    const uint64_t key = uint64_t{cp} | (static_cast<uint64_t>(pixelSize) << 21) | (uint64_t{bold ? 1u : 0u} << 40);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    if (glyphs_.size() >= kMaxGlyphs) {
        // This frees surfaces handed out earlier, so a caller must be done with one glyph before
        // asking for the next, as MakeText is.
        for (auto& [k, g] : glyphs_) {
            if (g) SDL_FreeSurface(g);
        }
        glyphs_.clear();
    }
    SDL_Surface* g = nullptr;
    if (TTF_Font* font = Fonts::Get(pixelSize, bold)) {
        // White, so that one picture serves every colour: Stamp reads only the alpha.
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
        if (raw) {
            // The cache owns g, be it raw itself or a converted copy. A failed conversion is
            // stored as null like a failed render and not tried again before the cache is emptied.
            g = raw->format->format == SDL_PIXELFORMAT_ARGB8888 ? raw : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            if (g != raw) SDL_FreeSurface(raw);
        }
    }
    glyphs_.emplace(key, g);
    return g;
}

// Renders the whole text into one surface and uploads it. The early returns give an entry with a
// null texture, which DrawText stores like any other and skips.
SdlRenderer::TextEntry SdlRenderer::MakeText(const TextDraw& d, int wrapWidth, int halign) {
    TextEntry e;
    const TextLayoutResult layout = LayoutText(d.text, d.pixelSize, static_cast<float>(wrapWidth), d.color);
    e.layoutWidth = layout.size.x;
    e.layoutHeight = layout.size.y;
    if (layout.lines.empty() || !Fonts::Loaded()) return e;
    const int px = layout.pixelSize;
    TTF_Font* font = Fonts::Get(px, false);
    const int fontHeight = font ? TTF_FontHeight(font) : px;
    // Room on both sides for glyphs that reach past their advance: at 40 pixels pad is 12, so a
    // layout 100.5 wide gets a surface of 101 + 24 = 125. DrawText shifts the picture left by
    // padLeft to make up for it.
    const int pad = 2 + px / 4;
    e.padLeft = pad;
    e.width = static_cast<int>(std::ceil(layout.size.x)) + 2 * pad;
    // The font can be taller than the line step: 3 lines with a step of 48 and a font height of 50
    // need 2 * 48 + 50 = 146 rows. The step is cut to an integer just as for y below, and the two
    // must agree.
    e.height = std::max(static_cast<int>(std::ceil(layout.size.y)),
                        static_cast<int>(layout.lineHeight) * static_cast<int>(layout.lines.size() - 1) + fontHeight);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, e.width, e.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) {
        LogError("text surface {}x{}: {}", e.width, e.height, SDL_GetError());
        return e;
    }
    SDL_FillRect(surf, nullptr, 0);
    const float hf = halign == 0 ? 0.f : halign == 1 ? 0.5f : 1.f;
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        // Places a line within the block: in one 200 wide, a centred line of 120 starts 40 in,
        // after the padding.
        const float lineX = static_cast<float>(pad) + std::floor((layout.size.x - line.width) * hf);
        const int y = static_cast<int>(li) * static_cast<int>(layout.lineHeight);
        for (const TextRun& run : line.runs) {
            float pen = lineX + run.x;
            for (char32_t cp : run.glyphs) {
                // Spaces are not stamped but still move the pen.
                if (cp != ' ') {
                    if (SDL_Surface* g = Glyph(cp, px, run.bold)) Stamp(surf, g, static_cast<int>(pen), y, run.color);
                }
                pen += static_cast<float>(Fonts::Advance(cp, px, run.bold));
            }
        }
    }
    e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
    SDL_FreeSurface(surf);
    if (!e.texture) {
        LogError("text texture: {}", SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    return e;
}

void SdlRenderer::DrawText(const TextDraw& d) {
    if (!inFrame_ || clipEmpty_ || d.text.empty() || d.color.a == 0) return;
    // 0 stands for no wrapping, so a wrapping box narrower than one pixel is given 1.
    const int wrapWidth = d.wrap && d.rect.w > 0.f ? std::max(1, static_cast<int>(std::floor(d.rect.w))) : 0;
    const float hf = HorizontalFactor(d.align);
    const int halign = hf == 0.f ? 0 : hf == 0.5f ? 1 : 2;
    const int px = Fonts::PixelSizeOf(d.pixelSize);
    // Position, box height and vertical alignment are left out of the key, so a text that only
    // moves keeps its picture. Colour is in it because it is stamped into the pixels.
    const TextKeyView view{d.text, px, PackColor(d.color), wrapWidth, halign};
    auto it = texts_.find(view);
    if (it == texts_.end()) {
        it = texts_.emplace(TextKey{d.text, px, view.color, wrapWidth, halign}, MakeText(d, wrapWidth, halign)).first;
    }
    TextEntry& e = it->second;
    // Set even for an entry without a texture, so a text that failed is not built again in every
    // frame that draws it.
    e.lastUsed = frame_;
    if (!e.texture) return;
    // Aligned by the layout's size, since the texture's includes padding: a box at x 10, 300 wide,
    // with a centred layout of 200 gives 10 + 50 = 60, less a pad of 12 is 48.
    const float x = std::floor(d.rect.x + (d.rect.w - e.layoutWidth) * hf) - static_cast<float>(e.padLeft);
    const float y = std::floor(d.rect.y + (d.rect.h - e.layoutHeight) * VerticalFactor(d.align));
    const SDL_FRect dst{x, y, static_cast<float>(e.width), static_cast<float>(e.height)};
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

void SdlRenderer::DrawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices) {
    if (!inFrame_ || clipEmpty_ || vertices.empty() || indices.empty()) return;
    const int n = static_cast<int>(vertices.size());
    // One bad index drops the whole mesh, as SDL would be reading outside the vertices: with 4
    // vertices, 0 to 3 pass and 4 does not.
    const bool bad = indices.size() % 3 != 0 ||
                     std::any_of(indices.begin(), indices.end(), [n](int i) { return i < 0 || i >= n; });
    if (bad) {
        // Logged once per renderer, since the same mesh is likely to come back every frame.
        if (!warnedMesh_) LogError("mesh skipped: {} indices for {} vertices", indices.size(), vertices.size());
        warnedMesh_ = true;
        return;
    }
    // A member, so its memory is reused from mesh to mesh.
    vertexScratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const MeshVertex& v = vertices[i];
        vertexScratch_[i] = SDL_Vertex{{v.pos.x, v.pos.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0.f, 0.f}};
    }
    SDL_RenderGeometry(renderer_, nullptr, vertexScratch_.data(), n, indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::EndFrame() {
    if (!inFrame_) return;
    if (!clips_.empty()) {
        LogError("renderer: {} clip(s) left open at the end of the frame", clips_.size());
        clips_.clear();
        ApplyClip();
    }
    inFrame_ = false;
    if (surface_) {
        // SDL queues draw commands; without the flush, surface_ could lack some of them when its
        // pixels are read directly.
        SDL_RenderFlush(renderer_);
    } else if (keepFrames_) {
        // Has to come before SDL_RenderPresent, which leaves the back buffer's content undefined.
        // kept_ takes the output's size, which under a scale differs from width_ and height_.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (!kept_ || kept_->w != ow || kept_->h != oh) {
            if (kept_) SDL_FreeSurface(kept_);
            kept_ = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        if (kept_ && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, kept_->pixels, kept_->pitch) != 0) {
            LogError("renderer: reading the frame back failed: {}", SDL_GetError());
            // Dropped so that an older picture is not taken for this frame.
            SDL_FreeSurface(kept_);
            kept_ = nullptr;
        }
    }
    if (!surface_) SDL_RenderPresent(renderer_);
    hasFrame_ = surface_ != nullptr || kept_ != nullptr;
    // Release text pictures that have not been drawn for a while.
    if (frame_ % 30 == 0) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            // Checked on every 30th frame only, so an unused text can stay somewhat longer than
            // kTextKeepFrames.
            if (frame_ - it->second.lastUsed > kTextKeepFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

bool SdlRenderer::ReadPixels(PixelImage& out) const {
    const SDL_Surface* src = surface_ ? surface_ : kept_;
    // Inside a frame the surface may be half drawn, so nothing is handed out until EndFrame.
    if (!src || !hasFrame_ || inFrame_) return false;
    out.width = src->w;
    out.height = src->h;
    out.pixels.resize(static_cast<size_t>(src->w) * static_cast<size_t>(src->h));
    for (int y = 0; y < src->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < src->w; ++x) {
            const uint32_t p = row[x];
            // Undoes the ARGB8888 packing, with the casts keeping the low byte: 0xFF102030 becomes
            // red 0x10, green 0x20, blue 0x30, alpha 0xFF. Rows go into out.pixels without
            // padding, top row first.
            out.pixels[static_cast<size_t>(y) * static_cast<size_t>(src->w) + static_cast<size_t>(x)] =
                Color{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                      static_cast<uint8_t>(p >> 24)};
        }
    }
    return true;
}

bool SdlRenderer::SavePng(const std::string& path) {
    SDL_Surface* src = surface_ ? surface_ : kept_;
    if (!src || !hasFrame_ || inFrame_) {
        LogError("screenshot {}: no finished frame to save", path);
        return false;
    }
    if (IMG_SavePNG(src, path.c_str()) != 0) {
        LogError("screenshot {}: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
