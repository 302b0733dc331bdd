'use strict';
// The clan world of the local game server: clans and their members read from a JSON file,
// changed by the clan routes for the server's whole life, so a clan joined or founded shows
// in the next list and detail.
//
// Scenario: "handlers": {"clan": {"world": "clan_world.json", "standing": "guest" | "member"
//   | "leader", "gem": N, "maxGold": N, "goldPerGem": N}}; the routes "connector.entryHandler.entry",
//   "clan.clanHandler.latest", ".search", ".detail", ".join", ".exit", ".create" and
//   "player.playerHandler.reachTo" marked {"handler": "clan"}.
// World: {"player": id, "memberOf": clan id, "leaderOf": clan id (the clans the player is put
//   in, first, for the member and leader standings),
//   "players": {id: {"name", "level", "rank", "vip"}},
//   "clans": [{"id", "pid", "name", "desc", "need_approval", "score", "flag_id", "members": [ids]}]}.
// The entry's "player" gets the player's "clan_id" by standing, and "gem" and the gold
// capacity "maxGold" when given (so the base can hold a clan's price). The gold exchange
// costs the missing gold divided by "goldPerGem" (1150, a level-5 town hall's rate) plus one.
// Stdin: {"cmd": "handler", "name": "clan", "push": "joined" | "kick" | "destroy" | "chat",
//   "clan": id, "text": "..."} pushes "clan.joined", "clan.kick", "clan.destroy" or
//   "chat.clan" (on the "notify" route, as the game hears pushes) to every connection; the
//   world follows (joined makes the player a member, kick and destroy leave none).

const fs = require('fs');
const path = require('path');

const CAPACITY = 50;
const PRICE = 500000;

function create(context) {
  const options = context.options;
  const world = JSON.parse(fs.readFileSync(path.join(context.folder, options.world || 'clan_world.json'), 'utf8'));
  const clans = world.clans || [];
  const players = world.players || {};
  const playerId = world.player;
  let ownClan = 0;
  if (options.standing === 'member' || options.standing === 'leader') {
    ownClan = (options.standing === 'member' ? world.memberOf : world.leaderOf) || 0;
    const clan = clans.find((each) => each.id === ownClan);
    if (clan && !clan.members.includes(playerId)) clan.members.unshift(playerId);
    if (clan && options.standing === 'leader') clan.pid = playerId;
  }
  const applications = [];
  let nextClanId = 1 + clans.reduce((top, clan) => Math.max(top, clan.id), 0);
  let nextApplyId = 1;
  let gold = null;

  const clanById = (id) => clans.find((clan) => clan.id === Number(id));
  const summary = (clan) => ({ id: clan.id, name: clan.name, need_approval: clan.need_approval,
                               members: clan.members.length, score: clan.score, flag_id: clan.flag_id });
  const member = (id) => Object.assign({ id, name: `player${id}`, level: 1, rank: 0, vip: 0 }, players[id] || {});
  const detail = (clan) => Object.assign(summary(clan), { pid: clan.pid, desc: clan.desc,
                                                          member_list: clan.members.map(member) });
  const leave = () => {
    const clan = clanById(ownClan);
    if (clan) clan.members = clan.members.filter((id) => id !== playerId);
    ownClan = 0;
  };
  // Clan names count a Chinese character as one and two Latin letters as one.
  const nameLength = (name) => [...name].reduce((sum, ch) => sum + (ch.charCodeAt(0) < 128 ? 0.5 : 1), 0);

  const routes = {
    'connector.entryHandler.entry': (body, entry) => {
      const reply = JSON.parse(JSON.stringify(entry.reply));
      if (reply.player) {
        reply.player.clan_id = ownClan;
        if (options.gem !== undefined) reply.player.gem = options.gem;
        if (options.maxGold !== undefined) reply.player.maxGold = options.maxGold;
        if (gold === null) gold = Number(reply.player.gold) || 0;
        reply.player.gold = gold;
      }
      return reply;
    },
    'clan.clanHandler.latest': () => ({ code: 200, ret: clans.slice(-20).reverse().map(summary) }),
    'clan.clanHandler.search': (body) => {
      const name = String(body.name || '');
      return { code: 200, ret: name ? clans.filter((clan) => clan.name.includes(name)).map(summary) : [] };
    },
    'clan.clanHandler.detail': (body) => {
      const clan = clanById(body.id);
      return clan ? { code: 200, ret: detail(clan) } : { code: 208 };
    },
    'clan.clanHandler.join': (body) => {
      const clan = clanById(body.id);
      if (!clan) return { code: 208 };
      if (ownClan) return { code: 210 };
      if (clan.members.length >= CAPACITY) return { code: 209 };
      if (clan.need_approval > 0) {
        if (applications.includes(clan.id)) return { code: 300 };
        applications.push(clan.id);
        return { code: 200, ret: { applyId: nextApplyId++ } };
      }
      clan.members.push(playerId);
      ownClan = clan.id;
      return { code: 200, ret: {} };
    },
    'clan.clanHandler.exit': (body) => {
      const clan = clanById(body.id);
      if (!clan || clan.id !== ownClan) return { code: 208 };
      if (clan.pid === playerId) clans.splice(clans.indexOf(clan), 1);
      leave();
      return { code: 200 };
    },
    'clan.clanHandler.create': (body) => {
      const name = String(body.name || '');
      if (ownClan) return { code: 205 };
      const length = nameLength(name);
      if (length < 2 || length > 8) return { code: 240 };
      if (gold !== null && gold < PRICE) return { code: 204 };
      const clan = { id: nextClanId++, pid: playerId, name, desc: String(body.desc || ''),
                     need_approval: Number(body.needApproval) ? 1 : 0, score: 0, flag_id: 1, members: [playerId] };
      clans.push(clan);
      ownClan = clan.id;
      if (gold !== null) gold -= PRICE;
      return { code: 200, ret: { id: clan.id } };
    },
    'player.playerHandler.reachTo': (body) => {
      const gems = options.gem === undefined ? 0 : options.gem;
      const target = Number(body.cnt) || PRICE;
      const cost = Math.floor(Math.max(0, target - (gold || 0)) / (options.goldPerGem || 1150)) + 1;
      if (body.type !== 'gold' || gems < cost) return { code: 500 };
      options.gem = gems - cost;
      gold = Math.max(gold || 0, target);
      return { code: 200, player: { gold, gem: options.gem } };
    },
  };

  // The game hears every push on the "notify" route, its own route inside the body.
  const push = (route, body) => context.push('notify', Object.assign({ route }, body));

  return {
    reply(route, body, entry) {
      const answer = routes[route];
      return answer ? answer(body || {}, entry) : { code: 500 };
    },
    command(command) {
      const clanId = Number(command.clan) || ownClan;
      switch (command.push) {
        case 'joined': {
          const clan = clanById(clanId);
          if (clan && !clan.members.includes(playerId)) clan.members.push(playerId);
          ownClan = clanId;
          push('clan.joined', { clan_id: clanId });
          break;
        }
        case 'kick': leave(); push('clan.kick', { clan_id: clanId }); break;
        case 'destroy': ownClan = 0; push('clan.destroy', { clan_id: clanId }); break;
        case 'chat': push('chat.clan', { name: 'player', text: String(command.text || '') }); break;
        default: return null;
      }
      return { ownClan };
    },
  };
}

module.exports = { create };
