/*
 * Keeps the figures, runes, technologies and troops of an account in one of two process-long
 * stores, the player's own and a second one. Server replies enter through init, which resets and
 * refills the store, or through verify, which applies the members a player record has. Gameplay
 * then moves single figures by signed deltas through the update methods, which bound the result
 * and in most cases post a notification with the new value. The attack checks read the same
 * fields. JSON trees are held as owned copies, waiting push payloads as counted references.
 */
#include "Data/ZRResourcesManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "Building/ZRMapBuilding.h"
#include "Data/MainTechRecord.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* tagHonour = "NOTIFICATION_TAG_RESOURCE_CURRENT_HONOR_UPDATE";
constexpr const char* tagGold = "NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE";
constexpr const char* tagElixir = "NOTIFICATION_TAG_RESOURCE_CURRENT_ELIXIR_UPDATE";
constexpr const char* tagGems = "NOTIFICATION_TAG_RESOURCE_CURRENT_DIAMOND_UPDATE";
constexpr const char* tagShield = "NOTIFICATION_TAG_RESOURCE_SHIELDTIME_UPDATE";
constexpr const char* tagMaxGold = "NOTIFICATION_TAG_RESOURCE_MAX_GOLD_UPDATE";
constexpr const char* tagMaxElixir = "NOTIFICATION_TAG_RESOURCE_MAX_ELIXIR_UPDATE";
constexpr const char* tagFreeBuilders = "NOTIFICATION_TAG_RESOURCE_CURRENT_BUILDER_UPDATE";
constexpr const char* tagTotalBuilders = "NOTIFICATION_TAG_RESOURCE_MAX_BUILDER_UPDATE";
constexpr const char* tagNickName = "NOTIFICATION_TAG_RESOURCE_NICKNAME_UPDATE";
constexpr const char* tagVip = "NOTIFICATION_TAG_RESOURCE_VIP_UPDATE";
// Incoming, unlike the tags above: the player's store observes this one, takes the waiting payload
// and then posts tagVip.
constexpr const char* tagVipPush = "NOTIFICATION_TAG_VIP_STATE_CHANGED";

constexpr const char* guideStepRoute = "player.playerHandler.update";
constexpr const char* playerIdKey = "p_id";
constexpr int replyCodeSuccess = 200;
// Below this step the tutorial's scripted battle runs without trained troops.
constexpr int lastTutorialStep = 99;
// Far above what any set of army camps can house; a larger count is damaged data.
constexpr int maxTroopsPerArmyEntry = 10000;

// The figures are unsigned but the box holds an int, so 3000000000 is posted as 2147483647. An
// observer that needs the exact figure has to read the store.
void post(const char* tag, long long value)
{
    const int boxed = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    eng::NotificationCenter::getInstance().postNotification(tag, eng::Integer::create(boxed));
}

// A store already above its capacity (a smaller storage, a reward the server granted) keeps
// what it holds: the cap only stops a gain from going further, never lowers the figure.
unsigned addWithin(unsigned value, int delta, unsigned upper)
{
    // Widened so that neither a negative delta nor a large sum wraps. With upper 1000: 900 + 200
    // gives 1000, 1200 + 50 stays 1200, 1200 - 300 gives 900, and 100 - 300 gives 0.
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<unsigned>(std::clamp<long long>(sum, 0, std::max(upper, value)));
}

int addSaturating(int value, int delta)
{
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Puts a deep copy of value into the field, so the caller keeps its own tree; null empties the
// field. The copy is made before the old tree is released, which keeps this correct even when
// value is part of that old tree.
void replaceJson(json_t*& field, json_t* value)
{
    json_t* copy = value ? json_deep_copy(value) : nullptr;
    json_decref(field);
    field = copy;
}

// The shape of every entry in army_, which is keyed by the kind as decimal text. "cnt" is stored
// beside the troops rather than derived from them, so code that changes one must see to the other.
eng::Dictionary* newArmyEntry(int kind, int level, int count, eng::Array* troops)
{
    eng::Dictionary* entry = eng::Dictionary::create();
    entry->setObject(eng::Integer::create(count), "cnt");
    entry->setObject(eng::Integer::create(level), "level");
    entry->setObject(eng::Integer::create(kind), "type");
    entry->setObject(troops, "troops");
    return entry;
}

} // namespace

