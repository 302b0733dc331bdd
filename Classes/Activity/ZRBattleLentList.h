#pragma once

#include <utility>
#include <vector>

// Lends a list the battle controller keeps between its calls to one call, and takes it back,
// emptied, when the call ends, so the calls reuse the room the list grew to instead of
// allocating their own. A call made inside that one (through a callback) finds the list lent
// out and fills a list of its own, so neither sees the other's entries.
//
// Entries are dropped when the call ends, as a local list's would be.
template <typename Entry>
class ZRBattleLentList {
public:
    explicit ZRBattleLentList(std::vector<Entry>& home) : home_(home), list_(std::move(home)) { list_.clear(); }
    ~ZRBattleLentList()
    {
        list_.clear();
        home_ = std::move(list_);
    }
    ZRBattleLentList(const ZRBattleLentList&) = delete;
    ZRBattleLentList& operator=(const ZRBattleLentList&) = delete;

    std::vector<Entry>& list() { return list_; }

private:
    std::vector<Entry>& home_;
    std::vector<Entry> list_;
};
