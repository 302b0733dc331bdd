'use strict';
// Local stand-in for the game server: speaks the Pomelo 2.x hybrid TCP connector protocol
// with JSON bodies and answers routes from a scenario file.
//
//   node game_server.js --port 0 --scenario FILE [--base FILE] [--control-port N] [--state DIR] [--referee PATH]
//
// Prints "listening PORT" once bound to 127.0.0.1 (and "control PORT" for --control-port:
// there each line of a connection is a command as on stdin, answered by its "ok" line; the
// desktop shell's payment screen reports paid bills there). Reads one JSON command per line on
// stdin and prints "ok {stats}" after each (push, kick, drop, stall, raw, drip, stats);
// exits when stdin closes, so a test that dies cannot leave it running.
// {"cmd": "log", "routes": [route...]} answers "ok {"log": [{route, body}...]}" instead, the
// requests of those routes received so far (every request without "routes"); a route marked
// "replaysRaid" answers with the recorded raid (battle_log.js). A stdin command with
// "settled": true is answered once no connection is open.
//
// Scenario: {"extends": file, "heartbeat": seconds, "dict": {route: code}, "protos": {...},
//   "handshake": "silent" | {"code": N}, "user": {...},
//   "kickWithHandshake": reason (a kick right behind the handshake reply, then the close),
//   "dropAfterHandshake": N (the first N connections are closed as soon as their handshake
//                            is acknowledged; true closes every one),
//   "routes": {route: {"reply": {...} | "echo": true, "delay": ms, "delayFrom": field,
//                      "replyBy": field, "replies": {value: {...}}, "withBase": true,
//                      "pushes": [body...], "kick": reason, "close": true}}}
// Raids: "inTurn": [reply | "file.json"...] answers each request with the next reply of the
// list, from the first again after the last (a file is read from the scenario's folder);
// "collectsLoot": true adds the request's loot ("gold" and "elixir", or those of each
// "steal" entry) to the loot held; "appliesLoot": true adds the loot held to the reply's
// "player" "gold" and "elixir" and clears it.
// With "replyBy", the request's value of that field picks the reply from "replies"; other
// values get "reply".
// Base: {"buildings": [record...], "main_tech": [...]}, merged into the reply of the
// entry route and of every route marked "withBase", so one login road can end at an empty
// or a built-up base and come back to the same one (a scenario with an account has its own).
// Stateful routes: "handler": NAME answers from handlers/NAME.js, which keeps its state for
// the server's whole life (so a change shows in the next list, whichever connection asks).
// The module exports create(context) giving {reply(route, body, entry), command(command)};
// context has "options" (the scenario's "handlers": {NAME: {...}}), optionsOf(NAME) another
// handler's, "routes" (the scenario's routes it answers), "folder" (the scenario's), push(route, body) to every working
// connection now and pushAfterReply(route, body) once the current reply is written (a
// function body is asked for the body then). {"cmd": "handler", "name": NAME, ...} on stdin is
// given to its command(), and what it changed in the model is saved. A module that exports
// "observes": true is made as the server starts, and its observe(route, body) sees every
// request the scenario answers, its own and the others', before the request is answered (and
// may push after its reply). context.model is the player (model/player_model.js), the same
// for every handler, context.rules the rules data and context.referee the program
// that fights a battle headless (--referee PATH, tests/referee), or null.
//
// The player: the scenario's "account": FILE (of the scenario's folder) names the account it
// starts from ({"player", "buildings" or "base": FILE, "army", "tech", "mainTech"}), kept by
// its file's name; a scenario without one starts from its entry reply and
// base. With --state DIR the account is kept in DIR's database (model/store.js) after every
// request and taken up again by the next server on that folder. {"cmd": "model"} on stdin
// answers the model as the client would see it (player block, buildings, army, research);
// {"cmd": "clock", "advance": seconds} moves the server's clock on.
process.noDeprecation = true; // pomelo-protocol still uses new Buffer()

const fs = require('fs');
const path = require('path');
const net = require('net');
const readline = require('readline');
const Protocol = require('pomelo-protocol');
const { BattleLog } = require('./battle_log');
const { PlayerModel, ServerClock } = require('./model/player_model');
const { Rules } = require('./model/rules');
const { Store } = require('./model/store');
const { Package, Message } = Protocol;

function argument(name, fallback) {
  const index = process.argv.indexOf(name);
  return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}

