#!/usr/bin/env node
// Pinned libraries are changed here and nowhere else, after npm ci. Each
// module under patches/ names the installed file it patches, its kind, why,
// and a list of exact substitutions { find, replace, why }; each find must
// stand exactly once in the text it is applied to.
//
// A behaviour patch mends a fault of the library; a speed patch changes only
// how the library reaches its result, which stays byte for byte what the
// behaviour patches alone give. A file gets its behaviour patches first, then
// its speed patches on top, each group in file-name order. Three copies of a
// patched file can be read: as published, with the behaviour patches alone
// (the reference the speed patches are held to), and with all patches (what
// the program loads). Each copy must have the SHA-256 recorded for it in
// patches/checksums.json, so a changed library, patch or order stops the
// build instead of shipping something untried.
//
// After changing a patch on purpose, record the new checksums with
//   node tools/assets/library-patches.js --modules build/npm/node_modules --record
//
// Every change of behaviour must be held by a test. To find one held by
// none, the environment variable PAGELOOM_LEAVE_OUT names one change that
// the build leaves out: a behaviour patch by its file name
// ("suneditor-list-caret.js") or one of its substitutions by its number
// ("suneditor-list-caret.js#2", as the build's messages count them). A later
// substitution that no longer finds its text once is then left out too, and
// a speed patch that no longer applies whole is left out whole (its output
// equals the behaviour patches' alone); each is named on standard error.
// Such a build records and checks no checksum. The changes that can be left
// out, one a line with their why, are listed by
//   node tools/assets/library-patches.js --list-changes
// and tools/assets/leave-out.js runs the engine tests with each left out.
// The list of patches in DEVELOPERS.md is what --markdown writes.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const PATCHES = path.join(__dirname, 'patches');
const CHECKSUMS = path.join(PATCHES, 'checksums.json');

// The kinds in the order they are applied.
const KINDS = ['behaviour', 'speed'];
// The copies of a patched file, each with the kinds of patch it has.
const COPIES = { published: [], behaviour: ['behaviour'], all: KINDS };

function sha256(text) {
  return crypto.createHash('sha256').update(text, 'utf8').digest('hex');
}

// The patch modules by the file they patch, each list in the order applied.
function patchesByFile() {
  const byFile = new Map();
  for (const name of fs.readdirSync(PATCHES).filter((n) => n.endsWith('.js')).sort()) {
    const patch = require(path.join(PATCHES, name));
    if (typeof patch.file !== 'string' || typeof patch.why !== 'string'
      || !Array.isArray(patch.substitutions)) {
      throw new Error(`patch ${name}: needs file, why and substitutions`);
    }
    if (!KINDS.includes(patch.kind)) {
      throw new Error(`patch ${name}: kind must be one of ${KINDS.join(', ')}`);
    }
    if (!byFile.has(patch.file)) byFile.set(patch.file, []);
    byFile.get(patch.file).push({ name, ...patch });
  }
  for (const patches of byFile.values()) {
    patches.sort((a, b) => KINDS.indexOf(a.kind) - KINDS.indexOf(b.kind)
      || a.name.localeCompare(b.name));
  }
  return byFile;
}

