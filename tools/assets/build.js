#!/usr/bin/env node
// Turns the installed script libraries and our own files under assets/ into
// the page assets beside the executable. Each file in steps/ contributes one
// part; they run in file-name order.
'use strict';

const fs = require('fs');
const path = require('path');
const LibraryPatches = require('./library-patches');
const LibrarySource = require('./library-source');

function parseArgs(argv) {
  const args = {};
  for (let i = 2; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) {
      throw new Error(`bad argument: ${argv[i]}`);
    }
    args[argv[i].slice(2)] = path.resolve(argv[i + 1]);
  }
  for (const key of ['modules', 'source', 'out']) {
    if (!args[key]) throw new Error(`missing --${key}`);
  }
  return args;
}

function makeContext(args) {
  const patches = new LibraryPatches(args.modules);
  let source = null;
  const ctx = {
    modules: args.modules,
    source: args.source,
    out: args.out,
    // A file of an installed package, as text, with our patches applied.
    readModule(rel) {
      return patches.read(rel);
    },
    // The same file with the behaviour patches alone, and as the package has
    // it: references for the tests and benchmarks alone.
    readBehaviourModule(rel) {
      return patches.read(rel, 'behaviour');
    },
    readOriginalModule(rel) {
      return patches.read(rel, 'published');
    },
    // The page editor library built from its source with our changes (see
    // library-source.js): a copy as LibraryPatches names them.
    readLibrarySource(copy) {
      if (!source) source = new LibrarySource(args.modules);
      return source.read(copy);
    },
    readModuleBytes(rel) {
      if (patches.byFile.has(rel)) throw new Error(`${rel} is patched: read it as text`);
      return fs.readFileSync(path.join(args.modules, rel));
    },
    moduleFiles(relDir, filter) {
      return fs.readdirSync(path.join(args.modules, relDir))
        .filter((name) => !filter || filter(name))
        .sort();
    },
    // Script text made safe inside an inline <script> element: no source
    // map, and nothing that ends the element early. comments: also "<!--",
    // which can put the element into a state where "</script>" no longer ends it.
    inlineScript(text, { comments = false } = {}) {
      const safe = text
        .replace(/\n?\/\/# sourceMappingURL=\S+\s*$/, '')
        .replace(/<\/script/gi, '<\\/script');
      return comments ? safe.replace(/<!--/g, '<\\!--') : safe;
    },
    // Style text made safe inside an inline <style> element.
    inlineStyle(text) {
      return text.replace(/\/\*# sourceMappingURL=[^*]*\*\/\s*/g, '').replace(/<\/style/gi, '<\\/style');
    },
    readSource(rel) {
      return fs.readFileSync(path.join(args.source, rel), 'utf8');
    },
    write(rel, content) {
      const target = path.join(args.out, rel);
      fs.mkdirSync(path.dirname(target), { recursive: true });
      const tmp = `${target}.tmp`;
      fs.writeFileSync(tmp, content);
      fs.renameSync(tmp, target);
    },
    // Copies a folder; keep(name) may leave files out.
    copyTree(fromAbs, rel, keep) {
      for (const entry of fs.readdirSync(fromAbs, { withFileTypes: true })) {
        const src = path.join(fromAbs, entry.name);
        const dst = path.join(rel, entry.name);
        if (entry.isDirectory()) ctx.copyTree(src, dst, keep);
        else if (entry.isFile() && (!keep || keep(entry.name))) {
          ctx.write(dst, fs.readFileSync(src));
        }
      }
    },
  };
  return ctx;
}

function main() {
  const args = parseArgs(process.argv);
  const ctx = makeContext(args);
  fs.mkdirSync(args.out, { recursive: true });
  const stepsDir = path.join(__dirname, 'steps');
  const steps = fs.readdirSync(stepsDir).filter((n) => n.endsWith('.js')).sort();
  for (const name of steps) {
    const step = require(path.join(stepsDir, name));
    step(ctx);
  }
}

try {
  main();
} catch (err) {
  console.error(`page assets: ${err.message}`);
  process.exit(1);
}
