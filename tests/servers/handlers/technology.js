'use strict';
// The player's four main technologies and resources, kept for the server's life:
// "player.techHandler.update" researches the technology named by "tech", "addPer" raises its
// success percentage by 10 (to at most 100) for gems, and "player.playerHandler.reachTo" brings
// gold or elixir up to "cnt". Options (the scenario's "handlers": {"technology": {...}}):
// "main_tech" and "player" to start from, "outcomes": a list of "success", "failure" or
// "drop" taken in turn by the researches (success by default), "refuse": {"update": code,
// "addPer": code} to answer with a code and change nothing.
// The command {"cmd": "handler", "name": "technology"} answers the state.

const keys = { collect: 0, train: 1, defend: 2, attack: 3 };

function create(context) {
  const options = context.options;
  const copy = (value) => JSON.parse(JSON.stringify(value));
  const state = {
    main_tech: copy(options.main_tech || [0, 1, 2, 3].map((type) => ({ type, level: 1, per: 60 }))),
    player: copy(options.player || { gold: 1500, elixir: 1200, gem: 250, crystal: 3 }),
    researches: 0,
  };
  const outcomes = options.outcomes || ['success'];
  const refuse = options.refuse || {};

  function update(technology) {
    const outcome = outcomes[state.researches % outcomes.length];
    state.researches += 1;
    if (outcome === 'success') technology.level += 1;
    else if (outcome === 'drop') technology.level = Math.max(0, technology.level - 1);
    return { code: 200, rst: outcome === 'success' ? 1 : 0, main_tech: copy(state.main_tech), player: copy(state.player) };
  }

  function addPer(technology) {
    technology.per = Math.min(100, (technology.per || 0) + 10);
    state.player.gem = Math.max(0, state.player.gem - 10);
    return { code: 200, main_tech: copy(state.main_tech), player: copy(state.player) };
  }

  return {
    reply(route, body) {
      const action = route.split('.').pop();
      if (action === 'reachTo') {
        const field = body.type === 'gold' ? 'gold' : 'elixir';
        state.player[field] = Math.max(state.player[field] || 0, Number(body.cnt) || 0);
        return { code: 200, player: copy(state.player) };
      }
      if (refuse[action]) return { code: Number(refuse[action]) };
      const technology = state.main_tech[keys[body.tech]];
      if (!technology) return { code: 500 };
      if (action === 'update') return update(technology);
      if (action === 'addPer') return addPer(technology);
      return { code: 500 };
    },
    command() {
      return copy(state);
    },
  };
}

module.exports = { create };
