#!/usr/bin/env node
// Runs the engine tests on two or more builds of the page editor library
// and compares them: which test functions fail on each, and whether the
// pages tst_PageFidelity_engine saves are the same bytes. Its use is a new
// version of the library, or a new way of building it: built as before and
// as now, the same tests must fail and the saves must not change.
//
//   node tools/assets/compare-libraries.js [--build DIR] [--jobs N] [--tests REGEX] LIBRARY...
//
// Each LIBRARY is a value of PAGELOOM_EDITOR_LIBRARY (source,
// source-unchanged, published: see tools/assets/steps/30-richeditor.js),
// optionally with a label
// and a leave-out as LABEL=LIBRARY[:CHANGE]. DIR is a built build folder
// (default: build); the tests matching REGEX (CTest's -R; default: the
// editor suites) run there from hard links to its programs beside assets of
// their own (DIR/compare/LABEL/bin), N programs at once (default: JOBS,
// else 3), with the environment and time-outs CTest gives them. A test
// function that fails on some libraries and not on others runs again alone
// on each (under load a test may fail by itself) before it counts. The
// programs' output is kept in DIR/compare/LABEL/*.log, the saves in
// DIR/compare/LABEL/saves, and the comparison is written last and to
// DIR/compare/report.txt. It exits 0 only when the libraries fail the same
// tests and save the same bytes.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { engineTests, prepareScratch } = require('./leave-out');

const ROOT = path.resolve(__dirname, '..', '..');
const DEFAULT_TESTS = 'TesseraEditor|PageFidelity|HostilePages|EditorLibraryPatch';

function parseArgs(argv) {
  const args = { build: path.join(ROOT, 'build'), jobs: Number(process.env.JOBS) || 3,
    tests: DEFAULT_TESTS, libraries: [] };
  for (let i = 2; i < argv.length; i += 1) {
    if (argv[i] === '--build') args.build = path.resolve(argv[++i]);
    else if (argv[i] === '--jobs') args.jobs = Number(argv[++i]);
    else if (argv[i] === '--tests') args.tests = argv[++i];
    else if (argv[i].startsWith('--')) throw new Error(`unknown option ${argv[i]}`);
    else {
      const match = /^(?:([\w-]+)=)?([\w-]+)(?::(.+))?$/.exec(argv[i]);
      if (!match) throw new Error(`not a library: ${argv[i]}`);
      args.libraries.push({ label: match[1] || match[2], library: match[2], leaveOut: match[3] || '' });
    }
  }
  if (!(args.jobs >= 1)) throw new Error('--jobs needs a number of at least 1');
  if (args.libraries.length < 2) throw new Error('name at least two libraries to compare');
  return args;
}

