'use strict';
// The shop's routes for the local game server: gem purchases ("player.playerHandler.buy") and
// real-money orders ("player.playerHandler.purchasePartner"). It keeps the player's gold,
// elixir, gems and storage capacities and the orders for the server's life; a bill reported
// paid ({"cmd": "handler", "name": "shop", "paid": BILLNO}) is pushed as "msg.purchase" with
// the order's gems, once.
//
// Options (the scenario's "handlers": {"shop": {...}}): "player" {gold, elixir, gem, maxGold,
// maxElixir}, "hallLevel" (the exchange rate), "prices" {type: gems} for shields by hours
// ("shield24" ...) and bag items ("p300" ...), "packs" {product_id: gems}, "refuseOrders": true.

// The client's rate of gems for resources, by town-hall level.
function rateOf(hallLevel) {
  const rates = { 2: 800, 3: 900, 4: 1000, 5: 1150, 6: 1500, 7: 2000, 8: 2500, 9: 3000, 10: 3000 };
  return rates[hallLevel] || 700;
}

function gemsFor(amount, hallLevel) {
  return Math.max(1, Math.floor(amount / rateOf(hallLevel)) + 1);
}

exports.create = (context) => {
  const options = context.options || {};
  const player = Object.assign({ gold: 0, elixir: 0, gem: 0, maxGold: 0, maxElixir: 0, shield: 0 },
                               options.player || {});
  const prices = Object.assign({ shield24: 100, shield48: 150, shield168: 250, p300: 50, p301: 120,
                                 p302: 300, p303: 200 }, options.prices || {});
  const packs = options.packs || {};
  const orders = new Map();
  let nextBill = 1001;

  // The gems a purchase costs and what it gives; null for one the shop does not sell.
  function purchaseOf(type, count) {
    if (type === 'gold' || type === 'elixir') {
      const capacity = type === 'gold' ? player.maxGold : player.maxElixir;
      const have = player[type];
      const amount = count >= 100 ? Math.max(0, capacity - have) : Math.floor(capacity * count / 100);
      if (amount <= 0 || have + amount > capacity) return null;
      return { gems: gemsFor(amount, options.hallLevel), apply: () => { player[type] += amount; } };
    }
    if (type === 'shield') {
      const price = prices[`shield${count}`];
      return price === undefined ? null : { gems: price, apply: () => { player.shield += count * 3600; } };
    }
    const price = prices[type];
    return price === undefined ? null : { gems: price * Math.max(1, count), apply: () => {} };
  }

  function buy(body) {
    const purchase = purchaseOf(String(body.type), Number(body.cnt) || 0);
    if (!purchase) return { code: 501 };
    if (player.gem < purchase.gems) return { code: 500 };
    player.gem -= purchase.gems;
    purchase.apply();
    // The client keeps its own storage capacities; only what was bought comes back.
    const { gold, elixir, gem, shield } = player;
    return { code: 200, player: { gold, elixir, gem, shield } };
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
      player.gem += bill.gems;
      // The game's pushes all come on "notify", named by their "route".
      context.push('notify', { route: 'msg.purchase', gem: bill.gems });
      return { paid: true, gem: bill.gems };
    },
  };
};
