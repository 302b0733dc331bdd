'use strict';
// Writes the decoder's seed corpus: real packages as the reference encoder frames them.
// Run by hand when the set changes:  node make_corpus.js ../fixtures/pomelo/corpus
process.noDeprecation = true;

const fs = require('fs');
const path = require('path');
const Protocol = require('pomelo-protocol');
const { Package, Message } = Protocol;

const out = process.argv[2];
fs.mkdirSync(out, { recursive: true });

const json = (value) => Protocol.strencode(JSON.stringify(value));
const data = (id, type, compress, route, body) =>
  Package.encode(Package.TYPE_DATA, Message.encode(id, type, compress, route, json(body)));

const samples = {
  handshake: Package.encode(Package.TYPE_HANDSHAKE, json({
    code: 200,
    sys: { heartbeat: 1, dict: { 'connector.entryHandler.entry': 1, notify: 2 },
           routeToCode: { 'connector.entryHandler.entry': 1, notify: 2 },
           codeToRoute: { 1: 'connector.entryHandler.entry', 2: 'notify' }, useDict: true },
    user: { serverTime: 1700000000 },
  })),
  heartbeat: Package.encode(Package.TYPE_HEARTBEAT),
  response: data(1, Message.TYPE_RESPONSE, 0, null, { code: 200, player: { name: '首领', gold: 500 } }),
  response_long_id: data(300000, Message.TYPE_RESPONSE, 0, null, { code: 500 }),
  push: data(0, Message.TYPE_PUSH, 0, 'notify', { route: 'msg.unread', count: 3 }),
  push_compressed: data(0, Message.TYPE_PUSH, 1, 2, { route: 'chat.clan', text: '你好' }),
  kick: Package.encode(Package.TYPE_KICK, json({ reason: 'kick' })),
};
const parts = [];
for (const [name, bytes] of Object.entries(samples)) {
  fs.writeFileSync(path.join(out, `${name}.bin`), bytes);
  parts.push(bytes);
}
// A whole session's stream from the server, for the merged and split cases.
fs.writeFileSync(path.join(out, 'stream.bin'), Buffer.concat(parts));
