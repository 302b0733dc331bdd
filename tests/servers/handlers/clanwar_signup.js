'use strict';
// The clan war's sign-up world of the local game server: the clan's war summary by scenario,
// the members placed on the world map, and the sign-up cancelled for the server's whole life,
// so the next index shows it.
//
// Scenario: "handlers": {"clanwar_signup": {"player": id, "state": 1 | 2 | 3 | 4,
//   "signed": true | false, "sence_id": N, "max": N, "clan_score": N,
//   "prize": [{"id", "cnt"}...], "prize_score": N, "prize_rank": N,
//   "signup": [player entry...] (the other members placed), "node": N (the player's node when
//   signed), "entry": "file.json" (the war map "war.cwarHandler.entry" answers, read from the
//   scenario's folder)}}; the routes "war.cwarHandler.index", ".delSignup" and ".entry"
//   marked {"handler": "clanwar_signup"}.
// The module also exports signUp(pid, nodeId) for the map's own routes to place the player.

const fs = require('fs');
const path = require('path');

let current = null;

function create(context) {
  const options = context.options;
  const playerId = options.player || 0;
  const others = (options.signup || []).filter((entry) => entry.pid !== playerId);
  let own = options.signed ? { pid: playerId, site: 1, name: 'me', nodeId: options.node || 1 } : null;

  const signupList = () => (own ? [own].concat(others) : others.slice());
  const index = () => {
    const signup = signupList();
    return {
      code: 200,
      sence_id: options.sence_id || 0,
      reach_max: signup.length >= (options.max || 0) ? 1 : 0,
      signup,
      cwar: {
        clan_score: options.clan_score || 0,
        state: options.state || 1,
        signuped: signup.length,
        max: options.max || 0,
        is_in: own ? 1 : 0,
        prize: options.prize || [],
        prize_score: options.prize_score || 0,
        prize_rank: options.prize_rank || 0,
      },
    };
  };

  const routes = {
    'war.cwarHandler.index': index,
    'war.cwarHandler.delSignup': () => {
      own = null;
      const reply = index();
      reply.num = reply.signup.length;
      return reply;
    },
    'war.cwarHandler.entry': () => {
      if (!options.entry) return { code: 500, err: 'no war map' };
      return JSON.parse(fs.readFileSync(path.join(context.folder, options.entry), 'utf8'));
    },
  };

  const handler = {
    reply(route, body) {
      const answer = routes[route];
      return answer ? answer(body || {}) : { code: 500, err: `no ${route}` };
    },
    signUp(pid, nodeId) {
      if (pid === playerId) own = { pid, site: 1, name: 'me', nodeId };
    },
  };
  current = handler;
  return handler;
}

// Places the player on a node of the world that is running, if any.
function signUp(pid, nodeId) {
  if (current) current.signUp(pid, nodeId);
}

module.exports = { create, signUp };
