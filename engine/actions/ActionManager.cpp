#include "engine/actions/ActionManager.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Prefetch.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Node.h"

namespace eng {

struct ActionManager::Slot {
    // Added, running from its first unpaused step on, removed: one state, so that a frame
    // tells the common running slot with a single test besides paused. An action added to the
    // target a frame is at waits, and is an added one once the frame has passed it.
    enum class State : unsigned char { Added, Waiting, Running, Removed };

    RetainPtr<Action> action;  // null while spare
    TargetActions* entry = nullptr;
    Slot* next = nullptr;      // the target's next slot, or the first of the next target
    State state = State::Added;
    // The target's, copied into each of its slots so that a frame reads no entry.
    bool paused = false;

    bool removed() const { return state == State::Removed; }
};

struct ActionManager::TargetActions {
    Node* target = nullptr;  // retained; the reference goes to the release pool when dropped, and
                             // null from then on
    // The target's slots, in the order added; a linked entry has one at least, since a tidy
    // drops an entry left with none.
    Slot* first = nullptr;
    Slot* last = nullptr;
    TargetActions* previous = nullptr;  // linked in the order targets first got actions
    TargetActions* next = nullptr;
    unsigned live = 0;       // slots not removed
    bool paused = false;     // each slot holds a copy
    bool untidy = false;     // holds removed slots; listed in untidy_
};

struct ActionManager::IndexSlot {
    const Node* target = nullptr;  // null: free
    TargetActions* entry = nullptr;
};

struct ActionManager::TidyScratch {
    std::vector<RetainPtr<Action>> removed;
    std::vector<Node*> dropped;
    std::vector<TargetActions*> untidy;
};

ActionManager::ActionManager() : tidyScratch_(std::make_unique<TidyScratch>()) {}

ActionManager::~ActionManager()
{
    // Releasing may delete nodes that call back into the manager; let them find it empty.
    // The entries and slots held here keep their links, which nothing reaches any more.
    const std::vector<std::unique_ptr<TargetActions>> entries = std::move(entries_);
    const std::vector<std::unique_ptr<Slot>> slots = std::move(slots_);
    TargetActions* const first = std::exchange(first_, nullptr);
    last_ = nullptr;
    entries_.clear();
    slots_.clear();
    spareEntries_.clear();
    spareSlots_.clear();
    index_.clear();
    indexed_ = 0;
    untidy_.clear();
    // An action held elsewhere may run again under another manager.
    for (TargetActions* entry = first; entry; entry = entry->next) {
        for (Slot* slot = entry->first; slot != entry->last->next; slot = slot->next)
            slot->action->runningIn_ = nullptr;
    }
    for (TargetActions* entry = first; entry; entry = entry->next) {
        for (Slot* slot = entry->first; slot != entry->last->next; slot = slot->next)
            slot->action.reset();
        entry->target->release();
    }
}

inline std::size_t ActionManager::homeOf(const Node* target) const
{
    // Multiplying spreads the aligned addresses; the top bits are the best mixed.
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(target) * 0x9E3779B97F4A7C15ull) >> indexShift_);
}

inline std::size_t ActionManager::indexPositionOf(const Node* target) const
{
    // The target's slot, or the free slot where the probe ends.
    const std::size_t mask = index_.size() - 1;
    std::size_t position = homeOf(target);
    while (index_[position].target && index_[position].target != target)
        position = (position + 1) & mask;
    return position;
}

ActionManager::TargetActions* ActionManager::find(const Node* target) const
{
    // A free slot holds no entry, so a null target finds none.
    return index_.empty() ? nullptr : index_[indexPositionOf(target)].entry;
}

void ActionManager::indexAdd(Node* target, TargetActions* entry)
{
    if ((indexed_ + 1) * 2 > index_.size())
        growIndex();
    index_[indexPositionOf(target)] = {target, entry};
    ++indexed_;
}

void ActionManager::indexRemove(const Node* target)
{
    // Later slots of the probe move back into the hole, so that no probe meets a free slot
    // before its target's.
    const std::size_t mask = index_.size() - 1;
    std::size_t hole = indexPositionOf(target);
    for (std::size_t next = (hole + 1) & mask; index_[next].target; next = (next + 1) & mask) {
        const std::size_t home = homeOf(index_[next].target);
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            index_[hole] = index_[next];
            hole = next;
        }
    }
    index_[hole] = {};
    --indexed_;
}

void ActionManager::growIndex()
{
    std::vector<IndexSlot> old = std::move(index_);
    const std::size_t size = old.empty() ? 16 : old.size() * 2;
    index_.assign(size, {});
    indexShift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
    for (const IndexSlot& slot : old) {
        if (slot.target)
            index_[indexPositionOf(slot.target)] = slot;
    }
}

