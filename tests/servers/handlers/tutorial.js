'use strict';
// A new account led through the tutorial. Its step, name, base and army are the player
// model's (the scenario's account: tests/fixtures/tutorial/fresh_account.json, or one left in
// the middle of the tutorial), so a server on the same state folder takes the tutorial up
// where the last run left it; the barracks' queues are kept with it (model.extra.tutorial).
// Entry ("connector.entryHandler.entry") and own base ("player.playerHandler.show" without a
// "pid") answer the player (with "init", the step held), the buildings, the army and the
// research levels. "player.playerHandler.update" with "init" keeps the step, logs it and
// echoes it; with "name" it answers 3001 for a name in "takenNames" and otherwise takes the
// name and answers 200 with the player. "player.playerHandler.randName" answers the next of
// "randomNames". Buildings: "train" queues troops in a barracks, "finishByGem" moves a
// barracks' queue into the army or ends an upgrade, "build" adds a building, "move" puts one
// at its new place, "upgrade" starts one (ten minutes of the server's clock, as the model
// settles it); their player blocks carry the builders only, so the game's own accounting of
// its resources (and its step) stands.
// Options (the scenario's "handlers": {"tutorial": {...}}): "takenNames", "randomNames".
// The command {"cmd": "handler", "name": "tutorial"} answers {"steps": [...], "player",
// "army", "buildings"}: every step this server stored, in order.

const copy = (value) => JSON.parse(JSON.stringify(value));

const BuilderHutKinds = [101, 102];
const BarracksKind = 500;
const Upgrading = 2;
const UpgradeSeconds = 600;

function create(context) {
  const options = context.options;
  const model = context.model;
  if (!model.extra.tutorial) model.extra.tutorial = { queues: {} };
  // Barracks id -> {troop code: count}.
  const queues = model.extra.tutorial.queues;
  const takenNames = new Set(options.takenNames || []);
  const randomNames = options.randomNames || ['晨光骑士'];
  let drawn = 0;
  const steps = [];

  const builders = () => {
    const total = model.buildingsOf(BuilderHutKinds).length;
    const busy = model.buildings.filter((each) => each.state === Upgrading).length;
    return { totalFammer: total, freeFammer: Math.max(total - busy, 0) };
  };
  const fullPlayer = () => {
    const player = Object.assign(copy(model.player), builders());
    delete player.shieldEnds;
    return player;
  };
  // The buildings as the entry carries them: the work's time left instead of its end.
  const records = () => model.buildings.map((building) => {
    const record = copy(building);
    record.rest_time = record.state ? Math.max(0, (building.ends || 0) - model.now()) : 0;
    delete record.ends;
    delete record.since;
    return record;
  });
  const base = () => ({
    code: 200,
    player: fullPlayer(),
    tech: copy(model.tech),
    army: copy(model.army),
    buildings: records(),
  });

  function update(body) {
    if (body.init !== undefined) {
      model.player.init = Number(body.init);
      steps.push(model.player.init);
      return { code: 200, init: model.player.init };
    }
    if (typeof body.name === 'string') {
      if (takenNames.has(body.name)) return { code: 3001 };
      model.player.name = body.name;
      return { code: 200, player: fullPlayer() };
    }
    return { code: 500 };
  }

  function train(body) {
    const barracks = model.building(body.bid);
    if (!barracks || barracks.kind !== BarracksKind || typeof body.sid !== 'string') return { code: 500 };
    const queue = queues[barracks.id] || (queues[barracks.id] = {});
    queue[body.sid] = Math.max((queue[body.sid] || 0) + Number(body.cnt || 0), 0);
    return { code: 200 };
  }

  function house(code, count) {
    const type = Number(code.replace(/^s0*/, ''));
    const housed = model.army.find((each) => each.type === type);
    if (housed) housed.cnt += count;
    else model.army.push({ type, cnt: count, level: 1 });
  }

  function finishByGem(body) {
    const found = model.building(body.bid);
    if (!found) return { code: 500 };
    if (found.state === Upgrading) {
      found.state = 0;
      found.level += 1;
      found.ends = model.now();
    } else if (queues[found.id]) {
      for (const [code, count] of Object.entries(queues[found.id])) if (count > 0) house(code, count);
      delete queues[found.id];
    }
    return { code: 200, player: builders() };
  }

  function build(body) {
    const kind = Number(body.kind);
    if (!kind) return { code: 500 };
    const id = model.nextBuildingId();
    model.buildings.push({ id, kind, level: 1, x: Number(body.x), y: Number(body.y), state: 0, fammer: 0,
                           ends: model.now(), since: model.now() });
    return { code: 200, build: { id, isGem: 0 }, player: builders() };
  }

  function upgrade(body) {
    const found = model.building(body.bid);
    if (!found || found.state === Upgrading || builders().freeFammer < 1) return { code: 500 };
    found.state = Upgrading;
    found.ends = model.now() + UpgradeSeconds;
    return { code: 200, player: builders() };
  }

  // A move keeps the new place, so the base comes back as it was left.
  function move(body) {
    const found = model.building(body.bid);
    const x = Number(body.x);
    const y = Number(body.y);
    if (found && Number.isInteger(x) && Number.isInteger(y)) Object.assign(found, { x, y });
    return { code: 200 };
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
    'building.buildHandler.move': move,
    'building.buildHandler.collect': () => ({ code: 200 }),
  };

  return {
    reply(route, body) {
      const answer = replies[route];
      return answer ? answer(body || {}) : { code: 500 };
    },
    command() {
      return { steps, player: fullPlayer(), army: model.army, buildings: records() };
    },
  };
}

module.exports = { create };
