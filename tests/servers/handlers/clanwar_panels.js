'use strict';
// The clan war's panels: "war.cwarHandler.message" (the own node's battlefield messages),
// "war.cwarHandler.history" (the clan's past wars) and "war.cwarHandler.detail" (one past
// war's players and clans), and the end of the war pushed by command.
// Options (the scenario's "handlers": {"clanwar_panels": {...}}): "messages" and "history" to
// answer instead of the lists below ([] for the empty states), "refuse": {"message": code,
// "history": code, "detail": code} to answer those routes with a code only, "endAfterMessages":
// N to push the end of the war right after the N-th message list.
// Stdin: {"cmd": "handler", "name": "clanwar_panels", "push": "end"} pushes "cwar.end" (on
// the "notify" route, as the game hears pushes) to every connection and answers the payload.
// module.exports.endOfWar is that push's body, which a scenario may push right after entry.

// Of the road's war: Harrow (8101) holds node 10, the ally 铁壁将军 (7002) node 2, and
// 9999 holds none.
const defaultMessages = [
  { type: 1, pass_time: 0, data: { name: 'Harrow', pid: 8101 } },
  { type: 2, pass_time: 3725, data: { name: '远山', pid: 8102 } },
  { type: 3, pass_time: 90061, data: { name: '铁壁将军', pid: 7002 } },
  { type: 1, pass_time: 600, data: { name: '过客', pid: 9999 } },
];

const defaultHistory = [
  { id: 31, vs_clanName: '暮月', vs_clanFlag: 6, pass_time: 93600, result: 1 },
  { id: 30, vs_clanName: '北境守望', vs_clanFlag: 2, pass_time: 190800, result: 0 },
  { id: 29, vs_clanName: '无旗之师', vs_clanFlag: 0, pass_time: 604800, result: 1 },
];

function player(pid, site, name, counts, vip) {
  return { pid, site, name, G: counts[0], S: counts[1], Z: counts[2], score: counts[3], vip: vip ? 1 : 0, state: 1 };
}

// Both sides in both lists, so the report sorts them by side in the order given.
function detailOf(cwid) {
  return {
    code: 200,
    data: {
      cwid,
      detailS: [player(7001, 1, 'RoadRunner', [3, 1, 2, 120], true), player(8101, 2, 'Harrow', [2, 1, 0, 70])],
      detailF: [player(7002, 1, '铁壁将军', [1, 0, 0, 40]), player(8102, 2, '远山', [0, 2, 1, 10], true)],
      clan: {
        1: { clan_name: '晨星', clan_flag: 3, total_G: 4, result: 1 },
        2: { clan_name: '暮月', clan_flag: 6, total_G: 2, result: 0 },
      },
    },
  };
}

const endOfWar = {
  route: 'cwar.end',
  data: {
    info: [
      player(7001, 1, 'RoadRunner', [3, 1, 2, 120], true), player(7002, 1, '铁壁将军', [1, 0, 0, 40]),
      player(7003, 1, '晨风', [0, 1, 1, 20]), player(8101, 2, 'Harrow', [2, 1, 0, 70]),
      player(8102, 2, '远山', [0, 2, 1, 10]), player(8103, 2, '北境守望', [1, 1, 0, 30]),
    ],
    prize: [{ id: 'p1002', cnt: 5 }, { id: 'p2021', cnt: 1 }, { id: 'p501', cnt: 1 }],
    prize_score: 12,
    prize_rank: 30,
    result: 1,
  },
};

function create(context) {
  const options = context.options;
  const refuse = options.refuse || {};
  const messages = options.messages || defaultMessages;
  const history = options.history || defaultHistory;
  let messageLists = 0;

  return {
    reply(route, body) {
      const name = route.split('.').pop();
      if (refuse[name]) return { code: refuse[name] };
      switch (name) {
        case 'message':
          messageLists += 1;
          if (messageLists === options.endAfterMessages) context.pushAfterReply('notify', endOfWar);
          return { code: 200, data: messages };
        case 'history': return { code: 200, data: history };
        case 'detail':
          // Only a war of the clan's history has a detail.
          return history.some((war) => war.id === Number(body.cwid)) ? detailOf(Number(body.cwid)) : { code: 500 };
        default: return { code: 500 };
      }
    },
    command(command) {
      if (command.push !== 'end') return null;
      context.push('notify', endOfWar);
      return endOfWar;
    },
  };
}

module.exports = { create, endOfWar };
