/*
 * Keeps pending input events in one vector sorted by frame, with mNext as the border between those
 * already given and those to come. A script is put in order with sortByFrame, later events are
 * slipped into place by queue, and release hands out one frame's events and moves the border on.
 * Both queue and release rely on the part from mNext on being sorted, so an unordered script must
 * be sorted before either is called. Exact events go to the Director in design points; the others
 * become SDL events for the normal event pump to read back.
 */
#include "platform/backend/sdl/ScriptedInputQueue.h"

#include "platform/core/Director.h"

#include <algorithm>
#include <cmath>

namespace plat::sdl {

void ScriptedInputQueue::sortByFrame()
{
    // Stable, so that a press and a release given for the same frame cannot swap.
    std::stable_sort(mScript.begin(), mScript.end(),
        [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    mNext = 0;
}

void ScriptedInputQueue::queue(const ScriptedInput& input, unsigned long long framesRun)
{
    // Whoever queues input plays for as long as the game runs (the autoplayer for
    // hours): the events already given are let go now and then, or they would pile up
    // for the whole run.
    constexpr std::size_t kGivenKept = 256;
    if (mNext >= kGivenKept) {
        // Erasing in batches of at least 256 keeps down the cost of shifting the vector, and mNext
        // returns to 0 because the first pending event is now at the front.
        mScript.erase(mScript.begin(), mScript.begin() + static_cast<std::ptrdiff_t>(mNext));
        mNext = 0;
    }
    ScriptedInput due = input;
    // The earliest frame still open is framesRun + 1: after 10 frames an event for frame 5 moves
    // to 11, while one for frame 20 stays at 20.
    due.frame = std::max(due.frame, static_cast<int>(framesRun) + 1);
    // Kept in frame order, after the events already given for that frame.
    auto at = std::upper_bound(mScript.begin() + static_cast<std::ptrdiff_t>(mNext), mScript.end(), due.frame,
        [](int frame, const ScriptedInput& e) { return frame < e.frame; });
    // With frames 12, 14 and 20 pending, an event for 14 lands just before 20. The search starts
    // at mNext, so the part already given is not disturbed.
    mScript.insert(at, due);
}

void ScriptedInputQueue::release(int frame, SDL_Window* window)
{
    // Lines of one frame keep their order; an event for a frame already run is dropped.
    while (mNext < mScript.size() && mScript[mNext].frame < frame) {
        ++mNext;
    }
    for (; mNext < mScript.size() && mScript[mNext].frame == frame; ++mNext) {
        const ScriptedInput& input = mScript[mNext];
        // Close has no counterpart among the director inputs used here, so even an exact one takes
        // the window event path below.
        if (input.exact && input.kind != ScriptedInput::Kind::Close) {
            using Kind = ScriptedInput::Kind;
            using Input = Director::InputKind;
            Director* director = Director::getInstance();
            // Only the touch kinds choose a phase; the others take the default.
            auto exact = [&](Input kind, Director::TouchPhase phase = Director::TouchPhase::Began) {
                director->queueExact({ kind, phase, 0, input.design, input.key, input.notches });
            };
            switch (input.kind) {
            case Kind::Tap:
                exact(Input::Touch, Director::TouchPhase::Began);
                exact(Input::Touch, Director::TouchPhase::Ended);
                break;
            case Kind::Press:
                exact(Input::Touch, Director::TouchPhase::Began);
                break;
            case Kind::Drag:
                exact(Input::Touch, Director::TouchPhase::Moved);
                break;
            case Kind::Release:
                exact(Input::Touch, Director::TouchPhase::Ended);
                break;
            case Kind::Back:
                exact(Input::Back);
                break;
            case Kind::Hover:
                exact(Input::Hover);
                break;
            case Kind::RightClick:
                exact(Input::Secondary);
                break;
            case Kind::Wheel:
                exact(Input::Wheel);
                break;
            case Kind::Key:
                exact(Input::Key);
                break;
            case Kind::Close:
                break;
            }
            continue;
        }
        // SDL mouse events carry window positions, so the design point is converted first; Back,
        // Close and Key leave the result unused.
        Point at = Director::getInstance()->convertToFrame(input.design);
        SDL_Event event {};
        auto mouse = [&](Uint32 type) {
            SDL_Event e {};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.windowID = window ? SDL_GetWindowID(window) : 0;
                e.motion.x = static_cast<Sint32>(std::lround(at.x));
                e.motion.y = static_cast<Sint32>(std::lround(at.y));
                // A drag reports the left button as held, which is what sets it apart from a
                // hover.
                e.motion.state = input.kind == ScriptedInput::Kind::Hover ? 0 : SDL_BUTTON_LMASK;
            } else if (type == SDL_MOUSEWHEEL) {
                e.wheel.windowID = window ? SDL_GetWindowID(window) : 0;
                e.wheel.preciseY = input.notches;
                // The integer field drops the fraction, so half a notch gives y 0 and survives
                // only in preciseY.
                e.wheel.y = static_cast<Sint32>(input.notches);
                e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
                e.wheel.mouseX = static_cast<Sint32>(std::lround(at.x));
                e.wheel.mouseY = static_cast<Sint32>(std::lround(at.y));
            } else {
                e.button.windowID = window ? SDL_GetWindowID(window) : 0;
                e.button.button
                    = input.kind == ScriptedInput::Kind::RightClick ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = static_cast<Sint32>(std::lround(at.x));
                e.button.y = static_cast<Sint32>(std::lround(at.y));
            }
            // SDL copies the event into its queue, so the local one may go out of scope.
            SDL_PushEvent(&e);
        };
        switch (input.kind) {
        case ScriptedInput::Kind::Tap:
        case ScriptedInput::Kind::RightClick:
            mouse(SDL_MOUSEBUTTONDOWN);
            mouse(SDL_MOUSEBUTTONUP);
            break;
        case ScriptedInput::Kind::Press:
            mouse(SDL_MOUSEBUTTONDOWN);
            break;
        case ScriptedInput::Kind::Drag:
        case ScriptedInput::Kind::Hover:
            mouse(SDL_MOUSEMOTION);
            break;
        case ScriptedInput::Kind::Wheel:
            mouse(SDL_MOUSEWHEEL);
            break;
        case ScriptedInput::Kind::Key:
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            // Any key other than P is sent as Space.
            event.key.keysym.sym = input.key == plat::Key::P ? SDLK_p : SDLK_SPACE;
            event.key.keysym.scancode = input.key == plat::Key::P ? SDL_SCANCODE_P : SDL_SCANCODE_SPACE;
            SDL_PushEvent(&event);
            break;
        case ScriptedInput::Kind::Release:
            mouse(SDL_MOUSEBUTTONUP);
            break;
        case ScriptedInput::Kind::Back:
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&event);
            break;
        case ScriptedInput::Kind::Close:
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            event.window.windowID = window ? SDL_GetWindowID(window) : 0;
            SDL_PushEvent(&event);
            break;
        }
    }
}

} // namespace plat::sdl
