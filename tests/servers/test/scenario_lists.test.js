'use strict';
// The scenarios of the clan war, the tutorial and the older raid answer their friend lists
// and mail from the friends and mail handlers, starting from the lists they had, and the
// unread counts pushed after the entry are those of the lists.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { GameServer } = require('../support/game_client');

const Fixtures = path.join(__dirname, '..', '..', 'fixtures');
const FriendsOfTheWar = ['铁壁将军', 'SunWellKeeper', '晨风'];
const BattlesOfTheWar = [5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5010];
// The mail handler's own battle log, where a scenario gives none.
const BuiltInBattles = [201, 202, 203];

const cases = [
  { scenario: 'clanwar/game_road.json', friends: FriendsOfTheWar, battles: BattlesOfTheWar, unread: { msg1: 10, msg3: 1 } },
  { scenario: 'clanwar/game_refusing.json', friends: FriendsOfTheWar, battles: BattlesOfTheWar, unread: { msg1: 10, msg3: 1 } },
  { scenario: 'clanwar/game_signup_leader.json', friends: [], battles: BuiltInBattles, unread: { msg1: 2, msg3: 1 } },
  { scenario: 'clanwar/game_signup_fighting.json', friends: [], battles: BuiltInBattles, unread: { msg1: 2, msg3: 1 } },
  { scenario: 'raid/game.json', friends: [], battles: [], unread: { msg1: 0, msg2: 0, msg4: 0 } },
  { scenario: 'tutorial/game.json', friends: [] },
  { scenario: 'tutorial/game_step12.json', friends: [] },
  { scenario: 'tutorial/game_step29.json', friends: [] },
];

const FriendOrMail = /^player\.(friendHandler\.|msgHandler\.list$)/;

// Every scenario of the fixtures' folders: a JSON object with routes.
function scenarios() {
  const found = [];
  for (const folder of fs.readdirSync(Fixtures, { withFileTypes: true }).filter((entry) => entry.isDirectory())) {
    for (const file of fs.readdirSync(path.join(Fixtures, folder.name)).filter((name) => name.endsWith('.json'))) {
      let read = null;
      try {
        read = JSON.parse(fs.readFileSync(path.join(Fixtures, folder.name, file), 'utf8'));
      } catch (error) {
        continue;
      }
      const isScenario = read && typeof read.routes === 'object' && !Array.isArray(read.routes);
      if (isScenario) found.push({ name: `${folder.name}/${file}`, routes: read.routes });
    }
  }
  return found;
}

test('no scenario answers a friend or mail route with a canned reply', () => {
  const all = scenarios();
  assert.ok(all.some((scenario) => scenario.name === 'clanwar/game_road.json'));
  for (const scenario of all) {
    for (const [route, entry] of Object.entries(scenario.routes)) {
      if (!FriendOrMail.test(route)) continue;
      assert.strictEqual(entry.handler, route.includes('friend') ? 'friends' : 'mail', `${scenario.name} ${route}`);
    }
  }
});

for (const each of cases) {
  test(`${each.scenario} starts its friends and mail from the scenario's lists`, async () => {
    const server = await GameServer.start(each.scenario);
    try {
      const client = await server.connect();
      assert.strictEqual((await client.request('connector.entryHandler.entry', {})).code, 200);
      const friends = await client.request('player.friendHandler.list', {});
      assert.deepStrictEqual(friends.list.map((friend) => friend.name), each.friends);
      if (each.battles) {
        const battles = await client.request('player.msgHandler.list', { type: 1 });
        assert.deepStrictEqual(battles.list.map((entry) => entry.id), each.battles);
        const unread = client.pushes.map((push) => push.body).find((body) => body.route === 'msg.unread');
        assert.ok(unread, 'the unread counts are pushed after the entry');
        for (const [key, count] of Object.entries(each.unread)) assert.strictEqual(unread[key], count, key);
        assert.strictEqual(client.pushes.filter((push) => push.body.route === 'msg.unread').length, 1, 'one count, the lists\'');
      }
      assert.strictEqual(server.errors, '');
    } finally {
      await server.stop();
    }
  });
}

test('the older raid\'s opponents may be added as friends after the battle', async () => {
  const server = await GameServer.start('raid/game.json');
  try {
    const client = await server.connect();
    await client.request('connector.entryHandler.entry', {});
    const added = await client.request('player.friendHandler.add', { friend_id: 9002 });
    assert.deepStrictEqual(added, { code: 200, player: { id: 9002, name: '河谷农庄', rank: 340, vip: 0 } });
    assert.strictEqual((await client.request('player.friendHandler.add', { friend_id: 9002 })).code, 3004);
    assert.deepStrictEqual((await client.request('player.friendHandler.list', {})).list.map((friend) => friend.id), [9002]);
  } finally {
    await server.stop();
  }
});
