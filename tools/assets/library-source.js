#!/usr/bin/env node
// The page editor library built from the readable source its package ships
// (suneditor/src), with our changes made on that source, not on the
// minified file. The source is copied to a scratch folder, the changes of
// source-changes/ are made there, and the pinned bundler writes one
// minified script that defines window.SUNEDITOR as the published file does.
// The library's style sheets are not part of it: the asset build reads them
// where it always did.
//
// source-changes/index.js lists the concerns in the order they are made;
// each concern is a module { kind, why, changes }, kind "behaviour" (it mends
// a fault) or "speed" (the library reaches the same result sooner), and each
// change has a name, a why and a file under src/, and one of:
//   { find, replace }             an exact text, which must stand there once;
//   { function, replace }         a method of an object (`name: function (`,
//                                 "object.name" where names repeat in a
//                                 file) or a function declaration, replaced whole
//                                 by ours: one change however many places of
//                                 it differ;
//   { object, merge, adds }       a module of ours (source-changes/modules/)
//                                 whose default export's methods, named in
//                                 adds, join the object where the library
//                                 builds it (`const object = {`); none of
//                                 them may be the library's already.
// Three copies are built, as for the patches: as published (no change),
// with the behaviour concerns alone, and with all. Each copy's changed
// source and script must have the SHA-256 recorded in
// source-changes/checksums.json, so a changed library, bundler or change
// stops the build. Record them after a change made on purpose with
//   node tools/assets/library-source.js --modules build/npm/node_modules --record
// PAGELOOM_LEAVE_OUT may name one behaviour change as "concern/name" (see
// library-patches.js for the rest of its rules); a later change that no
// longer finds its text goes with it, a speed concern that no longer applies
// whole goes whole, and no checksum is checked.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const LibraryPatches = require('./library-patches');

const SOURCE = 'suneditor/src';
const CHANGES = path.join(__dirname, 'source-changes');
const KINDS = ['behaviour', 'speed'];
const COPIES = { published: [], behaviour: ['behaviour'], all: KINDS };
// Where merged modules of ours stand inside the copied source.
const OUR_FOLDER = 'pageloom';

// src/suneditor_build.js without its style sheets, which the asset build
// takes from where the library keeps them.
const ENTRY = `'use strict';
import plugins from './plugins';
import suneditor from './suneditor';

if (!window.SUNEDITOR) {
    Object.defineProperty(window, 'SUNEDITOR', {
        enumerable: true,
        writable: false,
        configurable: false,
        value: suneditor.init({
            plugins: plugins
        })
    });
}
`;

// Qt WebEngine 6.4's engine: what it runs needs no lowering.
const TARGET = 'chrome102';

function sha256(data) {
  return crypto.createHash('sha256').update(data).digest('hex');
}

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

function occurrences(text, find) {
  return text.split(find).length - 1;
}

// The concerns of a changes folder, in the order its index lists them.
function readConcerns(changesDir) {
  const index = path.join(changesDir, 'index.js');
  const names = fs.existsSync(index) ? require(index) : [];
  if (!Array.isArray(names)) throw new Error(`${index}: must list the concerns' files`);
  const seen = new Set();
  return names.map((file) => {
    const concern = require(path.join(changesDir, file));
    const name = file.replace(/\.js$/, '');
    const what = `source changes ${file}`;
    if (!KINDS.includes(concern.kind)) throw new Error(`${what}: kind must be one of ${KINDS.join(', ')}`);
    if (typeof concern.why !== 'string' || !concern.why || !Array.isArray(concern.changes)) {
      throw new Error(`${what}: needs why and changes`);
    }
    for (const change of concern.changes) {
      const label = `${what}, ${change.name || '(unnamed)'}`;
      if (!/^[a-z0-9-]+$/.test(change.name || '') || typeof change.why !== 'string' || !change.why
        || typeof change.file !== 'string') {
        throw new Error(`${label}: needs a name (a-z, 0-9, -), a why and a file`);
      }
      const full = `${name}/${change.name}`;
      if (seen.has(full)) throw new Error(`${label}: the name is taken`);
      seen.add(full);
      const shapes = [typeof change.find === 'string' && typeof change.replace === 'string',
        typeof change.function === 'string' && typeof change.replace === 'string',
        typeof change.object === 'string' && typeof change.merge === 'string'
          && Array.isArray(change.adds) && change.adds.length > 0];
      if (shapes.filter(Boolean).length !== 1 || (change.find !== undefined && change.function !== undefined)) {
        throw new Error(`${label}: needs { find, replace }, { function, replace } or `
          + '{ object, merge, adds }');
      }
    }
    return { name, file, ...concern };
  });
}