const port = Number(argument('--port', '0'));
const scenarioFile = argument('--scenario', null);
// A scenario may extend another of its folder ("extends": "game.json"): its own keys replace
// the other's, except "routes" and "handlers", which are merged route by route.
function readScenario(file) {
  const read = JSON.parse(fs.readFileSync(file, 'utf8'));
  if (!read.extends) return read;
  const base = readScenario(path.join(path.dirname(file), read.extends));
  const merged = Object.assign({}, base, read);
  for (const key of ['routes', 'handlers']) merged[key] = Object.assign({}, base[key], read[key]);
  delete merged.extends;
  return merged;
}
const scenario = scenarioFile ? readScenario(scenarioFile) : {};
const routes = scenario.routes || {};
const baseFile = argument('--base', null);
if (baseFile && !scenario.account) {
  const entry = routes['connector.entryHandler.entry'];
  if (!entry || typeof entry.reply !== 'object') {
    process.stderr.write('game_server: --base needs a scenario with an entry reply\n');
    process.exit(1);
  }
  const base = JSON.parse(fs.readFileSync(baseFile, 'utf8'));
  Object.assign(entry.reply, base);
  for (const route of Object.values(routes)) {
    if (route.withBase && typeof route.reply === 'object') Object.assign(route.reply, base);
  }
}
const dict = scenario.dict || null;
const codeToRoute = {};
for (const route of Object.keys(dict || {})) codeToRoute[dict[route]] = route;

const stats = { connections: 0, requests: 0, compressedRequests: 0, notifies: 0, heartbeats: 0,
                droppedBeforeAck: 0, droppedAfterHandshake: 0 };
let dropsAfterHandshakeLeft = scenario.dropAfterHandshake === true ? Infinity
                                                                  : Number(scenario.dropAfterHandshake) || 0;
const connections = new Set();

const scenarioFolder = scenarioFile ? path.dirname(scenarioFile) : '.';
const loot = { gold: 0, elixir: 0 };
const battleLog = new BattleLog(scenario.raidRoute);

const rules = Rules.shipped();
let model = null;

// The account the scenario names, or one made of its entry reply and base.
function scenarioAccount() {
  if (scenario.account) {
    const file = path.join(scenarioFolder, scenario.account);
    const record = JSON.parse(fs.readFileSync(file, 'utf8'));
    // "base": FILE (of the account's folder) gives the buildings and main technologies.
    if (record.base) {
      const base = JSON.parse(fs.readFileSync(path.join(path.dirname(file), record.base), 'utf8'));
      record.buildings = record.buildings || base.buildings;
      record.mainTech = record.mainTech || base.main_tech;
      delete record.base;
    }
    return { name: path.basename(file, '.json'), record };
  }
  const entry = routes['connector.entryHandler.entry'];
  const reply = entry && typeof entry.reply === 'object' ? entry.reply : {};
  const player = Object.assign({}, reply.player || {});
  if (player.vip) player.vipFor = Number(player.vip) - handshakeTime();
  delete player.vip;
  // Scenarios without an account of their own keep theirs under their folder's and file's name.
  const name = scenarioFile ? `${path.basename(path.dirname(path.resolve(scenarioFile)))}/${path.basename(scenarioFile, '.json')}`
                            : 'scenario';
  return { name, record: { player, buildings: reply.buildings, army: reply.army, tech: reply.tech,
                                       mainTech: reply.main_tech } };
}

async function openModel() {
  const store = await Store.open(argument('--state', null));
  const account = scenarioAccount();
  const onSave = (state) => store.save(account.name, state);
  const saved = store.load(account.name);
  // A scenario with a fixed server time starts its account's clock there, so the model's times
  // (VIP, work) agree with the time the handshake tells.
  const fixedTime = scenario.user && scenario.user.serverTime !== undefined ? Number(scenario.user.serverTime) : null;
  const clock = new ServerClock(fixedTime === null ? 0 : fixedTime - Math.floor(Date.now() / 1000));
  model = saved ? new PlayerModel(saved, { rules, onSave }) : PlayerModel.fresh(account.record, { rules, onSave, clock });
  model.settle();
  model.save();
}

function modelView() {
  model.settle();
  return { player: model.playerBlock(), buildings: model.buildingRecords(), army: model.armyRecords(),
           training: model.training, tech: model.tech, main_tech: model.mainTech, now: model.now() };
}

