#pragma once

#include "platform/core/Director.h"
#include "platform/core/Node.h"

// A short notice at the top of the screen about the player's saved data, in the game's
// language: a win that is kept and will be stored later, a settings file that was
// damaged and has been read back. It stays a few seconds above everything, then goes.
class SaveNotice : public plat::Node {
public:
    enum class Kind { WinKept, SettingsRepaired };

    static constexpr int kZOrder = 1000;
    static constexpr float kShownSeconds = 6.0f;

    static SaveNotice* create(Kind kind);
    bool initWithKind(Kind kind);

    static const char* text(Kind kind, plat::LanguageType language);

    // The notice over the running screen (or over `parent` when given).
    static void show(Kind kind, plat::Node* parent = nullptr);
    // A notice for the next screen that is shown: the settings are read while the game
    // starts, before there is a screen to tell it on.
    static void post(Kind kind);
    static void showPosted(plat::Node* screen);
    static bool isPosted(Kind kind);
    // Tests: forget a posted notice.
    static void clearPosted();

    Kind getKind() const { return mKind; }

protected:
    SaveNotice() = default;

private:
    Kind mKind = Kind::WinKept;
};
