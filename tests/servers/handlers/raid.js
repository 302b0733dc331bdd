'use strict';
// Raids on the stored opponents (model/opponents.js), answered from the player model:
//   "player.playerHandler.rand"   a search: takes its gold (by the player's hall level) and
//                                 answers the next opponent's base with the player's army,
//                                 research and the mercenary offers;
//   "player.playerHandler.attack" the same on a named opponent ("target_id"), for revenge;
//   "war.warHandler.soldierSend"  a placement, kept for the replay and counted against the
//                                 army and the mercenaries bought;
//   "war.warHandler.update1"      the heartbeat: its "steal" entries, each held to what the
//                                 building may lose by the loot rules, go from the opponent's
//                                 stock to the player (up to the storages' room); "ruins_build"
//                                 counts a fallen building for the stars;
//   "war.warHandler.end"          closes the raid: the troops placed leave the army, the honour
//                                 the stars won (or the loss) goes to the player and as much
//                                 the other way to the opponent, the battle is kept for its
//                                 replay, and an attack of the defence log the placements named
//                                 ("revenge_msg_id") is marked revenged;
//   "war.warHandler.get"          the replay of a kept battle by "wid";
//   "war.warHandler.buy", "fb.fbHandler.buy", "war.cwdetailHandler.buy"  a batch of mercenaries
//                                 for gems, its price following the purchases of that offer in
//                                 the battle (handlers/clanwar.js answers
//                                 the clan-war road's own battles, with buyOffer and
//                                 removeUsedTroops of this module).
// A campaign battle is answered by the campaign's handler; this one observes it: its heartbeats'
// loot, held to what the level holds by the rules data, goes to the player, and at its end the
// troops placed (not the mercenaries) leave the army.
// A raid's replies keep the figures the client computes by the same rules: a raid's loot is
// what the client reported, never more than its own count of the buildings' loot.
//
// Raids on the player: at a login after eight hours or more of the server's clock since the
// last one, past the tutorial and without a shield, the next stored opponent attacks the
// player's base with the army of its camps; the honour it wins the player loses. The battle is
// fought by the game's own engine (tests/referee, the program the server's --referee option
// names; without one nobody attacks), so what the player loses, the stars and the replay agree.
// The attack goes to the defence log, model.extra.raid.defences: the battle log's entries,
// newest first, each with "at", the server time of the attack, for the list's "pass_time";
// its replay is kept beside the player's own raids.
// Everything is kept in the model (model.extra.raid), so it lasts from run to run.

const childProcess = require('child_process');
const path = require('path');
const { Opponents, lootableOf, takeFrom, totalsOf } = require('../model/opponents');
const { readPlist } = require('../model/plist_reader');

// Gold a search costs by the player's hall level; 1000 above.
const SearchCost = { 1: 10, 2: 50, 3: 75, 4: 110, 5: 170, 6: 250, 7: 380, 8: 580, 9: 750 };
const TopSearchCost = 1000;

// Replays kept, the latest ones, and attacks on the player logged.
const KeptBattles = 10;
const KeptDefences = 10;
const DefenceAfterSeconds = 8 * 3600;
// A stored opponent's troops go down one after another this far apart, around the base.
const PlacementSeconds = 0.25;
const GridSide = 44;
const NotEnoughResources = 501;
const BadRequest = 400;
const NoBattle = 404;

// Mercenaries offered in raids and clan-war battles, by item id; the campaign's are its levels'
// own ("lansquenet" of FBConfig.plist).
const Mercenaries = {
  1101: { price: [10, 20, 40], soldier: { t: 's01', l: 2, c: 10 } },
  1102: { price: [15, 30, 60], soldier: { t: 's02', l: 2, c: 6 } },
  1103: { price: [40, 60, 90], soldier: { t: 's04', l: 2, c: 2 } },
};

