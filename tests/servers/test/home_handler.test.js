'use strict';
// The home base's routes against the player model: what each accepts, what it refuses and
// that a refusal changes nothing.

const test = require('node:test');
const assert = require('node:assert');
const { PlayerModel, ServerClock } = require('../model/player_model');
const { Rules } = require('../model/rules');
const home = require('../handlers/home');

const rules = Rules.shipped();

function building(id, kind, level, x, y, extra) {
  return Object.assign({ id, kind, level, x, y, state: 0, fammer: 0 }, extra);
}

// A hall 3 base: one builder hut, a barracks, a camp, a laboratory, a gold mine, a cannon,
// two walls of level 1 and an obstacle.
function start(player) {
  const clock = new ServerClock(0);
  const model = PlayerModel.fresh({
    player: Object.assign({ id: 1, gold: 3000, elixir: 3000, gem: 100 }, player),
    buildings: [
      building(1, 100, 3, 20, 20), building(2, 101, 1, 10, 10), building(3, 500, 2, 30, 30),
      building(4, 501, 1, 25, 30), building(5, 502, 1, 14, 30), building(6, 200, 1, 8, 20),
      building(7, 401, 1, 16, 16), building(8, 400, 1, 5, 5), building(9, 400, 1, 6, 5), building(10, 700, 0, 40, 40),
    ],
    army: [],
  }, { rules, clock });
  const handler = home.create({ model, rules, options: {} });
  const ask = (action, body) => handler.reply(`building.buildHandler.${action}`, body);
  return { model, clock, ask };
}

test('a build takes its cost and a builder, and a refused one changes nothing', () => {
  const cases = [
    { name: 'off the map', body: { kind: 404, x: 41, y: 20 }, code: 503 },
    { name: 'on the hall', body: { kind: 404, x: 21, y: 21 }, code: 503 },
    { name: 'more cannons than the hall allows', body: { kind: 401, x: 2, y: 2 }, code: 504 },
    { name: 'a kind the hall is too low for', body: { kind: 403, x: 2, y: 2 }, code: 504 },
    { name: 'an unknown kind', body: { kind: 999, x: 2, y: 2 }, code: 400 },
    { name: 'too little gold', body: { kind: 404, x: 2, y: 2 }, code: 501, player: { gold: 10 } },
  ];
  for (const each of cases) {
    const { model, ask } = start(each.player);
    const before = JSON.stringify(model.state());
    const reply = ask('build', each.body);
    assert.strictEqual(reply.code, each.code, each.name);
    assert.strictEqual(JSON.stringify(model.state()), before, each.name);
    assert.strictEqual(reply.building, undefined, each.name);
    assert.strictEqual(reply.player.gold, model.player.gold, each.name);
  }
  const { model, ask } = start();
  const reply = ask('build', { kind: 404, x: 2, y: 2 });
  assert.strictEqual(reply.code, 200);
  assert.strictEqual(model.player.gold, 3000 - rules.cost(404, 1).amount);
  assert.deepStrictEqual([reply.player.freeFammer, model.building(reply.build.id).state], [0, 1]);
  assert.strictEqual(ask('build', { kind: 201, x: 2, y: 8 }).code, 502);
});

test('a further builder hut costs gems by its number and stands at level 1', () => {
  // The hall 3 base has one hut; the second is the hut's level 2 in the rules data.
  const second = rules.cost(101, 2);
  assert.deepStrictEqual([second.resource, second.amount > 0], ['gem', true]);
  const short = start({ gem: second.amount - 1 });
  const before = JSON.stringify(short.model.state());
  assert.strictEqual(short.ask('build', { kind: 101, x: 2, y: 2 }).code, 501);
  assert.strictEqual(JSON.stringify(short.model.state()), before);

  const { model, ask } = start({ gem: second.amount });
  const reply = ask('build', { kind: 101, x: 2, y: 2 });
  assert.strictEqual(reply.code, 200);
  assert.deepStrictEqual([model.player.gem, model.player.gold, model.building(reply.build.id).level], [0, 3000, 1]);
  assert.strictEqual(reply.player.totalFammer, 2);
});

test('an upgrade runs on the server clock and a second one waits for a builder', () => {
  const { model, clock, ask } = start();
  assert.strictEqual(ask('upgrade', { bid: 7 }).code, 200);
  const refusal = ask('upgrade', { bid: 6 });
  assert.strictEqual(refusal.code, 502);
  assert.deepStrictEqual([refusal.building.id, refusal.building.level, refusal.building.state], [6, 1, 0]);
  assert.strictEqual(ask('upgrade', { bid: 7 }).code, 506);
  clock.advance(rules.cost(401, 2).seconds);
  model.settle();
  assert.deepStrictEqual([model.building(7).level, model.building(7).state], [2, 0]);
  assert.strictEqual(ask('upgrade', { bid: 6 }).code, 200);
});

