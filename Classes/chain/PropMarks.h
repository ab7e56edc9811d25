#pragma once

class Ball;
class Chain;

// The start and the end of the props that hold or move whole chains, marked on the
// balls so a player sees when each begins and when it is over. Only looks.
class PropMarks {
public:
    // The pause: a frost light runs from the head to the tail as the ice spreads; when
    // the ice goes, each iced ball sheds a spray of ice.
    static void pauseStarted(const Chain& chain);
    static void iceShattered(const Ball& ball);
    // The back: a golden pulse at the head as the chain starts back, a burst of stars
    // there when it stops.
    static void backStarted(const Chain& chain);
    static void backEnded(const Chain& chain);
    // The fire: each target glows red until its meteor lands `landsIn` seconds from now;
    // a warm flash when the last one has.
    static void fireTargeted(Ball* ball, float landsIn);
    static void fireEnded();

    static constexpr int kTargetTag = 0x6674;
};
