'use strict';
// The local game server's record of the requests it was sent, and the replay of the raid
// recorded so far, for tests and scripted runs that read back a battle's server log.
//
// A scenario route marked "replaysRaid": true (meant for "war.warHandler.get") answers with
// the stored battle of the last raid: {"code": 200, "data": {"sence": {...}, "soldier_log":
// [[t, x, y, "sNN", 0, 0, level]...], "end_time": t}}, "sence" taken from the last reply of
// the raid route ("player.playerHandler.rand" unless the scenario's "raidRoute" names
// another), the log from the soldierSend requests since it and the end time from the end
// request.

const SceneKeys = ['player', 'enemy', 'my_tech', 'enemy_tech', 'buildings', 'army'];

class BattleLog {
  constructor(raidRoute) {
    this.raidRoute = raidRoute || 'player.playerHandler.rand';
    this.requests = [];
    this.raidScene = null;
    this.placements = [];
    this.endTime = 0;
  }

  // Every request, in the order it came; the raid's own requests also build its replay.
  record(route, body, reply) {
    this.requests.push({ route, body });
    if (route === this.raidRoute && reply && typeof reply === 'object') {
      this.raidScene = {};
      for (const key of SceneKeys) if (reply[key] !== undefined) this.raidScene[key] = reply[key];
      this.placements = [];
      this.endTime = 0;
    } else if (route === 'war.warHandler.soldierSend') {
      this.placements.push([Number(body.t) || 0, Number(body.x) || 0, Number(body.y) || 0, String(body.st),
                            0, 0, Number(body.level) || 0]);
    } else if (route === 'war.warHandler.end') {
      this.endTime = Number(body.t) || 0;
    }
  }

  // The recorded requests of the given routes (all when none are given).
  of(routes) {
    const wanted = Array.isArray(routes) && routes.length > 0 ? new Set(routes) : null;
    return this.requests.filter((request) => !wanted || wanted.has(request.route));
  }

  replay() {
    if (!this.raidScene) return { code: 500, error: 'no raid recorded' };
    return { code: 200, data: { sence: this.raidScene, soldier_log: this.placements, end_time: this.endTime } };
  }
}

module.exports = { BattleLog };
