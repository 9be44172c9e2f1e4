#pragma once
// The SDL2 renderer: into a window (GPU, else software) or into an offscreen
// software surface that needs no video device. Text is laid out by
// TextLayout and drawn from cached textures; named sprites come from
// assets/ui/sprites/<name>.png when present, else they are plain rectangles.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace eng {

// Pixels read back from a frame (tests, screenshots).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;  // row-major, top row first
    Color At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

class SdlRenderer final : public Renderer {
public:
    // Offscreen: draws into a software surface of this size (resized by
    // BeginFrame as needed). Null and *error set when SDL fails.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, std::string* error = nullptr);
    // Into a window: accelerated when possible, else software.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, std::string* error = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(int width, int height, Color clear) override;
    void DrawSprite(const SpriteDraw& d) override;
    void DrawText(const TextDraw& d) override;
    void DrawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices) override;
    void PushClip(const RectF& r) override;
    void PopClip() override;
    void EndFrame() override;
    bool SavePng(const std::string& path) override;

    // A window's frame is gone once presented: with this on, EndFrame keeps a
    // copy so SavePng and ReadPixels can use it. Offscreen frames are always kept.
    void SetKeepFrames(bool keep) { keepFrames_ = keep; }
    // The last finished frame; false when there is none.
    bool ReadPixels(PixelImage& out) const;

    bool IsOffscreen() const { return surface_ != nullptr; }
    SDL_Renderer* Native() const { return renderer_; }
    size_t CachedTextCount() const { return texts_.size(); }
    // Text textures not drawn for this many frames are released.
    static constexpr int kTextKeepFrames = 90;

private:
    SdlRenderer() = default;
    bool MakeOffscreen(int width, int height, std::string* error);
    void ReleaseTextures();
    SDL_Texture* SpriteTexture(const std::string& name);
    void ApplyClip();
    SDL_Surface* Glyph(char32_t cp, int pixelSize, bool bold);

    struct TextKey {
        std::string text;
        int pixelSize;
        uint32_t color;
        int wrapWidth;
        int align;
    };
    struct TextKeyView {
        std::string_view text;
        int pixelSize;
        uint32_t color;
        int wrapWidth;
        int align;
    };
    struct TextKeyHash {
        using is_transparent = void;
        size_t operator()(const TextKey& k) const { return Hash({k.text, k.pixelSize, k.color, k.wrapWidth, k.align}); }
        size_t operator()(const TextKeyView& k) const { return Hash(k); }
        static size_t Hash(const TextKeyView& k);
    };
    struct TextKeyEq {
        using is_transparent = void;
        static TextKeyView View(const TextKey& k) { return {k.text, k.pixelSize, k.color, k.wrapWidth, k.align}; }
        static TextKeyView View(const TextKeyView& k) { return k; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            const TextKeyView x = View(a), y = View(b);
            return x.text == y.text && x.pixelSize == y.pixelSize && x.color == y.color && x.wrapWidth == y.wrapWidth &&
                   x.align == y.align;
        }
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;  // null for text that shows nothing
        int width = 0, height = 0;       // texture size
        int padLeft = 0;                 // texture x of the layout's left edge
        float layoutWidth = 0.f, layoutHeight = 0.f;
        int64_t lastUsed = 0;
    };
    TextEntry MakeText(const TextDraw& d, int wrapWidth, int halign);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;   // offscreen target
    SDL_Surface* kept_ = nullptr;      // window mode: copy of the last frame
    bool keepFrames_ = false;
    bool hasFrame_ = false;
    bool inFrame_ = false;
    int width_ = 0, height_ = 0;
    int64_t frame_ = 0;
    std::vector<RectF> clips_;
    std::unordered_map<TextKey, TextEntry, TextKeyHash, TextKeyEq> texts_;
    std::unordered_map<std::string, SDL_Texture*> sprites_;  // null: no such picture
    std::unordered_map<uint64_t, SDL_Surface*> glyphs_;  // white glyph pictures; null: blank
    std::vector<SDL_Vertex> vertexScratch_;
    bool clipEmpty_ = false;
    bool warnedMesh_ = false;
};

}  // namespace eng
