'use strict';
// The one player the local game server keeps: every handler reads and changes this model, so
// every reply and push that carries the player agrees with every other.
//
//   const model = new PlayerModel(account, { rules, clock, onSave })
//
// State (plain JSON, what the store keeps; handlers change it in place, then call save()):
//   model.player     the player record: id, name, init (tutorial step), gold, elixir, gem,
//                    crystal, rank, vip (server time VIP ends, 0 none), shieldEnds (server time),
//                    clan_id, rune (inlaid rune holes)
//   model.buildings  building records as the entry carries them ({id, kind, level, x, y, state,
//                    fammer, ...}), plus the server's own "ends" (server time the work ends) and
//                    "since" (a mine's last collection); use buildingRecords() for the wire
//   model.army       [{type, cnt, level}] troops in the camps
//   model.training   {barracks id: [{type, cnt}]} queues, the head trained since .trainingSince[id]
//   model.tech       ten troop research levels (type k at k-1)
//   model.mainTech   [{type, level, per}] the four main technologies
//   model.bag        the bag's items, the laboratory's runes among them (model/bag.js)
//   model.friends    the friend records (handlers/friends.js)
//   model.missions, model.mail, model.clan: the handlers' records (free-form JSON owned by
//                    their handler modules)
//   model.extra      any other handler's records, by handler name
//
// Clock: now() is the server's time in seconds (the wall clock plus what advance(seconds) added,
// so tests never wait); settle() finishes the work whose time has come (constructions,
// upgrades, removals, training, research) and is run before every reply.
//
// Figures:
//   hallLevel(), capacity() -> {gold, elixir}, builders() -> {total, free}, isVip()
//   campCapacity(), housing()                   the army camps' room and the army's housing
//   trainingSeconds(type)                       a troop's training time with the train technology
//   has(resource, amount), take(resource, amount) -> bool (takes nothing when short)
//   give(resource, amount) -> amount given: gold and elixir stop at the storages' capacity
//   giveLoot({gold, elixir}) -> {gold, elixir} given, clamped the same way
//   building(id), buildingsOf(kind), nextBuildingId()
//
// Replies:
//   playerBlock()          the full player block (every field the client's verify reads)
//   buildingRecords()      the base as the entry carries it, times as seconds left
//   baseReply()            {code: 200, player, buildings, army, tech, main_tech} for the entry and the own base
//   refusal(code, err, bid)  {code, err, player, building?, buildings}: nothing was changed
//   save()                 hands the state to the store (onSave), if any

const { Rules } = require('./rules');

const Gold = 'gold';
const Elixir = 'elixir';
const WorkStates = { creating: 1, upgrading: 2, removing: 4, researching: 5, converting: 8 };
const HallKind = 100;
const BuilderHutKinds = [101, 102];
const GoldStorageKind = 300;
const ElixirStorageKind = 301;
const ArmyCampKind = 501;
const CollectTechnology = 0;
const TrainTechnology = 1;
const VipBonus = 0.5;

const copy = (value) => JSON.parse(JSON.stringify(value));

// The wall clock in seconds, moved on by advance() so tests need not wait.
class ServerClock {
  constructor(offset) {
    this.offset = Number(offset) || 0;
  }

  now() {
    return Math.floor(Date.now() / 1000) + this.offset;
  }

  advance(seconds) {
    this.offset += Number(seconds) || 0;
  }
}

// A fresh account's record, filled with what the account file leaves out.
function normalised(account) {
  const state = copy(account || {});
  state.player = Object.assign({ id: 0, name: '', init: 0, gold: 0, elixir: 0, gem: 0, crystal: 0, rank: 0,
                                 vip: 0, shieldEnds: 0, clan_id: 0, rune: [] }, state.player || {});
  for (const key of ['buildings', 'army']) state[key] = Array.isArray(state[key]) ? state[key] : [];
  state.training = state.training || {};
  state.trainingSince = state.trainingSince || {};
  state.tech = Array.isArray(state.tech) ? state.tech : [1, 1, 1, 1, 1, 1, 1, 1, 1, 1];
  state.mainTech = Array.isArray(state.mainTech) ? state.mainTech : [0, 1, 2, 3].map((type) => ({ type, level: 1, per: 60 }));
  for (const key of ['bag', 'missions', 'mail', 'friends', 'clan', 'extra']) state[key] = state[key] || null;
  state.extra = state.extra || {};
  return state;
}

