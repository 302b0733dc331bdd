'use strict';
// The player's missions and the campaign's level states, kept in the player model, and the
// leaderboards.
// Missions: "mission.missionHandler.getPlayerMissions" answers the list of its "type"
// (daily: the grand reward first; build and fight: a claimable, a claimed, an unfinished
// mission and one without progress); "getReward" marks a claimable mission claimed and
// grants its reward (200), and answers 4000 for anything else; after each claim it pushes
// "msg.unread" with the claimable counts left and "msg3".
// Leaderboards: the four rank routes answer fixed boards (places 1 to 4, 999 and 1000, a VIP,
// a clan without members).
// Campaign: "fb.fbHandler.list" answers the level states (100 cleared with loot taken and a
// reset offered), "fb.fbHandler.reset" refills a level whose loot was taken for its price;
// "fb.fbHandler.soldierSend", "update" and "end" answer the campaign battle.
// A mission's reward and a reset's price go to and come from the player model.
// Options (the scenario's "handlers": {"missions": {...}}): "missions" and "levels" to start from.
// The command {"cmd": "handler", "name": "missions"} answers the state.

const copy = (value) => JSON.parse(JSON.stringify(value));

function mission(id, name, conditions, reward, completed, rewarded) {
  return { id: String(id), name, list: conditions, reward, completed, rewarded };
}

const defaultMissions = {
  daily: [
    mission(900, '今日大奖', [], { gold: 0, ex: 0, gem: 20 }, 0, 0),
    mission(901, '收集金币', [{ desc: '收集5000金币', curr: 5000, max: 5000 }], { gold: 500, ex: 0, gem: 0 }, 1, 0),
    mission(902, '训练士兵', [{ desc: '训练10名士兵', curr: 4, max: 10 }], { gold: 0, ex: 300, gem: 0 }, 0, 0),
    mission(903, '登录游戏', [{ desc: '登录一次', curr: 1, max: 1 }], { gold: 100, ex: 100, gem: 1 }, 1, 1),
  ],
  build: [
    mission(1101, '升级主城', [{ desc: '主城达到2级', curr: 2, max: 2 }], { gold: 2000, ex: 0, gem: 5 }, 1, 0),
    mission(1102, '建造金矿', [{ desc: '建造2座金矿', curr: 2, max: 2 }], { gold: 800, ex: 0, gem: 0 }, 1, 1),
    mission(1103, '升级城墙', [{ desc: '升级10段城墙', curr: 3, max: 10 }, { desc: '城墙达到3级', curr: 1, max: 3 }],
            { gold: 0, ex: 1500, gem: 0 }, 0, 0),
    mission(1104, '建造雷电魔法塔', [], { gold: 0, ex: 0, gem: 10 }, 0, 0),
  ],
  fight: [
    mission(1201, '首次进攻', [{ desc: '进攻一次', curr: 1, max: 1 }], { gold: 300, ex: 300, gem: 0 }, 1, 0),
    mission(1202, '三星胜利', [{ desc: '获得三星', curr: 0, max: 1 }], { gold: 0, ex: 0, gem: 8 }, 0, 0),
    mission(1203, '掠夺圣水', [{ desc: '掠夺10000圣水', curr: 10000, max: 10000 }], { gold: 0, ex: 1000, gem: 0 }, 1, 1),
    mission(1204, '挑战副本', [], { gold: 1000, ex: 0, gem: 0 }, 0, 0),
  ],
};

function player(pid, name, rank, num, extra) {
  return Object.assign({ pid, name, rank, vip: 0, num, clan_id: 0, add_rank: 0, up: 0 }, extra);
}

const playerBoard = [
  player(8002, '铁壁将军', 2460, 1, { vip: 3, clan_id: 40, up: 5, add_rank: 120 }),
  player(8003, 'SunWellKeeper', 2210, 2, { up: -2, add_rank: 80 }),
  player(8004, '晨风', 1980, 3, { clan_id: 41, add_rank: 0 }),
  player(8005, '北境守望', 1500, 4, { up: 1, add_rank: -3 }),
  player(7001, 'RoadRunner', 320, 999, { up: 0, add_rank: 10 }),
  player(8006, '无名小卒', 100, 1000, {}),
];

