'use strict';
// The clan-war battle against the player model: its start offers the raid's mercenaries, and
// their purchases take the model's gems at the price of the purchases so far in that battle.

const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { PlayerModel } = require('../model/player_model');
const { Rules } = require('../model/rules');
const clanwar = require('../handlers/clanwar');
const raid = require('../handlers/raid');
const { GameServer } = require('../support/game_client');

const rules = Rules.shipped();
const Attack = 'war.cwarHandler.attack';
const Buy = 'war.cwdetailHandler.buy';
const End = 'war.cwdetailHandler.end';
const AttackTemplate = { reply: { code: 200, is_fb: 0, army: [{ cnt: 3, type: 1, level: 1 }], enemy: { id: 10, name: '' } } };

function start(gem) {
  const model = PlayerModel.fresh({ player: { id: 7001, name: 'RoadRunner', gem } }, { rules });
  const context = (options) => ({ model, rules, options, folder: path.join(__dirname, '..', '..', 'fixtures', 'clanwar'),
                                  routes: [], push: () => {}, pushAfterReply: () => {} });
  const war = clanwar.create(context({ world: 'clanwar_world.json' }));
  const raids = raid.create(context({}));
  // Every request goes to the raid handler's observer first, as the server sends it.
  const send = (handler, route, body, entry) => {
    raids.observe(route, body || {});
    return handler.reply(route, body || {}, entry);
  };
  const attack = () => send(war, Attack, { sence_id: 31, nodeId: 10 }, AttackTemplate);
  const buy = (itemid) => send(raids, Buy, { itemid });
  const end = () => raids.observe(End, {});
  return { model, attack, buy, end };
}

test('the battle\'s start carries the raid\'s offers beside the scenario\'s battle', () => {
  const { attack } = start(100);
  const battle = attack();
  assert.deepStrictEqual(battle.mercenary, raid.Mercenaries);
  assert.strictEqual(battle.enemy.name, 'Harrow', 'the node\'s holder');
  assert.deepStrictEqual(battle.army, AttackTemplate.reply.army);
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

test('on the clan-war road the battle\'s purchase is the player model\'s, and the way home says so', async () => {
  const server = await GameServer.start('clanwar/game_road.json');
  try {
    const client = await server.connect();
    assert.strictEqual((await client.request('connector.entryHandler.entry', {})).player.gem, 250);
    const battle = await client.request(Attack, { sence_id: 31, nodeId: 10 });
    assert.deepStrictEqual(Object.keys(battle.mercenary), ['1101', '1102', '1103']);
    const bought = await client.request(Buy, { itemid: 1102 });
    assert.strictEqual(bought.code, 200);
    assert.strictEqual(bought.player.gem, 235);
    assert.strictEqual((await server.command({ cmd: 'model' })).player.gem, 235);
    const home = await client.request('player.playerHandler.show', { from_war: 1 });
    assert.deepStrictEqual([home.player.id, home.player.gem, home.player.gold], [7001, 235, 1500], 'the way home');
    assert.strictEqual(server.errors, '');
  } finally {
    await server.stop();
  }
});
