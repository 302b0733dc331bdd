'use strict';
// The friend routes against the player model: the list is the model's, adds and removals
// change it as the client's panel expects, and a visit tells whether its player is a friend.

const test = require('node:test');
const assert = require('node:assert');
const { PlayerModel } = require('../model/player_model');
const { Rules } = require('../model/rules');
const friends = require('../handlers/friends');
const home = require('../handlers/home');

const rules = Rules.shipped();
const Iron = { id: 8002, name: '铁壁将军', rank: 1460, vip: 3 };
const North = { id: 8005, name: '北境守望', rank: 1210, vip: 0 };

function start(options) {
  const model = PlayerModel.fresh({ player: { id: 7001, name: 'RoadRunner' } }, { rules });
  model.extra.raid = { opponents: [{ id: 9101, name: '北岭守军', rank: 300 }] };
  const handler = friends.create({ model, rules, options: Object.assign({ friends: [Iron], players: [North] }, options) });
  const ask = (action, body) => handler.reply(`player.friendHandler.${action}`, body || {});
  const names = () => ask('list').list.map((friend) => friend.name);
  return { model, ask, names };
}

test('an add answers by the client\'s codes, and only a new friend changes the list', () => {
  const cases = [
    { name: 'a known player by name', body: { name: '北境守望' }, code: 200, list: ['北境守望', '铁壁将军'] },
    { name: 'a raid\'s opponent by id', body: { friend_id: 9101 }, code: 200, list: ['北岭守军', '铁壁将军'] },
    { name: 'a friend already', body: { name: '铁壁将军' }, code: 3004, list: ['铁壁将军'] },
    { name: 'the player himself by name', body: { name: 'RoadRunner' }, code: 3005, list: ['铁壁将军'] },
    { name: 'the player himself by id', body: { friend_id: 7001 }, code: 3005, list: ['铁壁将军'] },
    { name: 'an unknown name', body: { name: '无名氏' }, code: 2002, list: ['铁壁将军'] },
    { name: 'an empty name', body: { name: '' }, code: 2002, list: ['铁壁将军'] },
    { name: 'a full list', body: { name: '北境守望' }, options: { limit: 1 }, code: 3003, list: ['铁壁将军'] },
  ];
  for (const each of cases) {
    const { ask, names } = start(each.options);
    const reply = ask('add', each.body);
    assert.strictEqual(reply.code, each.code, each.name);
    assert.deepStrictEqual(names(), each.list, each.name);
    if (each.code === 200) assert.strictEqual(reply.player.name, each.list[0], each.name);
  }
});

test('a removal answers the friend taken off, who may be added again', () => {
  const { ask, names } = start();
  assert.deepStrictEqual(ask('del', { friend_id: 8002 }), { code: 200, player: Iron });
  assert.deepStrictEqual(names(), []);
  assert.strictEqual(ask('del', { friend_id: 8002 }).code, 500);
  assert.strictEqual(ask('add', { friend_id: 8002 }).code, 200);
  assert.deepStrictEqual(names(), ['铁壁将军']);
});

test('the list is stored with the model and the scenario\'s friends start only a new one', () => {
  const { model, ask } = start();
  ask('add', { name: '北境守望' });
  ask('del', { friend_id: 8002 });
  const saved = new PlayerModel(model.state(), { rules });
  const again = friends.create({ model: saved, rules, options: { friends: [Iron] } });
  assert.deepStrictEqual(again.reply('player.friendHandler.list', {}).list, [North]);
});

test('a visit to a stored base says whether its player is a friend now', () => {
  const { model, ask } = start();
  const visits = { 8005: { code: 200, player: { id: 8005, name: '北境守望', is_friend: 1 }, buildings: [] } };
  const homeBase = home.create({ model, rules, options: { visits } });
  const visit = (pid) => homeBase.reply('player.playerHandler.show', { pid }, {});
  assert.strictEqual(visit(8005).player.is_friend, 0);
  ask('add', { name: '北境守望' });
  assert.strictEqual(visit(8005).player.is_friend, 1);
  assert.strictEqual(visit(8006).code, 500);
  assert.strictEqual(visits[8005].player.is_friend, 1, 'the scenario\'s record is left as it is');
});
