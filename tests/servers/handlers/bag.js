'use strict';
// The player's bag, kept in the player model: "player.bagHandler.show" lists it, "use" takes the
// asked count of an item (at most what is held) and gives the player what it holds (troops,
// gold and elixir up to the storages' room, gems, crystal), and "openBox" opens that many of a
// box, which the next list shows fewer, answering the box's prizes (crystal to the player,
// the others into the bag).
// Options (the scenario's "handlers": {"bag": {...}}): "items" to start from (a troop card,
// gold, gems, crystal, two boxes and a rune by default; [] for an empty bag), "prizes" what
// a box yields (30 crystal and a rune by default) and "refuse": {"use": code, "openBox": code}
// to answer those routes with a code and change nothing.
// The command {"cmd": "handler", "name": "bag"} answers the state.

const defaultItems = [
  { id: 'p1001', name: '步兵卡', type: 'soldier', cnt: 3 },
  { id: 'p101', name: '金币', type: 'gold', cnt: 2 },
  { id: 'p103', name: '宝石', type: 'gem', cnt: 5 },
  { id: 'p100', name: '水晶', type: 'crystal', cnt: 1 },
  { id: 'p300', name: '宝箱', type: 'box', cnt: 4 },
  { id: 'p302', name: '金宝箱', type: 'box', cnt: 1 },
  { id: 'p2011', name: '统帅符文1级', type: 'rune', cnt: 1 },
];
const defaultPrizes = [
  { id: 'p100', cnt: 30 },
  { id: 'p2011', cnt: 1 },
];

function create(context) {
  const options = context.options;
  const copy = (value) => JSON.parse(JSON.stringify(value));
  const model = context.model;
  if (!Array.isArray(model.bag)) model.bag = copy(options.items || defaultItems);
  const state = { get items() { return model.bag; }, used: [] };
  const prizes = copy(options.prizes || defaultPrizes);
  const refuse = options.refuse || {};

  // Takes up to count of the item; how many were taken, 0 when it is not held.
  function take(id, count) {
    const position = state.items.findIndex((item) => item.id === id && item.cnt > 0);
    if (position < 0) return 0;
    const item = state.items[position];
    const taken = Math.max(1, Math.min(Number(count) || 1, item.cnt));
    item.cnt -= taken;
    if (item.cnt === 0) state.items.splice(position, 1);
    return taken;
  }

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
    const held = state.items.find((item) => item.id === id);
    const known = context.rules.item(id);
    if (held) held.cnt += count;
    else state.items.push({ id, name: known ? known.name : '', type: known ? known.type : '', cnt: count });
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