// An account file gives times as seconds from the account's creation ("vipFor", "shieldFor",
// a building's "rest_time"); the model keeps them as server times.
function startedAt(account, now) {
  const state = normalised(account);
  if (state.player.vipFor !== undefined) state.player.vip = state.player.vipFor > 0 ? now + state.player.vipFor : 0;
  if (state.player.shieldFor !== undefined) state.player.shieldEnds = now + state.player.shieldFor;
  delete state.player.vipFor;
  delete state.player.shieldFor;
  for (const building of state.buildings) {
    if (building.ends === undefined) building.ends = now + (Number(building.rest_time) || 0);
    if (building.since === undefined) building.since = now;
    delete building.rest_time;
  }
  return state;
}

class PlayerModel {
  constructor(state, options) {
    this.rules = (options && options.rules) || Rules.shipped();
    // A saved account keeps how far its clock was moved on.
    this.clock = (options && options.clock) || new ServerClock(state && state.clockOffset);
    this.onSave = (options && options.onSave) || null;
    Object.assign(this, normalised(state));
  }

  // A new account from an account file's record, its relative times started now.
  static fresh(account, options) {
    const clock = (options && options.clock) || new ServerClock(0);
    return new PlayerModel(startedAt(account, clock.now()), Object.assign({}, options, { clock }));
  }

  now() { return this.clock.now(); }

  advance(seconds) {
    this.clock.advance(seconds);
    this.settle();
  }

  state() {
    const state = {};
    for (const key of ['player', 'buildings', 'army', 'training', 'trainingSince', 'tech', 'mainTech', 'bag',
                       'missions', 'mail', 'friends', 'clan', 'extra']) state[key] = this[key];
    state.clockOffset = this.clock.offset;
    return copy(state);
  }

  save() {
    if (this.onSave) this.onSave(this.state());
  }

  // ---- the base

  building(id) {
    return this.buildings.find((each) => each.id === Number(id)) || null;
  }

  buildingsOf(kind) {
    const kinds = Array.isArray(kind) ? kind : [kind];
    return this.buildings.filter((each) => kinds.includes(each.kind));
  }

  nextBuildingId() {
    return this.buildings.reduce((highest, each) => Math.max(highest, each.id), 0) + 1;
  }

  hallLevel() {
    const hall = this.buildingsOf(HallKind)[0];
    return hall ? hall.level : 0;
  }

  isVip() {
    return this.player.vip > this.now();
  }

  // The gold and elixir the hall and storages hold at most, half as much again for VIP.
  capacity() {
    const total = { gold: 0, elixir: 0 };
    for (const building of this.buildings) {
      if (![HallKind, GoldStorageKind, ElixirStorageKind].includes(building.kind)) continue;
      if (building.state === WorkStates.creating) continue;
      const room = this.rules.storage(building.kind, building.level);
      const bonus = building.kind !== HallKind && this.isVip() ? 1 + VipBonus : 1;
      total.gold += Math.floor(room.gold * bonus);
      total.elixir += Math.floor(room.elixir * bonus);
    }
    return total;
  }

  // A builder works on a construction, upgrade, removal or conversion that has a time.
  builders() {
    const total = this.buildingsOf(BuilderHutKinds).length;
    const busy = this.buildings.filter((each) => each.fammer && [WorkStates.creating, WorkStates.upgrading,
                                                                 WorkStates.removing, WorkStates.converting].includes(each.state)).length;
    return { total, free: Math.max(0, total - busy) };
  }

