#pragma once

#include "Building/ZRDefenseBuilding.h"

namespace eng {
class Object;
}
class ZRButton;
class ZRMediumBasePanel;

// The defence of the three magic kinds (lightning, fire and blizzard tower). The type code
// says which kind a tower is; in the own base the player can convert an idle tower into one
// of the other kinds. A conversion is paid for and timed like an upgrade and ends through
// the same finisher: with a target kind pending, finishUpgrade changes the kind and keeps the
// level; without one it upgrades.
//
// The conversion runs tower -> home scene -> tower: the choice and confirmation panels are
// the tower's; onConvert checks the gold storage capacity and starts the home scene's flow;
// the flow pays, sets the target kind and calls convert() when it commits. A flow the player
// abandons leaves no target kind behind. GL thread.
class ZRMagicTower : public ZRDefenseBuilding {
public:
    // An empty tower of that kind; init(entry, level) gives it its statistics and gun.
    static ZRMagicTower* createMagicTower(int typeCode);

    // The building's record, then "isGem" (bought with gems) and "target" (the server kind
    // of a running conversion; absent or not a magic kind: none).
    void initData(const json_t& record) override;
    // Without a pending target kind the building's upgrade; otherwise the conversion ends:
    // the builder goes home and the tower becomes the target kind at the same level.
    void finishUpgrade(bool animated) override;
    // The building's cancel; a cancelled conversion leaves no target kind behind either.
    void cancel() override;
    // The building's bits, plus convert for an idle tower in the own base.
    int onCreateBuildingMenu() override;
    // The kind's bullet and shot mode; a code outside the three kinds makes no gun.
    void initWeapon() override;
    // Replays the kind's "<key>_attack" animation on one flash kept on the top node.
    void playAttackAction(const eng::Point& target) override;
    // Counted by the object manager for the shop's price of further towers.
    bool getGemFlag() const override { return gemFlag_; }
    void setGemFlag(bool boughtWithGems) { gemFlag_ = boughtWithGems; }

    // The kind a running conversion turns the tower into; ZR_MAP_OBJECT_BUILDING for none.
    virtual int getToType() const { return toType_; }
    // Accepts the three magic kinds and ZR_MAP_OBJECT_BUILDING; anything else is logged and
    // clears the target kind.
    virtual void setToType(int kind);
    // Starts the conversion to the target kind: state converting, the current level's time
    // cost on the timer, storages re-spread. Nothing (logged) without a target kind, so a
    // stray call cannot turn into a free upgrade.
    virtual void convert();

    // The choice panel (mode 4 of the panel factory): one button per kind, the tower's own
    // greyed out, and the current level's cost and time. Null when no panel can be made.
    ZRMediumBasePanel* onCreateConvertSelectPanel();
    // A kind button: shows that kind's confirmation over the choice panel.
    void onItemSelected(eng::Object* sender, unsigned event);
    // The confirmation for one kind at a level: its picture, cost, time and statistics. Its confirm
    // button carries the tower as user data and the kind as its tag.
    ZRMediumBasePanel* createConvertConfirmPanel(int kind, int level);
    // A tower cannot become its own kind: that button is grey and disabled.
    void checkAvailable(ZRButton* button, int kind);
    // The confirm button: refuses when the cost exceeds the gold storage capacity, else
    // starts the home scene's conversion flow for the button's kind.
    void onConvert(eng::Object* sender, unsigned event);

protected:
    // Every magic kind takes its technology hit points from the lightning tower's entry.
    const char* defendTechnologyKey() const override;

private:
    ZRMagicTower() = default;

    // The statistics block of a building of the target kind at that level, where building
    // panels hold it.
    void addTargetStatistics(ZRMediumBasePanel* panel, int kind, int level);
    void endConversion();
    // The object manager files buildings by type: the tower moves to its new kind's list.
    void changeKind(int kind);

    bool gemFlag_ = false;
    int toType_ = ZR_MAP_OBJECT_BUILDING;
};