ZRResourcesManager* ZRResourcesManager::getInstance()
{
    static ZRResourcesManager* const instance = [] {
        auto* store = new ZRResourcesManager(true);
        // Registered for this store alone; the other store takes no VIP pushes. Being inside the
        // initializer, it runs once.
        eng::NotificationCenter::getInstance().addObserver(
            store, eng::selector(&ZRResourcesManager::reciveNotifyVIP), tagVipPush);
        return store;
    }();
    return instance;
}

ZRResourcesManager* ZRResourcesManager::getOtherInstance()
{
    static ZRResourcesManager* const instance = new ZRResourcesManager(false);
    return instance;
}

// Both containers start empty rather than null, and setTroopsLevel and setArmy keep it so; reset
// and enlistArmyTroops use them without a check.
ZRResourcesManager::ZRResourcesManager(bool isPlayerStore)
    : isPlayerStore_(isPlayerStore), troopsLevel_(eng::Array::create()), army_(eng::Dictionary::create())
{
}

ZRResourcesManager::~ZRResourcesManager()
{
    // The centre must not be left with an observer that no longer exists.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    json_decref(mainTech_);
    json_decref(mainRune_);
    json_decref(packageRunes_);
    for (auto& [key, payload] : pendingNotifyData_)
        json_decref(payload);
}

// Applies the step locally at once and reports it to the server; the reply may correct it later.
// Each report gets a new number, so after two quick calls, numbered 1 and 2, the reply to 1 is
// ignored and cannot set the step back.
void ZRResourcesManager::setGuideStep(int step)
{
    guideStep_ = step;
    auto* request = new ZRRequest(guideStepRoute);
    request->putInt("init", step);
    // Numbered from 1: a null user pointer would drop the reply unheard.
    void* number = reinterpret_cast<void*>(++lastGuideStepRequest_);
    // The number itself travels as the user pointer; it points at nothing and must not be
    // dereferenced or freed.
    request->setResponse(new ZRResponse(this, responseSelector(&ZRResourcesManager::responseOfSetGuideStep), number));
    ZRNetworkService::getInstance()->send(request);
}

void ZRResourcesManager::responseOfSetGuideStep(json_t& reply, void* requestNumber)
{
    if (reinterpret_cast<std::uintptr_t>(requestNumber) != lastGuideStepRequest_)
        return;
    int code = 0;
    // A missing code leaves 0 and so counts as a failure. The local step then stays as
    // setGuideStep set it.
    if (!jsonReadInt(&reply, "code", code) || code != replyCodeSuccess) {
        eng::logWarning("guide step %d not confirmed (code %d)", guideStep_, code);
        return;
    }
    // The server has the last word; without a readable "init" the local step stands.
    jsonReadInt(&reply, "init", guideStep_);
}

void ZRResourcesManager::setMainTech(json_t* technologies)
{
    replaceJson(mainTech_, technologies);
}

void ZRResourcesManager::setMainRune(json_t* runes)
{
    replaceJson(mainRune_, runes);
    // Runs after the replacement so that it works on the new runes. reset clears the runes through
    // replaceJson and does not come through here.
    updateCurrentRuneInfo();
}

namespace {

// The entry's rune id, or null when it has no non-empty text "id".
const char* inlaidRuneId(const json_t* entry)
{
    const char* id = json_string_value(json_object_get(entry, "id"));
    return id && *id ? id : nullptr;
}

} // namespace

// Counts the entries that hold a rune; entries without an id are passed over. With no rune list at
// all the loop runs zero times and the total is 0.
int ZRResourcesManager::getRuneTotal() const
{
    int total = 0;
    std::size_t index;
    const json_t* entry;
    json_array_foreach(mainRune_, index, entry) {
        if (inlaidRuneId(entry))
            ++total;
    }
    return total;
}

// Lists the ids in the order of the rune array, with repeated ids kept. Callers must expect null,
// not an empty array, when nothing is inlaid.
eng::Array* ZRResourcesManager::getRuneIds() const
{
    if (getRuneTotal() < 1)
        return nullptr;
    eng::Array* ids = eng::Array::create();
    std::size_t index;
    const json_t* entry;
    json_array_foreach(mainRune_, index, entry) {
        if (const char* id = inlaidRuneId(entry))
            ids->addObject(eng::String::create(id));
    }
    return ids;
}

