'use strict';
// Local stand-in for the HTTP login service and the configuration host.
//
//   node login_service.js --port 0 [--scenario FILE] [--plist DIR] [--game-port N]
//
// Listens on 127.0.0.1 twice: the primary port and an alternate one, so a client can tell
// which address it used. Prints "listening PORT" (the primary) once both are bound. Reads one
// JSON command per line on stdin and prints "ok {stats}" after each:
//   {"cmd": "stats"}                          counts, both ports and every request so far
//   {"cmd": "scenario", "scenario": {...}}    replaces the scenario and forgets the requests
// Exits when stdin closes, so a test that dies cannot leave it running.
//
// Scenario: {"/game.check": STEP | [STEP...], "/login": ..., "/tokenLogin": ..., "plist": STEP}
// A list is played in order, its last step repeating. A STEP is
//   {"reply": {...}, "status": 200, "delay": ms, "raw": "body text", "refuse": true}
// "refuse" closes the connection without any reply. In a reply, the texts "$GAME_HOST" and
// "$GAME_PORT" become the game server's address, and "detailOf": [names] becomes "detail":
// the MD5 digests of those files as served for the request's resolution. "detailOf" may also
// name a served file list (a property-list array of names, such as "VerifyFileConfig.plist"):
// the digests are then those of the files it lists, so the reply always matches what is
// served. Configuration files are served from DIR/<version>/<resolution>/<name>; a missing
// one is 404.
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const readline = require('readline');

function argument(name, fallback) {
  const index = process.argv.indexOf(name);
  return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}

const port = Number(argument('--port', '0'));
const scenarioFile = argument('--scenario', null);
const plistRoot = argument('--plist', null);
const gamePort = Number(argument('--game-port', '0'));

let scenario = scenarioFile ? JSON.parse(fs.readFileSync(scenarioFile, 'utf8')) : {};
let requests = [];
let played = {};
const ports = { primary: 0, alternate: 0 };

function nextStep(key) {
  const entry = scenario[key];
  if (entry === undefined) return null;
  if (!Array.isArray(entry)) return entry;
  const index = played[key] || 0;
  played[key] = index + 1;
  return entry[Math.min(index, entry.length - 1)];
}

function parseForm(text) {
  const fields = {};
  for (const pair of text.split('&')) {
    if (!pair) continue;
    const at = pair.indexOf('=');
    const name = at < 0 ? pair : pair.slice(0, at);
    const value = at < 0 ? '' : pair.slice(at + 1);
    try { fields[decodeURIComponent(name)] = decodeURIComponent(value); } catch (e) { fields[name] = value; }
  }
  return fields;
}

function servedFile(version, resolution, name) {
  if (!plistRoot || !/^[^/\\]+$/.test(name) || name === '..' || name === '.') return null;
  const file = path.join(plistRoot, version, resolution, name);
  return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

function md5(bytes) {
  return crypto.createHash('md5').update(bytes).digest('hex');
}

function fillReply(reply, form) {
  const filled = JSON.parse(JSON.stringify(reply), (key, value) => {
    if (value === '$GAME_HOST') return '127.0.0.1';
    if (value === '$GAME_PORT') return gamePort;
    return value;
  });
  if (filled.detailOf !== undefined) {
    const version = String(form.ver || '11');
    const resolution = form.resolution || 'sd';
    const names = typeof filled.detailOf === 'string' ? servedList(version, resolution, filled.detailOf)
                                                      : filled.detailOf;
    filled.detail = (Array.isArray(names) ? names : []).map((name) => {
      const bytes = servedFile(version, resolution, String(name));
      return bytes ? md5(bytes) : '';
    });
    delete filled.detailOf;
  }
  return filled;
}

// The names of a served property-list array of texts; empty when it is not served.
function servedList(version, resolution, listName) {
  const bytes = servedFile(version, resolution, listName);
  if (!bytes) {
    process.stderr.write(`login_service: the file list ${listName} is not served\n`);
    return [];
  }
  const names = [];
  for (const match of bytes.toString('utf8').matchAll(/<string>([^<]*)<\/string>/g)) names.push(match[1]);
  return names;
}

function answer(step, response, body) {
  const run = () => {
    if (step.refuse) {
      response.socket.destroy();
      return;
    }
    const text = step.raw !== undefined ? String(step.raw) : body();
    response.writeHead(step.status || 200, { 'Content-Type': 'application/json' });
    response.end(text);
  };
  if (step.delay > 0) setTimeout(run, step.delay);
  else run();
}

function handle(request, response, body) {
  const url = request.url || '';
  const form = parseForm(body);
  requests.push({ port: request.socket.localPort, method: request.method, path: url,
                  headers: { ver: request.headers.ver, from: request.headers.from }, form });
  const file = url.match(/^\/plist\/([^/]+)\/([^/]+)\/([^/]+)$/);
  if (file) {
    let name = file[3];
    try { name = decodeURIComponent(name); } catch (e) { name = ''; }
    const bytes = servedFile(file[1], file[2], name);
    const step = Object.assign({}, nextStep('plist') || {});
    if (!bytes && !step.status) step.status = 404;
    return answer(step, response, () => (bytes || ''));
  }
  const step = nextStep(url);
  if (!step) return answer({ status: 404 }, response, () => '');
  return answer(step, response, () => JSON.stringify(fillReply(step.reply || {}, form)));
}

function serve(wantedPort, which) {
  const server = http.createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => handle(request, response, Buffer.concat(chunks).toString('utf8')));
  });
  server.listen(wantedPort, '127.0.0.1', () => {
    ports[which] = server.address().port;
    if (ports.primary && ports.alternate) process.stdout.write(`listening ${ports.primary}\n`);
  });
}

serve(port, 'primary');
serve(0, 'alternate');

function stats() {
  return { ports, requests };
}

const input = readline.createInterface({ input: process.stdin });
input.on('line', (line) => {
  if (line.trim() === '') return;
  try {
    const command = JSON.parse(line);
    if (command.cmd === 'scenario') {
      scenario = command.scenario || {};
      requests = [];
      played = {};
    }
  } catch (error) {
    process.stderr.write(`login_service: bad command ${line}: ${error.message}\n`);
  }
  process.stdout.write(`ok ${JSON.stringify(stats())}\n`);
});
input.on('close', () => process.exit(0));
