'use strict';
// The clan war's world of the local game server: who holds which node of the world map, the
// own placement, moves, scouting, revives and rescues, the action cooldown, the clan-war
// battle and the bases visited from the map, kept for the server's whole life, so the next
// war map ("war.cwarHandler.entry") shows what the last moves changed.
//
// Scenario: "handlers": {"clanwar": {"world": "clanwar_world.json", and, to refuse:
//   "signupCode": 3100 | 3102 | 3104 | 3105, "detectCode": N, "resetCode": N, "homeCode": N,
//   and "after": {route: [command...]}: control commands (as on stdin, below) run once
//   the route's reply is written, a command with "on": N after the route's Nth reply
//   (default 1) and "delay" seconds later (default 0), so a road is pushed at its pace}};
// the routes "war.cwarHandler.entry", ".signup", ".move", ".detect", ".revive",
// ".resetTickTime", ".attack", the battle's "war.cwdetailHandler.soldierSend", ".update", ".buy"
// and ".end", and "player.playerHandler.show" marked {"handler": "clanwar"}; "base": FILE (of
// the scenario's folder, {"buildings", "main_tech"}) is the base the battles are fought on.
// The attack route's own "reply" is the battle on that base, its "enemy" named after the node's
// holder, with the player block and army of the player model and the mercenary offers of a raid,
// bought from the model's gems. As in a raid, a placement is refused (400) when no troop of its
// kind and level is left; the heartbeats' loot, held to what the battle's base may lose by the
// loot rules, goes to the player, and the end takes the troops placed, not the mercenaries, from
// the model's army. "player.playerHandler.show" answers {"from_war": 1} with the own base of the
// player model, and {"pid"} of a war player with the battles' base under that player's name.
// World: {"player": id, "sence_id": N, "tick_time": seconds (the cooldown of a move; none
//   runs at the start),
//   "clan": {"1": {...}, "2": {...}}, "players": [player entry...], "nodes": [non-player
//   entry...], "reach_max": 0 | 1, "signup": [placed member...], "positions": [free node
//   ids a random placement picks from, in order], "prize": {"id": bag item} (a rescue's)}.
// A node is free when no player and no non-player holds it. A move answers "tick_time" and
// pushes the "cwar.update" with "pre_nodeId" a second later; a taken node is refused (3200).
// A move and an attack start the cooldown again; "war.cwarHandler.resetTickTime" ends it.
// A revive rebuilds a destroyed player (others are refused, 500) and pushes the update; the
// revive of a team mate is a rescue: it counts in the own "Z" and answers the "prize".
// Stdin: {"cmd": "handler", "name": "clanwar", "push": ...}:
//   "move", "pid", "to": that player walks to the node (an update with "pre_nodeId");
//   "attacked": the own node in battle (state 3), "attacker" its name;
//   "defend", "defend": 1 (beaten off) | 2 (taken: recovering, revive for "gem" gems);
//   "revive", "sname": an ally rebuilt the own base ("cwar.revive", then the update);
//   "end", "result": 0 | 1: the war is over ("cwar.end" with the players and the prize).
// module.exports.world() is the live world, for other handlers of the clan war to read.

const fs = require('fs');
const path = require('path');
const { Mercenaries, buyOffer, removeUsedTroops, troopKind } = require('./raid');
const { lootableOf } = require('../model/opponents');

const CODE_TAKEN = 3200;
const BadRequest = 400;
const NoBattle = 404;
const UPDATE_DELAY_MS = 1000;

let live = null;

