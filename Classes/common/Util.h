#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/core/Texture2D.h"

// Constant tables that several screens index, and the small lookups over the texture
// cache. The lookups never load: they return what the loading screen (or the screen
// itself) put in the cache, or nothing.

inline constexpr int kBallColorCount = 5;
// Touching balls stand this many path points apart on a chain, and a ball is as many
// points across: a path point is about one design point.
inline constexpr int kBallSpacing = 36;

// By ball colour: 0 red, 1 yellow, 2 blue, 3 green, 4 purple.
inline constexpr const char* kBallTextureNames[kBallColorCount] = {
    "ball_1.png",
    "ball_2.png",
    "ball_3.png",
    "ball_4.png",
    "ball_5.png",
};
inline constexpr const char* kBallAnimationNames[kBallColorCount] = {
    "ball_1_animation.png",
    "ball_2_animation.png",
    "ball_3_animation.png",
    "ball_4_animation.png",
    "ball_5_animation.png",
};
// The shooter tints a fired ball's tail and the fog cloud with these.
inline constexpr plat::Color3B kBallTints[kBallColorCount] = {
    { 254, 16, 16 },
    { 255, 227, 38 },
    { 43, 122, 240 },
    { 14, 191, 1 },
    { 192, 0, 187 },
};
// A ball colour's tint lifted `percent` of the way towards white, for light drawn in
// it (sparks, glows, the aim guide) that must read even on a dark ground.
inline plat::Color3B liftedBallTint(int colour, int percent)
{
    const plat::Color3B tint = kBallTints[colour < 0 ? 0 : colour >= kBallColorCount ? kBallColorCount - 1 : colour];
    auto lift = [percent](uint8_t c) { return static_cast<uint8_t>(c + (255 - c) * percent / 100); };
    return { lift(tint.r), lift(tint.g), lift(tint.b) };
}
// A jewel of colour c counts for the goal kind 4 << c.
inline constexpr int kJewelGoalKinds[kBallColorCount] = { 4, 8, 16, 32, 64 };
inline constexpr const char* kJewelImageNames[kBallColorCount] = {
    "red_jewels.png",
    "yellow_jewels.png",
    "blue_jewels.png",
    "green_jewels.png",
    "purple_jewels.png",
};

// Every shop page lays its table out here; the buy and upgrade pages write in this colour.
inline constexpr plat::Point kShopTableOrigin { 0, 115 };
inline constexpr plat::Size kShopTableSize { 480, 565 };
inline constexpr plat::Color3B kShopTextColor { 103, 63, 37 };

// Closing-gap removal sounds, indexed 0 to 4.
inline constexpr const char* kComboSounds[5] = {
    "sounds/combo_1.mp3",
    "sounds/combo_2.mp3",
    "sounds/combo_3.mp3",
    "sounds/combo_4.mp3",
    "sounds/combo_5.mp3",
};

// The texture the cache holds under `name`, or nullptr. Never loads.
plat::Texture2D* getTexture2DFromCache(const char* name);
// Colour 0 to 4; anything else logs the assertion line and gives nullptr.
plat::Texture2D* getBallTexture(int colour);
plat::Texture2D* getBallAnimationTexture(int colour);
// Prop effect index 0 to 8 (a prop ball's kind − 1, the image in PropInfo::effectImage);
// anything else logs the assertion line and gives nullptr.
plat::Texture2D* getPropEffectTexture(int index);
// Jewel goal kinds 2 (any colour) and 4 to 64; any other kind logs and gives nullptr.
plat::Texture2D* getTaskIconTexture(int goalKind);

// The images of a screen the player may go to next, decoded on the loading workers
// while this one shows, so that the frame that builds it only uploads them. A screen
// asks for them when it is built and lets go of what was not used when it leaves.
void prefetchImages(const std::vector<std::string>& names);
void cancelPrefetchedImages(const std::vector<std::string>& names);

float absFloat(float x);
// Squared distance in single precision.
float lengthSquare(const plat::Point& a, const plat::Point& b);

// A number label drawn at `scale`, or smaller when it would be wider than `maxWidth`
// design points: a long balance or score shrinks into its box instead of running out.
void fitToWidth(plat::Node* label, float scale, float maxWidth);
