#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace plat {

// Base of every shared platform object: an intrusive reference count. A new object
// starts with one reference owned by whoever called `new`; `autorelease()` hands that
// reference to the frame's pool, which gives it back after the frame ends.
class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Frees the object when the last reference goes.
    void release();
    // Lets the object live until the autorelease pool is drained, then drops one
    // reference. Returns this for chaining in create functions.
    Ref* autorelease();
    unsigned getReferenceCount() const { return mReferenceCount; }

    // Objects alive right now, of every kind; tests compare it before and after.
    static long liveCount();

private:
    unsigned mReferenceCount = 1;
};

// A counted handle. Construction from a raw pointer shares it (adds a reference);
// `adopt` takes over a reference the caller already owns (a fresh `new`).
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) { }
    RefPtr(T* object)
        : mObject(object)
    {
        if (mObject) {
            mObject->retain();
        }
    }
    RefPtr(const RefPtr& other)
        : RefPtr(other.mObject)
    {
    }
    RefPtr(RefPtr&& other) noexcept
        : mObject(std::exchange(other.mObject, nullptr))
    {
    }
    template <typename U>
    RefPtr(const RefPtr<U>& other)
        : RefPtr(other.get())
    {
    }
    ~RefPtr() { reset(); }

    static RefPtr adopt(T* object)
    {
        RefPtr handle;
        handle.mObject = object;
        return handle;
    }

    RefPtr& operator=(const RefPtr& other)
    {
        RefPtr copy(other);
        std::swap(mObject, copy.mObject);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            mObject = std::exchange(other.mObject, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        RefPtr copy(object);
        std::swap(mObject, copy.mObject);
        return *this;
    }

    void reset()
    {
        if (T* old = std::exchange(mObject, nullptr)) {
            old->release();
        }
    }
    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    bool operator==(const RefPtr& other) const { return mObject == other.mObject; }
    bool operator==(const T* other) const { return mObject == other; }

private:
    T* mObject = nullptr;
};

// Holds the references handed over by autorelease() until the director drains it at
// the end of each frame. Objects autoreleased while draining land in the next round.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    static void destroyInstance();

    void addObject(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return mObjects.size(); }

private:
    std::vector<Ref*> mObjects;
};

} // namespace plat
