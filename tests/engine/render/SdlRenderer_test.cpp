/*
 * Draws real frames into an offscreen SDL target, reads the pixels back and counts colours in
 * chosen areas, covering text, sprites, clips, meshes, the text texture cache and PNG saving.
 * Drawing happens between BeginFrame and EndFrame, and pixels are read after that. Checks for
 * presence ask for a minimum number of matching pixels, while checks for absence ask for zero,
 * often with a wider tolerance so that blended edge pixels are caught too.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Assets.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"

namespace eng {
namespace {

constexpr Color kInk{16, 18, 24, 255};
constexpr Color kGold{230, 190, 60, 255};
constexpr Color kRed{255, 0, 0, 255};

// Compares red, green and blue channel by channel; alpha is ignored.
bool Near(Color a, Color b, int tol = 8) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Tests pixel centres, so a box of {50, 50, 50, 50} takes pixels 50 to 99 both ways whether or not
// its far edge counts as inside. The loops stay within the image, so a box may reach past it.
int CountNear(const PixelImage& img, Color c, RectF box, int tol = 8) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (box.Contains({x + 0.5f, y + 0.5f}) && Near(img.At(x, y), c, tol)) ++n;
    return n;
}

// Every test gets its own 200x120 renderer and the test assets as root. A fatal failure in SetUp
// keeps the test body from running, so r is not null there.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
        std::string error;
        r = SdlRenderer::CreateOffscreen(200, 120, &error);
        ASSERT_NE(r, nullptr) << error;
    }
    PixelImage Frame() {
        PixelImage img;
        // ASSERT cannot be used in a function that returns a value, so a failed read is reported
        // and the test goes on.
        EXPECT_TRUE(r->ReadPixels(img));
        return img;
    }
    std::unique_ptr<SdlRenderer> r;
};

TEST_F(SdlRendererTest, ChineseTextIsDrawnInsideItsBoxOnly) {
    ASSERT_TRUE(Fonts::EnsureLoaded());
    const RectF box{20, 30, 160, 50};
    r->BeginFrame(200, 120, kInk);
    TextDraw t;
    t.text = "灵台修仙";
    t.rect = box;
    t.pixelSize = 32;
    t.color = kGold;
    t.align = TextAlign::MiddleCenter;
    r->DrawText(t);
    r->EndFrame();
    const PixelImage img = Frame();
    EXPECT_EQ(img.width, 200);
    EXPECT_EQ(img.height, 120);
    // The laid-out text block, centred in the box.
    const Vec2 size = MeasureText(t.text, 32, box.w);
    // The measured block centred in the box, with two pixels to spare on every side.
    const RectF textBox{box.x + (box.w - size.x) / 2 - 2, box.y + (box.h - size.y) / 2 - 2, size.x + 4, size.y + 4};
    EXPECT_GT(CountNear(img, kGold, textBox, 12), 100);
    EXPECT_EQ(CountNear(img, kGold, {0, 0, 200, box.y}, 60), 0);
    EXPECT_EQ(CountNear(img, kGold, {0, box.y + box.h, 200, 120}, 60), 0);
    // This area includes the left part of the box itself, so text that was not centred would fail
    // here.
    EXPECT_EQ(CountNear(img, kGold, {0, 0, textBox.x, 120}, 60), 0);
    EXPECT_TRUE(Near(img.At(2, 2), kInk, 0));
}

TEST_F(SdlRendererTest, ALaidOutCanvasDrawsItsChineseLineInsideTheTextNode) {
    ASSERT_TRUE(Fonts::EnsureLoaded());
    LayoutLoader loader;
    // The markup colours equal the constants: #101218 is 16, 18, 24 (kInk) and #e6be3c is 230,
    // 190, 60 (kGold).
    ASSERT_EQ(loader.AddLayout("Banner", R"(<Layout fill="true">
  <Image name="backdrop" fill="true" color="#101218"/>
  <Text name="title" anchor="center" pos="0,300" size="800,240" text="灵台修仙" fontSize="120"
        color="#e6be3c" align="middlecenter"/>
</Layout>)"),
              "");
    Canvas canvas(270, 480);  // a quarter of the reference canvas
    std::string error;
    Node* root = loader.Instantiate("Banner", &canvas.Root(), &error);
    ASSERT_NE(root, nullptr) << error;
    Node* title = root->Find("title");
    ASSERT_NE(title, nullptr);

    // The renderer was made at 200x120; the size checks below show that rendering brings it to the
    // canvas size.
    canvas.Render(*r);
    const PixelImage img = Frame();
    ASSERT_EQ(img.width, 270);
    ASSERT_EQ(img.height, 480);
    // World rects have y going up and pixels have it going down, so the conversion needs the
    // screen height.
    const RectF box = Graphic::ToScreen(title->Rect().WorldRect(), 480.f);
    ASSERT_GT(box.w, 150.f);  // 800 layout units at a quarter scale
    EXPECT_GT(CountNear(img, kGold, box, 12), 100);
    // Nothing gold outside the node: above, below, left and right of it.
    EXPECT_EQ(CountNear(img, kGold, {0, 0, 270, box.y}, 60), 0);
    EXPECT_EQ(CountNear(img, kGold, {0, box.y + box.h, 270, 480}, 60), 0);
    EXPECT_EQ(CountNear(img, kGold, {0, 0, box.x, 480}, 60), 0);
    EXPECT_EQ(CountNear(img, kGold, {box.x + box.w, 0, 270, 480}, 60), 0);
    EXPECT_TRUE(Near(img.At(2, 2), kInk, 0));  // the backdrop
}

TEST_F(SdlRendererTest, TextColourFromMarkupAndAlignment) {
    r->BeginFrame(200, 120, kInk);
    TextDraw t;
    t.text = "<color=#ff0000>火</color>水";
    t.rect = {0, 0, 200, 60};
    t.pixelSize = 40;
    t.color = {0, 128, 255, 255};
    t.align = TextAlign::UpperLeft;
    r->DrawText(t);
    r->EndFrame();
    const PixelImage img = Frame();
    // The width of the first glyph is the border between the red character and the blue one.
    const float adv = static_cast<float>(Fonts::Advance(U'火', 40, false));
    EXPECT_GT(CountNear(img, kRed, {0, 0, adv, 60}, 10), 30);
    EXPECT_EQ(CountNear(img, kRed, {adv + 1, 0, 200, 60}, 60), 0);
    // The third value is a width, so this strip covers the second glyph and two pixels beyond it.
    EXPECT_GT(CountNear(img, {0, 128, 255, 255}, {adv, 0, adv + 2, 60}, 10), 30);
}

TEST_F(SdlRendererTest, SpritesFillFromTheLeftAndMissingPicturesArePlainRectangles) {
    r->BeginFrame(200, 120, kInk);
    // Half of 100 pixels is filled: 49 is red and 51 is still background. Pixel 50, right at the
    // border, is left unchecked.
    r->DrawSprite({"", {0, 0, 100, 20}, kRed, 0.5f});
    // An unknown name and one made of path parts both end as a plain rectangle in the tint colour.
    r->DrawSprite({"no_such_sprite", {0, 50, 40, 20}, kGold, 1.f});
    r->DrawSprite({"../../etc/passwd", {100, 50, 40, 20}, kGold, 1.f});
    // A fill of 0 must leave the background untouched.
    r->DrawSprite({"", {0, 90, 100, 20}, kRed, 0.f});
    r->EndFrame();
    const PixelImage img = Frame();
    EXPECT_TRUE(Near(img.At(10, 10), kRed, 0));
    EXPECT_TRUE(Near(img.At(49, 10), kRed, 0));
    EXPECT_TRUE(Near(img.At(51, 10), kInk, 0));
    EXPECT_TRUE(Near(img.At(20, 60), kGold, 0));
    EXPECT_TRUE(Near(img.At(120, 60), kGold, 0));
    EXPECT_TRUE(Near(img.At(10, 100), kInk, 0));
}

TEST_F(SdlRendererTest, NamedSpritesLoadTheirPictureTintedAndCropped) {
    const auto root = std::filesystem::temp_directory_path() / ("lingtai_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "ui" / "sprites");
    // A 4x1 picture: white on the left half, black on the right.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pic, nullptr);
    auto* px = static_cast<uint32_t*>(pic->pixels);
    // The picture has a single row, so the surface's pitch plays no part in indexing.
    px[0] = px[1] = 0xFFFFFFFF;
    px[2] = px[3] = 0xFF000000;
    ASSERT_EQ(IMG_SavePNG(pic, (root / "ui" / "sprites" / "bar.png").string().c_str()), 0);
    SDL_FreeSurface(pic);
    Assets::SetRoot(root);
    // Made after the root is changed, so its pictures come from the temporary folder. SetUp puts
    // the root back for the next test.
    auto fresh = SdlRenderer::CreateOffscreen(200, 120);
    fresh->BeginFrame(200, 120, kInk);
    fresh->DrawSprite({"bar", {0, 0, 200, 40}, kRed, 1.f});
    // Half the fill shows the left 100 pixels, so 20 falls on white tinted gold and 150 on bare
    // background.
    fresh->DrawSprite({"bar", {0, 60, 200, 40}, kGold, 0.5f});
    fresh->EndFrame();
    PixelImage img;
    ASSERT_TRUE(fresh->ReadPixels(img));
    EXPECT_TRUE(Near(img.At(20, 20), kRed, 0));          // white tinted red
    EXPECT_TRUE(Near(img.At(180, 20), {0, 0, 0, 255}, 0));  // black stays black
    EXPECT_TRUE(Near(img.At(20, 80), kGold, 0));
    EXPECT_TRUE(Near(img.At(150, 80), kInk, 0));  // beyond the fill
    std::filesystem::remove_all(root);
}

TEST_F(SdlRendererTest, NestedClipsIntersectAndAnEmptyClipHidesEverything) {
    r->BeginFrame(200, 120, kInk);
    r->PushClip({0, 0, 100, 100});
    r->PushClip({50, 50, 100, 100});
    // The sprite covers the whole screen, so the clips alone shape what appears: 50 to 100 both
    // ways, or 2500 pixels.
    r->DrawSprite({"", {0, 0, 200, 120}, kRed, 1.f});
    r->PopClip();
    r->PushClip({150, 0, 10, 10});  // disjoint from the outer clip
    r->DrawSprite({"", {0, 0, 200, 120}, kGold, 1.f});
    r->PopClip();
    r->PopClip();
    r->PopClip();  // one too many: logged, ignored
    r->EndFrame();
    const PixelImage img = Frame();
    EXPECT_EQ(CountNear(img, kRed, {50, 50, 50, 50}, 0), 2500);
    // The same count over the whole screen proves that no red fell outside the clip.
    EXPECT_EQ(CountNear(img, kRed, {0, 0, 200, 120}, 0), 2500);
    EXPECT_EQ(CountNear(img, kGold, {0, 0, 200, 120}, 0), 0);
}

TEST_F(SdlRendererTest, MeshesDrawTrianglesAndBadIndicesAreSkipped) {
    r->BeginFrame(200, 120, kInk);
    const std::vector<MeshVertex> v{{{0, 0}, kRed}, {{100, 0}, kRed}, {{0, 100}, kRed}};
    r->DrawMesh(v, {0, 1, 2});
    // Index 3 is out of range for three vertices, and the next call has two indices, which make no
    // triangle. Neither may leave a gold pixel.
    r->DrawMesh({{{100, 0}, kGold}, {{200, 0}, kGold}, {{100, 100}, kGold}}, {0, 1, 3});
    r->DrawMesh({{{100, 0}, kGold}, {{200, 0}, kGold}, {{100, 100}, kGold}}, {0, 1});
    r->EndFrame();
    const PixelImage img = Frame();
    EXPECT_TRUE(Near(img.At(10, 10), kRed, 0));
    // The slanted edge runs along x + y = 100; 10 + 10 lies inside it, 90 + 90 outside.
    EXPECT_TRUE(Near(img.At(90, 90), kInk, 0));  // beyond the hypotenuse
    EXPECT_EQ(CountNear(img, kGold, {0, 0, 200, 120}, 0), 0);
}

TEST_F(SdlRendererTest, TextTexturesAreReusedThenReleasedWhenUnused) {
    TextDraw t;
    t.text = "道";
    t.rect = {0, 0, 100, 50};
    t.color = kGold;
    for (int i = 0; i < 3; ++i) {
        r->BeginFrame(200, 120, kInk);
        r->DrawText(t);
        r->EndFrame();
    }
    // Three frames with the same text share one texture. A new colour needs its own, which makes
    // two below.
    EXPECT_EQ(r->CachedTextCount(), 1u);
    r->BeginFrame(200, 120, kInk);
    t.color = kRed;
    r->DrawText(t);
    r->EndFrame();
    EXPECT_EQ(r->CachedTextCount(), 2u);
    // Red is drawn in every frame and stays; gold goes unused for longer than the keep limit and
    // is dropped.
    for (int i = 0; i < SdlRenderer::kTextKeepFrames + 40; ++i) {
        r->BeginFrame(200, 120, kInk);
        r->DrawText(t);
        r->EndFrame();
    }
    EXPECT_EQ(r->CachedTextCount(), 1u);
}

TEST_F(SdlRendererTest, SavesThePngOfTheLastFrameAndResizes) {
    const auto dir = std::filesystem::temp_directory_path() / ("lingtai_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "frame.png").string();
    // The target has existed since SetUp, but without a finished frame there is nothing to save.
    EXPECT_FALSE(r->SavePng(file));  // nothing drawn yet
    // A size other than the 200x120 from SetUp, so the saved picture shows that BeginFrame resizes
    // the target.
    r->BeginFrame(64, 48, kRed);
    r->EndFrame();
    ASSERT_TRUE(r->SavePng(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 64);
    EXPECT_EQ(png->h, 48);
    SDL_FreeSurface(png);
    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(r->SavePng((dir / "missing" / "x.png").string()));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
