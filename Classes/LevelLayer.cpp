/*
 * Builds a layer that answers the back key and the back button alike: both play a click and
 * replace the running scene with a newly built menu.
 */
#include "LevelLayer.h"

#include "DDConfig.h"
#include "Menu.h"

#include "platform/core/Director.h"
#include "platform/core/Scene.h"

LevelLayer* LevelLayer::create()
{
    auto* layer = new LevelLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LevelLayer::init()
{
    if (!plat::Layer::init()) {
        return false;
    }
    setKeypadEnabled(true);
    return true;
}

void LevelLayer::keyBackClicked()
{
    backbtnClicked();
}

void LevelLayer::backbtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    plat::Scene* scene = plat::Scene::create();
    // The director takes a scene, not a layer, so the menu gets a new scene around it.
    scene->addChild(Menu::create());
    plat::Director::getInstance()->replaceScene(scene);
}
