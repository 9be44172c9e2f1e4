#pragma once
// The window's size on a desktop: what was asked for, made to fit the
// display's usable area (without panels and docks) with room for the title
// bar, keeping its shape.
namespace eng {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// Room kept above the window for the title bar the desktop adds.
constexpr int kWindowFrameAllowance = 40;
// The smallest window the player can drag it to (unless it was asked smaller)
// and the smallest remembered size used again.
constexpr WindowSize kMinWindow{180, 320};

// `wanted` scaled down (never up) so it fits `usable` less the frame
// allowance; each side at least one pixel. An empty `usable` (the display
// could not be asked) keeps `wanted`.
WindowSize FitWindow(WindowSize wanted, WindowSize usable);

}  // namespace eng
