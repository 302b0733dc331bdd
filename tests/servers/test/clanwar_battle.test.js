'use strict';
// The clan-war battle against the player model: its start offers the raid's mercenaries beside
// the model's army, their purchases take the model's gems at the price of the purchases so far
// in that battle, and its end takes the troops placed (not the mercenaries) from the army and
// keeps the loot, so the game and the server agree after it.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { PlayerModel } = require('../model/player_model');
const { Rules } = require('../model/rules');
const clanwar = require('../handlers/clanwar');
const raid = require('../handlers/raid');
const { GameServer } = require('../support/game_client');

const rules = Rules.shipped();
const Folder = path.join(__dirname, '..', '..', 'fixtures', 'clanwar');
const Attack = 'war.cwarHandler.attack';
const Place = 'war.cwdetailHandler.soldierSend';
const Heartbeat = 'war.cwdetailHandler.update';
const Buy = 'war.cwdetailHandler.buy';
const End = 'war.cwdetailHandler.end';
const AttackTemplate = { reply: { code: 200, is_fb: 0, player: { name: 'RoadRunner' }, enemy: { id: 10, name: '' } } };
// What the road's base (tests/servers/home_base.json) may lose by the loot rules: the hall's
// whole stock, a quarter of each storage's and half of what each mine or well has made.
const BaseLoot = { gold: 1364, elixir: 1230 };

// The road's account (1500 gold, 1200 elixir, 250 gems, three troops of kind 1 at level 1)
// on its base, or with the gems given.
function account(gem) {
  const record = JSON.parse(fs.readFileSync(path.join(Folder, 'war_account.json'), 'utf8'));
  record.buildings = JSON.parse(fs.readFileSync(path.join(Folder, record.base), 'utf8')).buildings;
  delete record.base;
  if (gem !== undefined) record.player.gem = gem;
  return record;
}

function start(gem) {
  const model = PlayerModel.fresh(account(gem), { rules });
  const context = (options) => ({ model, rules, options, folder: Folder, routes: [], push: () => {}, pushAfterReply: () => {} });
  const war = clanwar.create(context({ world: 'clanwar_world.json', base: '../../servers/home_base.json' }));
  const raids = raid.create(context({}));
  // Every request goes to the raid handler's observer first, as the server sends it.
  const send = (route, body, entry) => {
    raids.observe(route, body || {});
    return war.reply(route, body || {}, entry);
  };
  const attack = () => send(Attack, { sence_id: 31, nodeId: 10 }, AttackTemplate);
  const place = (st, level) => send(Place, { t: 0, x: 11, y: 28, st, sc: 1, level });
  const loot = (gold, elixir) => send(Heartbeat, { gold, elixir });
  const buy = (itemid) => send(Buy, { itemid });
  const end = () => send(End, {});
  return { model, attack, place, loot, buy, end };
}

test('the battle\'s start carries the raid\'s offers, the model\'s army and figures and the battles\' base', () => {
  const { attack } = start(100);
  const battle = attack();
  assert.deepStrictEqual(battle.mercenary, raid.Mercenaries);
  assert.strictEqual(battle.enemy.name, 'Harrow', 'the node\'s holder');
  assert.deepStrictEqual(battle.army, [{ type: 1, cnt: 3, level: 1 }]);
  assert.deepStrictEqual([battle.player.id, battle.player.name, battle.player.gem], [7001, 'RoadRunner', 100]);
  assert.ok(battle.buildings.some((record) => record.kind === 100), 'the base fought on');
  battle.mercenary[1101].price[0] = 0;
  assert.strictEqual(attack().mercenary[1101].price[0], 10, 'each battle gets its own copy');
});

test('a purchase takes the gems of the offer\'s next price, and a refusal takes none', () => {
  const { model, attack, buy } = start(100);
  attack();
  const cases = [
    { item: 1101, code: 200, price: 10, buyTimes: 1, gem: 90 },
    { item: 1101, code: 200, price: 20, buyTimes: 2, gem: 70 },
    { item: 1102, code: 200, price: 15, buyTimes: 1, gem: 55 },
    { item: 1103, code: 200, price: 40, buyTimes: 1, gem: 15 },
    { item: 1101, code: 501, gem: 15, name: 'the third price, 40, is more than is left' },
    { item: 4242, code: 400, gem: 15, name: 'no such offer' },
  ];
  for (const each of cases) {
    const reply = buy(each.item);
    const name = each.name || `offer ${each.item} for ${each.price}`;
    assert.strictEqual(reply.code, each.code, name);
    assert.strictEqual(model.player.gem, each.gem, name);
    if (each.code !== 200) continue;
    assert.deepStrictEqual(reply.data, { price: each.price, storge: { buyTimes: each.buyTimes } }, name);
    assert.strictEqual(reply.player.gem, each.gem, name);
  }
});

test('the next battle starts again from the first price, after an end and after one cut short', () => {
  const { model, attack, buy, end } = start(500);
  attack();
  assert.strictEqual(buy(1101).data.price, 10);
  assert.strictEqual(buy(1101).data.price, 20);
  end();
  attack();
  assert.strictEqual(buy(1101).data.price, 10, 'after the end');
  assert.strictEqual(buy(1101).data.price, 20);
  attack();
  assert.strictEqual(buy(1101).data.price, 10, 'a battle whose end never came');
  assert.strictEqual(model.player.gem, 500 - (10 + 20) - (10 + 20) - 10);
});