// The change PAGELOOM_LEAVE_OUT names, checked against the patches, or null;
// a name with a "/" is a change of the library's source (library-source.js).
function changeLeftOut(byFile, name = process.env.PAGELOOM_LEAVE_OUT) {
  if (!name || name.includes('/')) return null;
  const match = /^([^#]+)(?:#([1-9][0-9]*))?$/.exec(name);
  const patch = match && [...byFile.values()].flat().find((p) => p.name === match[1]);
  const substitution = match && match[2] ? Number(match[2]) : null;
  if (!patch || patch.kind !== 'behaviour'
    || (substitution !== null && substitution > patch.substitutions.length)) {
    throw new Error(`PAGELOOM_LEAVE_OUT: "${name}" names no behaviour patch or substitution `
      + 'of one (see --list-changes)');
  }
  return { patch: patch.name, substitution, name };
}

// Applies one patch to text. With a change left out, that change is skipped,
// and so is a substitution whose text no longer stands once, or a whole
// speed patch; each skipped is added to skipped by name.
function substitute(text, patch, leaving = null, skipped = new Set()) {
  let result = text;
  const missed = [];
  patch.substitutions.forEach((sub, index) => {
    const name = `${patch.name}#${index + 1}`;
    const what = `${patch.kind} patch ${patch.name}, substitution ${index + 1} (${sub.why})`;
    if (typeof sub.find !== 'string' || typeof sub.replace !== 'string' || !sub.why) {
      throw new Error(`${what}: needs find, replace and why`);
    }
    if (leaving && leaving.patch === patch.name
      && (leaving.substitution === null || leaving.substitution === index + 1)) {
      return;
    }
    const count = result.split(sub.find).length - 1;
    if (count !== 1) {
      if (leaving) {
        missed.push(name);
        return;
      }
      throw new Error(`${what}: the text to replace stands ${count} times in ${patch.file} `
        + 'as the patches before it left it, not once');
    }
    // A function replacement keeps "$" sequences as they are.
    result = result.replace(sub.find, () => sub.replace);
  });
  if (missed.length > 0 && patch.kind === 'speed') {
    skipped.add(patch.name);
    return text;
  }
  missed.forEach((name) => skipped.add(name));
  return result;
}

function readChecksums() {
  return fs.existsSync(CHECKSUMS) ? JSON.parse(fs.readFileSync(CHECKSUMS, 'utf8')) : {};
}

// Reads installed files, patched where modules say so.
class LibraryPatches {
  constructor(modulesDir) {
    this.modulesDir = modulesDir;
    this.byFile = patchesByFile();
    this.checksums = readChecksums();
    this.cache = new Map();
    // The change left out (see the head of this file), and what went with it.
    this.leaving = changeLeftOut(this.byFile);
    this.skipped = new Set();
  }

  original(rel) {
    return fs.readFileSync(path.join(this.modulesDir, rel), 'utf8');
  }

  // Every copy of a patched file, unchecked.
  copies(rel) {
    const patches = this.byFile.get(rel);
    const result = {};
    for (const [copy, kinds] of Object.entries(COPIES)) {
      result[copy] = patches.filter((p) => kinds.includes(p.kind))
        .reduce((text, patch) => substitute(text, patch, this.leaving, this.skipped),
          this.original(rel));
    }
    return result;
  }

  // One copy of the file (see COPIES), checked against its recorded checksum
  // unless a change is left out.
  read(rel, copy = 'all') {
    if (!COPIES[copy]) throw new Error(`${rel}: no copy "${copy}"`);
    if (!this.byFile.has(rel)) return this.original(rel);
    if (!this.cache.has(rel)) {
      const copies = this.copies(rel);
      if (this.leaving) {
        const skipped = [...this.skipped].join(', ') || 'nothing';
        console.error(`library patches: ${rel} without ${this.leaving.name}; left out with it: `
          + `${skipped}; no checksum checked`);
      } else {
        this.check(rel, copies);
      }
      this.cache.set(rel, copies);
    }
    return this.cache.get(rel)[copy];
  }

  check(rel, copies) {
    const recorded = this.checksums[rel] || {};
    for (const [name, text] of Object.entries(copies)) {
      const actual = sha256(text);
      if (recorded[name] !== actual) {
        const names = this.byFile.get(rel).filter((p) => COPIES[name].includes(p.kind))
          .map((p) => p.name).join(', ') || 'no patch';
        throw new Error(`${rel} (${name}: ${names}) has the checksum ${actual}, `
          + `not the recorded ${recorded[name] || '(none)'}; if the library or its patches `
          + 'changed on purpose, record it with tools/assets/library-patches.js --record');
      }
    }
  }

  // The changes PAGELOOM_LEAVE_OUT can name, in the order applied: each
  // behaviour patch, then each of its substitutions when it has several;
  // skip(file) may pass over the patches of some files.
  changes(skip = () => false) {
    const result = [];
    for (const [file, patches] of this.byFile.entries()) {
      if (skip(file)) continue;
      for (const patch of patches.filter((p) => p.kind === 'behaviour')) {
        result.push({ name: patch.name, why: patch.why });
        if (patch.substitutions.length < 2) continue;
        patch.substitutions.forEach((sub, index) => {
          result.push({ name: `${patch.name}#${index + 1}`, why: sub.why });
        });
      }
    }
    return result;
  }

  // The list of patches for DEVELOPERS.md, as Markdown wrapped at width:
  // each kind, the files it patches, each patch with its why.
  // A writer of list items into lines, each wrapped at width.
  static listItems(lines, width) {
    return (indent, text) => {
      let line = `${indent}- `;
      for (const word of text.split(/\s+/)) {
        if (line.length + word.length + 1 > width && line.trim() !== '-') {
          lines.push(line.trimEnd());
          line = `${indent}  `;
        }
        line += `${word} `;
      }
      lines.push(line.trimEnd());
    };
  }

  markdown(width = 80) {
    const lines = [];
    const item = LibraryPatches.listItems(lines, width);
    for (const kind of KINDS) {
      if (![...this.byFile.values()].some((patches) => patches.some((p) => p.kind === kind))) continue;
      lines.push(`${kind[0].toUpperCase()}${kind.slice(1)} patches:`, '');
      for (const [rel, patches] of [...this.byFile.entries()].sort()) {
        const ofKind = patches.filter((p) => p.kind === kind);
        if (ofKind.length === 0) continue;
        item('', `\`${rel}\`:`);
        for (const patch of ofKind) item('  ', `\`${patch.name}\`: ${patch.why}`);
      }
      lines.push('');
    }
    return lines.join('\n');
  }

  // Applies the patches and writes the checksums of every copy.
  record() {
    if (this.leaving) throw new Error('no checksums are recorded while a change is left out');
    const checksums = {};
    for (const rel of [...this.byFile.keys()].sort()) {
      checksums[rel] = {};
      for (const [copy, text] of Object.entries(this.copies(rel))) {
        checksums[rel][copy] = sha256(text);
      }
    }
    fs.writeFileSync(CHECKSUMS, `${JSON.stringify(checksums, null, 2)}\n`);
    return checksums;
  }
}

module.exports = LibraryPatches;

if (require.main === module) {
  try {
    if (process.argv.includes('--markdown')) {
      process.stdout.write(new LibraryPatches(null).markdown());
      process.exit(0);
    }
    if (process.argv.includes('--list-changes')) {
      for (const change of new LibraryPatches(null).changes()) {
        console.log(`${change.name}\t${change.why}`);
      }
      process.exit(0);
    }
    const at = process.argv.indexOf('--modules');
    if (at < 0 || !process.argv[at + 1] || !process.argv.includes('--record')) {
      throw new Error('usage: library-patches.js --modules NODE_MODULES --record | --list-changes '
        + '| --markdown');
    }
    const recorded = new LibraryPatches(path.resolve(process.argv[at + 1])).record();
    for (const [rel, copies] of Object.entries(recorded)) {
      for (const [copy, sum] of Object.entries(copies)) console.log(`${sum}  ${rel} (${copy})`);
    }
  } catch (err) {
    console.error(`library patches: ${err.message}`);
    process.exit(1);
  }
}
