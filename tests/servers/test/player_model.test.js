'use strict';
// The player model's figures and timers against the shipped rules data.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PlayerModel, ServerClock } = require('../model/player_model');
const { Rules } = require('../model/rules');
const { Store } = require('../model/store');

const rules = Rules.shipped();

function building(id, kind, level, x, y, extra) {
  return Object.assign({ id, kind, level, x, y, state: 0, fammer: 0 }, extra);
}

// A hall 3 base with one storage of each, two builder huts, a camp and a gold mine.
function smallAccount(player) {
  return {
    player: Object.assign({ id: 1, name: 'Tester', gold: 1000, elixir: 1000, gem: 100 }, player),
    buildings: [
      building(1, 100, 3, 20, 20), building(2, 300, 2, 16, 20), building(3, 301, 2, 25, 20),
      building(4, 101, 1, 10, 10), building(5, 101, 1, 12, 10), building(6, 501, 2, 30, 30),
      building(7, 200, 1, 8, 30, { producted: 0 }),
    ],
  };
}

test('capacity adds the hall and the storages, half as much again in the storages for VIP', () => {
  const hall = rules.storage(100, 3).gold;
  const storage = rules.storage(300, 2).gold;
  const plain = PlayerModel.fresh(smallAccount(), { rules });
  assert.strictEqual(plain.capacity().gold, hall + storage);
  const vip = PlayerModel.fresh(smallAccount({ vipFor: 3600 }), { rules });
  assert.strictEqual(vip.capacity().gold, hall + Math.floor(storage * 1.5));
  assert.ok(vip.playerBlock().vip > vip.now());
});

test('give stops at the storages\' room and take refuses what the player lacks', () => {
  const model = PlayerModel.fresh(smallAccount(), { rules });
  const room = model.capacity().gold - model.player.gold;
  const cases = [
    { give: room + 500, given: room, gold: model.capacity().gold },
    { give: 10, given: 0, gold: model.capacity().gold },
  ];
  for (const each of cases) {
    assert.strictEqual(model.give('gold', each.give), each.given);
    assert.strictEqual(model.player.gold, each.gold);
  }
  assert.strictEqual(model.take('gem', 101), false);
  assert.strictEqual(model.player.gem, 100);
  assert.strictEqual(model.take('gem', 100), true);
  assert.strictEqual(model.player.gem, 0);
  assert.deepStrictEqual(model.giveLoot({ gold: 5, elixir: 7 }), { gold: 0, elixir: 7 });
});

test('the player block carries every field the client reads', () => {
  const block = PlayerModel.fresh(smallAccount(), { rules }).playerBlock();
  for (const field of ['rank', 'gold', 'elixir', 'gem', 'crystal', 'shield', 'maxGold', 'maxElixir', 'freeFammer',
                       'totalFammer', 'name', 'id', 'vip', 'clan_id', 'init', 'rune']) {
    assert.ok(field in block, field);
  }
  assert.strictEqual(block.totalFammer, 2);
  assert.strictEqual(block.freeFammer, 2);
});

test('work ends on the server clock: an upgrade finishes once its time has passed', () => {
  const clock = new ServerClock(0);
  const account = smallAccount();
  account.buildings[1] = building(2, 300, 2, 16, 20, { state: 2, fammer: 4, rest_time: 600 });
  const model = PlayerModel.fresh(account, { rules, clock });
  assert.strictEqual(model.builders().free, 1);
  assert.strictEqual(model.buildingRecords()[1].rest_time, 600);
  model.advance(599);
  assert.strictEqual(model.building(2).level, 2);
  model.advance(1);
  assert.deepStrictEqual([model.building(2).level, model.building(2).state], [3, 0]);
  assert.strictEqual(model.builders().free, 2);
});

test('a mine fills at its rate up to what it holds', () => {
  const model = PlayerModel.fresh(smallAccount(), { rules });
  const production = rules.production(200, 1);
  const collect = Number(rules.mainTechnology(0, 1).effect);
  model.advance(3600);
  assert.strictEqual(model.produced(model.building(7)), production.perHour + Math.floor(collect * production.perHour));
  model.advance(3600 * 100);
  assert.strictEqual(model.produced(model.building(7)), production.max);
});

test('a refusal carries the player and the building as the server holds them', () => {
  const model = PlayerModel.fresh(smallAccount(), { rules });
  const refusal = model.refusal(501, 'not enough gold', 2);
  assert.strictEqual(refusal.code, 501);
  assert.strictEqual(refusal.player.gold, 1000);
  assert.strictEqual(refusal.building.level, 2);
  assert.strictEqual(refusal.buildings.length, 7);
  assert.strictEqual('building' in model.refusal(400, 'no such building', 99), false);
});

test('the store keeps an account across servers on the same folder', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zr-store-'));
  try {
    const first = await Store.open(folder);
    const model = PlayerModel.fresh(smallAccount(), { rules, onSave: (state) => first.save('road', state) });
    model.take('gem', 30);
    model.clock.advance(600);
    model.save();
    const second = await Store.open(folder);
    const again = new PlayerModel(second.load('road'), { rules });
    assert.strictEqual(again.player.gem, 70);
    // The clock moved on stays moved on.
    assert.ok(again.now() >= Math.floor(Date.now() / 1000) + 599);
    assert.strictEqual(again.buildings.length, 7);
    assert.strictEqual(second.load('other'), null);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
