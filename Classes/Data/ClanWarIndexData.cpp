/*
 * Turns the jansson replies of the war calls into plain values, each integer passing through intOf
 * so that an unusable member becomes 0.
 */
#include "Data/ClanWarIndexData.h"

#include "Data/ZRJson.h"

namespace {

constexpr int kSuccess = 200;

int intOf(const json_t* object, const char* key)
{
    int value = 0;
    return jsonReadInt(object, key, value) ? value : 0;
}

}  // namespace

ClanWarIndexData ClanWarIndexData::fromSummary(const json_t* cwar)
{
    ClanWarIndexData data;
    if (!json_is_object(cwar))
        return data;
    data.clanScore = intOf(cwar, "clan_score");
    data.state = intOf(cwar, "state");
    data.signuped = intOf(cwar, "signuped");
    data.max = intOf(cwar, "max");
    data.isIn = intOf(cwar, "is_in") != 0;
    data.prizeScore = intOf(cwar, "prize_score");
    data.prizeRank = intOf(cwar, "prize_rank");
    const json_t* prizes = json_object_get(cwar, "prize");
    std::size_t index = 0;
    const json_t* prize = nullptr;
    // Jansson reports size 0 for a missing or non-array "prize", so the loop then adds nothing and
    // the list stays empty.
    json_array_foreach(prizes, index, prize) {
        const char* id = jsonReadString(prize, "id");
        data.prizes.push_back({id ? id : "", intOf(prize, "cnt")});
    }
    return data;
}

// A reply without a readable "code" yields 0, which differs from kSuccess, so it counts as failed.
bool ClanWarIndexData::succeeded(const json_t& reply)
{
    return intOf(&reply, "code") == kSuccess;
}

int ClanWarIndexData::senceId(const json_t* reply)
{
    return intOf(reply, "sence_id");
}

int ClanWarIndexData::signedUpCount(const json_t& cancelReply)
{
    return intOf(&cancelReply, "num");
}
