/*
 * Turns a level dictionary of texts into the JSON object that starts a campaign battle. The parsed
 * enemy base is itself the root, and the army, player, enemy and mercenary parts are hung on it
 * one after another. A text that does not parse gives up the whole object and yields null.
 */
#include "UI/Campaign/CampaignLevelConfig.h"

#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace {

// Any JSON value, not only objects and arrays; null (logged) when the text does not parse.
json_t* parseText(const std::string& text, const char* what)
{
    json_error_t error;
    json_t* value = json_loads(text.c_str(), JSON_DECODE_ANY, &error);
    if (!value)
        eng::logError("campaign level: \"%s\" is not JSON (%s)", what, error.text);
    return value;
}

bool addParsed(json_t* battle, const char* key, const std::string& text)
{
    json_t* value = parseText(text, key);
    // json_object_set_new takes over the value even when it fails, so nothing is left to release
    // here.
    return value && json_object_set_new(battle, key, value) == 0;
}

json_t* createEnemy(const eng::Dictionary& level)
{
    // json_pack copies the name, so the temporary string behind c_str() need only last for this
    // call. It gives null for a name that is not UTF-8, and the json_object_set_new in
    // createBattleJson then fails on that null.
    return json_pack("{s:i, s:i, s:i, s:s, s:i, s:i}",
                     "id", level.intForKey("fid"),
                     "gold", level.intForKey("gold"),
                     "elixir", level.intForKey("elixir"),
                     "name", level.valueForKey("name").c_str(),
                     "gold_snatch", level.intForKey("gold_snatch"),
                     "elixir_snatch", level.intForKey("elixir_snatch"));
}

// Null when an offer is not JSON text; an empty object when the level offers none.
json_t* createMercenaries(const eng::Dictionary* offers)
{
    json_t* mercenaries = json_object();
    if (!offers || offers->count() == 0) {
        eng::logInfo("没有雇佣兵");
        return mercenaries;
    }
    eng::logInfo("有雇佣兵,%d", static_cast<int>(offers->count()));
    for (const eng::Dictionary::Entry& entry : *offers) {
        eng::logInfo("key:%s", entry.key.c_str());
        const auto* text = dynamic_cast<const eng::String*>(entry.object);
        json_t* offer = text ? parseText(text->text(), "lansquenet") : nullptr;
        if (!offer || json_object_set_new(mercenaries, entry.key.c_str(), offer) != 0) {
            eng::logError("campaign level: the mercenary offer \"%s\" is unusable", entry.key.c_str());
            json_decref(mercenaries);
            return nullptr;
        }
    }
    return mercenaries;
}

} // namespace

json_t* CampaignLevelConfig::createBattleJson(const eng::Object* object)
{
    const auto* level = dynamic_cast<const eng::Dictionary*>(object);
    if (!level) {
        eng::logError("campaign level: the notification carries no level dictionary");
        return nullptr;
    }
    json_t* battle = parseText(level->valueForKey("building"), "building");
    // parseText also accepts bare values such as 5, which could not take the keys added below.
    if (battle && !json_is_object(battle)) {
        eng::logError("campaign level: the enemy base is not an object");
        json_decref(battle);
        return nullptr;
    }
    // The chain stops at the first failure. json_decref ignores null, so one release covers a
    // failed parse too.
    if (!battle || !addParsed(battle, "army", level->valueForKey("army"))
        || !addParsed(battle, "player", level->valueForKey("player"))
        || json_object_set_new(battle, "enemy", createEnemy(*level)) != 0) {
        json_decref(battle);
        return nullptr;
    }
    json_t* mercenaries = createMercenaries(level->dictionaryForKey("lansquenet"));
    if (!mercenaries) {
        json_decref(battle);
        return nullptr;
    }
    // json_object_set adds its own reference, so the local one is dropped below whether or not the
    // offers were attached.
    if (json_object_size(mercenaries) > 0)
        json_object_set(battle, "mercenary", mercenaries);
    json_decref(mercenaries);
    return battle;
}
