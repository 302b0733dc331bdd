'use strict';
// A raid's honour against the player model: what the stars win the player, the stored
// opponent loses (and a lost raid's cost goes to the opponent), kept for the next raid on it.

const test = require('node:test');
const assert = require('node:assert');
const { PlayerModel } = require('../model/player_model');
const { Rules } = require('../model/rules');
const raid = require('../handlers/raid');

const rules = Rules.shipped();
// The first stored opponent, 北岭守军, holds 300 honour; the player's 320 puts the pair in the
// band where a loss costs 24 and one, two and three stars win 7, 15 and 23.
const Opponent = 9101;

function start() {
  const model = PlayerModel.fresh({
    player: { id: 7001, rank: 320, gold: 1000 },
    buildings: [{ id: 1, kind: 100, level: 3, x: 20, y: 20, state: 0, fammer: 0 }],
    army: [{ type: 1, cnt: 5, level: 1 }],
  }, { rules });
  const handler = raid.create({ model, rules, options: {} });
  const ask = (route, body) => handler.reply(route, body || {});
  return { model, ask };
}

// A raid on the opponent that fells the buildings `fell` picks of its base.
function raidOn(ask, fell) {
  const scene = ask('player.playerHandler.attack', { target_id: Opponent });
  assert.strictEqual(scene.code, 200);
  assert.strictEqual(ask('war.warHandler.soldierSend', { t: 100, x: 1, y: 1, st: 's01', level: 1 }).code, 200);
  for (const building of scene.buildings.filter(fell)) ask('war.warHandler.update1', { ruins_build: building.id });
  assert.strictEqual(ask('war.warHandler.end', { t: 30000 }).code, 200);
  return scene.enemy.rank;
}

test('the honour a raid wins the player, its opponent loses', () => {
  const countable = (building) => building.kind !== 400 && !(building.kind >= 405 && building.kind <= 407) && building.kind < 600;
  const cases = [
    { name: 'a loss', fell: () => false, player: 320 - 24, opponent: 300 + 24 },
    { name: 'the hall alone, one star', fell: (building) => building.kind === 100, player: 320 + 7, opponent: 300 - 7 },
    { name: 'everything, three stars', fell: countable, player: 320 + 23, opponent: 300 - 23 },
  ];
  for (const each of cases) {
    const { model, ask } = start();
    assert.strictEqual(raidOn(ask, each.fell), 300, each.name);
    assert.strictEqual(model.player.rank, each.player, each.name);
    const again = ask('player.playerHandler.attack', { target_id: Opponent });
    assert.strictEqual(again.enemy.rank, each.opponent, `${each.name}: the next raid meets the new honour`);
    assert.strictEqual(model.extra.raid.opponents.find((opponent) => opponent.id === Opponent).rank, each.opponent, each.name);
  }
});

test('a raid the player leaves without placing a troop changes no honour', () => {
  const { model, ask } = start();
  ask('player.playerHandler.attack', { target_id: Opponent });
  assert.strictEqual(ask('war.warHandler.end', { t: 0 }).code, 200);
  assert.strictEqual(model.player.rank, 320);
  assert.strictEqual(ask('player.playerHandler.attack', { target_id: Opponent }).enemy.rank, 300);
});