void ZRResourcesManager::setPackageRunes(json_t* runes)
{
    replaceJson(packageRunes_, runes);
}

void ZRResourcesManager::setTroopsLevel(eng::Array* levels)
{
    troopsLevel_.reset(levels ? levels : eng::Array::create());
}

void ZRResourcesManager::setArmy(eng::Dictionary* army)
{
    army_.reset(army ? army : eng::Dictionary::create());
}

// Raises the "cnt" of a kind by added and returns the entry's own troops array, to which the
// caller adds the soldiers. A missing entry is created with count 0 first, so 0 + 3 gives 3. An
// entry that exists keeps its level, whatever level is passed. currTroopCount_ is not touched
// here.
eng::Array* ZRResourcesManager::enlistArmyTroops(ZR_ROLE_TYPE kind, int level, int added)
{
    const std::string key = std::to_string(kind);
    eng::Dictionary* entry = army_->dictionaryForKey(key);
    if (!entry) {
        entry = newArmyEntry(kind, level, 0, eng::Array::create());
        army_->setObject(entry, key);
    }
    eng::Array* troops = entry->arrayForKey("troops");
    if (!troops) {
        troops = eng::Array::create();
        entry->setObject(troops, "troops");
    }
    // A "cnt" that is absent or not an Integer counts as 0.
    const auto* held = dynamic_cast<const eng::Integer*>(entry->objectForKey("cnt"));
    entry->setObject(eng::Integer::create(addSaturating(held ? held->value() : 0, added)), "cnt");
    return troops;
}

int ZRResourcesManager::getArmyCampsCapacity() const
{
    return addSaturating(armyCampsCapacity_, getArmyCampsCapacityPlus());
}

int ZRResourcesManager::getTechnologyLevelByType(MAIN_TECHNOLOGY type) const
{
    // The type is the index into the technology array. No array, or an index beyond its end, gives
    // null, which jsonReadInt takes as absent, leaving level 0.
    const json_t* technology = json_array_get(mainTech_, static_cast<size_t>(type));
    int level = 0;
    jsonReadInt(technology, "level", level);
    return level;
}

int ZRResourcesManager::getTechnoloygProbablilityByType(MAIN_TECHNOLOGY type) const
{
    return MainTechRecord(mainTech_, type).getPer();
}

// Clears what init is about to refill. Identity, guide step, VIP date, shield, builder total and
// waiting pushes survive; clearAccount drops those as well. Nothing is posted, so displays keep
// their old figures until the next update.
void ZRResourcesManager::reset()
{
    maxGoldStorage_ = 0;
    maxEnergyStorage_ = 0;
    currentTrophies_ = 0;
    currentDiamond_ = 0;
    currentEnergy_ = 0;
    currentGold_ = 0;
    freeBuilder_ = 0;
    armyCampsCapacity_ = 0;
    currTroopCount_ = 0;
    // Emptied in place, so whoever holds the same container sees it empty too.
    army_->removeAllObjects();
    troopsLevel_->removeAllObjects();
    replaceJson(mainTech_, nullptr);
    replaceJson(mainRune_, nullptr);
    replaceJson(packageRunes_, nullptr);
}

void ZRResourcesManager::clearAccount()
{
    reset();
    clearPendingNotifyData();
    token_.clear();
    maxBuilder_ = 0;
    currentQuartz_ = 0;
    shieldTime_ = 0;
    totalBuilder_ = 0;
    nickName_.clear();
    playerID_ = 0;
    vipDate_ = 0;
    groupId_ = 0;
    groupUnread_ = 0;
    showNews_ = false;
    newsTime_ = 0;
    newsUrl_.clear();
    clanWarCoolTime_ = 0;
    clanWarId_ = 0;
    clanWarMapModel_ = MAP_MODEL_CHOOSE_POSITION;
    guideStep_ = 0;
    // A step report of the old account still on its way is not taken when it answers.
    ++lastGuideStepRequest_;
    otherUserNickName_.clear();
    otherUserHonor_ = 0;
    otherUserPid_ = 0;
    otherUserVipDate_ = 0;
    otherUserIsFriend_ = false;
    hallLevel_ = 0;
}

