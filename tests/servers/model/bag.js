'use strict';
// The player's bag in the player model (model.bag): items {id, name, type, cnt}, the runes among
// them (type "rune") the laboratory's too, so the bag and the laboratory show one list.
//
//   startBag(model, bagOptions, runeOptions)  when the model has no bag yet: the bag handler's
//       "items" (a troop card, gold, gems, crystal and two boxes by default) with, as its runes,
//       the runes handler's "packages", else the runes of the given "items", else two kinds
//   runesOf(model)              the rune items, in the bag's order (the same records)
//   takeFromBag(model, id, count) -> how many were taken (at most what is held, 0 when none)
//   addToBag(model, id, count, {names, first})  a held item counts up, another is added at the
//       end (at the front with "first"), named by names(id) -> {name, type}

const DefaultItems = [
  { id: 'p1001', name: '步兵卡', type: 'soldier', cnt: 3 },
  { id: 'p101', name: '金币', type: 'gold', cnt: 2 },
  { id: 'p103', name: '宝石', type: 'gem', cnt: 5 },
  { id: 'p100', name: '水晶', type: 'crystal', cnt: 1 },
  { id: 'p300', name: '宝箱', type: 'box', cnt: 4 },
  { id: 'p302', name: '金宝箱', type: 'box', cnt: 1 },
];
const DefaultRunes = [
  { id: 'p2011', cnt: 1, type: 'rune', name: '统帅符文1级' },
  { id: 'p2031', cnt: 2, type: 'rune', name: '急速符文1级' },
];

const copy = (value) => JSON.parse(JSON.stringify(value));
const isRune = (item) => String(item.type || '') === 'rune';

function startBag(model, bagOptions, runeOptions) {
  if (Array.isArray(model.bag)) return;
  const items = copy((bagOptions && bagOptions.items) || DefaultItems);
  const given = runeOptions && runeOptions.packages;
  const runes = given ? copy(given).map((rune) => Object.assign({ type: 'rune' }, rune))
    : bagOptions && bagOptions.items ? items.filter(isRune) : copy(DefaultRunes);
  model.bag = items.filter((item) => !isRune(item)).concat(runes);
}

function runesOf(model) {
  return (model.bag || []).filter(isRune);
}

function takeFromBag(model, id, count) {
  const position = model.bag.findIndex((item) => item.id === id && item.cnt > 0);
  if (position < 0) return 0;
  const item = model.bag[position];
  const taken = Math.max(1, Math.min(Math.floor(Number(count)) || 1, item.cnt));
  item.cnt -= taken;
  if (item.cnt === 0) model.bag.splice(position, 1);
  return taken;
}

function addToBag(model, id, count, how) {
  const held = model.bag.find((item) => item.id === id);
  if (held) {
    held.cnt += count;
    return;
  }
  const known = (how && how.names && how.names(id)) || {};
  const item = { id, name: known.name || '', type: known.type || '', cnt: count };
  if (how && how.first) model.bag.unshift(item);
  else model.bag.push(item);
}

module.exports = { startBag, runesOf, takeFromBag, addToBag };
