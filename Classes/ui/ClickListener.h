#pragma once

#include "platform/core/Node.h"

#include <type_traits>

// A listener is a receiver and one of its member functions. The receiver is not
// retained: it is the screen that owns the button, and it outlives the button.
using ClickHandler = void (plat::Ref::*)();
using ClickNodeHandler = void (plat::Ref::*)(plat::Node*);

// The receiver and handlers of a clickable button, shared by the buttons that offer
// both handler shapes.
class ClickListener {
public:
    // Each stores the handler of its own shape and leaves the other one as it is.
    void setOnClickListener(plat::Ref* target, ClickHandler handler)
    {
        mTarget = target;
        mClickHandler = handler;
    }
    void setOnClickListener(plat::Ref* target, ClickNodeHandler handler)
    {
        mTarget = target;
        mClickNodeHandler = handler;
    }
    template <class T, class U>
    void setOnClickListener(T* target, void (U::*handler)())
    {
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<plat::Ref, U>);
        setOnClickListener(static_cast<plat::Ref*>(target), static_cast<ClickHandler>(handler));
    }
    template <class T, class U>
    void setOnClickListener(T* target, void (U::*handler)(plat::Node*))
    {
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<plat::Ref, U>);
        setOnClickListener(static_cast<plat::Ref*>(target), static_cast<ClickNodeHandler>(handler));
    }
    void cancelClickListener()
    {
        mTarget = nullptr;
        mClickHandler = nullptr;
        mClickNodeHandler = nullptr;
    }
    bool hasListener() const { return mTarget && (mClickHandler || mClickNodeHandler); }

protected:
    // The plain handler when set (and only it), otherwise the node handler with the button.
    void callListener(plat::Node* button);

    plat::Ref* mTarget = nullptr;
    ClickHandler mClickHandler = nullptr;
    ClickNodeHandler mClickNodeHandler = nullptr;
};
