'use strict';
const fs = require('fs');
const path = require('path');
// The mail, daily gift and push-setting routes of the local game server. The mail is kept in
// the player model (model.mail, stored with the rest), each entry read or unread, so the
// unread counts pushed agree with the lists:
//   "player.msgHandler.list"                the list of the asked "type" (4 system, 1 battles,
//                                           2 friend log), each entry's "pass_time" by the
//                                           server's clock; the battles begin with the stored
//                                           opponents' attacks on the player
//   "mission.missionHandler.getDailyLogins" today's gift untaken until it is taken, and tomorrow's
//   "mission.missionHandler.getLoginReward" 200 with the gift (given to the player) the first
//                                           time of the day, 5000 after
//   "player.pushHandler.setStatus"          recorded with the order it came in
//   "war.warHandler.get"                    the stored battle of a "wid" of the battle log
//   "player.playerHandler.attack"           a revenge raid on the base of options.attackBase
//   "connector.entryHandler.entry"          the scenario's entry reply
// Every entry, whichever handler answers it, is followed by a "msg.unread" push (on "notify",
// where the game hears every push) when this handler serves the mail list: "msg4", "msg1" and
// "msg2" count the unread entries of the lists (the game sends no route that reads or deletes
// mail, so they stay unread), and the options' "unread" adds the other counts ("msg3" ...).
// Options (the scenario's "handlers": {"mail": {...}}): "lists" {type: [entry...]} to start
// from when the model has none yet (entries as the list answers them, "is_read" 0 or 1; a
// type left out starts from the built-in list), "unread" (the push's other counts),
// "giftTaken" (the day's gift taken already: a returning player's),
// "battleFile" (a raid reply, in the scenario's folder, whose base the stored battles replay),
// "soldierLog" and "endTime" (the troops placed and when the stored battle ended),
// "attackReply".
// {"cmd": "handler", "name": "mail"} answers the status requests received so far.

const Lists = {
  4: [
    { id: 101, pass_time: 600, is_read: 0, data: { title: '维护公告', content: '服务器将于今晚维护一小时。' } },
    { id: 102, pass_time: 7200, is_read: 1, data: { title: '公会战奖励', content: '恭喜您的公会获得胜利！',
                                        prize: [{ id: 'p101', cnt: 2 }, { id: 'p1001', cnt: 5 }],
                                        prize_score: 40, prize_rank: 15 } },
  ],
  1: [
    { id: 201, pass_time: 3725, is_read: 0, data: { wid: 1, ver: '11',
        user: { id: 8100, name: 'RedFang', rank: 1460, clan_id: 0 },
        statInfo: { soldier_cnt: { s01: 12, s02: 6 }, gold: 1200, elixir: 900, rank: -12,
                    ruins_cnt: '64%', star_cnt: 2 } } },
    { id: 202, pass_time: 87000, is_read: 0, data: { wid: 2, ver: '11', is_revenge: 1,
        user: { id: 8101, name: 'Moonhold', rank: 980, clan_id: 12 },
        statInfo: { soldier_cnt: { s04: 3 }, gold: 300, elixir: 0, rank: 9, ruins_cnt: '18%', star_cnt: 0 } } },
    { id: 203, pass_time: 190000, is_read: 1, data: { wid: 3,
        user: { id: 8102, name: 'Stonewick', rank: 1210, clan_id: 0 },
        statInfo: { soldier_cnt: { s03: 8 }, gold: 500, elixir: 650, rank: -6, ruins_cnt: '41%', star_cnt: 1 } } },
  ],
  2: [
    { id: 301, pass_time: 300, is_read: 0, is_friend: 0, data: { id: 8200, name: 'Dara', clan_id: 0 } },
    { id: 302, pass_time: 9000, is_read: 1, is_friend: 1, data: { id: 8201, name: 'Eska', clan_id: 7 } },
  ],
};

const SceneKeys = ['player', 'enemy', 'my_tech', 'enemy_tech', 'buildings', 'army'];

// The stored battle of the options: the raid's base with the placements given.
function storedBattle(context, options) {
  if (!options.battleFile) return null;
  const raid = JSON.parse(fs.readFileSync(path.join(context.folder, options.battleFile), 'utf8'));
  const sence = {};
  for (const key of SceneKeys) if (raid[key] !== undefined) sence[key] = raid[key];
  return { sence, soldier_log: options.soldierLog || [], end_time: options.endTime || 0 };
}