function buildAssets(build, bin, library) {
  const env = { ...process.env, PAGELOOM_EDITOR_LIBRARY: library.library };
  delete env.PAGELOOM_LEAVE_OUT;
  if (library.leaveOut) env.PAGELOOM_LEAVE_OUT = library.leaveOut;
  const result = childProcess.spawnSync(process.execPath, [path.join(__dirname, 'build.js'),
    '--modules', path.join(build, 'npm', 'node_modules'), '--source', path.join(ROOT, 'assets'),
    '--out', path.join(bin, 'assets')], { env, encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`${library.label}: the assets do not build: ${result.stderr.trim()}`);
}

// Runs one program (with args: one function) to its end; answers the test
// functions that failed, as "program function(row)", and how it ended.
function runProgram(side, test, args) {
  return new Promise((resolve) => {
    const logName = `${test.name}${args.length ? `-${args[0].replace(/[^\w-]+/g, '_')}` : ''}.log`;
    const log = fs.createWriteStream(path.join(side.dir, logName));
    const child = childProcess.spawn(path.join(side.bin, path.basename(test.program)), args, {
      env: { ...process.env, ...test.env, PAGELOOM_KEEP_SAVES: path.join(side.dir, 'saves') },
      detached: true, stdio: ['ignore', 'pipe', 'pipe'] });
    let pending = '';
    const failed = new Set();
    let timedOut = false;
    const read = (chunk) => {
      log.write(chunk);
      const lines = (pending + chunk).split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const match = /^FAIL! {2}: [^:]+::([^(\s]+)(?:\((.*?)\))? /.exec(line);
        if (match) failed.add(`${test.name} ${match[1]}${match[2] !== undefined ? `(${match[2]})` : ''}`);
      }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    const timer = setTimeout(() => {
      timedOut = true;
      try { process.kill(-child.pid, 'SIGKILL'); } catch (err) { /* gone already */ }
    }, test.timeoutMs);
    child.on('close', (code) => {
      clearTimeout(timer);
      log.end();
      // A program that ended otherwise than its failures say: the function
      // it was in is not reported by the test library.
      if (timedOut) failed.add(`${test.name} (time-out)`);
      else if (code !== 0 && failed.size === 0) failed.add(`${test.name} (ended with ${code})`);
      else if (code === null) failed.add(`${test.name} (ended by a signal)`);
      resolve(failed);
    });
  });
}

// Runs the given runs { side, test, args }, jobs at a time; answers the
// failures of each side.
async function runAll(runs, jobs) {
  const failures = new Map();
  let next = 0;
  const worker = async () => {
    while (next < runs.length) {
      const run = runs[next++];
      const failed = await runProgram(run.side, run.test, run.args);
      if (!failures.has(run.side.label)) failures.set(run.side.label, new Set());
      failed.forEach((name) => failures.get(run.side.label).add(name));
    }
  };
  await Promise.all(Array.from({ length: jobs }, worker));
  return failures;
}

// A save with the names that differ from run to run (the program's
// temporary folder and pages, which a library that leaks them writes into
// the page) made alike.
function comparable(file) {
  return fs.readFileSync(file, 'latin1')
    .replace(/pageloom-\d+-[A-Za-z0-9]+/g, 'pageloom-TEMP')
    .replace(/tesseradesktopcontrol[A-Za-z0-9]+/g, 'tesseradesktopcontrolTEMP');
}

function filesOf(dir) {
  return fs.existsSync(dir) ? fs.readdirSync(dir).sort() : [];
}

async function main() {
  const args = parseArgs(process.argv);
  const log = (text) => console.log(`${new Date().toISOString().slice(11, 19)} ${text}`);
  const tests = engineTests(args.build, ['-R', args.tests]);
  if (tests.length === 0) throw new Error(`no engine test matches ${args.tests}`);
  const sides = args.libraries.map((library) => {
    const dir = path.join(args.build, 'compare', library.label);
    fs.rmSync(dir, { recursive: true, force: true });
    const { bin } = prepareScratch(args.build, tests, dir);
    buildAssets(args.build, bin, library);
    return { ...library, dir, bin };
  });
  log(`${tests.length} programs on ${sides.map((s) => s.label).join(', ')}`);
  // Each program on each side in turn, so that load falls on all alike.
  const runs = tests.flatMap((test) => sides.map((side) => ({ side, test, args: [] })));
  const first = await runAll(runs, args.jobs);
  const failures = new Map(sides.map((side) => [side.label, first.get(side.label) || new Set()]));

  // What failed on some sides only runs again alone on every side.
  const all = new Set([...failures.values()].flatMap((set) => [...set]));
  const differing = [...all].filter((name) => sides.some((side) => !failures.get(side.label).has(name)));
  const byName = new Map(tests.map((test) => [test.name, test]));
  for (const name of differing) {
    const program = name.slice(0, name.indexOf(' '));
    const fn = name.slice(name.indexOf(' ') + 1);
    if (fn.startsWith('(')) continue;
    const argsAlone = [fn.replace(/\((.*)\)$/, ':$1')];
    log(`again alone: ${name}`);
    const again = await runAll(sides.map((side) => ({ side, test: byName.get(program), args: argsAlone })), 1);
    for (const side of sides) {
      const failedAgain = [...(again.get(side.label) || [])].some((n) => n.startsWith(`${program} `));
      if (failedAgain) failures.get(side.label).add(name);
      else failures.get(side.label).delete(name);
    }
  }

  const lines = [];
  const names = [...new Set([...failures.values()].flatMap((set) => [...set]))].sort();
  const same = names.filter((name) => sides.every((side) => failures.get(side.label).has(name)));
  lines.push(`Failing on every library (${same.length}):`, ...same.map((n) => `  ${n}`));
  for (const side of sides) {
    const own = names.filter((name) => failures.get(side.label).has(name) && !same.includes(name));
    lines.push(`Failing on ${side.label} alone or not on all (${own.length}):`, ...own.map((n) => `  ${n}`));
  }
  const [base, ...rest] = sides;
  let savesDiffer = 0;
  const baseSaves = filesOf(path.join(base.dir, 'saves'));
  for (const side of rest) {
    const saves = filesOf(path.join(side.dir, 'saves'));
    const union = [...new Set([...baseSaves, ...saves])].sort();
    const differ = union.filter((name) => {
      const a = path.join(base.dir, 'saves', name);
      const b = path.join(side.dir, 'saves', name);
      return !fs.existsSync(a) || !fs.existsSync(b) || comparable(a) !== comparable(b);
    });
    savesDiffer += differ.length;
    lines.push(`Saves of ${base.label} and ${side.label}: ${union.length} files, ${differ.length} differ `
      + '(beyond the names of temporary files)',
      ...differ.map((n) => `  ${n}`));
  }
  const report = `${lines.join('\n')}\n`;
  fs.writeFileSync(path.join(args.build, 'compare', 'report.txt'), report);
  process.stdout.write(report);
  const differs = sides.some((side) => names.some((n) => failures.get(side.label).has(n) !== same.includes(n)));
  process.exitCode = differs || savesDiffer > 0 ? 1 : 0;
}

main().catch((err) => {
  console.error(`compare-libraries: ${err.message}`);
  process.exit(2);
});
