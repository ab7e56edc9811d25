#pragma once

#include <vector>

namespace plat {

// Receives the hardware back key (Escape and Backspace on the desktop).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked() { }
    virtual void keyMenuClicked() { }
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

private:
    KeypadDispatcher() = default;
    void dispatch(bool back);

    struct Entry {
        KeypadDelegate* delegate;
        bool removed = false;
    };
    std::vector<Entry> mDelegates;
    std::vector<Entry> mAdded;
    int mDispatching = 0;
};

} // namespace plat
