'use strict';
// The mail routes against the player model: the lists are the model's, aged by the server's
// clock, and the unread counts pushed after every entry are those of the lists.

const test = require('node:test');
const assert = require('node:assert');
const { PlayerModel, ServerClock } = require('../model/player_model');
const { Rules } = require('../model/rules');
const mail = require('../handlers/mail');

const rules = Rules.shipped();
const Entry = 'connector.entryHandler.entry';

function start(options, routes) {
  const clock = new ServerClock(0);
  const model = PlayerModel.fresh({ player: { id: 7001 } }, { rules, clock });
  const pushes = [];
  const context = { model, rules, folder: __dirname, options: options || {},
                    routes: routes || [Entry, 'player.msgHandler.list'],
                    push: () => {}, pushAfterReply: (route, body) => pushes.push({ route, body }) };
  const handler = mail.create(context);
  const list = (type) => handler.reply('player.msgHandler.list', { type }, {});
  // The push as the server writes it, once the entry is answered.
  const login = () => {
    pushes.length = 0;
    handler.observe(Entry, {});
    handler.reply(Entry, {}, { reply: { code: 200 } });
    return pushes.map((push) => [push.route, typeof push.body === 'function' ? push.body() : push.body]);
  };
  return { model, clock, list, login };
}

test('the unread counts pushed are the unread entries of each list', () => {
  const cases = [
    { name: 'the built-in lists', options: {}, counts: { msg4: 1, msg1: 2, msg2: 1 } },
    { name: 'the scenario\'s lists and other counts', counts: { msg4: 0, msg1: 1, msg2: 1, msg3: 1 },
      options: { unread: { msg3: 1 }, lists: { 4: [], 1: [{ id: 5, pass_time: 10, is_read: 0, data: {} },
                                                        { id: 6, pass_time: 20, is_read: 1, data: {} }] } } },
  ];
  for (const each of cases) {
    const { list, login } = start(each.options);
    const pushed = login();
    assert.strictEqual(pushed.length, 1, each.name);
    assert.strictEqual(pushed[0][0], 'notify', each.name);
    assert.deepStrictEqual(pushed[0][1], Object.assign({ route: 'msg.unread' }, each.counts), each.name);
    for (const [type, key] of [[4, 'msg4'], [1, 'msg1'], [2, 'msg2']]) {
      assert.strictEqual(list(type).list.filter((entry) => !entry.is_read).length, each.counts[key], `${each.name} ${key}`);
    }
  }
});

test('an attack on the player is an unread battle on top of the log, counted at the next entry', () => {
  const { model, list, login } = start();
  const before = list(1).list.length;
  model.extra.raid = { defences: [{ id: 40, at: model.now(), is_read: 0, data: { wid: 40 } }] };
  assert.strictEqual(login()[0][1].msg1, 3);
  const battles = list(1).list;
  assert.deepStrictEqual([battles.length, battles[0].id], [before + 1, 40]);
});

test('entries age by the server\'s clock and stay in the saved account', () => {
  const { model, clock, list } = start({ lists: { 4: [{ id: 1, pass_time: 600, is_read: 0, data: {} }] } });
  assert.strictEqual(list(4).list[0].pass_time, 600);
  clock.advance(60);
  assert.strictEqual(list(4).list[0].pass_time, 660);
  const saved = new PlayerModel(model.state(), { rules, clock });
  const again = mail.create({ model: saved, rules, folder: __dirname, options: { lists: { 4: [] } }, routes: [] });
  assert.strictEqual(again.reply('player.msgHandler.list', { type: 4 }, {}).list[0].pass_time, 660);
  assert.strictEqual(again.reply('player.msgHandler.list', { type: 3 }, {}).code, 500);
});

test('no counts are pushed where the mail list is not this handler\'s', () => {
  const { login } = start({}, [Entry, 'mission.missionHandler.getDailyLogins']);
  assert.deepStrictEqual(login(), []);
});