// The change PAGELOOM_LEAVE_OUT names, or null; names without a "/" are
// the patches'.
function changeLeftOut(concerns, name = process.env.PAGELOOM_LEAVE_OUT) {
  if (!name || !name.includes('/')) return null;
  const [concernName, changeName] = name.split('/');
  const concern = concerns.find((c) => c.name === concernName);
  if (!concern || concern.kind !== 'behaviour' || !concern.changes.some((c) => c.name === changeName)) {
    throw new Error(`PAGELOOM_LEAVE_OUT: "${name}" names no behaviour change of the library's `
      + 'source (see --list-changes)');
  }
  return name;
}

// The span of an object the library builds (`const object = {`), to the
// closing brace at its indentation, or null.
function objectSpan(text, object, label) {
  const opening = new RegExp(`^([ \\t]*)(?:const|let|var) ${escapeRegExp(object)} = \\{$`, 'gm');
  const openings = [...text.matchAll(opening)];
  if (openings.length !== 1) return null;
  const close = new RegExp(`^${escapeRegExp(openings[0][1])}\\};?$`, 'gm');
  close.lastIndex = openings[0].index;
  const end = close.exec(text);
  if (!end) throw new Error(`${label}: the object ${object} has no end at its indentation`);
  return { start: openings[0].index, end: end.index, indent: openings[0][1],
    at: openings[0].index + openings[0][0].length };
}

// The span of a method (`name: function (`) or function declaration
// (`function name(`) in the library's source: from its head to the first
// closing brace at the head's indentation. "object.name" looks for the
// method only in that object (core.js builds core, event and functions,
// which share some names).
function functionSpan(text, qualified, label) {
  const dot = qualified.indexOf('.');
  const name = dot < 0 ? qualified : qualified.slice(dot + 1);
  const within = dot < 0 ? { start: 0, end: text.length }
    : objectSpan(text, qualified.slice(0, dot), label);
  if (!within) throw new Error(`${label}: the object ${qualified.slice(0, dot)} is not built once`);
  const head = new RegExp(`^([ \\t]*)(?:${escapeRegExp(name)}\\s*:\\s*(?:async\\s+)?function\\b|`
    + `(?:async\\s+)?function\\s+${escapeRegExp(name)}\\s*\\()`, 'gm');
  const heads = [...text.slice(0, within.end).matchAll(head)].filter((h) => h.index >= within.start);
  if (heads.length !== 1) {
    throw new Error(`${label}: the function ${qualified} stands ${heads.length} times, not once`);
  }
  const indent = heads[0][1];
  const start = heads[0].index + indent.length;
  const close = new RegExp(`^${escapeRegExp(indent)}\\}`, 'gm');
  close.lastIndex = start;
  const end = close.exec(text);
  if (!end) throw new Error(`${label}: the function ${name} has no end at its indentation`);
  return { start, end: end.index + end[0].length, indent };
}

