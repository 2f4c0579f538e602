// Pinned libraries changed at build time. Each module in patches/ exports the
// library file it changes (relative to node_modules), why, and a list of
// exact substitutions { find, replace, why }. The modules of a file apply in
// file-name order; every find must occur exactly once in the text as the
// substitutions before it left it, and the result must have the SHA-256
// recorded in patches/checksums.json; otherwise the build stops and says
// which. After a deliberate change of a patch, record the new checksums:
//
//   node tools/assets/patch.js --refresh build/npm/node_modules
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const PATCHES = path.join(__dirname, 'patches');
const CHECKSUMS = path.join(PATCHES, 'checksums.json');

function patchModules() {
  if (!fs.existsSync(PATCHES)) return [];
  return fs.readdirSync(PATCHES).filter((name) => name.endsWith('.js')).sort()
    .map((name) => ({ name, patch: require(path.join(PATCHES, name)) }));
}

function occurrences(text, find) {
  let count = 0;
  for (let at = text.indexOf(find); at >= 0; at = text.indexOf(find, at + find.length)) count += 1;
  return count;
}

function apply(file, text) {
  let result = text;
  for (const { name, patch } of patchModules().filter((m) => m.patch.file === file)) {
    patch.substitutions.forEach((substitution, index) => {
      const count = occurrences(result, substitution.find);
      if (count !== 1) {
        throw new Error(`patch ${name}, substitution ${index + 1} (${substitution.why}): `
          + `the text to replace occurs ${count} times in ${file}, not once`);
      }
      result = result.replace(substitution.find, () => substitution.replace);
    });
  }
  return result;
}

function sha256(text) {
  return crypto.createHash('sha256').update(text, 'utf8').digest('hex');
}

function recordedChecksums() {
  return fs.existsSync(CHECKSUMS) ? JSON.parse(fs.readFileSync(CHECKSUMS, 'utf8')) : {};
}

// The library file with its patches, checked against its recorded checksum.
function patched(ctx, file) {
  const result = apply(file, ctx.readModule(file));
  const expected = recordedChecksums()[file];
  const actual = sha256(result);
  if (expected !== actual) {
    throw new Error(`patched ${file} has SHA-256 ${actual}, recorded ${expected || 'none'}; `
      + 'after a deliberate change run: node tools/assets/patch.js --refresh <node_modules>');
  }
  return result;
}

function refresh(modules) {
  const checksums = recordedChecksums();
  for (const file of new Set(patchModules().map((m) => m.patch.file))) {
    checksums[file] = sha256(apply(file, fs.readFileSync(path.join(modules, file), 'utf8')));
  }
  fs.writeFileSync(CHECKSUMS, `${JSON.stringify(checksums, null, 2)}\n`);
}

module.exports = { patched };

if (require.main === module) {
  if (process.argv[2] !== '--refresh' || !process.argv[3]) {
    console.error('usage: node tools/assets/patch.js --refresh <node_modules folder>');
    process.exit(2);
  }
  try {
    refresh(path.resolve(process.argv[3]));
  } catch (err) {
    console.error(`patches: ${err.message}`);
    process.exit(1);
  }
}
