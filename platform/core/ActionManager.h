#pragma once

#include "platform/core/Action.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plat {

class Node;

// Runs every action of every node once a frame, in the order they were run. Actions may be started
// and stopped from inside any action's call-back, and a call-back may remove and free
// its own node: the node and the running action are retained across the call.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t actionCount() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame. Called by the director.
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool removed = false;
        bool fresh = true; // started during this frame's walk: waits for the next frame
    };
    void stopEntry(Entry& entry);
    void purgeRemoved();

    std::vector<Entry> mEntries; // in run order
    std::unordered_map<const Node*, unsigned> mCountByTarget; // live entries
    std::unordered_set<const Node*> mPausedTargets;
    bool mUpdating = false;
};

} // namespace plat
