#!/usr/bin/env node
// Pinned libraries are changed here and nowhere else, after npm ci. Each
// module under patches/ names the installed file it patches, why, and a list
// of exact substitutions { find, replace, why }; each find must stand exactly
// once in the text it is applied to. A file's modules are applied in
// file-name order, and the result must have the SHA-256 recorded for the file
// in patches/checksums.json, so a changed library, patch or order stops the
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

function sha256(text) {
  return crypto.createHash('sha256').update(text, 'utf8').digest('hex');
}

// The patch modules by the file they patch, each list in file-name order.
function patchesByFile() {
  const byFile = new Map();
  for (const name of fs.readdirSync(PATCHES).filter((n) => n.endsWith('.js')).sort()) {
    const patch = require(path.join(PATCHES, name));
    if (typeof patch.file !== 'string' || typeof patch.why !== 'string'
      || !Array.isArray(patch.substitutions)) {
      throw new Error(`patch ${name}: needs file, why and substitutions`);
    }
    if (!byFile.has(patch.file)) byFile.set(patch.file, []);
    byFile.get(patch.file).push({ name, ...patch });
  }
  return byFile;
}

function substitute(text, patch) {
  let result = text;
  patch.substitutions.forEach((sub, index) => {
    const what = `patch ${patch.name}, substitution ${index + 1} (${sub.why})`;
    if (typeof sub.find !== 'string' || typeof sub.replace !== 'string' || !sub.why) {
      throw new Error(`${what}: needs find, replace and why`);
    }
    const count = result.split(sub.find).length - 1;
    if (count !== 1) {
      throw new Error(`${what}: the text to replace stands ${count} times in ${patch.file}, not once`);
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

  // The file's text with every patch of it applied, checked against its
  // recorded checksum.
  read(rel) {
    if (!this.cache.has(rel)) {
      const patches = this.byFile.get(rel);
      let text = this.original(rel);
      if (patches) {
        text = patches.reduce(substitute, text);
        const names = patches.map((p) => p.name).join(', ');
        const recorded = this.checksums[rel];
        const actual = sha256(text);
        if (recorded !== actual) {
          throw new Error(`${rel} patched by ${names} has the checksum ${actual}, `
            + `not the recorded ${recorded || '(none)'}; if the patches changed on purpose, `
            + 'record it with tools/assets/library-patches.js --record');
        }
      }
      this.cache.set(rel, text);
    }
    return this.cache.get(rel);
  }

  // Applies the patches and writes the checksums of their results.
  record() {
    const checksums = {};
    for (const [rel, patches] of [...this.byFile].sort(([a], [b]) => a.localeCompare(b))) {
      checksums[rel] = sha256(patches.reduce(substitute, this.original(rel)));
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
    for (const [rel, sum] of Object.entries(recorded)) console.log(`${sum}  ${rel}`);
  } catch (err) {
    console.error(`library patches: ${err.message}`);
    process.exit(1);
  }
}
