'use strict';
// The player's own base, answered from the player model by the rules data: the entry, the own
// base ("player.playerHandler.show" without another player's "pid"), the tutorial step and the
// name ("player.playerHandler.update"), resources bought with gems ("reachTo") and every
// "building.buildHandler." route the home screen sends. Each checks what the game server checks
// and refuses with a code, the full player block, the building as the server holds it and the
// whole base, changing nothing:
//   400 bad request (unknown kind or building)   501 not enough gold, elixir, gems or crystal
//   502 no free builder                           503 position taken or off the map
//   504 town hall too low for it                  505 no room (storages or camps full)
//   506 the building is busy or has nothing to finish or cancel
// ("reachTo" answers 500 rather than 501 when the gems fall short, as the clan's create page
// reads it).
// A visit ("show" with another player's "pid") shows a stored opponent's base
// (model/opponents.js) or a base of the options' "visits"; "is_friend" says whether the player
// is in the friend list the model keeps (handlers/friends.js).
// Options (the scenario's "handlers": {"home": {...}}): "entry" members added to the entry reply
// (e.g. "news", "clan_unread", "cwar_time"); "visits": {pid: reply} other players' bases.

const { WorkStates, troopType } = require('../model/player_model');
const { Rules } = require('../model/rules');
const { visitOf } = require('../model/opponents');

const Codes = { bad: 400, resources: 501, builder: 502, position: 503, hall: 504, room: 505, busy: 506 };
const HallKind = 100;
const WallKind = 400;
const BarracksKind = 500;
const LaboratoryKind = 502;
const MagicTowerKinds = [408, 409, 410];
const Area = { first: 2, last: 41 };
// Built without a builder: traps, decorations and builder huts.
const NoWorkerKinds = [101, 102, 405, 406, 407];
// Builder huts are priced by their number among the huts (that level's cost in the rules data)
// and stand at level 1 like every new building.
const BuilderHutKinds = [101, 102];
const WorkingStates = [WorkStates.creating, WorkStates.upgrading, WorkStates.removing, WorkStates.converting];
const CancelShare = 0.5;
const SaleShare = { decoration: 0.1, other: 0.5 };
const ObstacleGems = 2;
const ExchangeShortOfGems = 500;

