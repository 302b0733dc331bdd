'use strict';
// The clan world of the local game server: clans and their members read from a JSON file,
// changed by the clan routes for the server's whole life, so a clan joined or founded shows
// in the next list and detail. The player's side of it is the player model's: his gold pays
// for a founding, his clan is the player block's "clan_id", and the clans he founded and the
// one he leads are kept in model.clan, so a saved account finds its clan again.
//
// Scenario: "handlers": {"clan": {"world": "clan_world.json", "standing": "guest" | "member"
//   | "leader", "refusals": {application id: code}}}; the routes "connector.entryHandler.entry",
//   "clan.clanHandler.latest", ".search", ".detail", ".join", ".exit", ".create", ".edit",
//   ".kick", ".applyList", ".approval", "clan.chatHandler.history" and ".say" marked
//   {"handler": "clan"} (the gold exchange, "player.playerHandler.reachTo", is the home
//   base's). The standing places a new account; a saved one keeps its own. An approval of an
//   application no longer open gets 302 (withdrawn), of an applicant in a clan by then 303
//   (joined elsewhere); "refusals" answers the approval of those applications with that code
//   instead of deciding them. A founding costs 500000 of the player's gold (204 when he has
//   less).
// World: {"player": id, "memberOf": clan id, "leaderOf": clan id (the clans the player is put
//   in, first, for the member and leader standings),
//   "players": {id: {"name", "level", "rank", "vip"}},
//   "clans": [{"id", "pid", "name", "desc", "need_approval", "score", "flag_id", "members": [ids]}],
//   "applications": [{"id", "clan", "player"}] (open applications to join),
//   "inWar": [ids] (members fighting in a clan war, whom a kick refuses with 213)}.
// Each clan's chat starts with three messages, newest first: the system's (pid 0) just now,
// a member's of 10 s ago and one of two days ago. A said message is pushed back to the clan
// as "chat.clan"; a second one within 3 s is refused with 405. A description longer than 30
// characters is refused with 352.
// The entry answers the scenario's entry reply with the player model's base and player block.
// Stdin: {"cmd": "handler", "name": "clan", "push": "joined" | "kick" | "destroy" | "chat",
//   "clan": id, "text": "...", "pid": speaker} pushes "clan.joined", "clan.kick", "clan.destroy" or
//   "chat.clan" (on the "notify" route, as the game hears pushes) to every connection; the
//   world and the model follow (joined makes the player a member, kick and destroy leave none).

const fs = require('fs');
const path = require('path');

const CAPACITY = 50;
const PRICE = 500000;
const DESCRIPTION_LIMIT = 30;
const SAY_INTERVAL_MS = 3000;
const TWO_DAYS = 2 * 24 * 3600;

