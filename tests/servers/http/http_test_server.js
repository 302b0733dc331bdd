'use strict';
// A local HTTP server for the engine's HTTP client tests.
//
//   node http_test_server.js [port]     port 0 (the default) picks a free one
//
// Prints "listening <port>" once it accepts connections, and exits when its standard input
// closes, so a test that dies does not leave it behind.
//
// Routes:
//   /echo             200, JSON {method, url, headers: [[name, value], ...] in arrival order,
//                     body (text), bodyHex}
//   /status/<code>    replies with that status and the body "status <code>"
//   /bytes/<n>        200 with n bytes, byte i being i % 256 (so it starts with a zero)
//   /delay/<ms>       200 "delayed" after ms milliseconds
//   /together/<n>     holds each request until n of them are open at once, then answers
//                     them all with 200 "together"
//   /stall            sends status 200 and part of a body, then never finishes
//   /chunked/<n>      200 with the bytes of /bytes/<n>, sent in pieces without a length
//   /endless          200 without a length, sending bytes until the client hangs up

const http = require('http');

const waiting = new Map();

function reply(response, status, body, type) {
  response.writeHead(status, { 'Content-Type': type || 'text/plain', 'Content-Length': body.length });
  response.end(body);
}

function echo(request, response, body) {
  const headers = [];
  for (let i = 0; i < request.rawHeaders.length; i += 2)
    headers.push([request.rawHeaders[i], request.rawHeaders[i + 1]]);
  const json = JSON.stringify({
    method: request.method,
    url: request.url,
    headers: headers,
    body: body.toString('utf8'),
    bodyHex: body.toString('hex'),
  });
  reply(response, 200, Buffer.from(json), 'application/json');
}

function together(response, count) {
  const group = waiting.get(count) || [];
  group.push(response);
  if (group.length < count) {
    waiting.set(count, group);
    return;
  }
  waiting.delete(count);
  for (const held of group)
    reply(held, 200, Buffer.from('together'));
}

function countingBytes(count) {
  const bytes = Buffer.alloc(count);
  for (let i = 0; i < count; ++i)
    bytes[i] = i % 256;
  return bytes;
}

function chunked(response, bytes) {
  response.writeHead(200, { 'Content-Type': 'application/octet-stream' });
  const piece = 256;
  for (let offset = 0; offset < bytes.length; offset += piece)
    response.write(bytes.subarray(offset, offset + piece));
  response.end();
}

function endless(response) {
  response.writeHead(200, { 'Content-Type': 'application/octet-stream' });
  const piece = countingBytes(65536);
  // One piece a turn of the event loop, waiting whenever the socket is full.
  const send = () => {
    if (response.destroyed)
      return;
    if (response.write(piece))
      setImmediate(send);
    else
      response.once('drain', send);
  };
  response.on('error', () => {});
  send();
}

function route(request, response, body) {
  const parts = request.url.split('?')[0].split('/').filter((part) => part.length > 0);
  const number = parts.length > 1 ? Number(parts[1]) : NaN;
  switch (parts[0]) {
  case 'echo':
    return echo(request, response, body);
  case 'status':
    if (!Number.isInteger(number) || number < 100 || number > 599)
      return reply(response, 400, Buffer.from('bad status'));
    return reply(response, number, Buffer.from('status ' + number));
  case 'bytes':
  case 'chunked':
    if (!Number.isInteger(number) || number < 0)
      return reply(response, 400, Buffer.from('bad size'));
    if (parts[0] === 'chunked')
      return chunked(response, countingBytes(number));
    return reply(response, 200, countingBytes(number), 'application/octet-stream');
  case 'endless':
    return endless(response);
  case 'delay':
    return setTimeout(() => reply(response, 200, Buffer.from('delayed')), number);
  case 'together':
    return together(response, number);
  case 'stall':
    response.writeHead(200, { 'Content-Length': 100 });
    return response.write('only part of it');
  default:
    return reply(response, 404, Buffer.from('no route'));
  }
}

const server = http.createServer((request, response) => {
  const chunks = [];
  request.on('data', (chunk) => chunks.push(chunk));
  request.on('end', () => route(request, response, Buffer.concat(chunks)));
});

server.listen(Number(process.argv[2] || 0), '127.0.0.1', () => {
  process.stdout.write('listening ' + server.address().port + '\n');
});

process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