// Applies one change to a file's text: { text, module } (a merge's module
// to write beside the source, as { target, text }) or { missed }.
function applyChange(text, change, label, { changesDir, scratch }) {
  if (change.find !== undefined) {
    const count = occurrences(text, change.find);
    if (count !== 1) return { missed: `${label}: the text to replace stands ${count} times, not once` };
    return { text: text.replace(change.find, () => change.replace) };
  }
  if (change.function !== undefined) {
    let span;
    try {
      span = functionSpan(text, change.function, label);
    } catch (err) {
      return { missed: err.message };
    }
    const ours = change.replace.trim();
    functionSpan(`${ours}\n`, change.function.replace(/^.*\./, ''), `${label} (the replacement)`);
    // At the indentation of the function it replaces, for whoever reads
    // the changed source.
    const indented = ours.split('\n').map((line, i) => (i > 0 && line ? span.indent + line : line)).join('\n');
    return { text: text.slice(0, span.start) + indented + text.slice(span.end) };
  }
  const object = objectSpan(text, change.object, label);
  if (!object) return { missed: `${label}: the object ${change.object} is not built once` };
  const module = fs.readFileSync(path.join(changesDir, 'modules', change.merge), 'utf8');
  // The object's own properties: up to the closing brace at its indentation.
  const body = text.slice(object.start, object.end);
  for (const method of change.adds) {
    const own = new RegExp(`^\\s*${escapeRegExp(method)}\\s*(?::|\\()`, 'm');
    if (!own.test(module)) throw new Error(`${label}: ${change.merge} does not define ${method}`);
    if (own.test(body)) throw new Error(`${label}: ${change.object} already has a ${method}`);
  }
  const target = path.join(scratch, OUR_FOLDER, change.merge);
  const ident = `pageloom_${change.merge.replace(/\.js$/, '').replace(/[^A-Za-z0-9]/g, '_')}`;
  const from = path.relative(path.dirname(path.join(scratch, change.file)), target)
    .split(path.sep).join('/');
  const merged = `${text.slice(0, object.at)}\n${object.indent}    ...${ident},${text.slice(object.at)}`;
  return { text: `import ${ident} from '${from.startsWith('.') ? from : `./${from}`}';\n${merged}`,
    module: { target, text: module } };
}

// Copies a folder; with lineEnds, its scripts get plain line feeds (the
// library's source has carriage returns before them), so that changes are
// written as any text of ours is.
function copyTree(from, to, lineEnds = false) {
  fs.mkdirSync(to, { recursive: true });
  for (const entry of fs.readdirSync(from, { withFileTypes: true })) {
    const src = path.join(from, entry.name);
    const dst = path.join(to, entry.name);
    if (entry.isDirectory()) copyTree(src, dst, lineEnds);
    else if (entry.isFile() && lineEnds && entry.name.endsWith('.js')) {
      fs.writeFileSync(dst, fs.readFileSync(src, 'utf8').replace(/\r\n/g, '\n'));
    } else if (entry.isFile()) fs.copyFileSync(src, dst);
  }
}

// One hash of a folder: every file's path and bytes, in path order.
function treeHash(root) {
  const hash = crypto.createHash('sha256');
  const walk = (rel) => {
    for (const name of fs.readdirSync(path.join(root, rel)).sort()) {
      const relName = rel ? `${rel}/${name}` : name;
      const stat = fs.statSync(path.join(root, relName));
      if (stat.isDirectory()) walk(relName);
      else hash.update(`${relName}\0${sha256(fs.readFileSync(path.join(root, relName)))}\n`);
    }
  };
  walk('');
  return hash.digest('hex');
}

