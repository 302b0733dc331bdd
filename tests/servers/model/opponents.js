'use strict';
// The stored opponents of raids: bases at different town-hall levels, made from the rules data
// the game ships (each kind as many times as the hall allows, at the highest level the hall
// allows, in the kind's own footprint), with resources in their hall, storages and mines and
// research of their own. They are plain records, kept in the player model's store, so the
// loot a raid takes is gone at the next search and the next run.
//
// The loot rules are the game's own: a raid may take the hall's whole stock, a quarter of what
// a storage holds and half of what a mine or well has produced, each rounded down.

const GridSide = 44;
const Centre = 22;

// Who the opponents are; their bases follow from the hall level and the rules data. "fill" is
// how full their storages and mines are; "tech" their research in the four lines (collect,
// train, defend, attack).
const Plans = [
  { id: 9101, name: '北岭守军', hall: 3, rank: 300, tech: [1, 1, 2, 0], fill: 0.6 },
  { id: 9102, name: '河谷农庄', hall: 5, rank: 420, tech: [2, 1, 3, 1], fill: 0.5 },
  { id: 9103, name: '石堡要塞', hall: 7, rank: 560, tech: [3, 2, 4, 2], fill: 0.4 },
];

// The kinds of an opponent's base, by server kind: the hall, storages, laboratory and defences
// stand inside the ring of walls, the rest outside it.
const InnerKinds = [100, 300, 301, 502, 401, 402, 403, 404, 408, 409, 410];
const OuterKinds = [500, 501, 200, 201, 101];
const TrapKinds = [405, 406, 407];
const WallKind = 400;

const HallKind = 100;
const GoldStorageKind = 300;
const WaterStorageKind = 301;
const GoldMineKind = 200;
const SunWellKind = 201;

// Storages refill, as their owners come back and collect, a day after they were raided.
const RefillSeconds = 24 * 3600;

function number(value) {
  const read = Number(value);
  return Number.isFinite(read) ? read : 0;
}

// The highest level of a kind whose hall requirement the hall meets (the hall is its own).
function levelAtHall(rules, kind, hallLevel) {
  if (kind === HallKind) return hallLevel;
  let best = 0;
  for (let level = 1; level <= rules.maxLevel(kind); level++) if (rules.hallNeeded(kind, level) <= hallLevel) best = level;
  return best;
}

// The tiles a base takes, and the search for a free footprint nearest to a point.
class Ground {
  constructor() {
    this.taken = new Set();
  }

  free(x, y, width, height) {
    if (x < 0 || y < 0 || x + width > GridSide || y + height > GridSide) return false;
    for (let i = x; i < x + width; i++)
      for (let j = y; j < y + height; j++) if (this.taken.has(i * GridSide + j)) return false;
    return true;
  }

  take(x, y, width, height) {
    for (let i = x; i < x + width; i++) for (let j = y; j < y + height; j++) this.taken.add(i * GridSide + j);
  }

  // The free spot the filter accepts nearest the centre (ties in tile order); null when there
  // is none.
  place(width, height, accept) {
    let best = null;
    for (let x = 0; x + width <= GridSide; x++) {
      for (let y = 0; y + height <= GridSide; y++) {
        if (!accept(x, y, width, height) || !this.free(x, y, width, height)) continue;
        const dx = x + width / 2 - Centre;
        const dy = y + height / 2 - Centre;
        const distance = dx * dx + dy * dy;
        if (!best || distance < best.distance) best = { x, y, distance };
      }
    }
    if (best) this.take(best.x, best.y, width, height);
    return best;
  }
}

// Fills a building's stock to a share of what it can hold.
function fillStock(rules, record, fill) {
  const capacity = rules.storage(record.kind, record.level);
  if (record.kind === HallKind || record.kind === GoldStorageKind) record.goldStorage = Math.floor(capacity.gold * fill);
  if (record.kind === HallKind || record.kind === WaterStorageKind) record.elixirStorage = Math.floor(capacity.elixir * fill);
  const production = rules.production(record.kind, record.level);
  if (production) record.producted = Math.floor(production.max * fill);
}