ActionManager::TargetActions& ActionManager::entryFor(Node* target, bool paused)
{
    if (TargetActions* entry = find(target)) {
        // An entry whose actions were all removed this frame starts over with the new state.
        if (entry->live == 0)
            setPaused(*entry, paused);
        return *entry;
    }
    TargetActions& added = newEntry();
    append(added);
    added.target = target;
    added.paused = paused;
    target->retain();
    indexAdd(target, &added);
    return added;
}

ActionManager::TargetActions& ActionManager::newEntry()
{
    if (spareEntries_.empty())
        return *entries_.emplace_back(std::make_unique<TargetActions>());
    TargetActions& entry = *spareEntries_.back();
    spareEntries_.pop_back();
    return entry;
}

ActionManager::Slot& ActionManager::newSlot()
{
    if (spareSlots_.empty())
        return *slots_.emplace_back(std::make_unique<Slot>());
    Slot& slot = *spareSlots_.back();
    spareSlots_.pop_back();
    return slot;
}

void ActionManager::setPaused(TargetActions& entry, bool paused)
{
    entry.paused = paused;
    for (Slot* slot = entry.first;; slot = slot->next) {
        slot->paused = paused;
        if (slot == entry.last)
            break;
    }
}

void ActionManager::link(TargetActions& entry, Slot& slot)
{
    slot.entry = &entry;
    slot.paused = entry.paused;
    if (entry.last) {
        slot.next = entry.last->next;
        entry.last->next = &slot;
    } else {
        // A new entry is the last one: its slot ends the list.
        slot.next = nullptr;
        entry.first = &slot;
        if (entry.previous)
            entry.previous->last->next = &slot;
        if (updating_ && !frameEnd_)
            frameEnd_ = &slot;
    }
    entry.last = &slot;
}

void ActionManager::append(TargetActions& entry)
{
    entry.previous = last_;
    entry.next = nullptr;
    (last_ ? last_->next : first_) = &entry;
    last_ = &entry;
}

void ActionManager::unlink(TargetActions& entry)
{
    (entry.previous ? entry.previous->next : first_) = entry.next;
    (entry.next ? entry.next->previous : last_) = entry.previous;
    entry.previous = nullptr;
    entry.next = nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        logError("an action needs both an action and a target");
        return;
    }
    if (action->runningIn_ == this) {
        logError("an action that is already running cannot be run again; run a clone");
        return;
    }
    TargetActions& entry = entryFor(target, paused);
    Slot& slot = newSlot();
    slot.action.reset(action);
    slot.state = &entry == stepping_ ? Slot::State::Waiting : Slot::State::Added;
    link(entry, slot);
    ++entry.live;
    action->runningIn_ = this;
    action->runningOn_ = target;
}

void ActionManager::removeSlot(TargetActions& entry, Slot& slot)
{
    const bool started = slot.state == Slot::State::Running;
    slot.state = Slot::State::Removed;
    --entry.live;
    slot.action->runningIn_ = nullptr;
    slot.action->runningOn_ = nullptr;
    if (!entry.untidy) {
        entry.untidy = true;
        untidy_.push_back(&entry);
    }
    if (started)
        slot.action->stop();
}

void ActionManager::tidySoon()
{
    if (!updating_ && removalWalks_ == 0)
        tidy();
}

void ActionManager::tidy()
{
    if (untidy_.empty())
        return;
    // Removed actions die only after the bookkeeping is consistent: their destructors may
    // release objects whose destructors call back into the manager, even into another tidy.
    std::unique_ptr<TidyScratch> scratch = tidyScratch_ ? std::move(tidyScratch_) : std::make_unique<TidyScratch>();
    std::vector<RetainPtr<Action>>& removed = scratch->removed;
    std::vector<Node*>& dropped = scratch->dropped;
    std::vector<TargetActions*>& untidy = scratch->untidy;
    untidy.swap(untidy_);
    for (TargetActions* entry : untidy) {
        // The kept slots close up; the list runs on to the same next target.
        Slot* const end = entry->last->next;
        Slot* first = nullptr;
        Slot* last = nullptr;
        for (Slot* slot = entry->first; slot != end;) {
            Slot* const next = slot->next;
            if (slot->removed()) {
                removed.push_back(std::move(slot->action));
                spareSlots_.push_back(slot);
            } else {
                (last ? last->next : first) = slot;
                last = slot;
            }
            slot = next;
        }
        if (last)
            last->next = end;
        if (entry->previous)
            entry->previous->last->next = first ? first : end;
        entry->first = first;
        entry->last = last;
        entry->untidy = false;
        if (entry->live > 0)
            continue;
        indexRemove(entry->target);
        dropped.push_back(std::exchange(entry->target, nullptr));
        unlink(*entry);
        spareEntries_.push_back(entry);
    }
    untidy.clear();
    for (Node* target : dropped)
        target->autorelease();
    dropped.clear();
    removed.clear();
    if (!tidyScratch_)
        tidyScratch_ = std::move(scratch);
}