function create(context) {
  const options = context.options;
  const world = JSON.parse(fs.readFileSync(path.join(context.folder, options.world || 'clan_world.json'), 'utf8'));
  const clans = world.clans || [];
  const players = world.players || {};
  const playerId = world.player;
  const model = context.model;
  // A new account takes its standing from the scenario; a saved one brings back the clans it
  // founded (the same records the world then holds, so their changes are saved) and its own.
  function restoreStanding() {
    if (!model.clan) {
      const standing = options.standing === 'member' || options.standing === 'leader' ? options.standing : 'guest';
      const own = standing === 'guest' ? 0 : (standing === 'member' ? world.memberOf : world.leaderOf) || 0;
      model.player.clan_id = own;
      model.clan = { leads: standing === 'leader' ? own : 0, founded: [] };
    }
    for (const founded of model.clan.founded) if (!clans.some((clan) => clan.id === founded.id)) clans.push(founded);
    model.clan.founded = clans.filter((clan) => model.clan.founded.some((founded) => founded.id === clan.id));
    const own = clans.find((each) => each.id === Number(model.player.clan_id));
    if (own && !own.members.includes(playerId)) own.members.unshift(playerId);
    if (own && model.clan.leads === own.id) own.pid = playerId;
    if (!own) model.player.clan_id = 0;
  }
  restoreStanding();
  const ownClan = () => Number(model.player.clan_id) || 0;
  const setOwnClan = (id, leads) => {
    model.player.clan_id = id;
    model.clan.leads = leads ? id : 0;
  };
  const appliedTo = [];
  const applications = world.applications || [];
  const inWar = world.inWar || [];
  const refusals = options.refusals || {};
  const chats = {};
  let lastSay = -Infinity;
  let nextClanId = 1 + clans.reduce((top, clan) => Math.max(top, clan.id), 0);
  let nextApplyId = 1;

  // The game hears every push on the "notify" route, its own route inside the body.
  const push = (route, body) => context.push('notify', Object.assign({ route }, body));
  const pushAfterReply = (route, body) => context.pushAfterReply('notify', Object.assign({ route }, body));
  const clanById = (id) => clans.find((clan) => clan.id === Number(id));
  const summary = (clan) => ({ id: clan.id, name: clan.name, need_approval: clan.need_approval,
                               members: clan.members.length, score: clan.score, flag_id: clan.flag_id });
  const member = (id) => Object.assign({ id, name: `player${id}`, level: 1, rank: 0, vip: 0 }, players[id] || {});
  const detail = (clan) => Object.assign(summary(clan), { pid: clan.pid, desc: clan.desc,
                                                          member_list: clan.members.map(member) });
  const leave = () => {
    const clan = clanById(ownClan());
    if (clan) clan.members = clan.members.filter((id) => id !== playerId);
    setOwnClan(0, false);
  };
  const now = () => Math.floor(Date.now() / 1000);
  const ownLeads = (clan) => clan && clan.id === ownClan() && clan.pid === playerId;
  // Newest first.
  const chatOf = (clanId) => {
    if (!chats[clanId]) {
      const clan = clanById(clanId);
      const speaker = member(clan && clan.members.length ? clan.members[clan.members.length - 1] : playerId);
      chats[clanId] = [
        { pid: 0, nickname: 'system', content: '欢迎加入公会！', add_time: now() },
        { pid: speaker.id, nickname: speaker.name, content: '今晚一起打城', add_time: now() - 10 },
        { pid: speaker.id, nickname: speaker.name, content: '大家好', add_time: now() - TWO_DAYS },
      ];
    }
    return chats[clanId];
  };
  // Said in the clan: kept on top of its chat and pushed to the clan.
  const say = (clanId, pid, nickname, content, pushNow) => {
    const message = { pid, nickname, content, add_time: now() };
    chatOf(clanId).unshift(message);
    if (pushNow) push('chat.clan', message);
    else pushAfterReply('chat.clan', message);
  };
  // Clan names count a Chinese character as one and two Latin letters as one.
  const nameLength = (name) => [...name].reduce((sum, ch) => sum + (ch.charCodeAt(0) < 128 ? 0.5 : 1), 0);

  const routes = {
    'connector.entryHandler.entry': (body, entry) => {
      const canned = entry.reply && typeof entry.reply === 'object' ? JSON.parse(JSON.stringify(entry.reply)) : {};
      return Object.assign(canned, model.baseReply());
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
      if (ownClan()) return { code: 210 };
      if (clan.members.length >= CAPACITY) return { code: 209 };
      if (clan.need_approval > 0) {
        if (appliedTo.includes(clan.id)) return { code: 300 };
        appliedTo.push(clan.id);
        return { code: 200, ret: { applyId: nextApplyId++ } };
      }
      clan.members.push(playerId);
      setOwnClan(clan.id, false);
      return { code: 200, ret: {} };
    },
    'clan.clanHandler.exit': (body) => {
      const clan = clanById(body.id);
      if (!clan || clan.id !== ownClan()) return { code: 208 };
      if (clan.pid === playerId) {
        clans.splice(clans.indexOf(clan), 1);
        model.clan.founded = model.clan.founded.filter((founded) => founded !== clan);
      }
      leave();
      return { code: 200 };
    },
    'clan.clanHandler.create': (body) => {
      const name = String(body.name || '');
      if (ownClan()) return { code: 205 };
      const length = nameLength(name);
      if (length < 2 || length > 8) return { code: 240 };
      if (!model.take('gold', PRICE)) return { code: 204 };
      const clan = { id: nextClanId++, pid: playerId, name, desc: String(body.desc || ''),
                     need_approval: Number(body.needApproval) ? 1 : 0, score: 0, flag_id: 1, members: [playerId] };
      clans.push(clan);
      model.clan.founded.push(clan);
      setOwnClan(clan.id, true);
      return { code: 200, ret: { id: clan.id } };
    },
    'clan.clanHandler.edit': (body) => {
      const clan = clanById(body.id);
      if (!ownLeads(clan)) return { code: 208 };
      const desc = String(body.desc || '');
      if ([...desc].length > DESCRIPTION_LIMIT) return { code: 352 };
      clan.desc = desc;
      clan.flag_id = Number(body.flag_id) || 0;
      clan.need_approval = Number(body.needApproval) ? 1 : 0;
      return { code: 200 };
    },
    'clan.clanHandler.kick': (body) => {
      const clan = clanById(body.id);
      const pid = Number(body.pid);
      if (!ownLeads(clan) || !clan.members.includes(pid) || pid === playerId) return { code: 208 };
      if (inWar.includes(pid)) return { code: 213 };
      clan.members = clan.members.filter((id) => id !== pid);
      return { code: 200 };
    },
    'clan.clanHandler.applyList': (body) => {
      const clan = clanById(body.id);
      if (!ownLeads(clan)) return { code: 208 };
      const open = applications.filter((each) => each.clan === clan.id);
      return { code: 200, ret: open.map((each) => ({ id: each.id, player: member(each.player) })) };
    },
    'clan.clanHandler.approval': (body) => {
      const id = Number(body.id);
      if (refusals[id]) return { code: Number(refusals[id]) };
      const application = applications.find((each) => each.id === id);
      if (!application) return { code: 302 };
      const clan = clanById(application.clan);
      if (!ownLeads(clan)) return { code: 208 };
      if (clans.some((each) => each.members.includes(application.player))) return { code: 303 };
      if (Number(body.approval) === 1 && clan.members.length >= CAPACITY) return { code: 209 };
      applications.splice(applications.indexOf(application), 1);
      if (Number(body.approval) === 1) clan.members.push(application.player);
      return { code: 200 };
    },
    'clan.chatHandler.history': (body) => {
      const clanId = Number(body.clan_id);
      if (!clanId || clanId !== ownClan()) return { code: 208 };
      return { code: 200, ret: chatOf(clanId).slice() };
    },
    'clan.chatHandler.say': (body) => {
      const clanId = Number(body.clan_id);
      if (!clanId || clanId !== ownClan()) return { code: 208 };
      const content = String(body.content || '');
      if (!content) return { code: 500, err: 'empty message' };
      if (Date.now() - lastSay < SAY_INTERVAL_MS) return { code: 405 };
      lastSay = Date.now();
      say(clanId, playerId, String(model.player.name || 'player'), content, false);
      return { code: 200 };
    },
  };


  return {
    reply(route, body, entry) {
      const answer = routes[route];
      return answer ? answer(body || {}, entry) : { code: 500 };
    },
    command(command) {
      const clanId = Number(command.clan) || ownClan();
      switch (command.push) {
        case 'joined': {
          const clan = clanById(clanId);
          if (clan && !clan.members.includes(playerId)) clan.members.push(playerId);
          setOwnClan(clanId, false);
          push('clan.joined', { clan_id: clanId });
          break;
        }
        case 'kick': leave(); push('clan.kick', { clan_id: clanId }); break;
        case 'destroy': setOwnClan(0, false); push('clan.destroy', { clan_id: clanId }); break;
        case 'chat': {
          const speaker = member(Number(command.pid) || 0);
          say(clanId, speaker.id, speaker.name, String(command.text || ''), true);
          break;
        }
        default: return null;
      }
      return { ownClan: ownClan() };
    },
  };
}

module.exports = { create };