function create(context) {
  const model = context.model;
  const rules = context.rules;
  const options = context.options || {};
  const refuse = (code, err, bid) => model.refusal(code, err, bid);
  const ok = (extra) => Object.assign({ code: 200 }, extra, { player: model.playerBlock() });
  const needsWorker = (kind) => !NoWorkerKinds.includes(kind) && !Rules.isDecoration(kind);

  // The tiles a building covers, as "x,y" texts.
  function tilesOf(kind, level, x, y) {
    const size = rules.size(kind, level);
    const tiles = [];
    for (let dx = 0; dx < size.width; dx++) for (let dy = 0; dy < size.height; dy++) tiles.push(`${x + dx},${y + dy}`);
    return tiles;
  }

  function inArea(kind, level, x, y) {
    const size = rules.size(kind, level);
    return Number.isInteger(x) && Number.isInteger(y) && x >= Area.first && y >= Area.first
      && x + size.width - 1 <= Area.last && y + size.height - 1 <= Area.last;
  }

  // Whether every tile is free, the buildings in `moving` standing at their places in `placed`.
  function fits(kind, level, x, y, moving, placed) {
    if (!inArea(kind, level, x, y)) return false;
    const taken = new Set();
    for (const building of model.buildings) {
      if (moving.includes(building.id)) continue;
      for (const tile of tilesOf(building.kind, building.level, building.x, building.y)) taken.add(tile);
    }
    for (const each of placed || []) for (const tile of tilesOf(each.kind, each.level, each.x, each.y)) taken.add(tile);
    return tilesOf(kind, level, x, y).every((tile) => !taken.has(tile));
  }

  function pay(cost) {
    return cost.amount <= 0 || model.take(cost.resource, cost.amount);
  }

  function startWork(building, state, seconds, hut) {
    building.state = state;
    building.fammer = hut;
    building.ends = model.now() + seconds;
    if (seconds <= 0) model.finishWork(building, model.now());
  }

  function build(body) {
    const kind = Number(body.kind);
    const x = Number(body.x);
    const y = Number(body.y);
    const priceLevel = BuilderHutKinds.includes(kind) ? model.buildingsOf(BuilderHutKinds).length + 1 : 1;
    if (!rules.cost(kind, 1) || kind === HallKind || Rules.isObstacle(kind)) return refuse(Codes.bad, 'no such building kind');
    const cost = rules.cost(kind, priceLevel);
    if (!cost || model.buildingsOf(kind).length >= rules.hallLimit(model.hallLevel(), kind)
        || rules.hallNeeded(kind, 1) > model.hallLevel()) return refuse(Codes.hall, 'town hall level too low');
    if (!fits(kind, 1, x, y, [])) return refuse(Codes.position, 'position taken or off the map');
    const hut = needsWorker(kind) && cost.seconds > 0 ? model.freeBuilderHut() : 0;
    if (needsWorker(kind) && cost.seconds > 0 && !hut) return refuse(Codes.builder, 'no free builder');
    const gemTower = MagicTowerKinds.includes(kind) && Number(body.is_gem) === 1;
    const price = gemTower ? { resource: 'gem', amount: Rules.gemsForResource(cost.amount, model.hallLevel()) } : cost;
    if (!pay(price)) return refuse(Codes.resources, `not enough ${price.resource}`);
    const building = { id: model.nextBuildingId(), kind, level: 1, x, y, state: 0, fammer: 0, since: model.now() };
    if (gemTower) building.isGem = 1;
    model.buildings.push(building);
    startWork(building, WorkStates.creating, cost.seconds, hut);
    return ok({ build: { id: building.id, isGem: gemTower ? 1 : 0 } });
  }

  // What stops the building's next level, as a refusal; null when it may go up.
  function upgradeRefusal(building, count) {
    if (building.state) return refuse(Codes.busy, 'the building is busy', building.id);
    const next = building.level + 1;
    const cost = rules.cost(building.kind, next);
    if (!cost || Rules.isDecoration(building.kind) || Rules.isObstacle(building.kind)) {
      return refuse(Codes.hall, 'the building is at its highest level', building.id);
    }
    if (rules.hallNeeded(building.kind, next) > model.hallLevel() && building.kind !== HallKind) {
      return refuse(Codes.hall, 'town hall level too low', building.id);
    }
    if (!model.has(cost.resource, cost.amount * count)) return refuse(Codes.resources, `not enough ${cost.resource}`, building.id);
    if (needsWorker(building.kind) && cost.seconds > 0 && !model.freeBuilderHut()) {
      return refuse(Codes.builder, 'no free builder', building.id);
    }
    return null;
  }

  function upgradeOne(building) {
    const cost = rules.cost(building.kind, building.level + 1);
    model.take(cost.resource, cost.amount);
    building.producted = model.produced(building);
    building.since = model.now();
    const hut = needsWorker(building.kind) && cost.seconds > 0 ? model.freeBuilderHut() : 0;
    startWork(building, WorkStates.upgrading, cost.seconds, hut);
  }

  function upgrade(body) {
    const building = model.building(body.bid);
    if (!building) return refuse(Codes.bad, 'no such building');
    const refusal = upgradeRefusal(building, 1);
    if (refusal) return refusal;
    upgradeOne(building);
    return ok();
  }

  // The walls of one level go up together: the one asked for first, then the others of its
  // level in the order they were built.
  function wallUpgrade(body) {
    const wall = model.building(body.bid);
    const count = Math.floor(Number(body.cnt));
    if (!wall || wall.kind !== WallKind || !(count >= 1)) return refuse(Codes.bad, 'no such wall', body.bid);
    const walls = [wall].concat(model.buildingsOf(WallKind).filter((each) => each !== wall && each.level === wall.level && !each.state))
      .slice(0, count);
    if (walls.length < count) return refuse(Codes.bad, 'fewer walls of that level', wall.id);
    const refusal = upgradeRefusal(wall, count);
    if (refusal) return refusal;
    for (const each of walls) upgradeOne(each);
    return ok({ bids: walls.map((each) => each.id) });
  }

  // A barracks' whole queue in seconds.
  function queueSeconds(id) {
    return (model.training[id] || []).reduce((sum, each) => sum + model.trainingSeconds(each.type) * each.cnt, 0)
      - Math.max(0, model.now() - (model.trainingSince[id] || model.now()));
  }

  function finishByGem(body) {
    const building = model.building(body.bid);
    if (!building) return refuse(Codes.bad, 'no such building');
    const training = building.kind === BarracksKind && !building.state && (model.training[building.id] || []).length > 0;
    if (!building.state && !training) return refuse(Codes.busy, 'nothing to finish', building.id);
    const seconds = training ? queueSeconds(building.id) : Math.max(0, building.ends - model.now());
    if (!model.take('gem', Rules.gemsForSeconds(seconds))) return refuse(Codes.resources, 'not enough gem', building.id);
    if (training) finishTraining(building.id);
    else model.finishWork(building, model.now());
    return ok();
  }

  // The queue goes into the camps as far as their room allows; the rest waits.
  function finishTraining(id) {
    const queue = model.training[id];
    while (queue.length > 0) {
      const head = queue[0];
      const troop = rules.troop(head.type, model.tech[head.type - 1] || 1);
      if (model.housing() + troop.housing > model.campCapacity()) break;
      model.house(head.type, 1);
      head.cnt -= 1;
      if (head.cnt <= 0) queue.shift();
    }
    model.trainingSince[id] = model.now();
    model.settleTraining(model.now());
  }

  // A construction is taken down, an upgrade stopped; half the cost comes back.
  function cancle(body) {
    const building = model.building(body.bid);
    if (!building) return refuse(Codes.bad, 'no such building');
    if (building.state !== WorkStates.creating && building.state !== WorkStates.upgrading) {
      return refuse(Codes.busy, 'nothing to cancel', building.id);
    }
    const cost = rules.cost(building.kind, building.state === WorkStates.creating ? 1 : building.level + 1);
    if (building.state === WorkStates.creating) model.buildings.splice(model.buildings.indexOf(building), 1);
    else Object.assign(building, { state: 0, fammer: 0, ends: model.now() });
    if (cost.resource !== 'crystal') model.give(cost.resource, Math.floor(cost.amount * CancelShare));
    return ok();
  }

  function move(body) {
    const building = model.building(body.bid);
    if (!building) return refuse(Codes.bad, 'no such building');
    const x = Number(body.x);
    const y = Number(body.y);
    if (!fits(building.kind, building.level, x, y, [building.id])) return refuse(Codes.position, 'position taken or off the map', building.id);
    Object.assign(building, { x, y });
    return ok();
  }

  // Every wall of the line moves at once, so walls may take each other's tiles.
  function batchMove(body) {
    const moves = Array.isArray(body.to) ? body.to : [];
    const buildings = moves.map((each) => model.building(each && each.bid));
    if (moves.length === 0 || buildings.some((each) => !each)) return refuse(Codes.bad, 'no such building');
    const ids = buildings.map((each) => each.id);
    const placed = [];
    for (let i = 0; i < moves.length; i++) {
      const at = { kind: buildings[i].kind, level: buildings[i].level, x: Number(moves[i].x), y: Number(moves[i].y) };
      if (!fits(at.kind, at.level, at.x, at.y, ids, placed)) return refuse(Codes.position, 'position taken or off the map', ids[i]);
      placed.push(at);
    }
    buildings.forEach((building, i) => Object.assign(building, { x: placed[i].x, y: placed[i].y }));
    return ok();
  }

  function sell(body) {
    const building = model.building(body.bid);
    if (!building) return refuse(Codes.bad, 'no such building');
    if (building.kind === HallKind || Rules.isObstacle(building.kind) || building.state) {
      return refuse(Codes.busy, 'the building cannot be sold', building.id);
    }
    const cost = rules.cost(building.kind, building.level);
    const share = Rules.isDecoration(building.kind) ? SaleShare.decoration : SaleShare.other;
    model.buildings.splice(model.buildings.indexOf(building), 1);
    model.give('gold', Math.floor(cost.amount * share));
    return ok();
  }

  // An obstacle is cleared by a builder for its cost and leaves a few gems.
  function remove(body) {
    const obstacle = model.building(body.bid);
    if (!obstacle || !Rules.isObstacle(obstacle.kind)) return refuse(Codes.bad, 'no such obstacle', body.bid);
    if (obstacle.state) return refuse(Codes.busy, 'already being removed', obstacle.id);
    const cost = rules.cost(obstacle.kind, 1);
    const hut = model.freeBuilderHut();
    if (!hut) return refuse(Codes.builder, 'no free builder', obstacle.id);
    if (!pay(cost)) return refuse(Codes.resources, `not enough ${cost.resource}`, obstacle.id);
    obstacle.gem = ObstacleGems;
    startWork(obstacle, WorkStates.removing, cost.seconds, hut);
    return ok({ gem: ObstacleGems });
  }

  // A magic tower becomes another of the three at its level.
  function change(body) {
    const tower = model.building(body.bid);
    const target = Number(body.target);
    if (!tower || !MagicTowerKinds.includes(tower.kind) || !MagicTowerKinds.includes(target) || target === tower.kind) {
      return refuse(Codes.bad, 'no such conversion', body.bid);
    }
    if (tower.state) return refuse(Codes.busy, 'the building is busy', tower.id);
    const cost = rules.cost(target, tower.level);
    if (!cost || rules.hallNeeded(target, tower.level) > model.hallLevel()) return refuse(Codes.hall, 'town hall level too low', tower.id);
    const hut = cost.seconds > 0 ? model.freeBuilderHut() : 0;
    if (cost.seconds > 0 && !hut) return refuse(Codes.builder, 'no free builder', tower.id);
    if (!pay(cost)) return refuse(Codes.resources, `not enough ${cost.resource}`, tower.id);
    tower.target = target;
    startWork(tower, WorkStates.converting, cost.seconds, hut);
    return ok({ build: { target } });
  }

  function collect(body) {
    const mine = model.building(body.bid);
    const production = mine && rules.production(mine.kind, mine.level);
    if (!production) return refuse(Codes.bad, 'no such mine', body.bid);
    if (mine.state === WorkStates.creating || mine.state === WorkStates.upgrading) return refuse(Codes.busy, 'the mine is not working', mine.id);
    if (model.player[production.resource] >= model.capacity()[production.resource]) {
      return refuse(Codes.room, 'the storages are full', mine.id);
    }
    model.give(production.resource, model.produced(mine));
    mine.producted = 0;
    mine.since = model.now();
    return ok();
  }

  function queuedHousing(id) {
    return (model.training[id] || []).reduce((sum, each) => sum + rules.troop(each.type, model.tech[each.type - 1] || 1).housing * each.cnt, 0);
  }

  // Troops join a barracks' queue for elixir, or leave it for their elixir back.
  function train(body) {
    const barracks = model.building(body.bid);
    const type = troopType(body.sid);
    const count = Math.trunc(Number(body.cnt));
    if (!barracks || barracks.kind !== BarracksKind || !type || !count) return refuse(Codes.bad, 'no such barracks or troop', body.bid);
    if (barracks.state === WorkStates.creating || barracks.state === WorkStates.upgrading) return refuse(Codes.busy, 'the barracks is busy', barracks.id);
    if (type > rules.unlockedTroop(barracks.level)) return refuse(Codes.hall, 'the barracks cannot train that troop yet', barracks.id);
    const troop = rules.troop(type, model.tech[type - 1] || 1);
    const queue = model.training[barracks.id] || [];
    if (count > 0) {
      if (queuedHousing(barracks.id) + troop.housing * count > rules.trainingRoom(barracks.level)) {
        return refuse(Codes.room, 'the barracks queue is full', barracks.id);
      }
      if (!model.take('elixir', troop.cost * count)) return refuse(Codes.resources, 'not enough elixir', barracks.id);
      const last = queue[queue.length - 1];
      if (last && last.type === type) last.cnt += count;
      else queue.push({ type, cnt: count });
      if (queue.length === 1 && queue[0].cnt === count) model.trainingSince[barracks.id] = model.now();
      model.training[barracks.id] = queue;
      return ok();
    }
    let left = -count;
    for (let i = queue.length - 1; i >= 0 && left > 0; i--) {
      if (queue[i].type !== type) continue;
      const taken = Math.min(left, queue[i].cnt);
      queue[i].cnt -= taken;
      left -= taken;
    }
    if (left === -count) return refuse(Codes.bad, 'no such troop in the queue', barracks.id);
    model.training[barracks.id] = queue.filter((each) => each.cnt > 0);
    if (model.training[barracks.id].length === 0) {
      delete model.training[barracks.id];
      delete model.trainingSince[barracks.id];
    }
    model.give('elixir', troop.cost * (-count - left));
    return ok();
  }

  function research(body) {
    const laboratory = model.building(body.bid);
    const type = troopType(body.tech);
    if (!laboratory || laboratory.kind !== LaboratoryKind || !type) return refuse(Codes.bad, 'no such laboratory or troop', body.bid);
    if (laboratory.state) return refuse(Codes.busy, 'the laboratory is busy', laboratory.id);
    const next = (model.tech[type - 1] || 1) + 1;
    const plan = rules.research(type, next);
    if (!plan || plan.labLevel > laboratory.level) return refuse(Codes.hall, 'the laboratory level is too low', laboratory.id);
    if (!pay(plan)) return refuse(Codes.resources, `not enough ${plan.resource}`, laboratory.id);
    laboratory.tech = body.tech;
    startWork(laboratory, WorkStates.researching, plan.seconds, 0);
    return ok();
  }

  // Gold or elixir brought up to "cnt" for gems at the town hall's rate.
  function reachTo(body) {
    const resource = body.type === 'gold' ? 'gold' : body.type === 'elixir' ? 'elixir' : null;
    const target = Math.floor(Number(body.cnt));
    if (!resource || !(target > 0)) return refuse(Codes.bad, 'no such resource');
    if (target > model.capacity()[resource]) return refuse(Codes.room, 'the storages cannot hold it');
    const missing = Math.max(0, target - model.player[resource]);
    if (!model.take('gem', Rules.gemsForResource(missing, model.hallLevel()))) return refuse(ExchangeShortOfGems, 'not enough gem');
    model.give(resource, missing);
    return ok();
  }

  function update(body) {
    if (body.init !== undefined) {
      model.player.init = Math.trunc(Number(body.init)) || 0;
      return { code: 200, init: model.player.init };
    }
    if (typeof body.name === 'string' && body.name.trim() !== '') {
      model.player.name = body.name;
      return ok();
    }
    return refuse(Codes.bad, 'nothing to update');
  }

  function entry(body, scenarioEntry) {
    const reply = Object.assign({}, options.entry || {}, model.baseReply());
    if (scenarioEntry && scenarioEntry.reply && scenarioEntry.reply.news && !reply.news) reply.news = scenarioEntry.reply.news;
    return reply;
  }

  // The own base, a stored opponent's or one of the visits, told whether it is a friend's.
  function show(body) {
    if (body.pid === undefined || Number(body.pid) === model.player.id) return model.baseReply();
    const visits = options.visits || {};
    const canned = Object.hasOwn(visits, String(body.pid)) ? JSON.parse(JSON.stringify(visits[String(body.pid)])) : null;
    const visit = visitOf(model.extra.raid, body.pid) || canned;
    if (!visit) return { code: 500, err: 'no such player' };
    if (visit.player && Array.isArray(model.friends)) {
      visit.player.is_friend = model.friends.some((friend) => friend.id === Number(body.pid)) ? 1 : 0;
    }
    return visit;
  }

  const routes = {
    'connector.entryHandler.entry': entry,
    'player.playerHandler.show': show,
    'player.playerHandler.update': update,
    'player.playerHandler.reachTo': reachTo,
    'player.reportHandler.onHome': () => ({ code: 200 }),
    'building.buildHandler.build': build,
    'building.buildHandler.upgrade': upgrade,
    'building.buildHandler.wallUpgrade': wallUpgrade,
    'building.buildHandler.finishByGem': finishByGem,
    'building.buildHandler.cancle': cancle,
    'building.buildHandler.move': move,
    'building.buildHandler.batchMove': batchMove,
    'building.buildHandler.sell': sell,
    'building.buildHandler.remove': remove,
    'building.buildHandler.change': change,
    'building.buildHandler.collect': collect,
    'building.buildHandler.train': train,
    'building.buildHandler.research': research,
  };

  return {
    routes: Object.keys(routes),
    reply(route, body, scenarioEntry) {
      const answer = routes[route];
      return answer ? answer(body || {}, scenarioEntry) : refuse(Codes.bad, `no such route ${route}`);
    },
    command() {
      return model.baseReply();
    },
  };
}

module.exports = { create, Codes };