const clanBoard = [
  { id: 40, name: '北境联盟', score: 18800, members: 32 },
  { id: 41, name: '晨风公会', score: 15200, members: 25 },
  { id: 42, name: '空城', score: 0, members: 0 },
];

const defaultLevels = [
  { nodeid: 100, star: 3, gold_left: 1800, elixir_left: 1500, gold: 2200, elixir: 1000,
    reset: { time_left: 3600, price: 20, cfg: 1 } },
];

function create(context) {
  const options = context.options;
  const model = context.model;
  if (!model.missions) model.missions = { missions: copy(options.missions || defaultMissions), levels: copy(options.levels || defaultLevels) };
  const missions = model.missions.missions;
  const levels = model.missions.levels;

  const claimable = (list) => list.filter((each) => each.completed === 1 && each.rewarded === 0).length;
  const unread = () => ({
    daily_count: claimable(missions.daily.slice(1)),
    build_count: claimable(missions.build),
    fight_count: claimable(missions.fight),
    msg3: claimable(missions.daily) + claimable(missions.build) + claimable(missions.fight),
  });

  function getReward(body) {
    for (const list of Object.values(missions)) {
      const found = list.find((each) => Number(each.id) === Number(body.id));
      if (!found) continue;
      if (found.completed !== 1 || found.rewarded !== 0) return { code: 4000 };
      found.rewarded = 1;
      model.give('gold', found.reward.gold);
      model.give('elixir', found.reward.ex);
      model.give('gem', found.reward.gem);
      // The game hears pushes on "notify", the push's own route inside the body.
      context.pushAfterReply('notify', Object.assign({ route: 'msg.unread' }, unread()));
      return { code: 200, ret: { id: Number(found.id), gold: found.reward.gold, gem: found.reward.gem, ex: found.reward.ex } };
    }
    return { code: 4000 };
  }

  function reset(body) {
    const level = levels.find((each) => each.nodeid === Number(body.nodeid));
    if (!level || (level.gold <= 0 && level.elixir <= 0)) return { code: 500 };
    const price = level.reset.price;
    if (!model.take('gem', price)) return { code: 430 };
    level.gold_left += level.gold;
    level.elixir_left += level.elixir;
    level.gold = 0;
    level.elixir = 0;
    level.reset = { time_left: 7200, price: price * 2, cfg: 0 };
    return { code: 200, data: { nodeid: level.nodeid, gold: level.gold_left, elixir: level.elixir_left, price,
                                next_price: level.reset.price, left_time: level.reset.time_left } };
  }

  const replies = {
    'mission.missionHandler.getPlayerMissions': (body) =>
      (missions[body.type] ? { code: 200, ret: missions[body.type] } : { code: 500 }),
    'mission.missionHandler.getReward': getReward,
    'player.rankHandler.rank': () => ({ code: 200, list: playerBoard }),
    'player.rankHandler.rankup': () => ({ code: 200, list: playerBoard }),
    'player.rankHandler.friend': () => ({ code: 200, list: playerBoard.slice(0, 3) }),
    'clan.clanHandler.getRankList': () => ({ code: 200, ret: clanBoard }),
    'fb.fbHandler.list': () => ({ code: 200, data: levels }),
    'fb.fbHandler.reset': reset,
    'fb.fbHandler.soldierSend': () => ({ code: 200 }),
    'fb.fbHandler.update': () => ({ code: 200 }),
    'fb.fbHandler.end': () => ({ code: 200, jiang: [] }),
  };

  return {
    reply(route, body) {
      const answer = replies[route];
      return answer ? answer(body || {}) : { code: 500 };
    },
    command() {
      return { missions, levels, gems: model.player.gem };
    },
  };
}

module.exports = { create };
