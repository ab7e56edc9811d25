/*
 * Runs the stored handler on the receiver, or nothing when either is missing.
 */
#include "ui/ClickListener.h"

void ClickListener::callListener(plat::Node* button)
{
    if (!mTarget) {
        return;
    }
    if (mClickHandler) {
        (mTarget->*mClickHandler)();
    } else if (mClickNodeHandler) {
        (mTarget->*mClickNodeHandler)(button);
    }
}