// Makes the changes of the concerns of the given kinds in the source under
// scratch/src; answers the names left out with the change PAGELOOM_LEAVE_OUT
// names.
function makeChanges(scratch, concerns, kinds, leaving, changesDir) {
  const src = path.join(scratch, 'src');
  const skipped = [];
  for (const concern of concerns.filter((c) => kinds.includes(c.kind))) {
    const files = new Map();
    // A file is the library's or a merged module of ours; null when a
    // module is not there because its merge was left out.
    const read = (rel) => {
      if (!files.has(rel)) {
        const abs = path.join(src, rel);
        if (!fs.existsSync(abs)) {
          if (leaving && rel.startsWith(`${OUR_FOLDER}/`)) return null;
          throw new Error(`source changes ${concern.file}: no file src/${rel}`);
        }
        files.set(rel, fs.readFileSync(abs, 'utf8'));
      }
      return files.get(rel);
    };
    const missed = [];
    const modules = [];
    for (const change of concern.changes) {
      const name = `${concern.name}/${change.name}`;
      if (leaving === name) continue;
      const label = `${concern.kind} source change ${name} in src/${change.file} (${change.why})`;
      const text = read(change.file);
      const result = text === null ? { missed: `${label}: no file src/${change.file}` }
        : applyChange(text, change, label, { changesDir, scratch: src });
      if (result.missed) {
        if (!leaving) throw new Error(result.missed);
        missed.push(name);
        continue;
      }
      files.set(change.file, result.text);
      if (result.module) modules.push(result.module);
    }
    // A speed concern is whole or not at all: its result must equal the
    // behaviour concerns' alone.
    if (missed.length > 0 && concern.kind === 'speed') {
      skipped.push(concern.name);
      continue;
    }
    skipped.push(...missed);
    for (const [rel, text] of files) fs.writeFileSync(path.join(src, rel), text);
    for (const module of modules) {
      if (fs.existsSync(module.target)) throw new Error(`source changes: two merge ${path.basename(module.target)}`);
      fs.mkdirSync(path.dirname(module.target), { recursive: true });
      fs.writeFileSync(module.target, module.text);
    }
  }
  return skipped;
}

// The bundled, minified library of the source under scratch/src, by the
// bundler installed beside the library.
function bundle(scratch, modulesDir) {
  const esbuild = require(path.join(modulesDir, 'esbuild'));
  let result;
  try {
    result = esbuild.buildSync({
      stdin: { contents: ENTRY, resolveDir: path.join(scratch, 'src'), sourcefile: 'entry.js' },
      absWorkingDir: scratch,
      bundle: true,
      format: 'iife',
      platform: 'browser',
      target: TARGET,
      minify: true,
      legalComments: 'none',
      charset: 'ascii',
      write: false,
      logLevel: 'silent',
    });
  } catch (err) {
    throw new Error(`the library's source does not bundle: ${err.errors && err.errors[0] ? err.errors[0].text : err.message}`);
  }
  return result.outputFiles[0].text;
}

class LibrarySource {
  // modulesDir: the installed packages; changesDir: the changes (default
  // source-changes/ beside this file).
  constructor(modulesDir, changesDir = CHANGES) {
    this.modulesDir = modulesDir;
    this.changesDir = changesDir;
    this.concerns = readConcerns(changesDir);
    this.leaving = changeLeftOut(this.concerns);
    this.checksumsFile = path.join(changesDir, 'checksums.json');
    this.cache = new Map();
  }

  // One copy (see COPIES) as { source, script, skipped }, unchecked;
  // keepSource names a folder to write the changed source to.
  build(copy, keepSource = null) {
    if (!COPIES[copy]) throw new Error(`no copy "${copy}" of the library's source`);
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pageloom-library-'));
    try {
      copyTree(path.join(this.modulesDir, SOURCE), path.join(scratch, 'src'), true);
      const original = treeHash(path.join(scratch, 'src'));
      const skipped = makeChanges(scratch, this.concerns, COPIES[copy], this.leaving, this.changesDir);
      const source = treeHash(path.join(scratch, 'src'));
      const script = bundle(scratch, this.modulesDir);
      if (keepSource) {
        fs.rmSync(keepSource, { recursive: true, force: true });
        copyTree(path.join(scratch, 'src'), keepSource);
      }
      return { original, source, script, skipped };
    } finally {
      fs.rmSync(scratch, { recursive: true, force: true });
    }
  }

  // The script of one copy, checked against its recorded checksums unless a
  // change is left out.
  read(copy = 'all') {
    if (!this.cache.has(copy)) {
      const built = this.build(copy);
      if (this.leaving) {
        if (copy === 'all') {
          console.error(`library source: ${SOURCE} without ${this.leaving}; left out with it: `
            + `${built.skipped.join(', ') || 'nothing'}; no checksum checked`);
        }
      } else {
        this.check(copy, built);
      }
      this.cache.set(copy, built.script);
    }
    return this.cache.get(copy);
  }