const handlers = {};
let pushesAfterReply = [];
const handlerContext = (name) => ({
  options: (scenario.handlers || {})[name] || {},
  routes: Object.keys(routes).filter((route) => routes[route].handler === name),
  optionsOf: (other) => (scenario.handlers || {})[other] || {},
  folder: scenarioFolder,
  model,
  rules,
  referee: argument('--referee', null),
  push: (route, body) => {
    for (const connection of connections) if (connection.working) connection.push(route, body);
  },
  pushAfterReply: (route, body) => pushesAfterReply.push({ route, body }),
});

function handlerModule(name) {
  if (!/^[a-z_]+$/.test(name)) throw new Error(`bad handler name ${name}`);
  return require(`./handlers/${name}`);
}

function handlerFor(name) {
  if (!handlers[name]) handlers[name] = handlerModule(name).create(handlerContext(name));
  return handlers[name];
}

// Handlers that observe are made with the model, so they see the first request too.
function createObservers() {
  for (const entry of Object.values(routes)) {
    if (entry.handler && handlerModule(entry.handler).observes) handlerFor(entry.handler);
  }
}

// Every request goes to the observing handlers before it is answered.
function observe(route, body) {
  const observers = Object.values(handlers).filter((handler) => handler.observe);
  if (observers.length === 0) return;
  model.settle();
  for (const handler of observers) handler.observe(route, body);
  model.save();
}

function collectLoot(body) {
  for (const taken of Array.isArray(body.steal) ? body.steal : [body]) {
    loot.gold += Number(taken.gold) || 0;
    loot.elixir += Number(taken.elixir) || 0;
  }
}

// Sets the route's reply for this request from its turn list and the loot held.
function prepareReply(entry, body) {
  if (entry.collectsLoot) collectLoot(body);
  if (Array.isArray(entry.inTurn) && entry.inTurn.length > 0) {
    const turn = entry.turn || 0;
    entry.turn = turn + 1;
    const next = entry.inTurn[turn % entry.inTurn.length];
    entry.reply = typeof next === 'string'
      ? JSON.parse(fs.readFileSync(path.join(scenarioFolder, next), 'utf8')) : next;
  }
  if (entry.appliesLoot && entry.reply && entry.reply.player) {
    if (!entry.homeReply) entry.homeReply = JSON.stringify(entry.reply);
    entry.reply = JSON.parse(entry.homeReply);
    entry.reply.player.gold = (Number(entry.reply.player.gold) || 0) + loot.gold;
    entry.reply.player.elixir = (Number(entry.reply.player.elixir) || 0) + loot.elixir;
    loot.gold = 0;
    loot.elixir = 0;
  }
}

// The server's time as the handshake tells it: the scenario's fixed time, else the model's clock.
function handshakeTime() {
  if (scenario.user && scenario.user.serverTime !== undefined) return Number(scenario.user.serverTime);
  return model ? model.now() : Math.floor(Date.now() / 1000);
}

function encodeJson(value) {
  return Protocol.strencode(JSON.stringify(value));
}

function handshakeReply() {
  const sys = {};
  if (scenario.heartbeat) sys.heartbeat = scenario.heartbeat;
  if (dict) {
    sys.dict = dict;
    sys.routeToCode = dict;
    sys.codeToRoute = codeToRoute;
    sys.useDict = true;
  }
  if (scenario.protos) sys.protos = scenario.protos;
  const user = Object.assign({}, scenario.user || {}, { serverTime: handshakeTime() });
  const code = scenario.handshake && scenario.handshake.code ? scenario.handshake.code : 200;
  return { code, sys, user };
}

class Connection {
  constructor(socket) {
    this.socket = socket;
    this.pending = null;
    this.working = false;
    this.stalled = false;
    this.drip = false;
    this.dripQueue = [];
    this.timeout = null;
    socket.setNoDelay(true);
    socket.on('data', (chunk) => this.onData(chunk));
    socket.on('error', () => {});
    socket.on('close', () => this.close());
  }

  onData(chunk) {
    if (this.stalled) return;
    this.pending = this.pending ? Buffer.concat([this.pending, chunk]) : chunk;
    while (this.pending && this.pending.length >= 4) {
      const length = (this.pending[1] << 16) | (this.pending[2] << 8) | this.pending[3];
      if (this.pending.length < 4 + length) break;
      const pkg = Package.decode(this.pending.subarray(0, 4 + length));
      this.pending = this.pending.length > 4 + length ? this.pending.subarray(4 + length) : null;
      this.onPackage(pkg);
      if (this.stalled || this.socket.destroyed) return;
    }
  }

