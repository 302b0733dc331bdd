'use strict';
// The game's rules as the server applies them, read from the rules data the game ships
// (assets/ZRConfig): building sizes, costs, times and levels, the town hall's limits per level,
// storage and camp capacities, production, troop housing, training and research, and the main
// technologies. Every figure is a number here; the files keep them as text.
//
//   const rules = Rules.load(folder)        // folder of BuildingConfig.plist and the others
//   rules.keyOf(kind)                       // "cannon" for 401, null for an unknown kind
//   rules.maxLevel(kind), rules.size(kind, level) -> {width, height}
//   rules.level(kind, level)                // that level's property, numbers, or null
//   rules.cost(kind, level)                 // {resource: "gold"|"elixir"|"crystal", amount, seconds}
//   rules.hallLimit(hallLevel, kind)        // how many of the kind that hall allows
//   rules.storage(kind, level)              // {gold, elixir} capacity it adds
//   rules.production(kind, level)           // {resource, perHour, max} or null
//   rules.campCapacity(level), rules.trainingRoom(level), rules.unlockedTroop(level)
//   rules.troop(type, level)                // {housing, seconds, cost} (cost in elixir)
//   rules.research(type, toLevel)           // {resource, amount, seconds, labLevel} or null
//   rules.maxTroopLevel(type)
//   rules.mainTechnology(type, level)       // {resource, amount, gems, probability, delta, max, demotion, effect}
//   rules.item(id)                          // a bag item's {id, type, name, subType}, or null
//   Rules.gemsForSeconds(s), Rules.gemsForResource(amount, hallLevel)  // the client's prices

const path = require('path');
const { readPlist } = require('./plist_reader');

// Server building kinds to the rules data's keys.
const KindKeys = {
  100: 'hall', 101: 'builder_hut', 102: 'builder_hut', 200: 'gold_mine', 201: 'sun_well',
  300: 'gold_storage', 301: 'water_storage', 400: 'wall', 401: 'cannon', 402: 'archer_tower',
  403: 'air_defense', 404: 'motar', 405: 'bomb', 406: 'trap', 407: 'super_bomb',
  408: 'lightning_tower', 409: 'fire_tower', 410: 'blizzard_tower', 500: 'barrack',
  501: 'army_camp', 502: 'laboratory',
};
// Decorations and obstacles keep one property per kind, under the kind's number.
const DecorationKinds = { first: 600, last: 610 };
const ObstacleKinds = { first: 700, last: 706 };
const TroopTypes = 10;

const Resources = { 0: 'gold', 1: 'elixir', 100: 'gem', 101: 'crystal' };

function numbers(record) {
  const result = {};
  for (const [key, value] of Object.entries(record || {})) {
    const number = Number(value);
    result[key] = typeof value === 'string' && value.trim() !== '' && Number.isFinite(number) ? number : value;
  }
  return result;
}

function isDecoration(kind) { return kind >= DecorationKinds.first && kind <= DecorationKinds.last; }
function isObstacle(kind) { return kind >= ObstacleKinds.first && kind <= ObstacleKinds.last; }

class Rules {
  constructor(buildings, technologies, troops, items) {
    this.buildings = buildings;
    this.technologies = technologies;
    this.troops = troops;
    this.items = items || {};
  }

  static load(folder) {
    const read = (name) => readPlist(path.join(folder, name));
    const troops = {};
    for (let type = 1; type <= TroopTypes; type++) troops[type] = read(`role_${type}_config.plist`);
    return new Rules(read('BuildingConfig.plist'), read('TechnologyConfig.plist'), troops, read('bag_info_config.plist'));
  }

  // The shipped rules data, from the repository's assets.
  static shipped() {
    if (!Rules.cached) Rules.cached = Rules.load(path.join(__dirname, '..', '..', '..', 'assets', 'ZRConfig'));
    return Rules.cached;
  }

  static isDecoration(kind) { return isDecoration(kind); }
  static isObstacle(kind) { return isObstacle(kind); }

  keyOf(kind) {
    if (isDecoration(kind)) return 'decoration';
    if (isObstacle(kind)) return 'obstacle';
    return KindKeys[kind] || null;
  }

  entryOf(kind) {
    const key = this.keyOf(kind);
    return key ? this.buildings[key] || null : null;
  }

  maxLevel(kind) {
    if (isDecoration(kind) || isObstacle(kind)) return 1;
    const entry = this.entryOf(kind);
    return entry ? Object.keys(entry.property || {}).length : 0;
  }

