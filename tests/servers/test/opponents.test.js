'use strict';
// The stored opponents' bases against the shipped rules data, and the loot rules.

const test = require('node:test');
const assert = require('node:assert');
const { Rules } = require('../model/rules');
const { Opponents, lootableOf, takeFrom } = require('../model/opponents');

const rules = Rules.shipped();
const GridSide = 44;

function opponentsAt(now) {
  const state = {};
  new Opponents(rules, state, now);
  return state.opponents;
}

test('every base keeps to its hall: no kind more often or higher than it allows, nothing overlapping or off the map', () => {
  for (const opponent of opponentsAt(0)) {
    const counts = {};
    const taken = new Set();
    for (const record of opponent.buildings) {
      counts[record.kind] = (counts[record.kind] || 0) + 1;
      assert.ok(rules.hallNeeded(record.kind, record.level) <= opponent.hall || record.kind === 100,
                `${opponent.name}: kind ${record.kind} at level ${record.level}`);
      const { width, height } = rules.size(record.kind, record.level);
      assert.ok(record.x >= 0 && record.y >= 0 && record.x + width <= GridSide && record.y + height <= GridSide);
      for (let x = record.x; x < record.x + width; x++) {
        for (let y = record.y; y < record.y + height; y++) {
          assert.ok(!taken.has(x * GridSide + y), `${opponent.name}: tile ${x},${y} taken twice`);
          taken.add(x * GridSide + y);
        }
      }
    }
    for (const [kind, count] of Object.entries(counts))
      assert.ok(count <= rules.hallLimit(opponent.hall, Number(kind)), `${opponent.name}: ${count} of kind ${kind}`);
    assert.strictEqual(counts[100], 1);
    assert.ok(counts[401] >= 1 && counts[300] >= 1 && counts[200] >= 1, `${opponent.name} has defences, storages and mines`);
  }
});

test('the opponents stand at different hall levels, with research of their own', () => {
  const opponents = opponentsAt(0);
  const halls = opponents.map((opponent) => opponent.hall);
  assert.strictEqual(new Set(halls).size, halls.length);
  for (const opponent of opponents) {
    assert.strictEqual(opponent.tech.length, 4);
    opponent.tech.forEach((level, type) => assert.ok(level === 0 || rules.mainTechnology(type, level)));
  }
  assert.notDeepStrictEqual(opponents[0].tech, opponents[1].tech);
});

test('a raid may take the whole hall, a quarter of a storage and half of a mine, rounded down', () => {
  const cases = [
    { record: { kind: 100, goldStorage: 1001, elixirStorage: 7 }, loot: { gold: 1001, elixir: 7 } },
    { record: { kind: 300, goldStorage: 1003 }, loot: { gold: 250, elixir: 0 } },
    { record: { kind: 301, elixirStorage: 999 }, loot: { gold: 0, elixir: 249 } },
    { record: { kind: 200, producted: 999 }, loot: { gold: 499, elixir: 0 } },
    { record: { kind: 201, producted: 3 }, loot: { gold: 0, elixir: 1 } },
    { record: { kind: 401 }, loot: { gold: 0, elixir: 0 } },
    { record: { kind: 300, goldStorage: -50 }, loot: { gold: 0, elixir: 0 } },
  ];
  for (const { record, loot } of cases) assert.deepStrictEqual(lootableOf(record), loot, JSON.stringify(record));
});

test('loot taken leaves the stock; mines produce again by the hour and raided storages refill after a day', () => {
  const state = {};
  const opponents = new Opponents(rules, state, 0);
  const opponent = opponents.byId(9102, 0);
  const storage = opponent.buildings.find((record) => record.kind === 300);
  const mine = opponent.buildings.find((record) => record.kind === 200);
  const full = storage.goldStorage;
  takeFrom(storage, 100, 0);
  mine.producted = 0;
  opponent.raidedAt = 1;
  assert.strictEqual(storage.goldStorage, full - 100);

  opponents.byId(9102, 3600);
  const production = rules.production(200, mine.level);
  assert.strictEqual(mine.producted, production.perHour);
  assert.strictEqual(storage.goldStorage, full - 100, 'not refilled within the day');
  opponents.byId(9102, 1 + 24 * 3600);
  assert.strictEqual(storage.goldStorage, full);
  assert.strictEqual(opponents.byId(9102, 100 * 24 * 3600).buildings.find((record) => record.id === mine.id).producted,
                     production.max, 'a mine stops when full');
});

test('searches take the opponents in turn and the state keeps the turn', () => {
  const state = {};
  const first = new Opponents(rules, state, 0);
  assert.deepStrictEqual([first.next(0).id, first.next(0).id], [9101, 9102]);
  const again = new Opponents(rules, JSON.parse(JSON.stringify(state)), 0);
  assert.deepStrictEqual([again.next(0).id, again.next(0).id], [9103, 9101]);
});
