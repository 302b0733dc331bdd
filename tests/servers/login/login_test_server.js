'use strict';
// A local stand-in for the login service and the configuration host, for the login tests.
//
//   node login_test_server.js [port]     port 0 (the default) picks a free one
//
// Prints "listening <port>" once it accepts connections and exits when its standard input
// closes. Every request is recorded and answered with the reply scripted for its path
// (status 200 with {"code":200} when none is). Commands arrive as one JSON object per line
// on standard input and are answered with one line "ok <json>":
//   {"reply": {"path": "/login", "status": 200, "body": "<text>"}}   scripts a path's reply
//   {"take": true}    answers with the requests recorded so far, oldest first, and forgets
//                     them: [{method, url, headers: [[name, value], ...] in arrival order,
//                     body (text), form: [[name, value], ...] as the body decodes}]
//   {"reset": true}   forgets the scripted replies and the recorded requests

const http = require('http');
const readline = require('readline');

const scripted = new Map();
let recorded = [];

const server = http.createServer((request, response) => {
  const chunks = [];
  request.on('data', (chunk) => chunks.push(chunk));
  request.on('end', () => {
    const body = Buffer.concat(chunks).toString('utf8');
    const headers = [];
    for (let i = 0; i < request.rawHeaders.length; i += 2)
      headers.push([request.rawHeaders[i], request.rawHeaders[i + 1]]);
    recorded.push({
      method: request.method,
      url: request.url,
      headers: headers,
      body: body,
      form: Array.from(new URLSearchParams(body).entries()),
    });
    const reply = scripted.get(request.url.split('?')[0]) || { status: 200, body: '{"code":200}' };
    const bytes = Buffer.from(reply.body, 'utf8');
    response.writeHead(reply.status, { 'Content-Type': 'application/json', 'Content-Length': bytes.length });
    response.end(bytes);
  });
});

function answer(command) {
  if (command.reply) {
    scripted.set(command.reply.path, { status: command.reply.status, body: command.reply.body });
    return {};
  }
  if (command.reset) {
    scripted.clear();
    recorded = [];
    return {};
  }
  if (command.take) {
    const taken = recorded;
    recorded = [];
    return taken;
  }
  return { error: 'unknown command' };
}

readline.createInterface({ input: process.stdin }).on('line', (line) => {
  let result;
  try {
    result = answer(JSON.parse(line));
  } catch (error) {
    result = { error: String(error) };
  }
  process.stdout.write('ok ' + JSON.stringify(result) + '\n');
});

process.stdin.on('end', () => process.exit(0));

server.listen(Number(process.argv[2] || 0), '127.0.0.1', () => {
  process.stdout.write('listening ' + server.address().port + '\n');
});