function create(context) {
  const options = context.options;
  const world = JSON.parse(fs.readFileSync(path.join(context.folder, options.world || 'clanwar_world.json'), 'utf8'));
  world.players = world.players || [];
  world.nodes = world.nodes || [];
  world.signup = world.signup || [];
  live = world;
  const ownId = world.player;
  const moveCooldown = world.tick_time === undefined ? 600 : world.tick_time;
  let cooldownEnds = Date.now();
  const replies = {};
  const model = context.model;
  const battleBase = options.base ? JSON.parse(fs.readFileSync(path.join(context.folder, options.base), 'utf8')) : {};
  // The battle in progress: the troops placed and bought by "kind/level", the purchases by
  // offer, and the loot its base may still lose.
  let battle = null;

  const copy = (value) => JSON.parse(JSON.stringify(value));
  const playerById = (pid) => world.players.find((entry) => entry.pid === Number(pid));
  const holderOf = (nodeId) => world.players.find((entry) => entry.nodeId === nodeId)
                               || world.nodes.find((entry) => entry.nodeId === nodeId);
  const tickTime = () => Math.max(0, Math.ceil((cooldownEnds - Date.now()) / 1000));
  const warMap = () => ({ code: 200, tick_time: tickTime(),
                          data: { clan: world.clan || {}, player: world.players, nodes: world.nodes } });

  // The game hears every push on the "notify" route, its own route inside the body.
  const push = (route, body) => context.push('notify', Object.assign({ route }, body));
  // Only the entries given, as they stand now.
  const pushUpdate = (entries) => push('cwar.update', { tick_time: tickTime(), data: { player: copy(entries) } });
  // The update of a move carries the node left.
  const movedEntry = (entry, from) => Object.assign(copy(entry), { pre_nodeId: from });
  const moveTo = (entry, nodeId) => {
    const from = entry.nodeId;
    entry.nodeId = nodeId;
    return from;
  };
  const own = () => playerById(ownId);
  // The server keeps each answer as the route's reply: the scenario's own is read once.
  const templates = {};
  const template = (route, entry) => {
    if (!templates[route]) templates[route] = Object.assign(copy(entry.reply || { code: 200 }), copy(battleBase));
    return copy(templates[route]);
  };

  const startBattle = (buildings) => {
    const left = { gold: 0, elixir: 0 };
    for (const record of buildings || []) {
      const lootable = lootableOf(record);
      left.gold += lootable.gold;
      left.elixir += lootable.elixir;
    }
    battle = { used: {}, bought: {}, purchases: {}, left };
  };
  const armyKey = (kind, level) => `${kind}/${level}`;
  const troopsLeft = (key) => model.army.filter((entry) => armyKey(entry.type, entry.level) === key)
    .reduce((sum, entry) => sum + (Number(entry.cnt) || 0), 0) + (battle.bought[key] || 0) - (battle.used[key] || 0);

  const placement = (body) => {
    if (!battle) return { code: NoBattle, err: 'no clan-war battle' };
    const key = armyKey(troopKind(body.st), Number(body.level) || 0);
    if (troopKind(body.st) === 0 || troopsLeft(key) <= 0) return { code: BadRequest, err: `no ${body.st} of level ${body.level} left` };
    battle.used[key] = (battle.used[key] || 0) + 1;
    return { code: 200 };
  };
  // A heartbeat's summed loot, held to what the base may still lose.
  const heartbeat = (body) => {
    if (!battle) return { code: NoBattle, err: 'no clan-war battle' };
    const loot = {};
    for (const resource of ['gold', 'elixir']) {
      const reported = Math.max(0, Math.floor(Number(body[resource]) || 0));
      loot[resource] = Math.min(reported, battle.left[resource]);
      battle.left[resource] -= loot[resource];
    }
    model.giveLoot(loot);
    return { code: 200 };
  };
  const buy = (body) => {
    if (!battle) return { code: NoBattle, err: 'no clan-war battle' };
    return buyOffer(model, Mercenaries, battle.purchases, body, (offer) => {
      const key = armyKey(troopKind(offer.soldier.t), offer.soldier.l);
      battle.bought[key] = (battle.bought[key] || 0) + (Number(offer.soldier.c) || 0);
    });
  };
  const endBattle = () => {
    if (!battle) return { code: NoBattle, err: 'no clan-war battle' };
    removeUsedTroops(model, battle.used, battle.bought);
    battle = null;
    return { code: 200 };
  };

  const signup = (body) => {
    if (options.signupCode) return { code: options.signupCode };
    const nodeId = Number(body.nodeId) || world.positions.find((id) => !world.signup.some((e) => e.nodeId === id));
    const taken = world.signup.find((entry) => entry.nodeId === nodeId);
    if (!nodeId || (taken && taken.pid !== ownId)) return { code: 3102 };
    const placed = world.signup.find((entry) => entry.pid === ownId);
    if (placed) placed.nodeId = nodeId;
    else world.signup.push({ pid: ownId, site: 1, name: world.name || 'me', clevel: 5, nodeId });
    return { code: 200, state: 1, reach_max: world.reach_max || 0, signup: world.signup };
  };

  const routes = {
    'war.cwarHandler.entry': () => warMap(),
    'war.cwarHandler.signup': signup,
    'war.cwarHandler.move': (body) => {
      const nodeId = Number(body.nodeId);
      const self = own();
      if (!self || holderOf(nodeId)) return { code: CODE_TAKEN };
      cooldownEnds = Date.now() + moveCooldown * 1000;
      const from = moveTo(self, nodeId);
      setTimeout(() => pushUpdate([movedEntry(self, from)]), UPDATE_DELAY_MS);
      return { code: 200, tick_time: moveCooldown };
    },
    'war.cwarHandler.detect': (body) => {
      if (options.detectCode) return { code: options.detectCode };
      const self = own();
      if (self) self.detected = (self.detected || []).concat([Number(body.pid)]);
      return { code: 200 };
    },
    'war.cwarHandler.revive': (body) => {
      const rebuilt = playerById(body.pid);
      if (!rebuilt || rebuilt.state !== 2) return { code: 500 };
      Object.assign(rebuilt, { state: 1, left_time: 0, defend: 0 });
      const changed = [rebuilt];
      // A team mate rebuilt counts as the rescuer's rescue.
      const rescue = rebuilt.pid !== ownId;
      const rescuer = rescue ? own() : null;
      if (rescuer) {
        rescuer.Z = (rescuer.Z || 0) + 1;
        changed.push(rescuer);
      }
      context.pushAfterReply('notify', { route: 'cwar.update', tick_time: tickTime(), data: { player: copy(changed) } });
      return rescue ? { code: 200, prize: world.prize || { id: 'p300' } } : { code: 200 };
    },
    'war.cwarHandler.resetTickTime': () => {
      if (options.resetCode) return { code: options.resetCode };
      cooldownEnds = Date.now();
      return { code: 200 };
    },
    'war.cwarHandler.attack': (body, entry) => {
      const holder = holderOf(Number(body.nodeId));
      // An attack is an action: the cooldown starts again.
      cooldownEnds = Date.now() + moveCooldown * 1000;
      // A battle whose end never came (a dropped link) ends as its end would have ended it.
      if (battle) endBattle();
      const scene = template('war.cwarHandler.attack', entry);
      scene.enemy = Object.assign({}, scene.enemy, { id: Number(body.nodeId), name: holder ? holder.name : '' });
      scene.player = Object.assign(scene.player || {}, model.playerBlock());
      scene.army = model.armyRecords().filter((troop) => troop.cnt > 0);
      scene.mercenary = copy(Mercenaries);
      startBattle(scene.buildings);
      return scene;
    },
    'war.cwdetailHandler.soldierSend': placement,
    'war.cwdetailHandler.update': heartbeat,
    'war.cwdetailHandler.buy': buy,
    'war.cwdetailHandler.end': endBattle,
    'player.playerHandler.show': (body, entry) => {
      if (body.from_war) {
        if (options.homeCode) return { code: options.homeCode };
        // The way home carries the player's figures and army as the battle left them.
        return model.baseReply();
      }
      const base = template('player.playerHandler.show', entry);
      const member = playerById(body.pid);
      if (!member) return { code: 500 };
      base.player = Object.assign(base.player || {}, { id: member.pid, name: member.name });
      return base;
    },
  };

  const commands = {
    move: (command) => {
      const mover = playerById(command.pid);
      if (mover) pushUpdate([movedEntry(mover, moveTo(mover, Number(command.to)))]);
    },
    attacked: (command) => {
      Object.assign(own(), { state: 3, attacker: String(command.attacker || 'enemy') });
      pushUpdate([own()]);
    },
    defend: (command) => {
      const self = own();
      const defend = Number(command.defend) === 2 ? 2 : 1;
      Object.assign(self, { defend, attacker: String(command.attacker || 'enemy') });
      if (defend === 2) Object.assign(self, { state: 2, gem: Number(command.gem) || 20, total_time: 600, left_time: 600 });
      else self.state = 1;
      pushUpdate([self]);
      self.defend = 0;
    },
    revive: (command) => {
      push('cwar.revive', { data: { sname: String(command.sname || 'ally') } });
      Object.assign(own(), { state: 1, left_time: 0 });
      pushUpdate([own()]);
    },
    end: (command) => {
      push('cwar.end', { data: { info: world.players, prize: world.prize ? [Object.assign({ cnt: 1 }, world.prize)] : [],
                                 prize_score: 10, prize_rank: 5, result: Number(command.result) || 0 } });
    },
  };

  const run = (command) => {
    const act = commands[command.push];
    if (!act || !own()) return null;
    act(command);
    return { node: own().nodeId, state: own().state };
  };

  return {
    reply(route, body, entry) {
      const answer = routes[route];
      const reply = answer ? answer(body || {}, entry) : { code: 500 };
      replies[route] = (replies[route] || 0) + 1;
      for (const command of (options.after || {})[route] || []) {
        if ((command.on || 1) === replies[route]) setTimeout(() => run(command), (Number(command.delay) || 0) * 1000);
      }
      return reply;
    },
    command: run,
  };
}

module.exports = { create, world: () => live };