  level(kind, level) {
    const entry = this.entryOf(kind);
    if (!entry) return null;
    const key = isDecoration(kind) || isObstacle(kind) ? String(kind) : String(level);
    const property = (entry.property || {})[key];
    return property ? numbers(property) : null;
  }

  size(kind, level) {
    const entry = this.entryOf(kind);
    if (!entry) return null;
    const own = this.level(kind, Math.max(1, level)) || {};
    return { width: Number(entry.width || own.width) || 1, height: Number(entry.height || own.height) || 1 };
  }

  cost(kind, level) {
    const property = this.level(kind, level);
    if (!property) return null;
    return { resource: Resources[property.resource_type] || 'gold', amount: property.resource_cost || 0,
             seconds: property.time_cost || 0 };
  }

  // The hall level a building level needs.
  hallNeeded(kind, level) {
    const property = this.level(kind, level);
    return property ? property.hall_level || 1 : Infinity;
  }

  hallLimit(hallLevel, kind) {
    if (kind === 100) return 1;
    const hall = this.level(100, hallLevel);
    if (!hall) return 0;
    if (isDecoration(kind)) return (this.level(kind, 1) || {}).max || 0;
    if (isObstacle(kind)) return 0;
    return hall[this.keyOf(kind)] || 0;
  }

  storage(kind, level) {
    const property = this.level(kind, level) || {};
    if (kind === 100) return { gold: property.storage_gold_max || 0, elixir: property.storage_water_max || 0 };
    if (kind === 300) return { gold: property.storage_gold_max || 0, elixir: 0 };
    if (kind === 301) return { gold: 0, elixir: property.storage_gold_max || 0 };
    return { gold: 0, elixir: 0 };
  }

  production(kind, level) {
    if (kind !== 200 && kind !== 201) return null;
    const property = this.level(kind, level);
    if (!property) return null;
    return { resource: kind === 200 ? 'gold' : 'elixir', perHour: property.generation_per_hour || 0,
             max: property.generation_max || 0 };
  }

  campCapacity(level) { return (this.level(501, level) || {}).capacity || 0; }
  trainingRoom(level) { return (this.level(500, level) || {}).max_training || 0; }
  unlockedTroop(level) { return (this.level(500, level) || {}).unlock_soldier || 0; }

  maxTroopLevel(type) {
    const troop = this.troops[type];
    return troop ? Object.keys(troop.property_level || {}).length : 0;
  }

  troop(type, level) {
    const troop = this.troops[type];
    if (!troop) return null;
    const base = numbers(troop.property_base);
    const own = numbers((troop.property_level || {})[`level_${level}`]);
    return { housing: base.housing_space || 1, seconds: base.training_time || 0,
             cost: (base.training_cost || 0) + (own.training_cost_plus || 0) };
  }

  research(type, toLevel) {
    const troop = this.troops[type];
    const entry = troop && (troop.property_level || {})[`level_${toLevel}`];
    if (!entry) return null;
    const own = numbers(entry);
    return { resource: Resources[own.cost_type] || 'elixir', amount: own.upgrade_cost || 0,
             seconds: Math.round((own.upgrade_hour || 0) * 3600), labLevel: own.lab_lv_require || 1 };
  }

  mainTechnology(type, level) {
    const technology = (this.technologies || [])[type];
    const entry = technology && (technology.levels || {})[String(level)];
    if (!entry) return null;
    const own = numbers(entry);
    return { key: technology.server_key, resource: Resources[own.cost_type] || 'gold', amount: own.cost_count || 0,
             gems: own.gem_cost || 0, probability: own.base_probability || 0, delta: own.delta_probability || 0,
             max: own.max_probablility || 100, demotion: own.demotion || 0, effect: entry.effect };
  }

  // A bag item's {id, type, name, subType}; null for an id the bag does not know.
  item(id) {
    const entry = this.items[id];
    return entry ? { id, type: entry.type || '', name: entry.name || '', subType: Number(entry.subType) || 0 } : null;
  }

  // The gem price of a remaining time, as the client computes it.
  static gemsForSeconds(seconds) {
    const minutes = Math.max(0, seconds) / 60;
    return Math.floor(minutes / (minutes / 600 + 3)) + 1;
  }

  // The gem price of an amount of gold or elixir at a town hall level, as the client computes it.
  static gemsForResource(amount, hallLevel) {
    if (amount <= 0) return 0;
    const rates = { 2: 800, 3: 900, 4: 1000, 5: 1150, 6: 1500, 7: 2000, 8: 2500, 9: 3000, 10: 3000 };
    return Math.max(1, Math.floor(amount / (rates[hallLevel] || 700)) + 1);
  }
}

module.exports = { Rules, KindKeys };
