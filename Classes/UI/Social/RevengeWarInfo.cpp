/*
 * Packs three battle ids into a dictionary for a notification and unpacks them at the receiving
 * end. Both directions use the same three key constants, so a key changed there stays in step.
 * Unpacking checks the type of the object and of each id it reads.
 */
#include "UI/Social/RevengeWarInfo.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace {

constexpr const char* MessageIdKey = "revenge_msg_id";
constexpr const char* WarIdKey = "revenge_war_id";
constexpr const char* TargetPlayerKey = "tpid";

// The cast gives null both for an absent key and for a value of another type; id is then left as
// it was.
bool readId(const eng::Dictionary& dictionary, const char* key, int& id)
{
    const auto* value = dynamic_cast<const eng::Integer*>(dictionary.objectForKey(key));
    if (!value) {
        eng::logError("RevengeWarInfo: \"%s\" is missing or not an integer", key);
        return false;
    }
    id = value->value();
    return true;
}

} // namespace

eng::Dictionary* RevengeWarInfo::createDictionary() const
{
    eng::Dictionary* dictionary = eng::Dictionary::create();
    dictionary->setObject(eng::Integer::create(revengeMsgId), MessageIdKey);
    dictionary->setObject(eng::Integer::create(revengeWarId), WarIdKey);
    dictionary->setObject(eng::Integer::create(targetPlayerId), TargetPlayerKey);
    return dictionary;
}

bool RevengeWarInfo::read(const eng::Object* object, RevengeWarInfo& info)
{
    const auto* dictionary = dynamic_cast<const eng::Dictionary*>(object);
    if (!dictionary) {
        eng::logError("RevengeWarInfo: the notification carries no dictionary");
        return false;
    }
    // Filled apart from info, so a failure at the second or third id leaves the caller's struct
    // unchanged.
    RevengeWarInfo read;
    if (!readId(*dictionary, MessageIdKey, read.revengeMsgId) || !readId(*dictionary, WarIdKey, read.revengeWarId)
        || !readId(*dictionary, TargetPlayerKey, read.targetPlayerId))
        return false;
    info = read;
    return true;
}
