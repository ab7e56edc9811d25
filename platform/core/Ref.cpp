/*
 * Keeps the object counts and the one shared pool behind autorelease(). The pool takes no
 * reference of its own: it inherits the caller's and drops it in drain(), so an object added twice
 * is released twice.
 */
#include "platform/core/Ref.h"

#include <algorithm>
#include <atomic>

namespace plat {

namespace {
std::atomic<long> gLiveRefs { 0 };
AutoreleasePool* gPool = nullptr;
} // namespace

Ref::Ref()
{
    ++gLiveRefs;
}

Ref::~Ref()
{
    --gLiveRefs;
}

void Ref::retain()
{
    ++mReferenceCount;
}

void Ref::release()
{
    // The object may be gone after this, so nothing here may touch its members.
    if (--mReferenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

long Ref::liveCount()
{
    return gLiveRefs.load();
}

AutoreleasePool* AutoreleasePool::getInstance()
{
    if (!gPool) {
        gPool = new AutoreleasePool;
    }
    return gPool;
}

void AutoreleasePool::destroyInstance()
{
    if (gPool) {
        // The list holds plain pointers, so deleting the pool without draining would release none
        // of them.
        gPool->drain();
        delete gPool;
        gPool = nullptr;
    }
}

void AutoreleasePool::addObject(Ref* object)
{
    mObjects.push_back(object);
}

void AutoreleasePool::drain()
{
    // A destructor may autorelease more objects; they wait for the next drain so
    // that this one always ends.
    std::vector<Ref*> objects;
    objects.swap(mObjects);
    for (Ref* object : objects) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

} // namespace plat
