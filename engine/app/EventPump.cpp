/*
 * Sorts each SDL event into a call on the frame loop or on its canvas. Window and application
 * events drive quitting, pausing, resizing and redrawing; mouse, wheel, text and key events become
 * canvas input. The one piece of state is whether a left press is open, which pairs releases with
 * presses.
 */
#include "engine/app/EventPump.h"

#include <SDL.h>

#include "engine/app/FrameLoop.h"
#include "engine/ui/Canvas.h"

namespace eng {

void EventPump::Handle(const SDL_Event& e) {
    Canvas& c = loop_.GetCanvas();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: loop_.RequestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND: loop_.Background(); break;
        case SDL_APP_DIDENTERFOREGROUND: loop_.Foreground(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                // Losing focus counts as going to the background, like minimising. Both events can
                // come for one action; FrameLoop ignores the repeat.
                case SDL_WINDOWEVENT_FOCUS_LOST: loop_.Background(); break;
                case SDL_WINDOWEVENT_RESTORED:
                    loop_.Redraw();
                    loop_.Foreground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: loop_.Foreground(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: loop_.WindowResized(e.window.data1, e.window.data2); break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED: loop_.Redraw(); break;
                default: break;
            }
            break;
        case SDL_MOUSEWHEEL:
            // As the desktop reports it (natural scrolling included).
            c.Wheel({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)},
                    {e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                // Only the left button acts as the pointer; other buttons are ignored.
                pointerDown_ = true;
                c.PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press seen here, for instance one begun outside the window, is
            // dropped. The flag is cleared before the call, so a throw in PointerUp does not leave
            // the press open.
            if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                pointerDown_ = false;
                c.PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            c.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        // Characters arrive here as finished text, which needs the SDL_StartTextInput call in
        // FrameLoop::Open. The key cases below handle only editing and command keys, so nothing is
        // typed twice.
        case SDL_TEXTINPUT: c.TextInput(e.text.text); break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                // Escape on a keyboard and the system back button of a phone do the same.
                case SDLK_AC_BACK: c.BackKey(); break;
                case SDLK_BACKSPACE: c.Backspace(); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: c.Submit(); break;
                case SDLK_F11: loop_.ToggleFullscreen(); break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace eng
