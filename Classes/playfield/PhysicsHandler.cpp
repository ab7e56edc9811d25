#include "playfield/PhysicsHandler.h"

PhysicsHandler* PhysicsHandler::createPhysicsHandler(plat::Node* node)
{
    auto* handler = new PhysicsHandler;
    if (handler->init()) {
        handler->mNode = node;
        handler->autorelease();
        return handler;
    }
    delete handler;
    return nullptr;
}

void PhysicsHandler::registUpdateHandler(plat::Ref* target, UpdateHandler handler)
{
    mHandlerTarget = target;
    mUpdateHandler = handler;
    scheduleUpdate();
}

void PhysicsHandler::unregistUpdateHandler()
{
    unscheduleUpdate();
    mHandlerTarget = nullptr;
    mUpdateHandler = nullptr;
}

void PhysicsHandler::update(float dt)
{
    if (mNode) {
        if (mAcceleration != plat::PointZero) {
            mVelocity += mAcceleration * dt;
        }
        if (mVelocity != plat::PointZero) {
            mNode->setPosition(mNode->getPosition() + mVelocity * dt);
        }
    }
    if (hasUpdateHandler()) {
        // The handler may take the ball, and this handler with it, off the stage.
        plat::RefPtr<PhysicsHandler> keep(this);
        plat::RefPtr<plat::Ref> target(mHandlerTarget);
        (mHandlerTarget->*mUpdateHandler)(dt, this);
    }
}
