#pragma once

#include "platform/core/Node.h"

#include <type_traits>

// The motion of one fired ball: a child of the ball (tag 111) that moves it every frame
// and then hands over to its handler, which tests the ball against the chains.
class PhysicsHandler : public plat::Node {
public:
    using UpdateHandler = void (plat::Ref::*)(float, PhysicsHandler*);

    // `node` is the ball to move; not retained, since the handler is its child.
    static PhysicsHandler* createPhysicsHandler(plat::Node* node);

    // Stores the receiver and handler and starts the per-frame update.
    void registUpdateHandler(plat::Ref* target, UpdateHandler handler);
    template <class T, class U>
    void registUpdateHandler(T* target, void (U::*handler)(float, PhysicsHandler*))
    {
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<plat::Ref, U>);
        registUpdateHandler(static_cast<plat::Ref*>(target), static_cast<UpdateHandler>(handler));
    }
    // Stops the update and forgets receiver and handler.
    void unregistUpdateHandler();
    bool hasUpdateHandler() const { return mHandlerTarget && mUpdateHandler; }

    void update(float dt) override;

    // Points per second, and per second squared.
    plat::Point mVelocity;
    plat::Point mAcceleration;
    // May be null once the ball is gone.
    plat::Node* mNode = nullptr;

protected:
    PhysicsHandler() = default;

private:
    plat::Ref* mHandlerTarget = nullptr;
    UpdateHandler mUpdateHandler = nullptr;
};