  // A free builder hut's id, 0 when every builder works.
  freeBuilderHut() {
    const working = new Set(this.buildings.filter((each) => each.fammer && each.state !== 0).map((each) => each.fammer));
    const hut = this.buildingsOf(BuilderHutKinds).find((each) => !working.has(each.id));
    return hut ? hut.id : 0;
  }

  campCapacity() {
    return this.buildingsOf(ArmyCampKind).filter((each) => each.state !== WorkStates.creating)
      .reduce((sum, camp) => sum + this.rules.campCapacity(camp.level), 0);
  }

  housing() {
    return this.army.reduce((sum, troop) => sum + (this.rules.troop(troop.type, troop.level) || { housing: 1 }).housing * troop.cnt, 0);
  }

  // ---- resources

  has(resource, amount) {
    return (Number(this.player[resource]) || 0) >= amount;
  }

  take(resource, amount) {
    if (amount < 0 || !this.has(resource, amount)) return false;
    this.player[resource] -= amount;
    return true;
  }

  give(resource, amount) {
    const have = Number(this.player[resource]) || 0;
    let given = Math.max(0, Math.floor(Number(amount) || 0));
    if (resource === Gold || resource === Elixir) given = Math.max(0, Math.min(given, this.capacity()[resource] - have));
    this.player[resource] = have + given;
    return given;
  }

  giveLoot(loot) {
    return { gold: this.give(Gold, (loot && loot.gold) || 0), elixir: this.give(Elixir, (loot && loot.elixir) || 0) };
  }

  // ---- timers

  // What a mine has made since its last collection, at its rate with the collect technology
  // and VIP, up to what it holds.
  produced(building) {
    const production = this.rules.production(building.kind, building.level);
    if (!production || building.state === WorkStates.creating || building.state === WorkStates.upgrading) {
      return Math.floor(Number(building.producted) || 0);
    }
    const technology = this.mainTech.find((each) => each.type === CollectTechnology);
    const level = technology ? technology.level : 0;
    const effect = Number((this.rules.mainTechnology(CollectTechnology, level) || {}).effect) || 0;
    const rate = production.perHour + Math.floor(effect * production.perHour)
      + (this.isVip() ? Math.floor(production.perHour * VipBonus) : 0);
    const hours = Math.max(0, this.now() - (building.since || this.now())) / 3600;
    return Math.floor(Math.min(production.max, (Number(building.producted) || 0) + rate * hours));
  }

  // Finishes every piece of work whose time has come.
  settle() {
    const now = this.now();
    for (const building of this.buildings.slice()) {
      if (!building.state || building.ends > now) continue;
      this.finishWork(building, building.ends);
    }
    this.settleTraining(now);
  }

  finishWork(building, at) {
    switch (building.state) {
      case WorkStates.creating: break;
      case WorkStates.upgrading:
        building.level += 1;
        break;
      case WorkStates.converting:
        building.kind = Number(building.target) || building.kind;
        delete building.target;
        break;
      case WorkStates.removing:
        // A cleared obstacle leaves the gems its removal promised.
        this.player.gem += Number(building.gem) || 0;
        this.buildings.splice(this.buildings.indexOf(building), 1);
        return;
      case WorkStates.researching: {
        const type = troopType(building.tech);
        if (type) this.tech[type - 1] = (this.tech[type - 1] || 1) + 1;
        delete building.tech;
        break;
      }
      default: return;
    }
    building.state = 0;
    building.fammer = 0;
    building.ends = at;
    building.since = at;
  }

  // Barracks train their queues' heads one troop after another into the camps' room.
  settleTraining(now) {
    for (const id of Object.keys(this.training)) {
      const queue = this.training[id];
      let since = this.trainingSince[id] || now;
      while (queue.length > 0) {
        const head = queue[0];
        const level = this.tech[head.type - 1] || 1;
        const troop = this.rules.troop(head.type, level);
        const seconds = this.trainingSeconds(head.type);
        if (!troop || since + seconds > now || this.housing() + troop.housing > this.campCapacity()) break;
        since += seconds;
        this.house(head.type, 1);
        head.cnt -= 1;
        if (head.cnt <= 0) queue.shift();
      }
      if (queue.length === 0) {
        delete this.training[id];
        delete this.trainingSince[id];
      } else {
        this.trainingSince[id] = since;
      }
    }
  }

