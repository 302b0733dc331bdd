'use strict';
// The player's friends, kept in the player model (model.friends, stored with the rest):
// "player.friendHandler.list" answers them as "list", ".add" puts the player asked for by
// "name" or "friend_id" at the front of the list and ".del" takes the one of "friend_id" off,
// each answering that player's record {id, name, rank, vip} as "player". A refusal changes
// nothing:
//   2002 no such player        3003 the list is full (options' "limit", 50 by default)
//   3004 a friend already      3005 the player himself
//   500  a removal of one who is no friend
// Players to add are the friends, the options' "friends" and "players" and the stored opponents
// of raids (model/opponents.js).
// Options (the scenario's "handlers": {"friends": {...}}): "friends" to start from when the
// model has none yet (none by default), "players" [{id, name, rank, vip}], "limit".
// The command {"cmd": "handler", "name": "friends"} answers the list.

const DefaultLimit = 50;
const Codes = { noSuchPlayer: 2002, full: 3003, already: 3004, self: 3005, notAFriend: 500 };

const copy = (value) => JSON.parse(JSON.stringify(value));
const recordOf = (player) => ({ id: Number(player.id), name: String(player.name || ''), rank: Number(player.rank) || 0,
                                vip: Number(player.vip) || 0 });

function create(context) {
  const options = context.options || {};
  const model = context.model;
  if (!Array.isArray(model.friends)) model.friends = (options.friends || []).map(recordOf);
  const limit = Number(options.limit) || DefaultLimit;

  // Everyone the server knows besides the player, friends first.
  function knownPlayers() {
    const raids = model.extra.raid;
    const opponents = raids && Array.isArray(raids.opponents) ? raids.opponents : [];
    return model.friends.concat((options.friends || []).concat(options.players || [], opponents).map(recordOf));
  }

  function find(body) {
    if (body.friend_id !== undefined) return knownPlayers().find((player) => player.id === Number(body.friend_id)) || null;
    const name = String(body.name || '');
    return name ? knownPlayers().find((player) => player.name === name) || null : null;
  }

  function add(body) {
    const own = Number(body.friend_id) === Number(model.player.id) || (body.name !== undefined && String(body.name) === model.player.name);
    if (own) return { code: Codes.self };
    const player = find(body);
    if (!player) return { code: Codes.noSuchPlayer };
    if (model.friends.some((friend) => friend.id === player.id)) return { code: Codes.already };
    if (model.friends.length >= limit) return { code: Codes.full };
    const friend = recordOf(player);
    model.friends.unshift(friend);
    return { code: 200, player: copy(friend) };
  }

  function del(body) {
    const position = model.friends.findIndex((friend) => friend.id === Number(body.friend_id));
    if (position < 0) return { code: Codes.notAFriend };
    const [friend] = model.friends.splice(position, 1);
    return { code: 200, player: copy(friend) };
  }

  return {
    reply(route, body) {
      const action = route.split('.').pop();
      if (action === 'list') return { code: 200, list: copy(model.friends) };
      if (action === 'add') return add(body || {});
      if (action === 'del') return del(body || {});
      return { code: 500 };
    },
    command() {
      return { friends: copy(model.friends) };
    },
  };
}

module.exports = { create, Codes };