// Honour won with 0 to 3 stars (0: the loss) by the difference of the two players' honour,
// in bands 50 wide from -500 to 500, as the client shows it on the end screen.
const RankBands = [
  [-1000000, -500, -40, 0, 0, 0], [-500, -450, -38, 2, 5, 8], [-450, -400, -35, 3, 7, 11],
  [-400, -350, -33, 4, 8, 13], [-350, -300, -31, 5, 10, 15], [-300, -250, -29, 5, 11, 17],
  [-250, -200, -28, 6, 12, 18], [-200, -150, -27, 6, 12, 19], [-150, -100, -26, 5, 13, 20],
  [-100, -50, -25, 7, 14, 21], [-50, 0, -24, 7, 15, 23], [0, 50, -23, 8, 16, 24], [50, 100, -23, 8, 16, 25],
  [100, 150, -21, 9, 18, 27], [150, 200, -20, 9, 18, 28], [200, 250, -19, 9, 19, 29], [250, 300, -18, 10, 20, 30],
  [300, 350, -17, 10, 20, 31], [350, 400, -15, 11, 22, 33], [400, 450, -13, 11, 23, 35], [450, 500, -10, 12, 25, 38],
  [500, 1000000, -8, 13, 26, 40],
];

// Building kinds a raid's destroy percentage leaves out: walls, traps, decorations, obstacles.
function isOutsideTheCount(kind) {
  return kind === 400 || (kind >= 405 && kind <= 407) || kind >= 600;
}

function rankChange(own, other, stars) {
  const difference = other - own;
  const band = RankBands.find(([low, high]) => low <= difference && difference < high);
  return band ? band[2 + stars] : 0;
}

// The campaign's levels from the rules data the game ships: their mercenaries by item id, and
// the loot each level holds by its id.
function campaign() {
  if (campaign.cached) return campaign.cached;
  const offers = {};
  const loot = {};
  const levels = readPlist(path.join(__dirname, '..', '..', '..', 'assets', 'ZRConfig', 'FBConfig.plist'));
  for (const level of Array.isArray(levels) ? levels : []) {
    loot[String(Number(level.fid))] = { gold: count(level.gold), elixir: count(level.elixir) };
    for (const [id, text] of Object.entries(level.lansquenet || {})) {
      try {
        offers[String(Number(id))] = JSON.parse(text);
      } catch (error) {
        process.stderr.write(`[error] raid: the campaign's mercenary ${id} is not JSON: ${error.message}\n`);
      }
    }
  }
  campaign.cached = { offers, loot };
  return campaign.cached;
}

const copy = (value) => JSON.parse(JSON.stringify(value));

function troopKind(code) {
  const match = /^s(0[1-9]|10)$/.exec(String(code));
  return match ? Number(match[1]) : 0;
}

function count(value) {
  const read = Number(value);
  return Number.isInteger(read) && read > 0 ? read : 0;
}

// The troops a battle placed leave the army, all but the mercenaries bought in it.
function removeUsedTroops(model, used, bought) {
  for (const [key, placed] of Object.entries(used)) {
    const [kind, level] = key.split('/').map(Number);
    let fromArmy = Math.max(0, placed - (bought[key] || 0));
    for (const entry of model.army) {
      if (fromArmy === 0) break;
      if (entry.type !== kind || entry.level !== level) continue;
      const taken = Math.min(count(entry.cnt), fromArmy);
      entry.cnt = count(entry.cnt) - taken;
      fromArmy -= taken;
    }
  }
  model.army = model.army.filter((entry) => count(entry.cnt) > 0);
}

// A purchase of one offer: its price by the purchases of it so far in this battle.
function buyOffer(model, offers, counts, body, onBought) {
  const id = String(Number(body.itemid));
  const offer = offers[id];
  if (!offer || !Array.isArray(offer.price) || offer.price.length === 0) return { code: BadRequest, err: `no offer ${body.itemid}` };
  const times = counts[id] || 0;
  const price = Number(offer.price[Math.min(times, offer.price.length - 1, 2)]) || 0;
  if (!model.take('gem', price)) return model.refusal(NotEnoughResources, `the offer costs ${price} gems`);
  counts[id] = times + 1;
  if (onBought) onBought(offer);
  return { code: 200, data: { price, storge: { buyTimes: counts[id] } }, player: model.playerBlock() };
}

