'use strict';
// The player's rune holes and bag runes, kept in the player model: "player.runeHandler.list"
// shows them, "setup" sets a bag rune into the first open empty hole, "clean" takes a hole's
// rune back into the bag, "active" opens the first locked hole for its price in gems and "mix"
// fuses the five bag runes of its "list" (the "target", last of the list, is the main rune)
// into the target's next level.
// Options (the scenario's "handlers": {"runes": {...}}): "holes" and "packages" to start from
// (one rune inlaid, one open hole, three locked at 100, 200 and 300 by default; the holes are
// the player's inlaid runes, the gems the player's), and "refuse": {"setup": code, "clean":
// code, "active": code} (also "mix") to answer those routes with a code and change nothing. The asset pack's rune
// ids end in their level, 1 to 3 (p2011 → p2012 → p2013), which is how "mix" finds the next
// level.
// The command {"cmd": "handler", "name": "runes"} answers the state.

const defaultHoles = [
  { actived: 1, id: 'p2021', price: 0 },
  { actived: 1, id: '', price: 0 },
  { actived: 0, id: '', price: 100 },
  { actived: 0, id: '', price: 200 },
  { actived: 0, id: '', price: 300 },
];
const defaultPackages = [
  { id: 'p2011', cnt: 1, type: 'rune', name: '统帅符文1级' },
  { id: 'p2031', cnt: 2, type: 'rune', name: '急速符文1级' },
];

function create(context) {
  const options = context.options;
  const copy = (value) => JSON.parse(JSON.stringify(value));
  const model = context.model;
  // The holes are the player's inlaid runes (the player block's "rune"), the packages the runes
  // of the bag; the scenario's lists start them when the player has none yet.
  if (!model.runes) model.runes = { packages: copy(options.packages || defaultPackages) };
  if (!Array.isArray(model.player.rune) || model.player.rune.length === 0) model.player.rune = copy(options.holes || defaultHoles);
  const state = {
    get holes() { return model.player.rune; },
    get packages() { return model.runes.packages; },
    set packages(list) { model.runes.packages = list; },
  };
  const refuse = options.refuse || {};
  const names = {};
  for (const record of state.packages) if (record.name) names[record.id] = record.name;

  function setup(body) {
    const position = state.packages.findIndex((record) => record.id === body.item_id && record.cnt > 0);
    const hole = state.holes.find((each) => each.actived && !each.id);
    if (position < 0 || !hole) return { code: 500 };
    hole.id = body.item_id;
    const record = state.packages[position];
    if (record.cnt === 1) state.packages.splice(position, 1);
    else record.cnt -= 1;
    return { code: 200 };
  }

  function clean(body) {
    const hole = state.holes[Number(body.index)];
    if (!hole || !hole.actived || !hole.id) return { code: 500 };
    const record = state.packages.find((each) => each.id === hole.id);
    if (record) record.cnt += 1;
    else state.packages.unshift({ id: hole.id, cnt: 1, type: 'rune', name: names[hole.id] || '' });
    hole.id = '';
    return { code: 200 };
  }

  function active() {
    const hole = state.holes.find((each) => !each.actived);
    if (!hole) return { code: 500 };
    if (!model.take('gem', hole.price)) return { code: 430, player: model.playerBlock() };
    hole.actived = 1;
    hole.id = '';
    return { code: 200, player: model.playerBlock() };
  }

  function nextLevel(id) {
    const match = /^(p20\d)([12])$/.exec(id);
    return match ? match[1] + String(Number(match[2]) + 1) : null;
  }

  function mix(body) {
    const list = Array.isArray(body.list) ? body.list : [];
    const next = nextLevel(body.target);
    if (list.length !== 5 || list[4] !== body.target || !next) return { code: 500 };
    const wanted = {};
    for (const id of list) wanted[id] = (wanted[id] || 0) + 1;
    for (const id of Object.keys(wanted)) {
      const record = state.packages.find((each) => each.id === id);
      if (!record || record.cnt < wanted[id]) return { code: 500 };
    }
    for (const id of Object.keys(wanted)) state.packages.find((each) => each.id === id).cnt -= wanted[id];
    state.packages = state.packages.filter((record) => record.cnt > 0);
    const fused = state.packages.find((record) => record.id === next);
    if (fused) fused.cnt += 1;
    else state.packages.unshift({ id: next, cnt: 1, type: 'rune', name: names[next] || '' });
    return { code: 200 };
  }

  const answers = { setup, clean, active, mix };
  return {
    reply(route, body) {
      const action = route.split('.').pop();
      if (action === 'list') return { code: 200, ret: { packages: copy(state.packages), runes: copy(state.holes) } };
      if (refuse[action]) return { code: Number(refuse[action]) };
      const answer = answers[action];
      return answer ? answer(body || {}) : { code: 500 };
    },
    command() {
      return { holes: copy(state.holes), packages: copy(state.packages), gems: model.player.gem };
    },
  };
}

module.exports = { create };
