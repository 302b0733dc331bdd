'use strict';
// The bag and the laboratory's runes against the player model: one list, however the scenario
// starts it and whichever screen changes it.

const test = require('node:test');
const assert = require('node:assert');
const { PlayerModel } = require('../model/player_model');
const { Rules } = require('../model/rules');
const bag = require('../handlers/bag');
const runes = require('../handlers/runes');
const shop = require('../handlers/shop');

const rules = Rules.shipped();
const Fives = [{ id: 'p2041', cnt: 5, type: 'rune', name: '神射符文1级' }];

// The handlers of one scenario, made in the given order.
function start(handlerOptions, order) {
  const model = PlayerModel.fresh({ player: { id: 7001, gem: 1000 } }, { rules });
  const optionsOf = (name) => handlerOptions[name] || {};
  const made = {};
  for (const [name, module] of order || [['bag', bag], ['runes', runes]]) {
    made[name] = module.create({ model, rules, options: optionsOf(name), optionsOf, push: () => {} });
  }
  const shown = () => made.bag.reply('player.bagHandler.show', {}).bag.map((item) => `${item.id}x${item.cnt}`);
  const listed = () => made.runes.reply('player.runeHandler.list', {}).ret.packages.map((item) => `${item.id}x${item.cnt}`);
  return { model, made, shown, listed };
}

test('the bag starts with the laboratory\'s runes, whichever screen is opened first', () => {
  const cases = [
    { name: 'the defaults', options: {}, runes: ['p2011x1', 'p2031x2'] },
    { name: 'the laboratory\'s packages', options: { runes: { packages: Fives } }, runes: ['p2041x5'] },
    { name: 'the bag\'s own runes', options: { bag: { items: [{ id: 'p2012', cnt: 2, type: 'rune', name: '' }] } },
      runes: ['p2012x2'], items: [] },
    { name: 'an empty bag and the packages', options: { bag: { items: [] }, runes: { packages: Fives } },
      runes: ['p2041x5'], items: [] },
  ];
  for (const each of cases) {
    for (const order of [[['bag', bag], ['runes', runes]], [['runes', runes], ['bag', bag]]]) {
      const { shown, listed } = start(each.options, order);
      const items = each.items || ['p1001x3', 'p101x2', 'p103x5', 'p100x1', 'p300x4', 'p302x1'];
      assert.deepStrictEqual(shown(), items.concat(each.runes), `${each.name}, ${order[0][0]} first`);
      assert.deepStrictEqual(listed(), each.runes, `${each.name}, ${order[0][0]} first`);
    }
  }
});

test('a rune a box gives is the laboratory\'s, and one it sets, takes back or fuses is the bag\'s', () => {
  const { made, shown, listed } = start({ runes: { packages: Fives } });
  const ask = (route, body) => made[route.startsWith('player.bag') ? 'bag' : 'runes'].reply(route, body);
  assert.strictEqual(ask('player.bagHandler.openBox', { item_id: 'p302', cnt: 1 }).code, 200);
  assert.deepStrictEqual(listed(), ['p2041x5', 'p2011x1']);
  assert.strictEqual(ask('player.runeHandler.setup', { item_id: 'p2011' }).code, 200);
  assert.ok(!shown().some((item) => item.startsWith('p2011')));
  assert.strictEqual(ask('player.runeHandler.clean', { index: 0 }).code, 200, 'the inlaid p2021 comes back');
  assert.deepStrictEqual(listed(), ['p2021x1', 'p2041x5']);
  assert.strictEqual(ask('player.runeHandler.mix', { list: ['p2041', 'p2041', 'p2041', 'p2041', 'p2041'], target: 'p2041' }).code, 200);
  assert.deepStrictEqual(listed(), ['p2042x1', 'p2021x1']);
  assert.strictEqual(shown().filter((item) => item.startsWith('p20')).join(), 'p2042x1,p2021x1');
  assert.strictEqual(made.bag.reply('player.bagHandler.show', {}).bag[0].name, '神射符文2级');
  assert.strictEqual(ask('player.runeHandler.mix', { list: ['p2042', 'p2042', 'p2042', 'p2042', 'p2042'], target: 'p2042' }).code, 500);
  assert.deepStrictEqual(listed(), ['p2042x1', 'p2021x1'], 'a refused fusion takes nothing');
});

test('an item bought before the bag was opened is in the bag when it opens', () => {
  const model = PlayerModel.fresh({ player: { id: 7001, gem: 1000 } }, { rules });
  const optionsOf = () => ({});
  const store = shop.create({ model, rules, options: {}, optionsOf, push: () => {} });
  assert.strictEqual(store.reply('player.playerHandler.buy', { type: 'p300', cnt: 2 }).code, 200);
  const opened = bag.create({ model, rules, options: {}, optionsOf, push: () => {} });
  const box = opened.reply('player.bagHandler.show', {}).bag.find((item) => item.id === 'p300');
  assert.strictEqual(box.cnt, 6);
});
