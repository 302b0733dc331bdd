'use strict';
// The clan routes against the player model: a founding is paid from the player's gold, the
// gold exchange is the home base's, and the standing outlives the server in the saved state.

const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { PlayerModel } = require('../model/player_model');
const { Rules } = require('../model/rules');
const clan = require('../handlers/clan');
const home = require('../handlers/home');

const rules = Rules.shipped();
const Folder = path.join(__dirname, '..', '..', 'fixtures', 'clan');
const Price = 500000;

// Player 7001 of the clan world with a hall whose room holds a clan's price.
function start(player, standing) {
  const model = PlayerModel.fresh({
    player: Object.assign({ id: 7001, name: 'RoadRunner', gold: 1500, gem: 250 }, player),
    buildings: [{ id: 1, kind: 100, level: 9, x: 20, y: 20, state: 0, fammer: 0 }],
  }, { rules });
  return { model, ...handlersOf(model, standing) };
}

function handlersOf(model, standing) {
  const context = { model, rules, folder: Folder, options: { world: 'clan_world.json', standing: standing || 'guest' },
                    push: () => {}, pushAfterReply: () => {} };
  const clans = clan.create(context);
  const homeBase = home.create({ model, rules, options: {} });
  return {
    ask: (route, body) => clans.reply(`clan.clanHandler.${route}`, body || {}, {}),
    exchange: (body) => homeBase.reply('player.playerHandler.reachTo', body, {}),
    entry: () => clans.reply('connector.entryHandler.entry', {}, { reply: { code: 200, news: { show: 1 } } }),
  };
}

test('a founding takes the price from the model\'s gold, or is refused and changes nothing', () => {
  const cases = [
    { name: 'enough gold', gold: Price + 20000, code: 200, left: 20000, clanId: 5 },
    { name: 'exactly the price', gold: Price, code: 200, left: 0, clanId: 5 },
    { name: 'short of gold', gold: Price - 1, code: 204, left: Price - 1, clanId: 0 },
  ];
  for (const each of cases) {
    const { model, ask, entry } = start({ gold: each.gold });
    const reply = ask('create', { name: '狼群', desc: '', needApproval: 0 });
    assert.strictEqual(reply.code, each.code, each.name);
    assert.strictEqual(model.player.gold, each.left, each.name);
    assert.strictEqual(model.player.clan_id, each.clanId, each.name);
    assert.deepStrictEqual([entry().player.gold, entry().player.clan_id], [each.left, each.clanId], each.name);
  }
});

test('the exchange brings the gold up to the price for the client\'s gems, then the founding goes through', () => {
  const { model, ask, exchange } = start({ gold: 1500, gem: 250 });
  const gems = Rules.gemsForResource(Price - 1500, 9);
  assert.ok(gems <= 250);
  const bought = exchange({ cnt: Price, type: 'gold' });
  assert.strictEqual(bought.code, 200);
  assert.deepStrictEqual([bought.player.gold, bought.player.gem], [Price, 250 - gems]);
  assert.strictEqual(ask('create', { name: '狼群' }).code, 200);
  assert.strictEqual(model.player.gold, 0);

  const poor = start({ gold: 1500, gem: gems - 1 });
  const refused = poor.exchange({ cnt: Price, type: 'gold' });
  assert.strictEqual(refused.code, 500, 'too few gems, as the create page reads it');
  assert.deepStrictEqual([poor.model.player.gold, poor.model.player.gem], [1500, gems - 1]);
});

test('joining, leaving and the standing are the player block\'s clan', () => {
  const { model, ask } = start({}, 'member');
  assert.strictEqual(model.player.clan_id, 1);
  assert.strictEqual(ask('join', { id: 4 }).code, 210);
  assert.strictEqual(ask('exit', { id: 1 }).code, 200);
  assert.strictEqual(model.player.clan_id, 0);
  assert.strictEqual(ask('join', { id: 4 }).code, 200);
  assert.strictEqual(model.playerBlock().clan_id, 4);
});

test('a saved account finds the clan it founded and still leads it', () => {
  const first = start({ gold: Price });
  const founded = first.ask('create', { name: '狼群', desc: '守城', needApproval: 1 });
  first.ask('edit', { id: founded.ret.id, desc: '守住山头', flag_id: 3, needApproval: 0 });
  const saved = new PlayerModel(first.model.state(), { rules });
  // The scenario's standing does not override the saved one.
  const again = handlersOf(saved, 'member');
  assert.strictEqual(saved.player.clan_id, founded.ret.id);
  const detail = again.ask('detail', { id: founded.ret.id });
  assert.deepStrictEqual([detail.code, detail.ret.pid, detail.ret.desc], [200, 7001, '守住山头']);
  assert.strictEqual(again.ask('edit', { id: founded.ret.id, desc: '', flag_id: 1, needApproval: 0 }).code, 200, 'the leader edits');
  assert.strictEqual(again.ask('detail', { id: 1 }).ret.member_list.some((member) => member.id === 7001), false);
  // The leader who leaves takes his clan away, in the saved state too.
  assert.strictEqual(again.ask('exit', { id: founded.ret.id }).code, 200);
  const third = handlersOf(new PlayerModel(saved.state(), { rules }), 'guest');
  assert.strictEqual(third.ask('detail', { id: founded.ret.id }).code, 208);
});
