'use strict';
// Keeps the players' accounts in an SQLite database (sql.js: SQLite compiled to WebAssembly,
// no native build) in a state folder, so the next run of the server continues the same base.
// Without a folder the database lives in memory and nothing outlives the server.
//
//   const store = await Store.open(folder | null)
//   store.load(name)          -> the account's saved state, or null when it has none
//   store.save(name, state)   writes it through to the folder's file at once
//
// The file is replaced whole (written beside it, then renamed), so a server killed mid-write
// leaves the previous state, never a torn one. A file that is not a database is set aside as
// "game.sqlite.bad" and the accounts start over.

const fs = require('fs');
const path = require('path');
const initSqlJs = require('sql.js');

const FileName = 'game.sqlite';
const Schema = 'CREATE TABLE IF NOT EXISTS accounts (name TEXT PRIMARY KEY, state TEXT NOT NULL, saved_at INTEGER NOT NULL)';

class Store {
  constructor(database, file) {
    this.database = database;
    this.file = file;
  }

  static async open(folder) {
    const SQL = await initSqlJs();
    const file = folder ? path.join(folder, FileName) : null;
    let database = null;
    if (file && fs.existsSync(file)) {
      try {
        database = new SQL.Database(fs.readFileSync(file));
        database.exec(Schema);
      } catch (error) {
        process.stderr.write(`[error] game_server: ${file} is not a state database (${error.message}); starting over\n`);
        fs.renameSync(file, `${file}.bad`);
        database = null;
      }
    }
    if (!database) {
      if (folder) fs.mkdirSync(folder, { recursive: true });
      database = new SQL.Database();
      database.exec(Schema);
    }
    return new Store(database, file);
  }

  load(name) {
    const statement = this.database.prepare('SELECT state FROM accounts WHERE name = ?');
    try {
      statement.bind([String(name)]);
      if (!statement.step()) return null;
      return JSON.parse(statement.get()[0]);
    } catch (error) {
      process.stderr.write(`[error] game_server: the saved account ${name} cannot be read (${error.message}); starting it over\n`);
      return null;
    } finally {
      statement.free();
    }
  }

  save(name, state) {
    this.database.run('INSERT OR REPLACE INTO accounts (name, state, saved_at) VALUES (?, ?, ?)',
                      [String(name), JSON.stringify(state), Date.now()]);
    if (!this.file) return;
    const written = `${this.file}.new`;
    fs.writeFileSync(written, Buffer.from(this.database.export()));
    fs.renameSync(written, this.file);
  }
}

module.exports = { Store };
