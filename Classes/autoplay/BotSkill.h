#pragma once

// How well the autoplayer plays, from a beginner (1) to an expert (5): how far its aim
// strays, how long it takes to react, how far it looks ahead, and when it reaches for
// a prop.
struct BotSkill {
    int level = 5;
    // Standard deviation of the aim, in degrees.
    float aimErrorDegrees = 0;
    // Frames between the shooter being ready and the finger coming down.
    int reactionFrames = 0;
    // Frames the finger stays down before it lifts.
    int holdFrames = 1;
    // Aims where the target will be when the ball arrives, not where it stands.
    bool predictsMotion = false;
    // Sees the gaps that close into combos.
    bool seesCombos = false;
    // Swaps to the next ball, or moves to another plate, when it fits better.
    bool swaps = false;
    bool movesPlates = false;
    // Fires into empty space rather than wasting a ball on a chain.
    bool shootsIntoSpace = false;
    // Thinks of the next ball when it builds a pair.
    bool plansNext = false;
    // Reaches for back, pause or fire when a chain's head is this close to its end (path
    // points); 0 never.
    int propDangerPoints = 0;
    // Also uses magic and lightning when danger is near.
    bool usesShooterProps = false;

    // The profile of skill 1 to 5 (clamped).
    static BotSkill forLevel(int level);
};
