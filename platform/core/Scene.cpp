/*
 * Builds an autoreleased root node whose size is copied from the director once, in init(), so
 * later changes there need setting again.
 */
#include "platform/core/Scene.h"

#include "platform/core/Director.h"

namespace plat {

Scene* Scene::create()
{
    Scene* scene = new Scene;
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({ 0.5f, 0.5f });
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace plat
