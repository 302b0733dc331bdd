'use strict';
// The tutorial's routes against the player model: the step, the name, the base and the army
// it changes are the model's, so a server on the same state folder resumes the tutorial where
// the last one left it, and each scenario's account starts where its tutorial was left.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PlayerModel, ServerClock } = require('../model/player_model');
const { Rules } = require('../model/rules');
const tutorial = require('../handlers/tutorial');
const { GameServer } = require('../support/game_client');

const rules = Rules.shipped();
const freshAccount = require('../../fixtures/tutorial/fresh_account.json');
const Options = { takenNames: ['晨光'], randomNames: ['晨光', '北风骑士'] };

function start(state) {
  const clock = new ServerClock(0);
  const model = state ? new PlayerModel(state, { rules, clock }) : PlayerModel.fresh(freshAccount, { rules, clock });
  const handler = tutorial.create({ model, rules, options: Options });
  const ask = (route, body) => {
    model.settle();
    return handler.reply(route, body || {});
  };
  const base = () => ask('connector.entryHandler.entry');
  return { model, clock, ask, base };
}

test('the step, the name, the base and the army the tutorial changes outlast the server', () => {
  const first = start();
  assert.strictEqual(first.base().player.init, 0);
  const changes = [
    ['player.playerHandler.update', { init: 20 }, { code: 200, init: 20 }],
    ['player.playerHandler.update', { name: '晨光' }, { code: 3001 }],
    ['building.buildHandler.build', { kind: 101, x: 24, y: 18 },
     { code: 200, build: { id: 9, isGem: 0 }, player: { totalFammer: 2, freeFammer: 2 } }],
    ['building.buildHandler.move', { bid: 7, x: 30, y: 30 }, { code: 200 }],
    ['building.buildHandler.train', { bid: 2, sid: 's01', cnt: 20 }, { code: 200 }],
    ['building.buildHandler.train', { bid: 3, sid: 's01', cnt: 20 }, { code: 500 }],
  ];
  for (const [route, body, reply] of changes) assert.deepStrictEqual(first.ask(route, body), reply, `${route} ${JSON.stringify(body)}`);
  assert.strictEqual(first.ask('player.playerHandler.update', { name: '北风骑士' }).player.name, '北风骑士');

  const again = start(first.model.state());
  const base = again.base();
  assert.strictEqual(base.player.init, 20);
  assert.strictEqual(base.player.name, '北风骑士');
  assert.strictEqual(base.player.totalFammer, 2);
  assert.deepStrictEqual(base.buildings.find((each) => each.id === 7), Object.assign({}, freshAccount.buildings[6], { x: 30, y: 30 }));
  assert.deepStrictEqual(base.army, [], 'the troops are still queued');
  assert.strictEqual(again.ask('building.buildHandler.finishByGem', { bid: 2 }).code, 200);
  assert.deepStrictEqual(again.base().army, [{ type: 1, cnt: 20, level: 1 }], 'the queue outlasted the server');
  assert.strictEqual(base.player.shieldEnds, undefined, 'the model\'s own times stay inside it');
});

test('an upgrade holds a builder until the gems finish it or the server\'s clock does', () => {
  const cases = [
    { name: 'finished by gems', finish: (run) => run.ask('building.buildHandler.finishByGem', { bid: 1 }) },
    { name: 'finished by the clock', finish: (run) => run.clock.advance(600) },
  ];
  for (const each of cases) {
    const run = start();
    assert.deepStrictEqual(run.ask('building.buildHandler.upgrade', { bid: 1, fammer: 3 }),
                           { code: 200, player: { totalFammer: 1, freeFammer: 0 } });
    const hall = () => run.base().buildings.find((record) => record.id === 1);
    assert.deepStrictEqual([hall().state, hall().rest_time], [2, 600], each.name);
    assert.strictEqual(run.ask('building.buildHandler.upgrade', { bid: 5 }).code, 500, `${each.name}: no free builder`);
    each.finish(run);
    assert.deepStrictEqual([hall().state, hall().level, hall().rest_time], [0, 2, 0], each.name);
    assert.strictEqual(run.base().player.freeFammer, 1, each.name);
  }
});

test('a resumed tutorial goes on from the step its state folder holds', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tutorial-state-'));
  try {
    const first = await GameServer.start('tutorial/game_step29.json', { state: folder });
    const client = await first.connect();
    const entry = await client.request('connector.entryHandler.entry', {});
    assert.deepStrictEqual([entry.player.init, entry.player.name, entry.buildings.length], [29, '北风骑士', 9]);
    assert.deepStrictEqual(entry.army, [{ type: 1, cnt: 20, level: 1 }]);
    await client.request('player.playerHandler.update', { init: 30 });
    await client.request('building.buildHandler.train', { bid: 2, sid: 's02', cnt: 4 });
    await first.stop();

    const second = await GameServer.start('tutorial/game_step29.json', { state: folder });
    const resumed = await second.connect();
    const again = await resumed.request('connector.entryHandler.entry', {});
    assert.strictEqual(again.player.init, 30);
    await resumed.request('building.buildHandler.finishByGem', { bid: 2 });
    assert.deepStrictEqual((await resumed.request('player.playerHandler.show', {})).army,
                           [{ type: 1, cnt: 20, level: 1 }, { type: 2, cnt: 4, level: 1 }], 'the queue left in the barracks');
    const state = await second.command({ cmd: 'handler', name: 'tutorial' });
    assert.deepStrictEqual(state.steps, [], 'the log is this server\'s own');
    await second.stop();

    const other = await GameServer.start('tutorial/game_step12.json', { state: folder });
    const own = await (await other.connect()).request('connector.entryHandler.entry', {});
    assert.deepStrictEqual([own.player.init, own.player.name, own.buildings.length], [12, '', 8], 'each scenario keeps its own account');
    await other.stop();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
