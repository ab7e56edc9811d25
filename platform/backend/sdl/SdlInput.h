#pragma once

#include <SDL.h>

#include <vector>

namespace plat::sdl {

// The player's own input from SDL's events, handed to the director: the left mouse
// button as touch 0, each finger of a touch screen as a touch of its own, the right
// button, the wheel, the pointer moving with no button held, the back keys and the
// game's keys. Window and host keys (closing, fullscreen, the figures) are the host's.
class SdlInput {
public:
    // With `ignorePlayer` nothing of the player's reaches the game (a replay or the
    // autoplayer has it to itself).
    explicit SdlInput(bool ignorePlayer = false)
        : mIgnorePlayer(ignorePlayer)
    {
    }

    // Hands the event on if it is the player's; other events are left alone.
    void handle(const SDL_Event& event);
    // Forgets the button and the fingers held down: their touches were cancelled.
    void release();

private:
    bool mIgnorePlayer;
    bool mMouseDown = false;
    std::vector<SDL_FingerID> mFingers; // touch id = index + 1; the mouse is 0
};

} // namespace plat::sdl