function makeRecord(id, kind, level, spot) {
  return { id, kind, level, x: spot.x, y: spot.y, state: 0, fammer: 0, rest_time: 0 };
}

// The base of one plan: the hall in the middle, the inner kinds around it, a ring of walls
// as long as the hall allows around those, traps in the ring's free tiles and the outer kinds
// outside it, each kind as often as the hall allows and at the highest level it allows.
function buildBase(rules, plan) {
  const ground = new Ground();
  const buildings = [];
  let lastId = 0;
  const nextId = () => ++lastId;
  const placeKinds = (kinds, accept) => {
    for (const kind of kinds) {
      const level = levelAtHall(rules, kind, plan.hall);
      if (level === 0) continue;
      const { width, height } = rules.size(kind, level);
      for (let n = 0; n < rules.hallLimit(plan.hall, kind); n++) {
        const spot = ground.place(width, height, accept);
        if (!spot) break;
        const record = makeRecord(nextId(), kind, level, spot);
        fillStock(rules, record, plan.fill);
        buildings.push(record);
      }
    }
  };

  placeKinds(InnerKinds, () => true);
  const ring = boundsOf(rules, buildings, 1);
  placeWalls(rules, plan, ring, ground, buildings, nextId);
  const inside = (x, y) => x > ring.left && x < ring.right && y > ring.top && y < ring.bottom;
  placeKinds(TrapKinds, inside);
  placeKinds(OuterKinds, (x, y, width, height) => outside(ring, x, y, width, height));
  return buildings;
}

// The rectangle around the given buildings, widened by the margin on every side.
function boundsOf(rules, buildings, margin) {
  const bounds = { left: GridSide, top: GridSide, right: 0, bottom: 0 };
  for (const record of buildings) {
    const { width, height } = rules.size(record.kind, record.level);
    bounds.left = Math.min(bounds.left, record.x - margin);
    bounds.top = Math.min(bounds.top, record.y - margin);
    bounds.right = Math.max(bounds.right, record.x + width - 1 + margin);
    bounds.bottom = Math.max(bounds.bottom, record.y + height - 1 + margin);
  }
  return bounds;
}

function outside(ring, x, y, width, height) {
  return x + width - 1 < ring.left || x > ring.right || y + height - 1 < ring.top || y > ring.bottom;
}

// Walls along the ring, from its top left corner round, as many as the hall allows.
function placeWalls(rules, plan, ring, ground, buildings, nextId) {
  const level = levelAtHall(rules, WallKind, plan.hall);
  let left = level > 0 ? rules.hallLimit(plan.hall, WallKind) : 0;
  const tiles = [];
  for (let x = ring.left; x < ring.right; x++) tiles.push([x, ring.top]);
  for (let y = ring.top; y < ring.bottom; y++) tiles.push([ring.right, y]);
  for (let x = ring.right; x > ring.left; x--) tiles.push([x, ring.bottom]);
  for (let y = ring.bottom; y > ring.top; y--) tiles.push([ring.left, y]);
  for (const [x, y] of tiles) {
    if (left === 0) break;
    if (!ground.free(x, y, 1, 1)) continue;
    ground.take(x, y, 1, 1);
    buildings.push(makeRecord(nextId(), WallKind, level, { x, y }));
    left--;
  }
}

// Research levels kept within the lines' own levels.
function researchOf(rules, plan) {
  return plan.tech.map((level, type) => {
    let top = 0;
    while (rules.mainTechnology(type, top + 1)) top++;
    return Math.max(0, Math.min(level, top));
  });
}

// A new opponent of the plan, its storages full to the plan's share at the given time.
function generate(rules, plan, now) {
  return {
    id: plan.id,
    name: plan.name,
    rank: plan.rank,
    hall: plan.hall,
    tech: researchOf(rules, plan),
    buildings: buildBase(rules, plan),
    seenAt: now,
    raidedAt: 0,
  };
}