test('finishing with gems, cancelling and selling pay as the client does', () => {
  const { model, ask } = start();
  ask('upgrade', { bid: 7 });
  const gems = Rules.gemsForSeconds(rules.cost(401, 2).seconds);
  assert.strictEqual(ask('finishByGem', { bid: 7 }).code, 200);
  assert.deepStrictEqual([model.player.gem, model.building(7).level], [100 - gems, 2]);
  assert.strictEqual(ask('finishByGem', { bid: 7 }).code, 506);
  const gold = model.player.gold;
  ask('upgrade', { bid: 7 });
  ask('cancle', { bid: 7 });
  assert.strictEqual(model.player.gold, gold - rules.cost(401, 3).amount + Math.floor(rules.cost(401, 3).amount / 2));
  assert.strictEqual(model.building(7).level, 2);
  ask('sell', { bid: 7 });
  assert.strictEqual(model.building(7), null);
});

test('walls go up together, instantly, and name every wall raised', () => {
  const { model, ask } = start();
  const reply = ask('wallUpgrade', { bid: 9, cnt: 2 });
  assert.deepStrictEqual(reply.bids, [9, 8]);
  assert.deepStrictEqual([model.building(8).level, model.building(9).level], [2, 2]);
  assert.strictEqual(model.player.gold, 3000 - 2 * rules.cost(400, 2).amount);
  assert.strictEqual(ask('wallUpgrade', { bid: 9, cnt: 3 }).code, 400);
});

test('moves keep the map whole', () => {
  const { model, ask } = start();
  assert.strictEqual(ask('move', { bid: 7, x: 20, y: 21 }).code, 503);
  assert.strictEqual(ask('move', { bid: 7, x: 2, y: 2 }).code, 200);
  assert.deepStrictEqual([model.building(7).x, model.building(7).y], [2, 2]);
  // Two walls of a line trade places in one batch.
  assert.strictEqual(ask('batchMove', { to: [{ bid: 8, x: 6, y: 5 }, { bid: 9, x: 5, y: 5 }] }).code, 200);
  assert.deepStrictEqual([model.building(8).x, model.building(9).x], [6, 5]);
});

test('a mine is collected up to the storages\' room, and a full storage refuses', () => {
  const { model, clock, ask } = start();
  clock.advance(3600 * 10);
  const made = model.produced(model.building(6));
  assert.ok(made > 0);
  assert.strictEqual(ask('collect', { bid: 6 }).code, 200);
  assert.strictEqual(model.player.gold, Math.min(3000 + made, model.capacity().gold));
  assert.strictEqual(model.produced(model.building(6)), 0);
  model.player.gold = model.capacity().gold;
  clock.advance(3600);
  assert.strictEqual(ask('collect', { bid: 6 }).code, 505);
});

test('troops train for elixir into the camps, and the barracks\' queue has a bound', () => {
  const { model, clock, ask } = start();
  const infantry = rules.troop(1, 1);
  assert.strictEqual(ask('train', { bid: 3, sid: 's01', cnt: 5 }).code, 200);
  assert.strictEqual(model.player.elixir, 3000 - 5 * infantry.cost);
  assert.strictEqual(ask('train', { bid: 3, sid: 's03', cnt: 1 }).code, 504);
  assert.strictEqual(ask('train', { bid: 3, sid: 's01', cnt: rules.trainingRoom(2) }).code, 505);
  // The train technology's time for infantry replaces the troop's own.
  const seconds = Number(rules.mainTechnology(1, 1).effect['1']);
  assert.notStrictEqual(seconds, infantry.seconds);
  assert.strictEqual(model.trainingSeconds(1), seconds);
  clock.advance(seconds * 2);
  model.settle();
  assert.deepStrictEqual(model.army, [{ type: 1, cnt: 2, level: 1 }]);
  assert.strictEqual(ask('finishByGem', { bid: 3 }).code, 200);
  assert.deepStrictEqual(model.army, [{ type: 1, cnt: 5, level: 1 }]);
  assert.strictEqual(ask('train', { bid: 3, sid: 's01', cnt: -1 }).code, 400);
});

test('research needs the laboratory\'s level and its cost', () => {
  const { model, ask } = start({ elixir: 200000 });
  assert.strictEqual(ask('research', { bid: 5, tech: 's01' }).code, 504);
  model.building(5).level = 3;
  model.player.elixir = 10;
  assert.strictEqual(ask('research', { bid: 5, tech: 's01' }).code, 501);
  model.player.elixir = rules.research(1, 2).amount;
  assert.strictEqual(ask('research', { bid: 5, tech: 's01' }).code, 200);
  assert.strictEqual(ask('research', { bid: 5, tech: 's02' }).code, 506);
  assert.strictEqual(ask('finishByGem', { bid: 5 }).code, 501);
  model.player.gem = 10000;
  assert.strictEqual(ask('finishByGem', { bid: 5 }).code, 200);
  assert.strictEqual(model.tech[0], 2);
});