// Loads a full reply into a freshly reset store. The order matters: reset must come first because
// readArmy adds to currTroopCount_, and the technologies must be set before readArmy because the
// soldiers are created with the attack technology's level.
void ZRResourcesManager::init(json_t& reply)
{
    reset();
    // The player record carries the inlaid runes too, so verify also sets them.
    json_t* player = json_object_get(&reply, "player");
    if (json_is_object(player))
        verify(*player);
    else
        eng::logError("store init: the reply has no player record");
    readTroopLevels(reply);
    json_t* technologies = json_object_get(&reply, "main_tech");
    if (json_is_array(technologies))
        setMainTech(technologies);
    readArmy(reply);
    readNews(reply);
    // reset leaves this field alone and a failed read writes nothing, so without the zero an old
    // value would outlive a reply that lacks "cwar_time". The same holds for groupUnread_ below.
    clanWarCoolTime_ = 0;
    jsonReadInt(&reply, "cwar_time", clanWarCoolTime_);
    groupUnread_ = 0;
    jsonReadUnsigned(&reply, "clan_unread", groupUnread_);
}

void ZRResourcesManager::readTroopLevels(const json_t& reply)
{
    // Without an array the present levels stay, which after init's reset means none.
    const json_t* levels = json_object_get(&reply, "tech");
    if (!json_is_array(levels))
        return;
    eng::Array* troopLevels = eng::Array::create();
    size_t index = 0;
    const json_t* level = nullptr;
    // [3, "x", 2] is stored as 3, 0, 2.
    json_array_foreach(levels, index, level) {
        // A damaged element still takes its place, so later kinds keep their index.
        int value = 0;
        if (json_is_integer(level))
            value = static_cast<int>(std::clamp<json_int_t>(json_integer_value(level), INT_MIN, INT_MAX));
        else
            eng::logError("store init: troop level %zu is not an integer", index);
        troopLevels->addObject(eng::Integer::create(value));
    }
    setTroopsLevel(troopLevels);
}

// Builds a new army dictionary from the reply and swaps it in at the end. A damaged entry is
// logged and skipped while the rest still load; a missing "army" array leaves army and troop count
// unchanged.
void ZRResourcesManager::readArmy(const json_t& reply)
{
    const json_t* entries = json_object_get(&reply, "army");
    if (!json_is_array(entries))
        return;
    const int attackTechnology = getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK);
    eng::Dictionary* army = eng::Dictionary::create();
    long long housed = 0;
    size_t index = 0;
    const json_t* entry = nullptr;
    json_array_foreach(entries, index, entry) {
        int count = 0;
        int kind = 0;
        int level = 0;
        // The count is bounded before it is used, since it sets the array's capacity and the
        // number of soldiers created.
        if (!jsonReadInt(entry, "cnt", count) || !jsonReadInt(entry, "type", kind) ||
            !jsonReadInt(entry, "level", level) || count < 0 || count > maxTroopsPerArmyEntry) {
            eng::logError("store init: army entry %zu is damaged; skipped", index);
            continue;
        }
        const ZR_ROLE_TYPE role = static_cast<ZR_ROLE_TYPE>(kind);
        // currTroopCount_ measures housing space, not heads: 20 soldiers of space 5 add 100. The
        // product is formed in 64 bits to keep it from overflowing.
        housed += static_cast<long long>(getSoldierHousingSpace(role, level)) * count;
        eng::Array* troops = eng::Array::createWithCapacity(static_cast<size_t>(count));
        for (int made = 0; made < count; ++made) {
            if (ZRSoldier* soldier = ZRSoldier::create(role, level, attackTechnology))
                troops->addObject(soldier);
        }
        army->setObject(newArmyEntry(kind, level, count, troops), std::to_string(kind));
    }
    // Added to the present figure, not assigned, so a second call without reset would count the
    // army twice.
    currTroopCount_ = static_cast<int>(std::clamp<long long>(currTroopCount_ + housed, INT_MIN, INT_MAX));
    setArmy(army);
}

