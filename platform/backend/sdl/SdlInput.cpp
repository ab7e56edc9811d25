/*
 * Turns SDL mouse, wheel, finger and key events into calls that queue input on the director. The
 * button flag and the finger table carry state from one event to the next, so a move or a lift is
 * passed on only when its press was seen here. Positions go out in the frame's points with the top
 * edge at zero, fingers included.
 */
#include "platform/backend/sdl/SdlInput.h"

#include "platform/core/Director.h"

#include <algorithm>

namespace plat::sdl {

void SdlInput::handle(const SDL_Event& event)
{
    Director* director = Director::getInstance();
    // Dropped before the switch, so an ignored press leaves neither mMouseDown nor a finger slot
    // set.
    if (mIgnorePlayer) {
        const bool gameKey = event.type == SDL_KEYDOWN
            && (event.key.keysym.sym == SDLK_SPACE || event.key.keysym.sym == SDLK_p
                || event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE
                || event.key.keysym.sym == SDLK_AC_BACK);
        if (gameKey || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEMOTION
            || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL || event.type == SDL_FINGERDOWN
            || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP) {
            return;
        }
    }
    switch (event.type) {
    case SDL_KEYDOWN: {
        SDL_Keycode key = event.key.keysym.sym;
        // A held key sends further key-down events marked as repeats; only the first press counts.
        if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) && !event.key.repeat) {
            director->queueBackKey();
        } else if ((key == SDLK_SPACE || key == SDLK_p) && !event.key.repeat
            && !(event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
            director->queueKey(key == SDLK_p ? Key::P : Key::Space);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also send mouse events; their fingers are handled below.
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        // A second left press while one is held is dropped, so touch 0 never begins twice without
        // ending.
        if (event.button.button == SDL_BUTTON_LEFT && !mMouseDown) {
            mMouseDown = true;
            director->queueTouch(Director::TouchPhase::Began, 0,
                { static_cast<float>(event.button.x), static_cast<float>(event.button.y) });
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            director->queueSecondaryClick(
                { static_cast<float>(event.button.x), static_cast<float>(event.button.y) });
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        if (mMouseDown) {
            director->queueTouch(Director::TouchPhase::Moved, 0,
                { static_cast<float>(event.motion.x), static_cast<float>(event.motion.y) });
        } else if (!(event.motion.state & SDL_BUTTON_LMASK)) {
            director->queuePointerHover(
                { static_cast<float>(event.motion.x), static_cast<float>(event.motion.y) });
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            float notches = event.wheel.preciseY;
            // A flipped wheel reports its values negated, so -1.5 becomes 1.5 again.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            director->queueWheel(
                { static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY) }, notches);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && mMouseDown) {
            mMouseDown = false;
            director->queueTouch(Director::TouchPhase::Ended, 0,
                { static_cast<float>(event.button.x), static_cast<float>(event.button.y) });
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto it = std::find(mFingers.begin(), mFingers.end(), event.tfinger.fingerId);
        if (it == mFingers.end()) {
            // A move or lift of a finger not in the table, as after release(), has no touch to
            // continue.
            if (event.type != SDL_FINGERDOWN) {
                break;
            }
            // Lifted fingers leave -1 in their slot, and a new finger takes the first such slot
            // before the table grows.
            it = std::find(mFingers.begin(), mFingers.end(), SDL_FingerID(-1));
            if (it == mFingers.end()) {
                mFingers.push_back(event.tfinger.fingerId);
                it = mFingers.end() - 1;
            } else {
                *it = event.tfinger.fingerId;
            }
        }
        // With fingers 7 and 9 down the ids are 1 and 2; when 7 lifts, the next finger gets 1 and
        // 9 keeps 2.
        int id = static_cast<int>(it - mFingers.begin()) + 1;
        Size frame = director->getFrameSize();
        // SDL gives finger positions as fractions of the window: 0.5 across a frame 480 wide is
        // 240.
        Point at { event.tfinger.x * frame.width, event.tfinger.y * frame.height };
        Director::TouchPhase phase = event.type == SDL_FINGERDOWN ? Director::TouchPhase::Began
            : event.type == SDL_FINGERUP                          ? Director::TouchPhase::Ended
                                                                  : Director::TouchPhase::Moved;
        director->queueTouch(phase, id, at);
        // The slot is freed, not erased, since erasing would shift the ids of the fingers after
        // it.
        if (event.type == SDL_FINGERUP) {
            *it = SDL_FingerID(-1);
        }
        break;
    }
    default:
        break;
    }
}

void SdlInput::release()
{
    // No Ended is queued here; the later lifts find nothing held and are dropped.
    mMouseDown = false;
    mFingers.clear();
}

} // namespace plat::sdl
