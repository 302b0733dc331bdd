#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

class Action;
class Node;

// Steps every running action once per frame. It retains actions and their targets while they
// run. Actions added for a target that is not on stage start paused; the node resumes them
// when it enters. An action starts (captures its start values) on its first unpaused step.
// The actions of one target run in the order added, targets in the order they first got an
// action. During a step an action may stop itself, other actions or all of its target's;
// actions added during a frame first step in the next one, unless their target is one the
// frame has yet to reach. A target's last reference from the manager goes to the release
// pool, so a node is never deleted inside its own call.
// A frame costs one step per running action: only targets that lost actions are tidied.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // One frame for every unpaused action; finished actions are stopped and dropped.
    void update(float dt);

private:
    struct Slot;
    struct TargetActions;

    TargetActions* find(const Node* target) const;
    // The target index is an open-addressed table, at most half full, so that a new target
    // allocates nothing and a look-up reads a slot or two.
    struct IndexSlot;
    std::size_t homeOf(const Node* target) const;
    std::size_t indexPositionOf(const Node* target) const;
    void indexAdd(Node* target, TargetActions* entry);
    void indexRemove(const Node* target);
    void growIndex();
    TargetActions& entryFor(Node* target, bool paused);
    // Spare ones when there are some, so that a steady battle allocates neither.
    TargetActions& newEntry();
    Slot& newSlot();
    // Whether a frame steps the slot, which a paused, removed or waiting one does not; an
    // added action starts on its target at its first unpaused step, and a waiting one is
    // added for the next frame once this one passes it.
    bool readySlot(Slot& slot);
    // Pauses or resumes the target's entry and every slot of it.
    void setPaused(TargetActions& entry, bool paused);
    // Marks the action removed and stops it at once; it stays held until the entry is tidied.
    void removeSlot(TargetActions& entry, Slot& slot);
    void removeAllSlots(TargetActions& entry);
    // Outside a frame and a removal walk, tidies at once; otherwise that waits for their end.
    void tidySoon();
    // Drops the removed actions of the targets that lost some, and each such target once it
    // has none left.
    void tidy();
    // Links a slot after the last of its target's, a target's entry after the last one, or
    // takes an entry out of the order.
    void link(TargetActions& entry, Slot& slot);
    void append(TargetActions& entry);
    void unlink(TargetActions& entry);

    // Entries are linked in the order targets first got actions; the slots are one list in
    // the order a frame steps them, each target's together, so that a frame follows links
    // from one action to the next without a gap. Entries and slots never move in memory; the
    // spare ones are unlinked and hold nothing.
    TargetActions* first_ = nullptr;
    TargetActions* last_ = nullptr;
    std::vector<std::unique_ptr<TargetActions>> entries_;
    std::vector<TargetActions*> spareEntries_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Slot*> spareSlots_;
    // During a frame, the first slot of the first target added in it, where the frame ends;
    // null until there is one, as the list ends there too.
    const Slot* frameEnd_ = nullptr;
    // During a frame, the target of the slot it is at: an action added to it waits.
    const TargetActions* stepping_ = nullptr;
    std::vector<IndexSlot> index_;  // empty, or a power of two of slots
    std::size_t indexed_ = 0;
    unsigned indexShift_ = 0;       // 64 less the bits of a slot position
    std::vector<TargetActions*> untidy_;  // targets holding removed actions, each once
    // Kept between tidies so that a frame allocates nothing for them; a tidy reached from an
    // action's destructor during another finds them taken and uses fresh ones.
    struct TidyScratch;
    std::unique_ptr<TidyScratch> tidyScratch_;
    bool updating_ = false;
    // Walks removing several actions under way: an action's stop may remove others, and a
    // tidy then would recycle the slots and entries the walk stands on.
    unsigned removalWalks_ = 0;
};

} // namespace eng
