#pragma once

#include <json/value.h>

#include <array>
#include <string>
#include <vector>

class RatingCurve;

// How hard a level file is, as the autoplayer finds it: the host plays the file
// headless at a beginner's, a middle player's and an expert's skill on a few seeds,
// away from the frame loop, and sums up what it saw. The game asks through here and
// never learns how the host plays; a host that cannot (the browser) installs none.
//
// Every call comes from the game's thread; a rater does its work elsewhere and answers
// these from what it has so far.
class LevelRater {
public:
    // The autoplayer's skills a level is rated at: beginner, middle player, expert.
    static constexpr std::array<int, 3> kSkills { 1, 3, 5 };
    static constexpr int kMiddleSkill = 3;

    struct SkillRating {
        int skill = 0;
        int runs = 0;
        int wins = 0;
        double winRate = 0; // wins / runs; 0 when nothing was played
        double medianWinSeconds = 0; // of the runs won; 0 when none was
        double meanStars = 0; // over every run, a lost one earning none
    };

    // Where the middle player's win rate puts the level among our hundred.
    enum class Place {
        Unknown, // no curve to place it on
        Easiest, // it wins as often as on our first levels
        Near, // about nearLevel
        Hardest, // it wins less often than on any of ours
    };

    struct Rating {
        std::vector<SkillRating> skills; // in the order of kSkills
        Place place = Place::Unknown;
        int nearLevel = 0; // 1 to 100 when place is Near

        const SkillRating* forSkill(int skill) const;
    };

    enum class State {
        Idle,
        Running,
        Finished,
        Failed,
    };

    virtual ~LevelRater() = default;

    // Starts rating the level file at `path`, in place of a rating that is running.
    // False, with why in words, when it cannot start.
    virtual bool start(const std::string& path, std::string& error) = 0;
    virtual State state() const = 0;
    // 0 to 1 while it runs; 1 once finished.
    virtual float progress() const = 0;
    bool finished() const { return state() == State::Finished; }
    // Stops a rating that runs and throws its runs away; the state goes back to Idle.
    virtual void cancel() = 0;
    // The rating once finished.
    virtual Rating result() const = 0;
    // Why the rating failed, in words, once it has.
    virtual std::string error() const = 0;

    // The host's rater; nullptr where the host has none. Not owned.
    static LevelRater* host();
    static void setHost(LevelRater* rater);

    // What the autoplayer's runs of a level say (each run as a report writes it:
    // "skill", "won", "frames", "stars"), placed on `curve`.
    static Rating summarize(const std::vector<Json::Value>& runs, const RatingCurve& curve);
};
