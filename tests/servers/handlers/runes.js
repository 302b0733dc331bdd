'use strict';
// The player's rune holes and runes, kept in the player model: "player.runeHandler.list"
// shows them, "setup" sets a rune of the bag into the first open empty hole, "clean" takes a
// hole's rune back into the bag, "active" opens the first locked hole for its price in gems and
// "mix" fuses the five runes of its "list" (the "target", last of the list, is the main rune)
// into the target's next level. The holes are the player's inlaid runes (the player block's
// "rune"); the runes listed ("packages") are the bag's (model/bag.js, handlers/bag.js), so the
// bag shows what the laboratory sets, takes back and fuses, and the laboratory what the bag
// holds.
// Options (the scenario's "handlers": {"runes": {...}}): "holes" and "packages" to start from
// when the player has none yet (one rune inlaid, one open hole, three locked at 100, 200 and
// 300 by default; the packages are the bag's runes), and "refuse": {"setup": code, "clean":
// code, "active": code} (also "mix") to answer those routes with a code and change nothing.
// The asset pack's rune ids end in their level, 1 to 3 (p2011 → p2012 → p2013), which is how
// "mix" finds the next level.
// The command {"cmd": "handler", "name": "runes"} answers the state.

const { startBag, runesOf, takeFromBag, addToBag } = require('../model/bag');

const defaultHoles = [
  { actived: 1, id: 'p2021', price: 0 },
  { actived: 1, id: '', price: 0 },
  { actived: 0, id: '', price: 100 },
  { actived: 0, id: '', price: 200 },
  { actived: 0, id: '', price: 300 },
];

function create(context) {
  const options = context.options;
  const copy = (value) => JSON.parse(JSON.stringify(value));
  const model = context.model;
  startBag(model, context.optionsOf('bag'), options);
  if (!Array.isArray(model.player.rune) || model.player.rune.length === 0) model.player.rune = copy(options.holes || defaultHoles);
  const holes = () => model.player.rune;
  const refuse = options.refuse || {};
  // A rune new to the bag is named by the rules data and heads the list, as the laboratory
  // shows the rune it just took back or fused first.
  const names = (id) => {
    const known = context.rules.item(id);
    return { name: known ? known.name : '', type: 'rune' };
  };
  const held = (id) => runesOf(model).find((record) => record.id === id && record.cnt > 0) || null;

  function setup(body) {
    const hole = holes().find((each) => each.actived && !each.id);
    if (!held(body.item_id) || !hole) return { code: 500 };
    takeFromBag(model, body.item_id, 1);
    hole.id = body.item_id;
    return { code: 200 };
  }

  function clean(body) {
    const hole = holes()[Number(body.index)];
    if (!hole || !hole.actived || !hole.id) return { code: 500 };
    addToBag(model, hole.id, 1, { names, first: true });
    hole.id = '';
    return { code: 200 };
  }

  function active() {
    const hole = holes().find((each) => !each.actived);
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
      const record = held(id);
      if (!record || record.cnt < wanted[id]) return { code: 500 };
    }
    for (const id of Object.keys(wanted)) takeFromBag(model, id, wanted[id]);
    addToBag(model, next, 1, { names, first: true });
    return { code: 200 };
  }

  const answers = { setup, clean, active, mix };
  return {
    reply(route, body) {
      const action = route.split('.').pop();
      if (action === 'list') return { code: 200, ret: { packages: copy(runesOf(model)), runes: copy(holes()) } };
      if (refuse[action]) return { code: Number(refuse[action]) };
      const answer = answers[action];
      return answer ? answer(body || {}) : { code: 500 };
    },
    command() {
      return { holes: copy(holes()), packages: copy(runesOf(model)), gems: model.player.gem };
    },
  };
}

module.exports = { create };