function create(context) {
  const model = context.model;
  if (!model.extra.raid) model.extra.raid = { opponents: [], battles: [], lastWarId: 0, raidsToday: {} };
  const state = model.extra.raid;
  if (!Array.isArray(state.defences)) state.defences = [];
  const opponents = new Opponents(model.rules, state, model.now());
  const referee = context.referee || null;
  // The raid in progress, closed by its end; a campaign or clan-war battle only counts its
  // purchases until its end.
  let raid = null;
  const purchases = { fb: {}, cwdetail: {} };
  // The campaign battle in progress, which the campaign's own handler answers: its level, the
  // troops placed and bought, and the loot given.
  let campaignBattle = freshCampaignBattle();

  function freshCampaignBattle() {
    return { level: 0, used: {}, bought: {}, gold: 0, elixir: 0 };
  }

  function searchCost() {
    return SearchCost[model.hallLevel()] || TopSearchCost;
  }

  function troopsOf(army) {
    return army.filter((entry) => count(entry.cnt) > 0).map((entry) => ({ type: entry.type, cnt: entry.cnt, level: entry.level }));
  }

  function sceneOf(opponent) {
    const totals = totalsOf(opponent);
    return {
      player: model.playerBlock(),
      enemy: { id: opponent.id, gold: totals.gold, elixir: totals.elixir, name: opponent.name, gold_snatch: 0,
               elixir_snatch: 0, rank: opponent.rank, rune: [] },
      my_tech: copy(model.mainTech),
      enemy_tech: opponent.tech.map((level, type) => ({ type, level })),
      buildings: copy(opponent.buildings),
      army: troopsOf(model.army),
    };
  }

  // A raid on the opponent: the reply the battle is built from, and the raid's record.
  function startRaid(opponent) {
    if (raid) finishRaid(0);
    const day = Math.floor(model.now() / 86400);
    const today = state.raidsToday[opponent.id];
    const attacks = today && today.day === day ? today.count : 0;
    // Attacking ends the player's own shield, as the client shows it.
    model.player.shieldEnds = 0;
    const scene = sceneOf(opponent);
    const lootable = {};
    for (const record of opponent.buildings) lootable[record.id] = lootableOf(record);
    raid = { opponent, scene, lootable, taken: {}, ruined: new Set(), placements: [], used: {}, bought: {}, revenge: 0,
             purchases: {}, endTime: 0 };
    state.raidsToday[opponent.id] = { day, count: attacks + 1 };
    return Object.assign({ code: 200 }, copy(scene), { mercenary: copy(Mercenaries), attack_cnt: attacks, is_friend: 0 });
  }

  function search() {
    const cost = searchCost();
    if (!model.take('gold', cost)) return model.refusal(NotEnoughResources, `a search costs ${cost} gold`);
    return startRaid(opponents.next(model.now()));
  }

  function attack(body) {
    const opponent = opponents.byId(body.target_id, model.now());
    if (!opponent) return { code: BadRequest, err: `no opponent ${body.target_id}` };
    return startRaid(opponent);
  }

  // Troops of a kind and level the raid may still place: the army's and the mercenaries'.
  function troopsLeft(kind, level) {
    const key = `${kind}/${level}`;
    const army = model.army.filter((entry) => entry.type === kind && entry.level === level)
      .reduce((sum, entry) => sum + count(entry.cnt), 0);
    return army + (raid.bought[key] || 0) - (raid.used[key] || 0);
  }

  function placement(body) {
    if (!raid) return { code: NoBattle, err: 'no raid' };
    const kind = troopKind(body.st);
    const level = Number(body.level) || 0;
    raid.placements.push([Number(body.t) || 0, Number(body.x) || 0, Number(body.y) || 0, String(body.st), 0, 0, level]);
    if (count(body.revenge_msg_id) > 0) raid.revenge = count(body.revenge_msg_id);
    if (kind === 0 || troopsLeft(kind, level) <= 0) return { code: BadRequest, err: `no ${body.st} of level ${level} left` };
    const key = `${kind}/${level}`;
    raid.used[key] = (raid.used[key] || 0) + 1;
    return { code: 200 };
  }

  // One building's loot as reported, held to what it may still lose.
  function takeLoot(entry) {
    const bid = Number(entry.bid);
    const lootable = raid.lootable[bid];
    if (!lootable) return { gold: 0, elixir: 0 };
    const taken = raid.taken[bid] || (raid.taken[bid] = { gold: 0, elixir: 0 });
    const gold = Math.min(count(entry.gold), lootable.gold - taken.gold);
    const elixir = Math.min(count(entry.elixir), lootable.elixir - taken.elixir);
    taken.gold += gold;
    taken.elixir += elixir;
    const record = raid.opponent.buildings.find((building) => building.id === bid);
    if (record) takeFrom(record, gold, elixir);
    return { gold, elixir };
  }

  function heartbeat(body) {
    if (!raid) return { code: NoBattle, err: 'no raid' };
    if (body.ruins_build !== undefined) raid.ruined.add(Number(body.ruins_build));
    if (Array.isArray(body.steal)) {
      const loot = { gold: 0, elixir: 0 };
      for (const entry of body.steal) {
        if (!entry || typeof entry !== 'object') continue;
        const taken = takeLoot(entry);
        loot.gold += taken.gold;
        loot.elixir += taken.elixir;
      }
      if (loot.gold > 0 || loot.elixir > 0) {
        model.giveLoot(loot);
        raid.opponent.raidedAt = model.now();
      }
    }
    return { code: 200 };
  }

  // The stars as the client counts them: of the buildings a raid may destroy (no walls, traps,
  // decorations or obstacles), the share fallen, and the hall.
  function starsOf() {
    const targets = raid.opponent.buildings.filter((record) => !isOutsideTheCount(record.kind));
    const fallen = targets.filter((record) => raid.ruined.has(record.id));
    const percent = targets.length > 0 ? Math.round((fallen.length / targets.length) * 100) : 0;
    const hall = fallen.some((record) => record.kind === 100) ? 1 : 0;
    return hall + (percent >= 100 ? 2 : percent >= 50 ? 1 : 0);
  }

  function keepBattle() {
    state.lastWarId += 1;
    state.battles.push({ wid: state.lastWarId, sence: raid.scene, soldier_log: raid.placements, end_time: raid.endTime });
    if (state.battles.length > KeptBattles) state.battles.splice(0, state.battles.length - KeptBattles);
  }

  // A raid whose placements named an attack of the defence log was that attack's revenge.
  function markRevenged() {
    const attack = state.defences.find((entry) => entry.id === raid.revenge && entry.data.user.id === raid.opponent.id);
    if (attack) attack.data.is_revenge = 1;
  }

  function finishRaid(endTime) {
    raid.endTime = endTime;
    if (raid.placements.length > 0) {
      removeUsedTroops(model, raid.used, raid.bought);
      const change = rankChange(Number(model.player.rank) || 0, raid.opponent.rank, starsOf());
      model.player.rank = Math.max(0, (Number(model.player.rank) || 0) + change);
      raid.opponent.rank = Math.max(0, (Number(raid.opponent.rank) || 0) - change);
      keepBattle();
      markRevenged();
    }
    raid = null;
  }

  function end(body) {
    if (!raid) return { code: NoBattle, err: 'no raid' };
    finishRaid(Number(body.t) || 0);
    return { code: 200 };
  }

  function replay(body) {
    const battle = state.battles.find((entry) => entry.wid === Number(body.wid));
    if (!battle) return { code: NoBattle, error: `no battle ${body.wid}` };
    return { code: 200, data: { sence: battle.sence, soldier_log: battle.soldier_log, end_time: battle.end_time } };
  }

  function buyForRaid(body) {
    if (!raid) return { code: NoBattle, err: 'no raid' };
    return buyOffer(model, Mercenaries, raid.purchases, body, (offer) => {
      const key = `${troopKind(offer.soldier.t)}/${offer.soldier.l}`;
      raid.bought[key] = (raid.bought[key] || 0) + count(offer.soldier.c);
    });
  }

  // ---- raids on the player

  // The troops of an opponent's camps: kinds 1 to 3 as far as its barracks train them, at a
  // level that grows with its hall.
  function armyOf(opponent) {
    const rules = model.rules;
    let room = opponent.buildings.filter((record) => record.kind === 501)
      .reduce((sum, record) => sum + rules.campCapacity(record.level), 0);
    const trained = opponent.buildings.filter((record) => record.kind === 500)
      .reduce((most, record) => Math.max(most, rules.unlockedTroop(record.level)), 0);
    const kinds = [1, 2, 3].filter((kind) => kind <= trained);
    const army = [];
    kinds.forEach((type, index) => {
      const level = Math.min(rules.maxTroopLevel(type), Math.max(1, Math.ceil(opponent.hall / 3)));
      const housing = rules.troop(type, level).housing;
      const share = index === kinds.length - 1 ? room : Math.floor(room / 2);
      const cnt = Math.floor(share / housing);
      room -= cnt * housing;
      if (cnt > 0) army.push({ type, cnt, level });
    });
    return army;
  }

  // Every troop of the army, one at a time, on the open ground two tiles off the base's
  // bounding box, round its four sides.
  function placementsAround(buildings, army) {
    const box = { left: GridSide, top: GridSide, right: 0, bottom: 0 };
    for (const record of buildings) {
      const size = model.rules.size(record.kind, record.level) || { width: 1, height: 1 };
      box.left = Math.min(box.left, record.x);
      box.top = Math.min(box.top, record.y);
      box.right = Math.max(box.right, record.x + size.width - 1);
      box.bottom = Math.max(box.bottom, record.y + size.height - 1);
    }
    const clamp = (value) => Math.max(0, Math.min(GridSide - 1, value));
    const left = clamp(box.left - 2);
    const top = clamp(box.top - 2);
    const right = clamp(box.right + 2);
    const bottom = clamp(box.bottom + 2);
    const sides = [
      (step) => [left + (step % (right - left + 1)), top],
      (step) => [right, top + (step % (bottom - top + 1))],
      (step) => [right - (step % (right - left + 1)), bottom],
      (step) => [left, bottom - (step % (bottom - top + 1))],
    ];
    const placements = [];
    for (const entry of army) {
      for (let n = 0; n < entry.cnt; n++) {
        const index = placements.length;
        const [x, y] = sides[index % 4](Math.floor(index / 4) * 3);
        placements.push({ t: index * PlacementSeconds, x, y, type: entry.type, level: entry.level });
      }
    }
    return placements;
  }

  // The battle the referee fights, as the attacker's raid reply would carry it.
  function defenceBattle(opponent, army) {
    const player = model.playerBlock();
    return {
      player: { id: opponent.id, name: opponent.name, rank: opponent.rank, rune: [] },
      enemy: { id: player.id, name: player.name, gold: player.gold, elixir: player.elixir, gold_snatch: 0,
               elixir_snatch: 0, rank: player.rank, rune: copy(player.rune || []) },
      my_tech: opponent.tech.map((level, type) => ({ type, level })),
      enemy_tech: copy(model.mainTech),
      buildings: model.buildingRecords(),
      army,
    };
  }

  function fight(battle, placements) {
    try {
      const output = childProcess.execFileSync(referee, [], { input: JSON.stringify({ battle, placements }),
                                                               maxBuffer: 16 * 1024 * 1024 });
      return JSON.parse(String(output));
    } catch (error) {
      process.stderr.write(`[error] raid: the battle referee ${referee} failed: ${error.message}\n`);
      return null;
    }
  }

  // What the player lost comes out of the storages and, for the mines and wells, out of what
  // they had produced.
  function takeLosses(buildings, result) {
    const records = new Map(buildings.map((record) => [record.id, record]));
    let fromStock = { gold: 0, elixir: 0 };
    for (const lost of result.lost || []) {
      const record = records.get(Number(lost.bid));
      const building = model.building(lost.bid);
      const gold = count(lost.gold);
      const elixir = count(lost.elixir);
      if (building && record && model.rules.production(building.kind, building.level)) {
        building.producted = Math.max(0, count(record.producted) - gold - elixir);
        building.since = model.now();
      } else {
        fromStock = { gold: fromStock.gold + gold, elixir: fromStock.elixir + elixir };
      }
    }
    model.player.gold = Math.max(0, (Number(model.player.gold) || 0) - fromStock.gold);
    model.player.elixir = Math.max(0, (Number(model.player.elixir) || 0) - fromStock.elixir);
  }

  function logDefence(opponent, army, result, rank) {
    state.lastWarId += 1;
    const wid = state.lastWarId;
    const troops = {};
    for (const entry of army) troops[`s${String(entry.type).padStart(2, '0')}`] = entry.cnt;
    state.defences.unshift({
      id: wid, at: model.now(), is_read: 0,
      data: { wid, ver: '11', is_revenge: 0, user: { id: opponent.id, name: opponent.name, rank: opponent.rank, clan_id: 0 },
              statInfo: { soldier_cnt: troops, gold: count(result.gold), elixir: count(result.elixir), rank,
                          srank: -rank, ruins_cnt: `${count(result.percent)}%`, star_cnt: count(result.stars) } },
    });
    if (state.defences.length > KeptDefences) state.defences.length = KeptDefences;
    return wid;
  }

  // An attack on the player by the next stored opponent, fought by the referee.
  function defend() {
    const opponent = opponents.next(model.now());
    const army = armyOf(opponent);
    const battle = defenceBattle(opponent, army);
    const result = army.length > 0 ? fight(battle, placementsAround(battle.buildings, army)) : null;
    if (!result) return;
    takeLosses(battle.buildings, result);
    const rank = -rankChange(opponent.rank, Number(model.player.rank) || 0, count(result.stars));
    model.player.rank = Math.max(0, (Number(model.player.rank) || 0) + rank);
    const wid = logDefence(opponent, army, result, rank);
    opponent.rank = Math.max(0, (Number(opponent.rank) || 0) - rank);
    state.battles.push({ wid, sence: battle, soldier_log: result.soldier_log, end_time: result.end_time });
    if (state.battles.length > KeptBattles) state.battles.splice(0, state.battles.length - KeptBattles);
  }

  function defenceIsDue(now) {
    const last = state.loginAt;
    state.loginAt = now;
    const shielded = (Number(model.player.shieldEnds) || 0) > now;
    return Boolean(referee) && last !== undefined && now - last >= DefenceAfterSeconds && !shielded &&
      (Number(model.player.init) || 0) >= 100 && model.buildings.length > 0;
  }

  // ---- campaign battles, answered by the campaign's handler: what they take and give

  function campaignPlacement(body) {
    campaignBattle.level = count(body.nodeid) || campaignBattle.level;
    const key = `${troopKind(body.st)}/${Number(body.level) || 0}`;
    campaignBattle.used[key] = (campaignBattle.used[key] || 0) + 1;
  }

  // A heartbeat's summed loot, held to what the level holds, goes to the player.
  function campaignLoot(body) {
    const held = campaign().loot[String(campaignBattle.level)] || { gold: 0, elixir: 0 };
    const gold = Math.min(count(body.gold), held.gold - campaignBattle.gold);
    const elixir = Math.min(count(body.elixir), held.elixir - campaignBattle.elixir);
    campaignBattle.gold += gold;
    campaignBattle.elixir += elixir;
    model.giveLoot({ gold, elixir });
  }

  function endCampaignBattle() {
    removeUsedTroops(model, campaignBattle.used, campaignBattle.bought);
    campaignBattle = freshCampaignBattle();
    purchases.fb = {};
  }

  const routes = {
    'player.playerHandler.rand': search,
    'player.playerHandler.attack': attack,
    'war.warHandler.soldierSend': placement,
    'war.warHandler.update1': heartbeat,
    'war.warHandler.end': end,
    'war.warHandler.get': replay,
    'war.warHandler.buy': buyForRaid,
    'fb.fbHandler.buy': (body) => buyOffer(model, campaign().offers, purchases.fb, body, (offer) => {
      const key = `${troopKind(offer.soldier.t)}/${offer.soldier.l}`;
      campaignBattle.bought[key] = (campaignBattle.bought[key] || 0) + count(offer.soldier.c);
    }),
    'war.cwdetailHandler.buy': (body) => buyOffer(model, Mercenaries, purchases.cwdetail, body),
  };

  return {
    reply(route, body) {
      const answer = routes[route];
      return answer ? answer(body || {}) : { code: BadRequest, err: `raid: no route ${route}` };
    },
    // A login may find the base attacked; a campaign or clan-war battle's end, and the start of
    // a clan-war battle (the one before may have been cut by a drop), start the purchases from
    // the first price.
    observe(route, body) {
      if (route === 'connector.entryHandler.entry' && defenceIsDue(model.now())) defend();
      if (route === 'fb.fbHandler.soldierSend') campaignPlacement(body || {});
      if (route === 'fb.fbHandler.update') campaignLoot(body || {});
      if (route === 'fb.fbHandler.end') endCampaignBattle();
      if (route === 'war.cwdetailHandler.end' || route === 'war.cwarHandler.attack') purchases.cwdetail = {};
    },
    command() {
      return { opponents: copy(state.opponents), battles: state.battles.map((battle) => battle.wid),
               defences: copy(state.defences),
               raid: raid ? { opponent: raid.opponent.id, taken: copy(raid.taken), used: copy(raid.used) } : null };
    },
  };
}

module.exports = { create, Mercenaries, buyOffer, removeUsedTroops, troopKind, observes: true };
