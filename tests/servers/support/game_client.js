'use strict';
// Starts the local game server on a scenario and talks to it as the game does, for the tests
// that need the whole server (its scenario, handlers and store) rather than one handler.
//
//   const server = await GameServer.start(scenario, { state: folder })
//   const client = await server.connect()
//   await client.request(route, body) -> the reply; client.pushes: every push so far
//   await server.command({cmd: ...}) -> its answer; await server.stop()

process.noDeprecation = true; // pomelo-protocol still uses new Buffer()

const childProcess = require('child_process');
const net = require('net');
const path = require('path');
const readline = require('readline');
const Protocol = require('pomelo-protocol');

const { Package, Message } = Protocol;
const ServerProgram = path.join(__dirname, '..', 'game_server.js');
const Fixtures = path.join(__dirname, '..', '..', 'fixtures');

const encode = (value) => Protocol.strencode(JSON.stringify(value));
const decode = (bytes) => JSON.parse(Protocol.strdecode(bytes));

class GameClient {
  constructor(socket) {
    this.socket = socket;
    this.pending = Buffer.alloc(0);
    this.nextId = 1;
    this.waiting = new Map();
    this.pushes = [];
    this.onHandshake = null;
    socket.on('data', (chunk) => this.read(chunk));
  }

  read(chunk) {
    this.pending = Buffer.concat([this.pending, chunk]);
    while (this.pending.length >= 4) {
      const length = (this.pending[1] << 16) | (this.pending[2] << 8) | this.pending[3];
      if (this.pending.length < 4 + length) return;
      const pkg = Package.decode(this.pending.subarray(0, 4 + length));
      this.pending = this.pending.subarray(4 + length);
      this.receive(pkg);
    }
  }

  receive(pkg) {
    if (pkg.type === Package.TYPE_HANDSHAKE && this.onHandshake) return this.onHandshake(decode(pkg.body));
    if (pkg.type !== Package.TYPE_DATA) return;
    const message = Message.decode(pkg.body);
    if (message.type === Message.TYPE_PUSH) return this.pushes.push({ route: message.route, body: decode(message.body) });
    const answer = this.waiting.get(message.id);
    this.waiting.delete(message.id);
    if (answer) answer(decode(message.body));
  }

  handshake() {
    return new Promise((resolve) => {
      this.onHandshake = (reply) => {
        this.socket.write(Package.encode(Package.TYPE_HANDSHAKE_ACK));
        resolve(reply);
      };
      this.socket.write(Package.encode(Package.TYPE_HANDSHAKE, encode({ sys: { type: 'test', version: '1' } })));
    });
  }

  request(route, body) {
    const id = this.nextId++;
    return new Promise((resolve) => {
      this.waiting.set(id, resolve);
      const message = Message.encode(id, Message.TYPE_REQUEST, 0, route, encode(body || {}));
      this.socket.write(Package.encode(Package.TYPE_DATA, message));
    });
  }

  close() {
    this.socket.destroy();
  }
}

class GameServer {
  static start(scenario, options) {
    const args = [ServerProgram, '--port', '0', '--scenario', path.join(Fixtures, scenario)];
    if (options && options.state) args.push('--state', options.state);
    const child = childProcess.spawn(process.execPath, args, { stdio: ['pipe', 'pipe', 'pipe'] });
    const server = new GameServer(child);
    return new Promise((resolve, reject) => {
      child.once('exit', (code) => reject(new Error(`the game server exited (${code}): ${server.errors}`)));
      server.lines.once('line', (line) => {
        const match = /^listening (\d+)$/.exec(line);
        if (!match) return reject(new Error(`the game server said ${line}`));
        server.port = Number(match[1]);
        resolve(server);
      });
    });
  }

  constructor(child) {
    this.child = child;
    this.errors = '';
    this.clients = [];
    this.lines = readline.createInterface({ input: child.stdout });
    child.stderr.on('data', (chunk) => { this.errors += chunk; });
  }

  async connect() {
    const socket = net.connect(this.port, '127.0.0.1');
    await new Promise((resolve) => socket.once('connect', resolve));
    const client = new GameClient(socket);
    this.clients.push(client);
    await client.handshake();
    return client;
  }

  command(command) {
    return new Promise((resolve) => {
      this.lines.once('line', (line) => resolve(JSON.parse(line.replace(/^ok /, ''))));
      this.child.stdin.write(`${JSON.stringify(command)}\n`);
    });
  }

  stop() {
    for (const client of this.clients) client.close();
    return new Promise((resolve) => {
      this.child.removeAllListeners('exit');
      this.child.once('exit', resolve);
      this.child.stdin.end();
    });
  }
}

module.exports = { GameServer };
