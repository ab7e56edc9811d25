/*
 * Answers with the scene's own static pointer, so callers need not include the scene's header.
 */
#include "play/LevelInPlay.h"

#include "play/GameScene.h"

LevelInPlay* LevelInPlay::running()
{
    return GameScene::mGameScene;
}
