'use strict';
// Reads an XML property list (the rules data the game ships) into plain values: dict to
// object, array to array, string to string, integer and real to number, true/false to boolean.
// The files are the game's own, so a malformed one is an error thrown to the caller.

const fs = require('fs');

const entities = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" };

function unescape(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-z]+);/g, (whole, name) => {
    if (name[0] === '#') return String.fromCodePoint(name[1] === 'x' ? parseInt(name.slice(2), 16) : Number(name.slice(1)));
    return entities[name] || whole;
  });
}

// Splits the document into tags and texts: {tag, closing, empty} or {text}.
function tokens(xml) {
  const list = [];
  const pattern = /<(\/?)([a-zA-Z]+)[^>]*?(\/?)>|([^<]+)|<[?!][^>]*>/g;
  for (let match; (match = pattern.exec(xml)) !== null;) {
    if (match[2]) list.push({ tag: match[2], closing: match[1] === '/', empty: match[3] === '/' });
    else if (match[4] !== undefined) list.push({ text: match[4] });
  }
  return list.filter((token) => token.tag || token.text.trim() !== '' || false);
}

function parse(xml, file) {
  const list = tokens(xml);
  let position = 0;
  const fail = (what) => { throw new Error(`${file}: ${what} at token ${position}`); };
  const next = () => (position < list.length ? list[position++] : fail('unexpected end'));
  const textUntil = (tag) => {
    let text = '';
    for (let token = next(); !(token.tag === tag && token.closing); token = next()) {
      if (token.tag) fail(`<${token.tag}> inside <${tag}>`);
      text += token.text;
    }
    return unescape(text);
  };
  const value = (open) => {
    if (open.closing) fail(`stray </${open.tag}>`);
    switch (open.tag) {
      case 'dict': {
        const result = {};
        if (open.empty) return result;
        for (let token = next(); !(token.tag === 'dict' && token.closing); token = next()) {
          if (token.tag !== 'key') fail('dict entry without a key');
          const key = textUntil('key');
          result[key] = value(next());
        }
        return result;
      }
      case 'array': {
        const result = [];
        if (open.empty) return result;
        for (let token = next(); !(token.tag === 'array' && token.closing); token = next()) result.push(value(token));
        return result;
      }
      case 'string': return open.empty ? '' : textUntil('string');
      case 'integer': case 'real': return Number(textUntil(open.tag));
      case 'true': case 'false': return open.tag === 'true';
      default: return fail(`unknown element <${open.tag}>`);
    }
  };
  let root = next();
  if (root.tag === 'plist') root = next();
  return value(root);
}

function readPlist(file) {
  return parse(fs.readFileSync(file, 'utf8'), file);
}

module.exports = { readPlist, parse };