void ZRResourcesManager::readNews(const json_t& reply)
{
    const json_t* news = json_object_get(&reply, "news");
    if (!json_is_object(news))
        return;
    jsonReadFlag(news, "show", showNews_);
    // Copied into the string because the text goes away with the reply.
    if (const char* url = jsonReadString(news, "url"))
        newsUrl_ = url;
    jsonReadInt(news, "time", newsTime_);
}

// Applies a player record, which may be partial: a member that is absent or unreadable leaves its
// field as it was. Figures are taken first, then identity and runes.
void ZRResourcesManager::verify(json_t& player)
{
    if (json_typeof(&player) != JSON_OBJECT) {
        eng::logError("store verify: the player record is not an object; nothing applied");
        return;
    }
    verifyResources(player);
    verifyProfile(player);
}

void ZRResourcesManager::verifyResources(const json_t& player)
{
    struct Field {
        const char* key;
        unsigned ZRResourcesManager::*field;
        const char* tag; // null: nothing is posted
    };
    // Maps the server's names to the fields, which often differ: "rank" fills currentTrophies_ and
    // "elixir" fills currentEnergy_. A new plain figure needs just a row here.
    static const Field fields[] = {
        {"rank", &ZRResourcesManager::currentTrophies_, tagHonour},
        {"gold", &ZRResourcesManager::currentGold_, tagGold},
        {"elixir", &ZRResourcesManager::currentEnergy_, tagElixir},
        {"gem", &ZRResourcesManager::currentDiamond_, tagGems},
        {"crystal", &ZRResourcesManager::currentQuartz_, nullptr},
        {"shield", &ZRResourcesManager::shieldTime_, tagShield},
        {"maxGold", &ZRResourcesManager::maxGoldStorage_, tagMaxGold},
        {"maxElixir", &ZRResourcesManager::maxEnergyStorage_, tagMaxElixir},
        {"freeFammer", &ZRResourcesManager::freeBuilder_, tagFreeBuilders},
        {"totalFammer", &ZRResourcesManager::totalBuilder_, tagTotalBuilders},
    };
    for (const Field& field : fields) {
        // Written straight into the field, with a negative number becoming 0. Gold and elixir are
        // not cut to the storage size here, unlike gains through updateCurrentGold and
        // updateCurrentEnergy.
        if (!jsonReadUnsigned(&player, field.key, this->*field.field))
            continue;
        // Posted after the field is written, and also when the value did not change.
        if (field.tag)
            post(field.tag, this->*field.field);
    }
}

void ZRResourcesManager::verifyProfile(const json_t& player)
{
    if (const char* name = jsonReadString(&player, "name")) {
        nickName_ = name;
        eng::NotificationCenter::getInstance().postNotification(tagNickName, eng::String::create(nickName_));
    }
    // The settings hold the player's own id, so the other store must not write its id there.
    if (jsonReadInt(&player, "id", playerID_) && isPlayerStore_)
        rememberPlayerId(playerID_);
    jsonReadUnsigned(&player, "vip", vipDate_);
    jsonReadUnsigned(&player, "clan_id", groupId_);
    jsonReadInt(&player, "init", guideStep_);
    json_t* runes = json_object_get(&player, "rune");
    // An empty array does replace the runes and so clears them; an absent or null member keeps
    // them.
    if (json_is_array(runes))
        setMainRune(runes);
    else if (runes && !json_is_null(runes))
        eng::logError("store verify: \"rune\" is not an array; the inlaid runes are kept");
}

// The Java side reads the id from the key-value store. Most replies repeat the id, so the
// file is written only when it changes.
void ZRResourcesManager::rememberPlayerId(int playerId)
{
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    // Compares as text, so a setting that was never written differs from every id, including 0.
    if (settings.getStringForKey(playerIdKey) == std::to_string(playerId))
        return;
    settings.setIntegerForKey(playerIdKey, playerId);
    settings.flush();
}

// With UINT_MAX as the bound, just the floor of 0 and the range of the type limit the result.
// Shrinking the storage does not lower the gold already held.
void ZRResourcesManager::updateMaxGoldStorage(int delta)
{
    maxGoldStorage_ = addWithin(maxGoldStorage_, delta, UINT_MAX);
    post(tagMaxGold, maxGoldStorage_);
}

void ZRResourcesManager::updateMaxEnergyStorage(int delta)
{
    maxEnergyStorage_ = addWithin(maxEnergyStorage_, delta, UINT_MAX);
    post(tagMaxElixir, maxEnergyStorage_);
}