// Each battle from the road's account: its placements ([troop, level]), purchases and
// heartbeats' loot ([gold, elixir]), then its end.
const EndCases = [
  { name: 'no troop placed', steps: [], army: 3, gold: 1500, elixir: 1200 },
  { name: 'two of the army placed', steps: [['s01', 1], ['s01', 1]], army: 1, gold: 1500, elixir: 1200 },
  { name: 'mercenaries placed are not the army\'s', steps: [{ buy: 1101 }, ['s01', 2], ['s01', 2], ['s01', 1]],
    army: 2, gold: 1500, elixir: 1200 },
  { name: 'a troop the army lacks is refused', steps: [['s02', 1], ['s01', 2]], refused: 2, army: 3, gold: 1500, elixir: 1200 },
  { name: 'more than the army holds is refused', steps: [['s01', 1], ['s01', 1], ['s01', 1], ['s01', 1]], refused: 1,
    army: 0, gold: 1500, elixir: 1200 },
  { name: 'the loot reported goes to the player', steps: [['s01', 1], { loot: [300, 200] }, { loot: [64, 30] }],
    army: 2, gold: 1864, elixir: 1430 },
  { name: 'loot beyond what the base may lose is held to it', steps: [['s01', 1], { loot: [1000, 0] }, { loot: [5000, 5000] }],
    army: 2, gold: 1500 + BaseLoot.gold, elixir: 1200 + BaseLoot.elixir },
];

test('the battle\'s end takes the troops placed from the army, and its loot is the player\'s', () => {
  for (const each of EndCases) {
    const { model, attack, place, loot, buy, end } = start();
    attack();
    let refused = 0;
    for (const step of each.steps) {
      const reply = Array.isArray(step) ? place(step[0], step[1]) : step.buy ? buy(step.buy) : loot(step.loot[0], step.loot[1]);
      if (reply.code !== 200) refused += 1;
    }
    assert.strictEqual(refused, each.refused || 0, `${each.name}: refusals`);
    assert.strictEqual(model.army.reduce((sum, troop) => sum + troop.cnt, 0), 3, `${each.name}: the army before the end`);
    assert.strictEqual(end().code, 200, each.name);
    const army = model.army.filter((troop) => troop.type === 1 && troop.level === 1).reduce((sum, troop) => sum + troop.cnt, 0);
    assert.deepStrictEqual([army, model.army.length <= 1, model.player.gold, model.player.elixir],
                           [each.army, true, each.gold, each.elixir], each.name);
  }
});

test('a battle cut short ends with the next attack, and there is no end, heartbeat or placement outside a battle', () => {
  const { model, attack, place, loot, end } = start();
  assert.strictEqual(end().code, 404);
  assert.strictEqual(loot(100, 0).code, 404);
  assert.strictEqual(place('s01', 1).code, 404);
  attack();
  place('s01', 1);
  attack();
  assert.deepStrictEqual(model.army, [{ type: 1, cnt: 2, level: 1 }], 'the placement of the battle cut short');
  assert.strictEqual(end().code, 200);
  assert.strictEqual(end().code, 404, 'the battle has ended');
  assert.deepStrictEqual([model.army[0].cnt, model.player.gold], [2, 1500]);
});

test('on the clan-war road the entry and the way home are the player model\'s, after a battle and at the next login', async () => {
  const server = await GameServer.start('clanwar/game_road.json');
  try {
    const client = await server.connect();
    const entry = await client.request('connector.entryHandler.entry', {});
    assert.deepStrictEqual([entry.player.gem, entry.player.init, entry.army], [250, 100, [{ type: 1, cnt: 3, level: 1 }]]);
    assert.strictEqual(entry.player.maxGold, (await server.command({ cmd: 'model' })).player.maxGold, 'the storages\' room');
    assert.strictEqual(entry.news.show, 1, 'the scenario\'s news beside it');
    const battle = await client.request(Attack, { sence_id: 31, nodeId: 10 });
    assert.deepStrictEqual(Object.keys(battle.mercenary), ['1101', '1102', '1103']);
    assert.deepStrictEqual(battle.army, entry.army);
    const bought = await client.request(Buy, { itemid: 1102 });
    assert.strictEqual(bought.code, 200);
    assert.strictEqual(bought.player.gem, 235);
    assert.strictEqual((await client.request(Place, { t: 0, x: 11, y: 28, st: 's01', sc: 1, level: 1 })).code, 200);
    assert.strictEqual((await client.request(Place, { t: 1, x: 11, y: 28, st: 's02', sc: 1, level: 2 })).code, 200);
    assert.strictEqual((await client.request(Heartbeat, { gold: 100, elixir: 50 })).code, 200);
    assert.strictEqual((await client.request(End, {})).code, 200);
    const model = await server.command({ cmd: 'model' });
    assert.deepStrictEqual([model.player.gem, model.player.gold, model.player.elixir, model.army],
                           [235, 1600, 1250, [{ type: 1, cnt: 2, level: 1 }]]);
    const home = await client.request('player.playerHandler.show', { from_war: 1 });
    assert.deepStrictEqual([home.player.id, home.player.gem, home.player.gold, home.army], [7001, 235, 1600, model.army], 'the way home');
    assert.strictEqual(home.buildings.length, model.buildings.length);
    client.close();
    const again = await (await server.connect()).request('connector.entryHandler.entry', {});
    assert.deepStrictEqual([again.player.gem, again.player.gold, again.army], [235, 1600, model.army], 'the next login');
    assert.strictEqual(server.errors, '');
  } finally {
    await server.stop();
  }
});
