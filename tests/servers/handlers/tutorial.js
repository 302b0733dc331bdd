'use strict';
// A fresh account led through the tutorial, kept for the server's life: its step, name,
// base, army and the barracks' queues.
// Entry ("connector.entryHandler.entry") and own base ("player.playerHandler.show" without a
// "pid") answer the player (with "init", the step held), the buildings, the army and the
// research levels. "player.playerHandler.update" with "init" keeps the step, logs it and
// echoes it; with "name" it answers 3001 for a name in "takenNames" and otherwise takes the
// name and answers 200 with the player. "player.playerHandler.randName" answers the next of
// "randomNames". Buildings: "train" queues troops in a barracks, "finishByGem" moves a
// barracks' queue into the army or ends an upgrade, "build" adds a building, "upgrade"
// starts one; their player blocks carry the builders only, so the game's own accounting of
// its resources (and its step) stands.
// Options (the scenario's "handlers": {"tutorial": {...}}): "step" (0), "name" (""),
// "army" ([]), "buildings" (the starting base), "player" (fields over the defaults),
// "takenNames", "randomNames".
// The command {"cmd": "handler", "name": "tutorial"} answers {"steps": [...], "player",
// "army", "buildings"}: every step stored, in order.

const copy = (value) => JSON.parse(JSON.stringify(value));

const BuilderHutKinds = [101, 102];
const BarracksKind = 500;
const Upgrading = 2;

function building(id, kind, x, y, extra) {
  return Object.assign({ id, kind, level: 1, x, y, state: 0, fammer: 0, rest_time: 0 }, extra);
}

// The player and the base a new account starts with (town hall at level 1 with one of each
// kind), shared with the tutorial's screenshot tests.
const freshAccount = require('../../fixtures/tutorial/fresh_account.json');

function create(context) {
  const options = context.options;
  const buildings = copy(options.buildings || freshAccount.buildings);
  const army = copy(options.army || []);
  const player = Object.assign(copy(freshAccount.player), options.player || {},
                               { name: options.name || '', init: Number(options.step) || 0 });
  const takenNames = new Set(options.takenNames || []);
  const randomNames = options.randomNames || ['晨光骑士'];
  let drawn = 0;
  const steps = [];
  // Barracks id -> {troop code: count}.
  const queues = {};
  let nextId = buildings.reduce((highest, each) => Math.max(highest, each.id), 0) + 1;

  const builders = () => {
    const total = buildings.filter((each) => BuilderHutKinds.includes(each.kind)).length;
    const busy = buildings.filter((each) => each.state === Upgrading).length;
    return { totalFammer: total, freeFammer: Math.max(total - busy, 0) };
  };
  const fullPlayer = () => Object.assign({}, player, builders());
  const base = () => ({
    code: 200,
    player: fullPlayer(),
    tech: [1, 1, 1, 1, 1, 1, 1, 1, 1, 1],
    army: copy(army),
    buildings: copy(buildings),
  });

  function update(body) {
    if (body.init !== undefined) {
      player.init = Number(body.init);
      steps.push(player.init);
      return { code: 200, init: player.init };
    }
    if (typeof body.name === 'string') {
      if (takenNames.has(body.name)) return { code: 3001 };
      player.name = body.name;
      return { code: 200, player: fullPlayer() };
    }
    return { code: 500 };
  }

  function train(body) {
    const barracks = buildings.find((each) => each.id === Number(body.bid) && each.kind === BarracksKind);
    if (!barracks || typeof body.sid !== 'string') return { code: 500 };
    const queue = queues[barracks.id] || (queues[barracks.id] = {});
    queue[body.sid] = Math.max((queue[body.sid] || 0) + Number(body.cnt || 0), 0);
    return { code: 200 };
  }

  function house(code, count) {
    const type = Number(code.replace(/^s0*/, ''));
    const housed = army.find((each) => each.type === type);
    if (housed) housed.cnt += count;
    else army.push({ type, cnt: count, level: 1 });
  }

  function finishByGem(body) {
    const found = buildings.find((each) => each.id === Number(body.bid));
    if (!found) return { code: 500 };
    if (found.state === Upgrading) {
      found.state = 0;
      found.level += 1;
      found.rest_time = 0;
    } else if (queues[found.id]) {
      for (const [code, count] of Object.entries(queues[found.id])) if (count > 0) house(code, count);
      delete queues[found.id];
    }
    return { code: 200, player: builders() };
  }

  function build(body) {
    const kind = Number(body.kind);
    if (!kind) return { code: 500 };
    const added = building(nextId++, kind, Number(body.x), Number(body.y));
    buildings.push(added);
    return { code: 200, build: { id: added.id, isGem: 0 }, player: builders() };
  }

  function upgrade(body) {
    const found = buildings.find((each) => each.id === Number(body.bid));
    if (!found || found.state === Upgrading || builders().freeFammer < 1) return { code: 500 };
    found.state = Upgrading;
    found.rest_time = 600;
    return { code: 200, player: builders() };
  }

  const replies = {
    'connector.entryHandler.entry': base,
    'player.playerHandler.show': (body) => (body.pid === undefined ? base() : { code: 500 }),
    'player.playerHandler.update': update,
    'player.playerHandler.randName': () => ({ code: 200, data: { username: randomNames[drawn++ % randomNames.length] } }),
    'building.buildHandler.train': train,
    'building.buildHandler.finishByGem': finishByGem,
    'building.buildHandler.build': build,
    'building.buildHandler.upgrade': upgrade,
    'building.buildHandler.move': () => ({ code: 200 }),
    'building.buildHandler.collect': () => ({ code: 200 }),
  };

  return {
    reply(route, body) {
      const answer = replies[route];
      return answer ? answer(body || {}) : { code: 500 };
    },
    command() {
      return { steps, player: fullPlayer(), army, buildings };
    },
  };
}

module.exports = { create };
