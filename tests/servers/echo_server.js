'use strict';
// Raw TCP echo on 127.0.0.1: the physical reference the Pomelo benchmarks are compared with.
//
//   node echo_server.js --port 0
//
// Prints "listening PORT"; exits when stdin closes.
const net = require('net');

const index = process.argv.indexOf('--port');
const port = index >= 0 ? Number(process.argv[index + 1]) : 0;

const server = net.createServer((socket) => {
  socket.setNoDelay(true);
  socket.on('data', (chunk) => socket.write(chunk));
  socket.on('error', () => {});
});
server.listen(port, '127.0.0.1', () => {
  process.stdout.write(`listening ${server.address().port}\n`);
});
process.stdin.on('data', () => {});
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
