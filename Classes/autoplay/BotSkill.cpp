#include "autoplay/BotSkill.h"

#include <algorithm>

BotSkill BotSkill::forLevel(int level)
{
    BotSkill skill;
    skill.level = std::clamp(level, 1, 5);
    switch (skill.level) {
    case 1:
        skill.aimErrorDegrees = 2.5f;
        skill.reactionFrames = 30;
        skill.holdFrames = 6;
        skill.predictsMotion = true;
        break;
    case 2:
        skill.aimErrorDegrees = 1.6f;
        skill.reactionFrames = 22;
        skill.holdFrames = 5;
        skill.predictsMotion = true;
        skill.swaps = true;
        break;
    case 3:
        skill.aimErrorDegrees = 1.0f;
        skill.reactionFrames = 16;
        skill.holdFrames = 4;
        skill.predictsMotion = true;
        skill.seesCombos = true;
        skill.swaps = true;
        skill.shootsIntoSpace = true;
        skill.propDangerPoints = 150;
        break;
    case 4:
        skill.aimErrorDegrees = 0.6f;
        skill.reactionFrames = 10;
        skill.holdFrames = 2;
        skill.predictsMotion = true;
        skill.seesCombos = true;
        skill.swaps = true;
        skill.movesPlates = true;
        skill.shootsIntoSpace = true;
        skill.plansNext = true;
        skill.propDangerPoints = 250;
        break;
    default:
        skill.aimErrorDegrees = 0.2f;
        skill.reactionFrames = 4;
        skill.holdFrames = 1;
        skill.predictsMotion = true;
        skill.seesCombos = true;
        skill.swaps = true;
        skill.movesPlates = true;
        skill.shootsIntoSpace = true;
        skill.plansNext = true;
        skill.propDangerPoints = 400;
        skill.usesShooterProps = true;
        break;
    }
    return skill;
}
