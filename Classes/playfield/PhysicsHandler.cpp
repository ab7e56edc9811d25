/*
 * Moves a ball by its velocity each frame, then calls the registered handler with the ball already
 * at its new place. Motion and callback share one schedule: nothing moves before
 * registUpdateHandler, and unregistUpdateHandler stops both.
 */
#include "playfield/PhysicsHandler.h"

#include "common/NodeCreation.h"
PhysicsHandler* PhysicsHandler::createPhysicsHandler(plat::Node* node)
{
    return initAndAutorelease(new PhysicsHandler, [node](PhysicsHandler* handler) {
        if (!handler->init()) {
            return false;
        }
        handler->mNode = node;
        return true;
    });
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
        // Velocity is updated first, so the same frame's step already uses the new speed.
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
        // The receiver is held too, since its own method may release it.
        plat::RefPtr<plat::Ref> target(mHandlerTarget);
        (mHandlerTarget->*mUpdateHandler)(dt, this);
    }
}