  checksums() {
    return fs.existsSync(this.checksumsFile)
      ? JSON.parse(fs.readFileSync(this.checksumsFile, 'utf8')) : {};
  }

  // A library changed where a change replaces it whole would build to the
  // same copy: the source as published is checked too.
  check(copy, built) {
    const checksums = this.checksums();
    const recorded = { ...checksums[copy], original: (checksums.published || {}).source };
    const actual = { original: built.original, source: built.source, script: sha256(built.script) };
    for (const what of ['original', 'source', 'script']) {
      if (recorded[what] !== actual[what]) {
        const concerns = this.concerns.filter((c) => COPIES[copy].includes(c.kind))
          .map((c) => c.file).join(', ') || 'no change';
        const which = what === 'original' ? 'source as published' : what;
        throw new Error(`${SOURCE} (${copy}: ${concerns}): its ${which} has the checksum `
          + `${actual[what]}, not the recorded ${recorded[what] || '(none)'}; if the library, `
          + 'the bundler or the changes changed on purpose, record it with '
          + 'tools/assets/library-source.js --record');
      }
    }
  }

  // Builds every copy and writes their checksums.
  record() {
    if (this.leaving) throw new Error('no checksums are recorded while a change is left out');
    const checksums = {};
    for (const copy of Object.keys(COPIES)) {
      const built = this.build(copy);
      checksums[copy] = { source: built.source, script: sha256(built.script) };
    }
    fs.writeFileSync(this.checksumsFile, `${JSON.stringify(checksums, null, 2)}\n`);
    return checksums;
  }

  // The changes PAGELOOM_LEAVE_OUT can name, in the order made.
  // The concerns, each with its why and the names of its changes, as
  // DEVELOPERS.md lists them.
  markdown(width = 80) {
    const lines = [];
    const item = LibraryPatches.listItems(lines, width);
    for (const concern of this.concerns) {
      item('', `\`${concern.file}\` (${concern.kind}): ${concern.why}; changes: `
        + `${concern.changes.map((change) => `\`${change.name}\``).join(', ')}`);
    }
    lines.push('');
    return lines.join('\n');
  }

  changes() {
    return this.concerns.filter((c) => c.kind === 'behaviour')
      .flatMap((c) => c.changes.map((change) => ({ name: `${c.name}/${change.name}`, why: change.why })));
  }
}

LibrarySource.COPIES = COPIES;
module.exports = LibrarySource;

if (require.main === module) {
  const option = (name) => {
    const at = process.argv.indexOf(name);
    return at >= 0 && process.argv[at + 1] ? path.resolve(process.argv[at + 1]) : null;
  };
  try {
    const changes = option('--changes') || CHANGES;
    if (process.argv.includes('--markdown')) {
      process.stdout.write(new LibrarySource(null, changes).markdown());
      process.exit(0);
    }
    if (process.argv.includes('--list-changes')) {
      for (const change of new LibrarySource(null, changes).changes()) {
        console.log(`${change.name}\t${change.why}`);
      }
      process.exit(0);
    }
    const modules = option('--modules');
    const out = option('--out');
    if (!modules || (!out && !process.argv.includes('--record'))) {
      throw new Error('usage: library-source.js --modules NODE_MODULES [--changes DIR] '
        + '(--record | --out FILE [--copy published|behaviour|all] [--keep-source DIR]) '
        + '| --list-changes | --markdown');
    }
    const library = new LibrarySource(modules, changes);
    if (process.argv.includes('--record')) {
      for (const [copy, sums] of Object.entries(library.record())) {
        console.log(`${sums.source}  ${SOURCE} (${copy}, source)\n${sums.script}  ${SOURCE} (${copy}, script)`);
      }
    } else {
      const at = process.argv.indexOf('--copy');
      const copy = at >= 0 ? process.argv[at + 1] : 'all';
      const keep = option('--keep-source');
      if (keep) library.build(copy, keep);
      fs.writeFileSync(out, library.read(copy));
    }
  } catch (err) {
    console.error(`library source: ${err.message}`);
    process.exit(1);
  }
}
