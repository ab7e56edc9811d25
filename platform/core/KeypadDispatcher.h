#pragma once

#include <functional>
#include <vector>

namespace plat {

// The keys of a desktop keyboard that the game answers besides the back key.
enum class Key { Space, P };

// Receives the hardware back key (Escape and Backspace on the desktop) and the other
// keys a desktop keyboard has.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked() { }
    virtual void keyMenuClicked() { }
    virtual void keyClicked(Key) { }
};

// Hands the back key to every registered delegate, in the order they registered.
// Changes made by a delegate's handler take effect after the current key press; a
// delegate removed by an earlier handler is not called.
class KeypadDispatcher {
public:
    static KeypadDispatcher* getInstance();
    static void destroyInstance();

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    std::size_t delegateCount() const;

    void dispatchBackClicked();
    void dispatchMenuClicked();
    void dispatchKeyClicked(Key key);

private:
    KeypadDispatcher() = default;
    void dispatch(const std::function<void(KeypadDelegate*)>& call);

    struct Entry {
        KeypadDelegate* delegate;
        bool removed = false;
    };
    std::vector<Entry> mDelegates;
    std::vector<Entry> mAdded;
    int mDispatching = 0;
};

} // namespace plat