void ActionManager::removeAction(Action* action)
{
    if (!action || action->runningIn_ != this)
        return;
    TargetActions& entry = *find(action->runningOn_);
    for (Slot* slot = entry.first;; slot = slot->next) {
        if (!slot->removed() && slot->action == action) {
            removeSlot(entry, *slot);
            break;
        }
        if (slot == entry.last)
            break;
    }
    tidySoon();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (tag == Action::InvalidTag) {
        logError("actions cannot be removed by the invalid tag");
        return;
    }
    TargetActions* entry = find(target);
    if (!entry)
        return;
    for (Slot* slot = entry->first;; slot = slot->next) {
        if (!slot->removed() && slot->action->getTag() == tag) {
            removeSlot(*entry, *slot);
            break;
        }
        if (slot == entry->last)
            break;
    }
    tidySoon();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    TargetActions* entry = find(target);
    if (!entry)
        return;
    ++removalWalks_;
    removeAllSlots(*entry);
    --removalWalks_;
    tidySoon();
}

void ActionManager::removeAllActions()
{
    // Stopping an action may remove others or add new targets; those added now are kept.
    // Entries stay linked until the tidy below.
    TargetActions* const last = last_;
    ++removalWalks_;
    for (TargetActions* entry = first_; entry; entry = entry->next) {
        removeAllSlots(*entry);
        if (entry == last)
            break;
    }
    --removalWalks_;
    tidySoon();
}

void ActionManager::removeAllSlots(TargetActions& entry)
{
    // Stopping one may add actions to the target; they are removed too.
    for (Slot* slot = entry.first;; slot = slot->next) {
        if (!slot->removed())
            removeSlot(entry, *slot);
        if (slot == entry.last)
            break;
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    if (tag == Action::InvalidTag) {
        logError("actions cannot be looked up by the invalid tag");
        return nullptr;
    }
    const TargetActions* entry = find(target);
    if (!entry)
        return nullptr;
    for (const Slot* slot = entry->first;; slot = slot->next) {
        if (!slot->removed() && slot->action->getTag() == tag)
            return slot->action.get();
        if (slot == entry->last)
            return nullptr;
    }
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const TargetActions* entry = find(target);
    return entry ? entry->live : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    if (TargetActions* entry = find(target))
        setPaused(*entry, true);
}

void ActionManager::resumeTarget(Node* target)
{
    if (TargetActions* entry = find(target))
        setPaused(*entry, false);
}

void ActionManager::update(float dt)
{
    if (updating_) {
        logError("the action manager was updated from inside an action step; ignored");
        return;
    }
    updating_ = true;
    // Entries stay linked and slots stay in the list during the frame, which keeps their
    // actions alive. Targets added now come after the last one and wait for the next frame,
    // as do actions added to a target already reached, or to the one under way (they wait);
    // a target reached later steps the actions it got meanwhile.
    for (Slot* slot = first_ ? first_->first : nullptr; slot != frameEnd_; slot = slot->next) {
        stepping_ = slot->entry;
        // Slots, actions and their targets lie scattered in memory. Each is asked for a step
        // before it is read, from what the step before asked for: the slot two ahead and its
        // action, and the next action's target.
        if (const Slot* const next = slot->next) {
            if (const Slot* const afterNext = next->next) {
                prefetch(afterNext->next);
                prefetch(afterNext->action.get());
            }
            prefetch(next->action->getTarget());
        }
        // The common running slot costs two reads of the slot alone.
        if ((slot->state == Slot::State::Running && !slot->paused) || readySlot(*slot)) {
            if (slot->action->step(dt) && !slot->removed())
                removeSlot(*slot->entry, *slot);
        }
    }
    stepping_ = nullptr;
    frameEnd_ = nullptr;
    updating_ = false;
    tidy();
}

bool ActionManager::readySlot(Slot& slot)
{
    switch (slot.state) {
    case Slot::State::Waiting:
        slot.state = Slot::State::Added;
        return false;
    case Slot::State::Added:
        if (slot.paused)
            return false;
        slot.state = Slot::State::Running;
        slot.action->startWithTarget(slot.entry->target);
        return true;
    case Slot::State::Running:
        return !slot.paused;
    case Slot::State::Removed:
        break;
    }
    return false;
}

} // namespace eng
