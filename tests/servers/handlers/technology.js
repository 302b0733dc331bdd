'use strict';
// The player's four main technologies, in the player model: "player.techHandler.update"
// researches the technology named by "tech" ("collect", "train", "defend", "attack") for the
// next level's cost, "addPer" raises its success percentage by the level's step for gems
// (the level's "gem_cost", doubled for every step already bought), by the rules data.
// Research and a bought step are refused with 501 when the player lacks the gold, elixir,
// crystal or gems, 504 at the highest level (or 100 %); nothing changes then.
// Options (the scenario's "handlers": {"technology": {...}}): "main_tech" to start from (over
// the model's), "outcomes": a list of "success", "failure" or "drop" taken
// in turn by the researches (success by default), "refuse": {"update": code, "addPer": code} to
// answer with a code and change nothing.
// The command {"cmd": "handler", "name": "technology"} answers {main_tech, player, researches}.

const keys = { collect: 0, train: 1, defend: 2, attack: 3 };

function create(context) {
  const options = context.options;
  const model = context.model;
  const rules = context.rules;
  const copy = (value) => JSON.parse(JSON.stringify(value));
  if (options.main_tech) model.mainTech = copy(options.main_tech);
  const outcomes = options.outcomes || ['success'];
  const refuse = options.refuse || {};
  let researches = 0;

  const answer = (extra) => Object.assign({ code: 200 }, extra, { main_tech: copy(model.mainTech), player: model.playerBlock() });
  const refusal = (code, err) => ({ code, err, main_tech: copy(model.mainTech), player: model.playerBlock() });

  function update(technology) {
    const next = rules.mainTechnology(technology.type, technology.level + 1);
    if (!next) return refusal(504, 'the technology is at its highest level');
    if (!model.take(next.resource, next.amount)) return refusal(501, `not enough ${next.resource}`);
    const outcome = outcomes[researches % outcomes.length];
    researches += 1;
    if (outcome === 'success') {
      technology.level += 1;
      const after = rules.mainTechnology(technology.type, technology.level + 1);
      technology.per = after ? after.probability : 100;
    } else if (outcome === 'drop') {
      technology.level = Math.max(0, technology.level - 1);
    }
    return answer({ rst: outcome === 'success' ? 1 : 0 });
  }

  function addPer(technology) {
    const next = rules.mainTechnology(technology.type, technology.level + 1);
    if (!next || (technology.per || 0) >= next.max) return refusal(504, 'the chance is at its highest');
    const steps = next.delta ? Math.trunc(((technology.per || 0) - next.probability) / next.delta) : 0;
    const price = Math.floor(next.gems * Math.pow(2, steps));
    if (!model.take('gem', price)) return refusal(501, 'not enough gem');
    technology.per = Math.min(next.max, (technology.per || 0) + next.delta);
    return answer({});
  }

  return {
    reply(route, body) {
      const action = route.split('.').pop();
      if (refuse[action]) return { code: Number(refuse[action]) };
      const technology = model.mainTech.find((each) => each.type === keys[body.tech]);
      if (!technology) return refusal(400, 'no such technology');
      if (action === 'update') return update(technology);
      if (action === 'addPer') return addPer(technology);
      return refusal(400, `no such route ${route}`);
    },
    command() {
      return { main_tech: copy(model.mainTech), player: model.playerBlock(), researches };
    },
  };
}

module.exports = { create };