  onPackage(pkg) {
    this.restartTimeout();
    switch (pkg.type) {
      case Package.TYPE_HANDSHAKE: return this.onHandshake(pkg.body);
      case Package.TYPE_HANDSHAKE_ACK: return this.onAck();
      case Package.TYPE_HEARTBEAT:
        if (!this.working) return;
        stats.heartbeats++;
        return this.write(Package.encode(Package.TYPE_HEARTBEAT));
      case Package.TYPE_DATA:
        if (!this.working) {
          stats.droppedBeforeAck++;
          return;
        }
        return this.onMessage(Message.decode(pkg.body));
      default:
        return this.socket.destroy();
    }
  }

  onHandshake(body) {
    if (scenario.handshake === 'silent') return;
    let request = null;
    try { request = JSON.parse(Protocol.strdecode(body)); } catch (e) { request = null; }
    if (!request || !request.sys) {
      this.write(Package.encode(Package.TYPE_HANDSHAKE, encodeJson({ code: 500 })));
      return this.socket.end();
    }
    const reply = handshakeReply();
    const bytes = Package.encode(Package.TYPE_HANDSHAKE, encodeJson(reply));
    if (scenario.kickWithHandshake) {
      // In the same write, so the client reads the kick in the same turn as the reply.
      const kick = Package.encode(Package.TYPE_KICK, encodeJson({ reason: String(scenario.kickWithHandshake) }));
      this.write(Buffer.concat([bytes, kick]));
      return this.socket.end();
    }
    this.write(bytes);
    if (reply.code !== 200) this.socket.end();
  }

  onAck() {
    if (dropsAfterHandshakeLeft > 0) {
      dropsAfterHandshakeLeft--;
      stats.droppedAfterHandshake++;
      return this.socket.destroy();
    }
    this.working = true;
    if (scenario.heartbeat) {
      this.write(Package.encode(Package.TYPE_HEARTBEAT));
      this.restartTimeout();
    }
  }

  onMessage(message) {
    const route = message.compressRoute ? codeToRoute[message.route] : message.route;
    if (message.type === Message.TYPE_NOTIFY || message.id === 0) {
      stats.notifies++;
      return;
    }
    if (message.type !== Message.TYPE_REQUEST) return;
    stats.requests++;
    if (message.compressRoute) stats.compressedRequests++;
    let body = {};
    try { body = JSON.parse(Protocol.strdecode(message.body)); } catch (e) { body = {}; }
    const entry = routes[route];
    if (!entry) {
      process.stderr.write(`[error] game_server: no route ${route} ${JSON.stringify(body)}\n`);
      battleLog.record(route, body, null);
      return this.respond(message.id, { code: 500 });
    }
    pushesAfterReply = [];
    observe(route, body);
    prepareReply(entry, body);
    if (entry.replaysRaid) entry.reply = battleLog.replay();
    if (entry.handler) {
      model.settle();
      entry.reply = handlerFor(entry.handler).reply(route, body, entry);
      model.save();
    }
    const handlerPushes = pushesAfterReply;
    battleLog.record(route, body, entry.reply);
    const run = () => {
      if (this.stalled || this.socket.destroyed) return;
      if (entry.echo) this.respond(message.id, { code: 200, route, echo: body });
      else if (entry.replyBy && entry.replies && Object.hasOwn(entry.replies, String(body[entry.replyBy])))
        this.respond(message.id, entry.replies[String(body[entry.replyBy])]);
      else if (entry.reply !== undefined) this.respond(message.id, entry.reply);
      for (const push of entry.pushes || []) this.push('notify', push);
      for (const push of handlerPushes) this.push(push.route, typeof push.body === 'function' ? push.body() : push.body);
      if (entry.kick) this.kick(entry.kick);
      else if (entry.close) this.socket.destroy();
    };
    const delay = entry.delayFrom ? Number(body[entry.delayFrom]) || 0 : entry.delay || 0;
    if (delay > 0) setTimeout(run, delay);
    else run();
  }

  respond(id, value) {
    const message = Message.encode(id, Message.TYPE_RESPONSE, 0, null, encodeJson(value));
    this.write(Package.encode(Package.TYPE_DATA, message));
  }

  push(route, value) {
    const compress = dict && dict[route] !== undefined;
    const message = Message.encode(0, Message.TYPE_PUSH, compress ? 1 : 0,
                                   compress ? dict[route] : route, encodeJson(value));
    this.write(Package.encode(Package.TYPE_DATA, message));
  }

  kick(reason) {
    this.write(Package.encode(Package.TYPE_KICK, encodeJson({ reason: String(reason) })));
    this.socket.end();
  }

