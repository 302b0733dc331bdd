'use strict';
// The player's bag, kept in the player model (model/bag.js): "player.bagHandler.show" lists it,
// "use" takes the asked count of an item (at most what is held) and gives the player what it
// holds (troops, gold and elixir up to the storages' room, gems, crystal), and "openBox" opens
// that many of a box, which the next list shows fewer, answering the box's prizes (crystal to
// the player, the others into the bag). Its runes are the laboratory's (handlers/runes.js):
// one list, so a rune a box gives or the laboratory fuses shows in both.
// Options (the scenario's "handlers": {"bag": {...}}): "items" to start from when the model has
// no bag yet (a troop card, gold, gems, crystal and two boxes by default, with the runes
// handler's "packages" as the runes; [] for an empty bag), "prizes" what a box yields (30
// crystal and a rune by default) and "refuse": {"use": code, "openBox": code} to answer those
// routes with a code and change nothing.
// The command {"cmd": "handler", "name": "bag"} answers the state.

const { startBag, takeFromBag, addToBag } = require('../model/bag');

const defaultPrizes = [
  { id: 'p100', cnt: 30 },
  { id: 'p2011', cnt: 1 },
];

function create(context) {
  const options = context.options;
  const copy = (value) => JSON.parse(JSON.stringify(value));
  const model = context.model;
  startBag(model, options, context.optionsOf('runes'));
  const state = { get items() { return model.bag; }, used: [] };
  const prizes = copy(options.prizes || defaultPrizes);
  const refuse = options.refuse || {};
  const take = (id, count) => takeFromBag(model, id, count);

  // What a used item gives the player: troops into the camps, gold and elixir up to the
  // storages' room, gems and crystal whole.
  function apply(item, count) {
    const type = String(item.type || '');
    if (type.includes('soldier')) {
      const known = context.rules.item(item.id);
      if (known && known.subType) model.house(known.subType, count);
    } else if (type.includes('gold')) model.give('gold', count);
    else if (type.includes('elixir')) model.give('elixir', count);
    else if (type.includes('gem')) model.give('gem', count);
    else if (type.includes('crystal')) model.give('crystal', count);
  }

  function use(body) {
    const item = state.items.find((each) => each.id === body.item_id && each.cnt > 0);
    const taken = item ? take(body.item_id, body.cnt) : 0;
    if (!taken) return { code: 500, player: model.playerBlock() };
    apply(item, taken);
    state.used.push({ id: body.item_id, cnt: taken });
    return { code: 200, data: { cnt: taken }, player: model.playerBlock() };
  }

  // Crystal goes to the player; every other prize into the bag.
  function openBox(body) {
    const box = state.items.find((item) => item.id === body.item_id);
    if (!box || box.type.indexOf('box') < 0) return { code: 500 };
    const opened = take(body.item_id, body.cnt);
    const won = prizes.map((prize) => ({ id: prize.id, cnt: prize.cnt * opened }));
    for (const prize of won) {
      if (prize.id === 'p100') model.give('crystal', prize.cnt);
      else addItem(prize.id, prize.cnt);
    }
    return { code: 200, data: won };
  }

  function addItem(id, count) {
    addToBag(model, id, count, { names: (known) => context.rules.item(known) });
  }

  const answers = { use, openBox };
  return {
    reply(route, body) {
      const action = route.split('.').pop();
      if (action === 'show') return { code: 200, bag: copy(state.items) };
      if (refuse[action]) return { code: Number(refuse[action]) };
      const answer = answers[action];
      return answer ? answer(body || {}) : { code: 500 };
    },
    command() {
      return { items: copy(state.items), used: copy(state.used) };
    },
  };
}

module.exports = { create };
