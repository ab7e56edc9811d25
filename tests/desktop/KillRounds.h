#pragma once

// Runs the game headless in a data folder of its own, kills it, and judges what the
// folder holds afterwards. Shared by the kill tests.
#include <string>

namespace killrounds {

enum class Session {
    Purchase, // the shop: buy one pause prop for 200
    Upgrade, // the shop: upgrade the back prop for 1000
    Win, // level 1, changed to a two-second survive goal, won: 10 coins and level 2
    All, // the three above in one run
    Award, // the shop: an award of 300 coins dropped in the data folder is paid
};
const char* sessionName(Session session);
// The stage a session reaches when it runs to its end.
int finalStage(Session session);

// Exit status of a run that was killed.
constexpr int kKilled = 128 + 9;

struct Outcome {
    bool whole = false; // every file reads, and holds one of the session's stages
    int stage = -1; // 0 before the session, then one more for each step it stored
    std::string why;
};

class Stage {
public:
    // A data folder of a player with 1,500 coins and the prepared level records.
    explicit Stage(const std::string& name);

    // Plays the session; with killStep > 0 the game kills itself after that write step.
    // The exit status, kKilled when it was killed.
    int play(Session session, int killStep = 0);
    // Plays the session and kills it from outside after `seconds`.
    int playKilledAfter(Session session, double seconds);
    // Plays the session while another program holds a read lock on the level records
    // all the time (and lets go once it has ended).
    int playWithRecordsLocked(Session session);
    // Plays the session on a disk that takes no file beyond `bytes` (a file-size limit):
    // the settings and the journal fit, the records' own journal does not.
    int playOnAFullDisk(Session session, long bytes);
    // Plays the session on a disk that answers every write to the level records with an
    // I/O error.
    int playWithRecordWritesFailing(Session session);
    // Plays the session while a second copy of the game is started on the same folder
    // again and again; how many of those copies were turned away goes to `refused`,
    // and false to `allRefused` when one of them ran while the session did.
    int playBesideASecondCopy(Session session, int& refused, bool& allRefused);
    // The next start: a few frames, then a normal end. After an award the next start
    // opens the shop, where an award left unpaid is paid.
    int restart(Session session = Session::All);

    Outcome judge(Session session) const;
    std::string output() const;

private:
    std::string mDir;
};

} // namespace killrounds