  stall() {
    this.stalled = true;
    this.socket.pause();
    clearTimeout(this.timeout);
  }

  write(bytes) {
    if (this.stalled || this.socket.destroyed) return;
    if (!this.drip) {
      this.socket.write(bytes);
      return;
    }
    // One byte per write and per turn of the event loop, so the client sees the stream
    // split at every position.
    for (const byte of bytes) this.dripQueue.push(byte);
    if (this.dripQueue.length === bytes.length) this.pumpDrip();
  }

  pumpDrip() {
    if (this.dripQueue.length === 0 || this.socket.destroyed) return;
    this.socket.write(Buffer.from([this.dripQueue.shift()]));
    setImmediate(() => this.pumpDrip());
  }

  restartTimeout() {
    if (!scenario.heartbeat || this.stalled) return;
    clearTimeout(this.timeout);
    this.timeout = setTimeout(() => this.socket.destroy(), 2000 * scenario.heartbeat);
  }

  close() {
    clearTimeout(this.timeout);
    connections.delete(this);
  }
}

function runCommand(command) {
  if (command.cmd === 'log') return { log: battleLog.of(command.routes) };
  if (command.cmd === 'model') return modelView();
  if (command.cmd === 'clock') {
    model.advance(command.advance);
    model.save();
    return { now: model.now() };
  }
  if (command.cmd === 'handler') {
    const handler = handlerFor(command.name);
    const answer = handler.command ? handler.command(command) : null;
    model.save();
    return answer;
  }
  for (const connection of connections) {
    if (!connection.working && command.cmd !== 'drop' && command.cmd !== 'stall') continue;
    switch (command.cmd) {
      case 'push': {
        // A batch goes out in one write, so the client gets the packages merged.
        connection.socket.cork();
        for (let i = 0; i < (command.count || 1); i++) {
          const body = command.count ? Object.assign({ seq: i }, command.body) : command.body;
          connection.push(command.route || 'notify', body);
        }
        connection.socket.uncork();
        break;
      }
      case 'kick': connection.kick(command.reason || 'kicked'); break;
      case 'drop': connection.socket.destroy(); break;
      case 'stall': connection.stall(); break;
      case 'raw': connection.write(Buffer.from(command.hex, 'hex')); break;
      case 'drip': connection.drip = command.on !== false; break;
      default: break;
    }
  }
}

const server = net.createServer((socket) => {
  stats.connections++;
  connections.add(new Connection(socket));
});
// Commands wait for the player's state, which the store reads before the server listens.
const modelReady = openModel();
modelReady.then(() => {
  createObservers();
  server.listen(port, '127.0.0.1', () => {
    process.stdout.write(`listening ${server.address().port}\n`);
  });
}, (error) => {
  process.stderr.write(`[error] game_server: cannot open the player's state: ${error.message}\n`);
  process.exit(1);
});

function answerCommand(line) {
  let answer = null;
  try {
    answer = runCommand(JSON.parse(line));
  } catch (error) {
    process.stderr.write(`game_server: bad command ${line}: ${error.message}\n`);
  }
  return `ok ${JSON.stringify(answer || stats)}\n`;
}

// A shell that has just quit may have left its last requests in a socket the server has not
// read yet; a command marked "settled" is answered once every connection has closed (at most
// after five seconds), so a log asked for then holds all of them.
function whenConnectionsClosed(action) {
  const deadline = Date.now() + 5000;
  const check = () => (connections.size === 0 || Date.now() > deadline ? action() : setTimeout(check, 20));
  check();
}

function isSettledCommand(line) {
  try {
    return JSON.parse(line).settled === true;
  } catch (error) {
    return false;
  }
}

const input = readline.createInterface({ input: process.stdin });
input.on('line', (line) => {
  if (line.trim() === '') return;
  const answer = () => process.stdout.write(answerCommand(line));
  modelReady.then(() => (isSettledCommand(line) ? whenConnectionsClosed(answer) : answer()));
});

const controlPort = argument('--control-port', null);
if (controlPort !== null) {
  const control = net.createServer((socket) => {
    readline.createInterface({ input: socket }).on('line', (line) => {
      if (line.trim() !== '') modelReady.then(() => socket.destroyed || socket.write(answerCommand(line)));
    });
    socket.on('error', () => {});
  });
  control.listen(Number(controlPort), '127.0.0.1', () => {
    process.stdout.write(`control ${control.address().port}\n`);
  });
}
input.on('close', () => process.exit(0));