// What a raid may take from one building by the loot rules.
function lootableOf(record) {
  switch (record.kind) {
    case HallKind:
      return { gold: Math.max(0, number(record.goldStorage)), elixir: Math.max(0, number(record.elixirStorage)) };
    case GoldStorageKind: return { gold: Math.floor(Math.max(0, number(record.goldStorage)) * 0.25), elixir: 0 };
    case WaterStorageKind: return { gold: 0, elixir: Math.floor(Math.max(0, number(record.elixirStorage)) * 0.25) };
    case GoldMineKind: return { gold: Math.floor(Math.max(0, number(record.producted)) * 0.5), elixir: 0 };
    case SunWellKind: return { gold: 0, elixir: Math.floor(Math.max(0, number(record.producted)) * 0.5) };
    default: return { gold: 0, elixir: 0 };
  }
}

// Takes what a raid looted from a building out of its stock.
function takeFrom(record, gold, elixir) {
  const less = (value, amount) => Math.max(0, number(value) - amount);
  if (record.kind === GoldMineKind) record.producted = less(record.producted, gold);
  else if (record.kind === SunWellKind) record.producted = less(record.producted, elixir);
  else {
    if (gold > 0) record.goldStorage = less(record.goldStorage, gold);
    if (elixir > 0) record.elixirStorage = less(record.elixirStorage, elixir);
  }
}

function totalsOf(opponent) {
  const totals = { gold: 0, elixir: 0 };
  for (const record of opponent.buildings) {
    totals.gold += Math.max(0, number(record.goldStorage)) + (record.kind === GoldMineKind ? number(record.producted) : 0);
    totals.elixir += Math.max(0, number(record.elixirStorage)) + (record.kind === SunWellKind ? number(record.producted) : 0);
  }
  return totals;
}

// Brings an opponent's stock up to the time: its mines and wells produce by the rules on the
// server's clock, and storages raided a day ago or more are full to the plan's share again.
function regrow(rules, opponent, now) {
  const plan = Plans.find((entry) => entry.id === opponent.id);
  const hours = Math.max(0, now - number(opponent.seenAt)) / 3600;
  const refill = plan && opponent.raidedAt > 0 && now - opponent.raidedAt >= RefillSeconds;
  for (const record of opponent.buildings) {
    const production = rules.production(record.kind, record.level);
    if (production) {
      record.producted = Math.min(production.max, Math.floor(number(record.producted) + production.perHour * hours));
    } else if (refill) {
      fillStock(rules, record, plan.fill);
    }
  }
  opponent.seenAt = now;
  if (refill) opponent.raidedAt = 0;
}

// The stored opponents, kept in the given state object (the model's), made on first use.
class Opponents {
  constructor(rules, state, now) {
    this.rules = rules;
    this.state = state;
    if (!Array.isArray(state.opponents) || state.opponents.length === 0) {
      state.opponents = Plans.map((plan) => generate(rules, plan, now));
      state.turn = 0;
    }
  }

  // The next opponent of the search, in turn, brought up to the time.
  next(now) {
    const list = this.state.opponents;
    const turn = Number.isInteger(this.state.turn) ? this.state.turn : 0;
    this.state.turn = (turn + 1) % list.length;
    const opponent = list[turn % list.length];
    regrow(this.rules, opponent, now);
    return opponent;
  }

  byId(id, now) {
    const opponent = this.state.opponents.find((entry) => entry.id === Number(id)) || null;
    if (opponent) regrow(this.rules, opponent, now);
    return opponent;
  }
}

// A stored opponent's base as a visit shows it ("player.playerHandler.show" with its "pid"),
// from the state the opponents are kept in; null when there is no such opponent.
function visitOf(state, id) {
  const opponent = state && Array.isArray(state.opponents) ? state.opponents.find((entry) => entry.id === Number(id)) : null;
  if (!opponent) return null;
  const totals = totalsOf(opponent);
  return {
    code: 200,
    player: { id: opponent.id, name: opponent.name, rank: opponent.rank, vip: 0, is_friend: 0, clan_id: 0,
              gold: totals.gold, elixir: totals.elixir },
    main_tech: opponent.tech.map((level, type) => ({ type, level })),
    buildings: JSON.parse(JSON.stringify(opponent.buildings)),
  };
}

module.exports = { Opponents, lootableOf, takeFrom, totalsOf, visitOf };
