'use strict';
// The clan war's sign-up page of the local game server: the clan's war summary by scenario
// over the members placed on the world map, and the player's sign-up cancelled for the
// server's whole life. The placements are the clan-war world's (handlers/clanwar.js) once it
// runs, so a position taken on the map shows in the next index; until then they are read
// from the same world file.
//
// Scenario: "handlers": {"clanwar_signup": {"world": "clanwar_world.json", "state": 1 | 2 |
//   3 | 4, "signed": true | false (the player placed on "node" at the start), "node": N,
//   "max": N, "clan_score": N, "prize": [{"id", "cnt"}...], "prize_score": N,
//   "prize_rank": N}}; the routes "war.cwarHandler.index" and ".delSignup" marked
//   {"handler": "clanwar_signup"}, the map's own routes {"handler": "clanwar"}.

const fs = require('fs');
const path = require('path');
const clanwar = require('./clanwar');

function create(context) {
  const options = context.options;
  const ownWorld = JSON.parse(fs.readFileSync(path.join(context.folder, options.world || 'clanwar_world.json'), 'utf8'));
  const playerId = ownWorld.player;
  const isOwn = (entry) => entry.pid === playerId;
  // The player placed at the start, unless the sign-up was cancelled here since.
  let signed = Boolean(options.signed);
  let cancelled = false;
  const takeOver = (world) => {
    world.signup = world.signup || [];
    if (cancelled) world.signup = world.signup.filter((entry) => !isOwn(entry));
    else if (signed && !world.signup.some(isOwn))
      world.signup.push({ pid: playerId, site: 1, name: ownWorld.name || 'me', clevel: 5, nodeId: options.node || 1 });
  };
  takeOver(ownWorld);
  // The map's world starts from the file: it takes over the sign-up as it stands here once,
  // and keeps the positions taken on the map from then on.
  const world = () => {
    const live = clanwar.world();
    if (!live) return ownWorld;
    if (!live.signupTakenOver) {
      takeOver(live);
      live.signupTakenOver = true;
    }
    return live;
  };

  const index = () => {
    const current = world();
    const isIn = current.signup.some(isOwn);
    return {
      code: 200,
      sence_id: current.sence_id || 0,
      reach_max: current.reach_max || 0,
      signup: current.signup,
      cwar: {
        clan_score: options.clan_score || 0,
        state: options.state || 1,
        signuped: current.signup.length,
        max: options.max || 0,
        is_in: isIn ? 1 : 0,
        prize: options.prize || [],
        prize_score: options.prize_score || 0,
        prize_rank: options.prize_rank || 0,
      },
    };
  };

  const routes = {
    'war.cwarHandler.index': index,
    'war.cwarHandler.delSignup': () => {
      signed = false;
      cancelled = true;
      const current = world();
      current.signup = current.signup.filter((entry) => !isOwn(entry));
      return Object.assign(index(), { num: current.signup.length });
    },
  };

  return {
    reply(route) {
      const answer = routes[route];
      return answer ? answer() : { code: 500, err: `no ${route}` };
    },
  };
}

module.exports = { create };