// A gain stops at the storage size: with a maximum of 5000, 4800 + 500 gives 5000. A cost above
// the balance ends at 0 without an error, so callers must check the balance first. After reset the
// maximum is 0 and gains have no effect until it is set again.
void ZRResourcesManager::updateCurrentGold(int delta)
{
    currentGold_ = addWithin(currentGold_, delta, maxGoldStorage_);
    post(tagGold, currentGold_);
}

void ZRResourcesManager::updateCurrentEnergy(int delta)
{
    currentEnergy_ = addWithin(currentEnergy_, delta, maxEnergyStorage_);
    post(tagElixir, currentEnergy_);
}

void ZRResourcesManager::updateCurrentDiamond(int delta)
{
    currentDiamond_ = addWithin(currentDiamond_, delta, UINT_MAX);
    post(tagGems, currentDiamond_);
}

// Quartz has no notification, here or in verifyResources, so displays must read it themselves.
void ZRResourcesManager::updateCurrentQuartz(int delta)
{
    currentQuartz_ = addWithin(currentQuartz_, delta, UINT_MAX);
}

void ZRResourcesManager::updateCurrentTrophies(int delta)
{
    currentTrophies_ = addWithin(currentTrophies_, delta, UINT_MAX);
    post(tagHonour, currentTrophies_);
}

void ZRResourcesManager::updateShieldTime(int delta)
{
    shieldTime_ = addWithin(shieldTime_, delta, UINT_MAX);
    post(tagShield, shieldTime_);
}

void ZRResourcesManager::updateFreeBuilder(int delta)
{
    freeBuilder_ = addWithin(freeBuilder_, delta, UINT_MAX);
    post(tagFreeBuilders, freeBuilder_);
}

void ZRResourcesManager::updateTotalBuilder(int delta)
{
    totalBuilder_ = addWithin(totalBuilder_, delta, UINT_MAX);
    post(tagTotalBuilders, totalBuilder_);
}

// Signed, unlike the resource figures: it may go below 0, stops at the limits of int, and posts
// nothing. updateCurrTroopCount works the same way.
void ZRResourcesManager::updateArmyCampsCapacity(int delta)
{
    armyCampsCapacity_ = addSaturating(armyCampsCapacity_, delta);
}

void ZRResourcesManager::updateCurrTroopCount(int delta)
{
    currTroopCount_ = addSaturating(currTroopCount_, delta);
}

// The gold needed to start a raid, from the level that updateHallLevel last stored. Level 3 costs
// 75; level 0, as after clearAccount, costs 1000.
int ZRResourcesManager::getAttackGlod() const
{
    // Indexed by town-hall level - 1; any other level costs the most.
    static const int goldByHallLevel[] = {10, 50, 75, 110, 170, 250, 380, 580, 750, 1000};
    // Taken from the table, so an added level needs no other change.
    constexpr int levels = sizeof(goldByHallLevel) / sizeof(goldByHallLevel[0]);
    if (hallLevel_ >= 1 && hallLevel_ <= levels)
        return goldByHallLevel[hallLevel_ - 1];
    return goldByHallLevel[levels - 1];
}

// Troops are checked first and a refusal ends the test, so the player sees one tip at most. No
// gold is taken here.
bool ZRResourcesManager::canAttack()
{
    return isEnoughAttackTroop() && isEnoughAttackGlod();
}

namespace {

// The first building of a type on the scene's map, or none.
ZRMapBuilding* firstBuildingOfType(const ZRMapScene& scene, int typeCode)
{
    const ZRMapObjectManager* objects = scene.getObjectManager();
    eng::Array* buildings = objects ? objects->getBuildingByType(typeCode) : nullptr;
    return buildings ? dynamic_cast<ZRMapBuilding*>(buildings->objectAtIndex(0)) : nullptr;
}

} // namespace

// Stores the level of the town hall on the home map. In any other scene state, or when no hall is
// found, the last known level stays, so the attack price does not change with the map on show.
void ZRResourcesManager::updateHallLevel(ZRMapScene* scene)
{
    if (!scene || scene->getSceneState() != ZR_MAP_SCENE_STATE_HOME)
        return;
    if (ZRMapBuilding* hall = firstBuildingOfType(*scene, ZR_BUILDING_HALL))
        hallLevel_ = hall->getLevel();
}

