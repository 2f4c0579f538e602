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

function substitute(text, patch) {
  let result = text;
  patch.substitutions.forEach((sub, index) => {
    const what = `${patch.kind} patch ${patch.name}, substitution ${index + 1} (${sub.why})`;
    if (typeof sub.find !== 'string' || typeof sub.replace !== 'string' || !sub.why) {
      throw new Error(`${what}: needs find, replace and why`);
    }
    const count = result.split(sub.find).length - 1;
    if (count !== 1) {
      throw new Error(`${what}: the text to replace stands ${count} times in ${patch.file} `
        + 'as the patches before it left it, not once');
    }
    // A function replacement keeps "$" sequences as they are.
    result = result.replace(sub.find, () => sub.replace);
  });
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
        .reduce(substitute, this.original(rel));
    }
    return result;
  }

  // One copy of the file (see COPIES), checked against its recorded checksum.
  read(rel, copy = 'all') {
    if (!COPIES[copy]) throw new Error(`${rel}: no copy "${copy}"`);
    if (!this.byFile.has(rel)) return this.original(rel);
    if (!this.cache.has(rel)) {
      const copies = this.copies(rel);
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
      this.cache.set(rel, copies);
    }
    return this.cache.get(rel)[copy];
  }

  // Applies the patches and writes the checksums of every copy.
  record() {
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
    const at = process.argv.indexOf('--modules');
    if (at < 0 || !process.argv[at + 1] || !process.argv.includes('--record')) {
      throw new Error('usage: library-patches.js --modules NODE_MODULES --record');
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