  // A troop's training time: the train technology's time for its kind replaces the troop's own.
  trainingSeconds(type) {
    const technology = this.mainTech.find((each) => each.type === TrainTechnology);
    const level = technology ? technology.level : 0;
    const entry = level >= 1 ? this.rules.mainTechnology(TrainTechnology, level) : null;
    const own = entry && entry.effect && typeof entry.effect === 'object' ? Number(entry.effect[String(type)]) : NaN;
    if (Number.isFinite(own) && own > 0) return own;
    const troop = this.rules.troop(type, this.tech[type - 1] || 1);
    return troop ? troop.seconds : 0;
  }

  house(type, count) {
    const level = this.tech[type - 1] || 1;
    const housed = this.army.find((each) => each.type === type);
    if (housed) housed.cnt += count;
    else this.army.push({ type, cnt: count, level });
  }

  // ---- replies

  playerBlock() {
    const player = this.player;
    const builders = this.builders();
    const capacity = this.capacity();
    const block = Object.assign({}, player, {
      gold: player.gold, elixir: player.elixir, gem: player.gem, crystal: player.crystal, rank: player.rank,
      shield: Math.max(0, (player.shieldEnds || 0) - this.now()), maxGold: capacity.gold, maxElixir: capacity.elixir,
      freeFammer: builders.free, totalFammer: builders.total, name: player.name, id: player.id,
      vip: this.isVip() ? player.vip : 0, clan_id: player.clan_id, init: player.init, rune: copy(player.rune || []),
    });
    delete block.shieldEnds;
    return block;
  }

  buildingRecord(building) {
    const record = copy(building);
    const now = this.now();
    delete record.ends;
    delete record.since;
    record.rest_time = record.state ? Math.max(0, (building.ends || now) - now) : 0;
    if (this.rules.production(building.kind, building.level)) record.producted = this.produced(building);
    return record;
  }

  buildingRecords() {
    const records = this.buildings.map((each) => this.buildingRecord(each));
    this.spreadStorage(records);
    return records;
  }

  // The hall and the storages show what they hold: the player's gold and elixir spread over
  // them by their capacities.
  spreadStorage(records) {
    for (const [resource, kind, field] of [[Gold, GoldStorageKind, 'goldStorage'], [Elixir, ElixirStorageKind, 'elixirStorage']]) {
      const holders = records.filter((each) => each.kind === HallKind || each.kind === kind);
      const room = holders.map((each) => this.rules.storage(each.kind, each.level)[resource]);
      const total = room.reduce((sum, each) => sum + each, 0);
      let left = Number(this.player[resource]) || 0;
      holders.forEach((holder, index) => {
        const share = index === holders.length - 1 ? left : Math.min(left, total ? Math.floor(left * room[index] / total) : 0);
        holder[field] = share;
        left -= share;
      });
    }
  }

  armyRecords() {
    return copy(this.army);
  }

  baseReply() {
    this.settle();
    return { code: 200, player: this.playerBlock(), buildings: this.buildingRecords(), army: this.armyRecords(),
             tech: copy(this.tech), main_tech: copy(this.mainTech) };
  }

  refusal(code, err, bid) {
    this.settle();
    const reply = { code, err, player: this.playerBlock() };
    const building = bid === undefined ? null : this.building(bid);
    if (building) reply.building = this.buildingRecord(building);
    reply.buildings = this.buildingRecords();
    return reply;
  }
}

// "s03" to 3; 0 for any other text.
function troopType(code) {
  const match = /^s(\d\d)$/.exec(String(code || ''));
  const type = match ? Number(match[1]) : 0;
  return type >= 1 && type <= 10 ? type : 0;
}

function troopCode(type) {
  return `s${String(type).padStart(2, '0')}`;
}

module.exports = { PlayerModel, ServerClock, WorkStates, troopType, troopCode };