bool ZRResourcesManager::isEnoughAttackTroop()
{
    // Step 99 still passes with no troops; from step 100 on at least some housed troops are
    // needed.
    if (currTroopCount_ > 0 || guideStep_ <= lastTutorialStep)
        return true;
    showTips("您还没有任何士兵，先去兵工厂造兵吧！");
    // Point the player at the barracks of the own base, where troops are trained.
    auto* scene = dynamic_cast<ZRMapScene*>(eng::Director::getInstance()->getRunningScene());
    // The running scene may be of another class or show another map; then the tip alone is given.
    if (scene && scene->getSceneState() == ZR_MAP_SCENE_STATE_HOME) {
        if (ZRMapBuilding* barrack = firstBuildingOfType(*scene, ZR_BUILDING_BARRACK))
            barrack->showArrow(guideStep_);
    }
    return false;
}

bool ZRResourcesManager::isEnoughAttackGlod()
{
    const int cost = getAttackGlod();
    // Having exactly the cost is enough. The cast cannot lose a sign, as the table holds positive
    // prices.
    if (currentGold_ >= static_cast<unsigned>(cost))
        return true;
    char text[128];
    std::snprintf(text, sizeof text, "您的金币不足%d，不能发起战斗！", cost);
    showTips(text);
    return false;
}

// The notification's object is unused. The payload must already be waiting under NOTIFYS_DATA_VIP
// when tagVipPush is posted; without one nothing happens.
void ZRResourcesManager::reciveNotifyVIP(eng::Object*)
{
    const json_t* payload = pendingNotifyDataForKey(NOTIFYS_DATA_VIP);
    if (!payload)
        return;
    // vipDate_ is set before tagVip goes out, so observers can read the new date from the store.
    if (jsonReadUnsigned(json_object_get(payload, "data"), "end_time", vipDate_))
        eng::NotificationCenter::getInstance().postNotification(tagVip);
    else
        eng::logError("VIP push without an end time; ignored");
    // Last, because "data" lives inside the payload. A payload without an end time is dropped too
    // and not tried again.
    erasePendingNotifyData(NOTIFYS_DATA_VIP);
}

// Returns a borrowed pointer, good until the key is stored again, erased or cleared; take a
// reference to keep it longer.
json_t* ZRResourcesManager::pendingNotifyDataForKey(int key) const
{
    const auto found = pendingNotifyData_.find(key);
    return found == pendingNotifyData_.end() ? nullptr : found->second;
}

// Keeps one payload per key, the latest. The store takes its own reference and the caller keeps
// the one it had; null erases the key.
void ZRResourcesManager::storePendingNotifyData(int key, json_t* payload)
{
    if (!payload) {
        erasePendingNotifyData(key);
        return;
    }
    json_t*& slot = pendingNotifyData_[key];
    json_t* previous = slot;
    // The new reference is taken before the old one is dropped, so storing the same payload again
    // cannot free it. For a new key previous is null, which json_decref accepts.
    slot = json_incref(payload);
    json_decref(previous);
}

void ZRResourcesManager::erasePendingNotifyData(int key)
{
    const auto found = pendingNotifyData_.find(key);
    if (found == pendingNotifyData_.end())
        return;
    json_t* payload = found->second;
    // The entry goes before its reference, so the map does not hold a released payload at any
    // moment; clearPendingNotifyData does the same by swapping the map out first.
    pendingNotifyData_.erase(found);
    json_decref(payload);
}

void ZRResourcesManager::clearPendingNotifyData()
{
    std::map<int, json_t*> payloads;
    payloads.swap(pendingNotifyData_);
    for (auto& [key, payload] : payloads)
        json_decref(payload);
}

// Rounds by the first decimal alone, for x of 0 or more: 2.5 gives 25 % 10 = 5 and so 3, while
// 2.49 gives 4 and stays 2.
int ZRResourcesManager::she(double x)
{
    const int whole = static_cast<int>(x);
    const int firstDecimal = static_cast<int>(x * 10) % 10;
    return firstDecimal > 4 ? whole + 1 : whole;
}