const Today = { gold: 2000, ex: 1500, gem: 0 };
const SecondsPerDay = 24 * 3600;
const Tomorrow = { gold: 3000, ex: 2000, gem: 5 };

const BattleLog = 1;

// The lists a new account starts from, each entry's age kept as the server time it came.
function startingLists(given, now) {
  const lists = {};
  for (const type of Object.keys(Lists)) {
    const entries = Array.isArray(given[type]) ? given[type] : Lists[type];
    lists[type] = entries.map((entry) => {
      const kept = JSON.parse(JSON.stringify(entry));
      kept.at = now - (Number(kept.pass_time) || 0);
      kept.is_read = Number(kept.is_read) ? 1 : 0;
      delete kept.pass_time;
      return kept;
    });
  }
  return lists;
}

// An entry as the list answers it: its age instead of its time.
function aged(entry, now) {
  const listed = JSON.parse(JSON.stringify(entry));
  listed.pass_time = Math.max(0, now - listed.at);
  delete listed.at;
  return listed;
}

exports.create = (context) => {
  const options = context.options || {};
  const model = context.model;
  let entryReply = null;
  // The day's gift is kept in the player model by the day it was taken; "giftTaken" has it
  // taken already on the day the server starts.
  const today = () => Math.floor(model.now() / SecondsPerDay);
  if (!model.mail) model.mail = { giftDay: options.giftTaken ? today() : -1 };
  if (!model.mail.lists) model.mail.lists = startingLists(options.lists || {}, model.now());
  const giftTaken = () => model.mail.giftDay === today();
  const statuses = [];
  // The battle log starts with the stored opponents' attacks on the player (handlers/raid.js),
  // newest first, each aged by the server's clock.
  const attacksOnThePlayer = () => {
    const raids = model.extra.raid;
    const attacks = raids && Array.isArray(raids.defences) ? raids.defences : [];
    return attacks.map((attack) => aged(attack, model.now()));
  };
  const listOf = (type) => {
    const kept = (model.mail.lists[type] || []).map((entry) => aged(entry, model.now()));
    return type === BattleLog ? attacksOnThePlayer().concat(kept) : kept;
  };
  const unreadOf = (type) => listOf(type).filter((entry) => !Number(entry.is_read)).length;
  const unreadCounts = () => Object.assign({ route: 'msg.unread' }, options.unread || {},
                                           { msg4: unreadOf(4), msg1: unreadOf(BattleLog), msg2: unreadOf(2) });
  const servesTheList = (context.routes || []).includes('player.msgHandler.list');
  const battle = storedBattle(context, options);

  return {
    reply(route, body, entry) {
      switch (route) {
        case 'connector.entryHandler.entry':
          if (!entryReply) entryReply = entry.reply;
          return entryReply;
        case 'player.msgHandler.list': {
          const type = Number(body.type);
          if (!Object.hasOwn(Lists, type)) return { code: 500 };
          return { code: 200, list: listOf(type) };
        }
        case 'mission.missionHandler.getDailyLogins':
          return { code: 200, ret: { today: { got: giftTaken() ? 1 : 0, reward: Today }, tomorrow: Tomorrow } };
        case 'mission.missionHandler.getLoginReward':
          if (giftTaken()) return { code: 5000 };
          model.mail.giftDay = today();
          model.give('gold', Today.gold);
          model.give('elixir', Today.ex);
          model.give('gem', Today.gem);
          return { code: 200, ret: Today };
        case 'player.pushHandler.setStatus':
          statuses.push({ status: body.status, device_token: body.device_token });
          return { code: 200 };
        case 'war.warHandler.get':
          return battle ? { code: 200, data: battle } : { code: 500 };
        case 'player.playerHandler.attack':
          return options.attackReply || { code: 500 };
        default:
          return { code: 500 };
      }
    },
    // The counts are taken once the entry is answered, so they hold the attacks its login
    // brought (handlers/raid.js).
    observe(route) {
      if (route === 'connector.entryHandler.entry' && servesTheList) context.pushAfterReply('notify', unreadCounts);
    },
    command() {
      return { statuses };
    },
  };
};

exports.observes = true;
