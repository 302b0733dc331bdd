'use strict';
// The shop's routes for the local game server: gem purchases ("player.playerHandler.buy") and
// real-money orders ("player.playerHandler.purchasePartner"), spending and giving the player
// model's gems, gold, elixir and shield; a bag item bought goes into the player's bag. It keeps
// the orders for the server's life; a bill reported paid ({"cmd": "handler", "name": "shop",
// "paid": BILLNO}) gives the order's gems and is pushed as "msg.purchase", once.
//
// Options (the scenario's "handlers": {"shop": {...}}): "prices" {type: gems} for shields by
// hours ("shield24" ...) and bag items ("p300" ...), "packs" {product_id: gems}, "amounts"
// {product_id: price}, "refuseOrders": true. The exchange rate follows the town hall's level.

const { Rules } = require('../model/rules');
const { startBag, addToBag: addItem } = require('../model/bag');

exports.create = (context) => {
  const options = context.options || {};
  const model = context.model;
  const player = model.player;
  const prices = Object.assign({ shield24: 100, shield48: 150, shield168: 250, p300: 50, p301: 120,
                                 p302: 300, p303: 200 }, options.prices || {});
  const packs = options.packs || {};
  const orders = new Map();
  let nextBill = 1001;

  // The gems a purchase costs and what it gives; null for one the shop does not sell.
  function purchaseOf(type, count) {
    if (type === 'gold' || type === 'elixir') {
      const capacity = model.capacity()[type];
      const have = player[type];
      const amount = count >= 100 ? Math.max(0, capacity - have) : Math.floor(capacity * count / 100);
      if (amount <= 0 || have + amount > capacity) return null;
      return { gems: Rules.gemsForResource(amount, model.hallLevel()), apply: () => { model.give(type, amount); } };
    }
    if (type === 'shield') {
      const price = prices[`shield${count}`];
      const extend = () => { player.shieldEnds = Math.max(player.shieldEnds || 0, model.now()) + count * 3600; };
      return price === undefined ? null : { gems: price, apply: extend };
    }
    const price = prices[type];
    return price === undefined ? null : { gems: price * Math.max(1, count), apply: () => addToBag(type, Math.max(1, count)) };
  }

  // The bag starts as the bag handler would start it, so an item bought before the bag was
  // ever opened is kept too.
  function addToBag(id, count) {
    startBag(model, context.optionsOf('bag'), context.optionsOf('runes'));
    addItem(model, id, count, { names: (known) => context.rules.item(known) });
  }

  function buy(body) {
    const purchase = purchaseOf(String(body.type), Number(body.cnt) || 0);
    if (!purchase) return { code: 501, player: model.playerBlock() };
    if (!model.take('gem', purchase.gems)) return { code: 500, player: model.playerBlock() };
    purchase.apply();
    return { code: 200, player: model.playerBlock() };
  }

  function order(body) {
    const product = String(body.product_id || '');
    if (options.refuseOrders || packs[product] === undefined) return { code: 500 };
    const billno = nextBill++;
    orders.set(billno, { product, gems: packs[product], paid: false });
    return { code: 200, amount: Number(options.amounts && options.amounts[product]) || 1, billno, product_id: product };
  }

  return {
    reply(route, body) {
      if (route === 'player.playerHandler.buy') return buy(body);
      if (route === 'player.playerHandler.purchasePartner') return order(body);
      return { code: 500 };
    },
    command(command) {
      const bill = orders.get(Number(command.paid));
      if (!bill || bill.paid) return { paid: false };
      bill.paid = true;
      model.give('gem', bill.gems);
      // The game's pushes all come on "notify", named by their "route".
      context.push('notify', { route: 'msg.purchase', gem: bill.gems });
      return { paid: true, gem: bill.gems };
    },
  };
};
