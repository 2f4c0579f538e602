#!/usr/bin/env node
// Lists the changes of behaviour in the library patches that no test holds.
// It builds the page assets with each change left out in turn (a behaviour
// patch, then each of its substitutions: PAGELOOM_LEAVE_OUT, see
// library-patches.js), runs the engine tests on them, and counts a change
// held as soon as one test fails without it. A change every engine test
// still passes without is held by nothing: it needs a test, or it is dead
// and goes.
//
//   node tools/assets/leave-out.js [--build DIR] [--scratch DIR] [--jobs N] [--no-baseline]
//     [CHANGE...]
//
// CHANGEs named are left out in the order given; none names them all: the
// changes of the page editor library's source (library-source.js) and the
// patches of other files (library-patches.js).
//
// DIR is a configured and built build folder (default: build); the tests run
// there from hard links to its programs beside assets of their own
// (SCRATCH/bin; SCRATCH is DIR/leave-out unless --scratch names another, so
// that two runs can share a build over different changes), with the
// environment and time-outs CTest gives them (or ten times what a program
// took on the assets as built, if less). N programs run at once (default:
// JOBS, else 3). First every engine test runs once on the assets as built
// (the baseline: they must pass, and their times order the rest); then for
// each change the test function that held it last time runs alone (if it is
// still there), and if it passes, the programs that held most changes, then
// the quickest, until one fails, and fails again run alone (under load a test
// may fail by itself). A substitution not yet held tries first the test
// function that held its whole patch: most of them are held by it. What held
// what is kept in SCRATCH/held.json for the next run, the output of the last
// program that failed in last-held.log (of a failing baseline in
// baseline.log), and the list of changes held by nothing is written last and
// to SCRATCH/report.txt. It takes hours on a busy machine: run it in the
// background.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const LibraryPatches = require('./library-patches');
const LibrarySource = require('./library-source');

const ROOT = path.resolve(__dirname, '..', '..');

function parseArgs(argv) {
  const args = { build: path.join(ROOT, 'build'), scratch: null,
    jobs: Number(process.env.JOBS) || 3, baseline: true, only: [] };
  for (let i = 2; i < argv.length; i += 1) {
    if (argv[i] === '--build') args.build = path.resolve(argv[++i]);
    else if (argv[i] === '--scratch') args.scratch = path.resolve(argv[++i]);
    else if (argv[i] === '--jobs') args.jobs = Number(argv[++i]);
    else if (argv[i] === '--no-baseline') args.baseline = false;
    else if (argv[i].startsWith('--')) throw new Error(`unknown option ${argv[i]}`);
    else args.only.push(argv[i]);
  }
  if (!(args.jobs >= 1)) throw new Error('--jobs needs a number of at least 1');
  args.scratch = args.scratch || path.join(args.build, 'leave-out');
  return args;
}

// The engine tests as CTest runs them: program, environment, time-out;
// select: more of CTest's options choosing them.
function engineTests(build, select = []) {
  const listing = JSON.parse(childProcess.execFileSync('ctest',
    ['--show-only=json-v1', '-L', 'engine', ...select], { cwd: build, maxBuffer: 64 << 20 }));
  const property = (test, name) => (test.properties || []).find((p) => p.name === name)?.value;
  // A disabled test fails on the assets as built; it holds nothing.
  return listing.tests.filter((test) => !property(test, 'DISABLED')).map((test) => {
    const env = {};
    for (const entry of property(test, 'ENVIRONMENT') || []) {
      const at = entry.indexOf('=');
      env[entry.slice(0, at)] = entry.slice(at + 1);
    }
    return { name: test.name, program: test.command[0], env,
      timeoutMs: (property(test, 'TIMEOUT') || 1500) * 1000 };
  });
}

// A folder of hard links to the build's programs, with assets of its own:
// each program finds its assets beside itself.
function prepareScratch(build, tests, scratch = path.join(build, 'leave-out')) {
  const bin = path.join(scratch, 'bin');
  fs.mkdirSync(bin, { recursive: true });
  const programs = tests.map((t) => t.program).concat(path.join(build, 'bin', 'pageloom'));
  for (const program of programs) {
    const link = path.join(bin, path.basename(program));
    fs.rmSync(link, { force: true });
    try {
      fs.linkSync(program, link);
    } catch (err) {
      if (err.code !== 'EXDEV') throw err;
      fs.copyFileSync(program, link);
      fs.chmodSync(link, 0o755);
    }
  }
  fs.rmSync(path.join(bin, 'assets'), { recursive: true, force: true });
  fs.cpSync(path.join(build, 'bin', 'assets'), path.join(bin, 'assets'), { recursive: true });
  return { scratch, bin };
}

// Builds the page assets into the scratch folder with the change left out
// (none: as the build does); answers what went with it, or throws.
function buildAssets(build, bin, change) {
  const env = { ...process.env };
  delete env.PAGELOOM_LEAVE_OUT;
  if (change) env.PAGELOOM_LEAVE_OUT = change;
  const result = childProcess.spawnSync(process.execPath, [path.join(__dirname, 'build.js'),
    '--modules', path.join(build, 'npm', 'node_modules'), '--source', path.join(ROOT, 'assets'),
    '--out', path.join(bin, 'assets')], { env, encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`the assets do not build: ${result.stderr.trim()}`);
  const withIt = new Set();
  for (const [, names] of result.stderr.matchAll(/left out with it: (.*); no checksum/g)) {
    if (names !== 'nothing') names.split(', ').forEach((name) => withIt.add(name));
  }
  return [...withIt];
}

// The changes that can be left out, with their whys: the patches' (of
// files other than the editor library's script) and the changes of the
// library's source, unless PAGELOOM_EDITOR_LIBRARY builds the library
// without them.
function listChanges() {
  const patches = new LibraryPatches(null).changes();
  const library = process.env.PAGELOOM_EDITOR_LIBRARY || 'source';
  return library === 'source' ? patches.concat(new LibrarySource(null).changes()) : patches;
}

// Runs test programs, jobs at a time, until one fails (or, with all, every
// one); answers the first failure { test, function } or null, and the time
// each program that ran whole took. The output of a program that failed is
// kept as log.
function runTests(bin, runs, jobs, { all = false, log = null } = {}) {
  return new Promise((resolve) => {
    const running = new Set();
    const times = {};
    let next = 0;
    let failure = null;
    const stop = () => {
      for (const child of running) {
        try { process.kill(-child.pid, 'SIGKILL'); } catch (err) { /* gone already */ }
      }
    };
    const finish = () => {
      if (running.size === 0 && (failure && !all ? true : next >= runs.length)) {
        resolve({ failure, times });
        return true;
      }
      return false;
    };
    const start = () => {
      while (running.size < jobs && next < runs.length && (all || !failure)) {
        const run = runs[next++];
        const started = Date.now();
        const child = childProcess.spawn(path.join(bin, path.basename(run.test.program)),
          run.args, { env: { ...process.env, ...run.test.env }, detached: true,
            stdio: ['ignore', 'pipe', 'pipe'] });
        running.add(child);
        let output = '';
        const kept = [];
        let failed = null;
        // A test function that held a change last time may be gone since:
        // its program then fails without having run anything.
        let missing = false;
        const timer = setTimeout(() => {
          failed = failed || { test: run.test.name, function: '(time-out)' };
          try { process.kill(-child.pid, 'SIGKILL'); } catch (err) { /* gone already */ }
        }, run.limitMs || run.test.timeoutMs);
        const read = (chunk) => {
          output += chunk;
          const lines = output.split('\n');
          output = lines.pop();
          kept.push(...lines);
          for (const line of lines) {
            if (/^FAIL! {2}: .* Function not found: /.test(line)) {
              missing = true;
              continue;
            }
            const match = /^FAIL! {2}: [^:]+::([^(\s]+)(?:\((.*?)\))? /.exec(line);
            if (match && !failed) {
              failed = { test: run.test.name, function: match[2] ? `${match[1]}:${match[2]}` : match[1] };
              if (!all) {
                failure = failure || failed;
                stop();
              }
            }
          }
        };
        child.stdout.on('data', read);
        child.stderr.on('data', read);
        child.on('close', (code) => {
          clearTimeout(timer);
          running.delete(child);
          if (!failed && !missing && code !== 0 && !(failure && !all)) {
            failed = { test: run.test.name, function: `(ended with ${code === null ? 'a signal' : code})` };
          }
          if (failed) {
            failure = failure || failed;
            if (log) fs.writeFileSync(log, kept.concat(output).join('\n'));
          } else if (run.args.length === 0) {
            times[run.test.name] = Date.now() - started;
          }
          if (failure && !all) stop();
          if (!finish()) start();
        });
      }
      finish();
    };
    start();
  });
}

function loadState(file) {
  try {
    return JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (err) {
    return { held: {}, times: {} };
  }
}

function saveState(file, state) {
  fs.writeFileSync(`${file}.tmp`, `${JSON.stringify(state, null, 2)}\n`);
  fs.renameSync(`${file}.tmp`, file);
}

// How long a program may run with a change left out: ten times what it took
// on the assets as built, and a minute, within CTest's time-out. A program
// that hangs without the change holds it, and need not be waited for for
// the better part of an hour.
function limitMs(test, state) {
  const took = state.times[test.name];
  return took ? Math.min(test.timeoutMs, 10 * took + 60000) : test.timeoutMs;
}

// The programs in the order most likely to fail first: those that held most
// changes, then the quickest.
function ordered(tests, state) {
  const holds = {};
  for (const held of Object.values(state.held)) holds[held.test] = (holds[held.test] || 0) + 1;
  return [...tests].sort((a, b) => (holds[b.name] || 0) - (holds[a.name] || 0)
    || (state.times[a.name] || Infinity) - (state.times[b.name] || Infinity));
}

async function main() {
  const args = parseArgs(process.argv);
  const tests = engineTests(args.build);
  const { scratch, bin } = prepareScratch(args.build, tests, args.scratch);
  const stateFile = path.join(scratch, 'held.json');
  const state = loadState(stateFile);
  const log = (text) => console.log(`${new Date().toISOString().slice(11, 19)} ${text}`);

  let changes = listChanges();
  if (args.only.length > 0) {
    const unknown = args.only.filter((name) => !changes.some((c) => c.name === name));
    if (unknown.length > 0) throw new Error(`no such change: ${unknown.join(', ')}`);
    // In the order asked for: the likeliest to need a test first.
    changes = args.only.map((name) => changes.find((c) => c.name === name));
  }

  if (args.baseline) {
    log(`baseline: ${tests.length} engine programs on the assets as built`);
    buildAssets(args.build, bin, null);
    const baselineLog = path.join(scratch, 'baseline.log');
    const { failure, times } = await runTests(bin, tests.map((test) => ({ test, args: [] })),
      args.jobs, { all: true, log: baselineLog });
    if (failure) {
      throw new Error(`the baseline fails (${failure.test} ${failure.function}, see ${baselineLog}): `
        + 'mend that first');
    }
    Object.assign(state.times, times);
    saveState(stateFile, state);
  }

  const unheld = [];
  for (const change of changes) {
    const started = Date.now();
    let withIt;
    try {
      withIt = buildAssets(args.build, bin, change.name);
    } catch (err) {
      throw new Error(`${change.name}: ${err.message}`);
    }
    const also = withIt.length > 0 ? ` (with ${withIt.join(', ')})` : '';
    let failure = null;
    const last = state.held[change.name] || state.held[change.name.split('#')[0]];
    const byName = new Map(tests.map((t) => [t.name, t]));
    const heldLog = path.join(scratch, 'last-held.log');
    // A failure counts once it comes again with its test run alone: a test
    // that failed only because the machine was busy holds nothing.
    const again = async (found) => {
      const args = found.function.startsWith('(') ? [] : [found.function];
      const test = byName.get(found.test);
      return (await runTests(bin, [{ test, args, limitMs: limitMs(test, state) }], 1, { log: heldLog })).failure;
    };
    if (last && byName.has(last.test) && !last.function.startsWith('(')) {
      const test = byName.get(last.test);
      ({ failure } = await runTests(bin, [{ test, args: [last.function], limitMs: limitMs(test, state) }], 1,
        { log: heldLog }));
      if (failure) failure = await again(failure);
    }
    // The programs that have not yet passed whole; one whose failure did
    // not come again runs once more, then is passed over.
    let pending = failure ? []
      : ordered(tests, state).map((test) => ({ test, args: [], limitMs: limitMs(test, state) }));
    const wavered = new Set();
    while (!failure && pending.length > 0) {
      const { failure: found, times } = await runTests(bin, pending, args.jobs, { log: heldLog });
      if (!found) break;
      failure = await again(found);
      if (!failure) {
        const twice = wavered.has(found.test);
        wavered.add(found.test);
        log(`  ${found.test} ${found.function} passed alone${twice ? '; passed over' : ''}`);
        pending = pending.filter((run) => !(run.test.name in times) && !(twice && run.test.name === found.test));
      }
    }
    const took = `${Math.round((Date.now() - started) / 1000)} s`;
    if (failure) {
      state.held[change.name] = failure;
      log(`held      ${change.name}${also}: ${failure.test} ${failure.function} (${took})`);
    } else {
      delete state.held[change.name];
      unheld.push({ ...change, also });
      log(`HELD BY NOTHING ${change.name}${also} (${took})`);
    }
    saveState(stateFile, state);
  }

  buildAssets(args.build, bin, null);
  const report = [`${changes.length} changes left out in turn; ${unheld.length} held by no engine test`]
    .concat(unheld.map((c) => `  ${c.name}${c.also}: ${c.why}`)).join('\n');
  fs.writeFileSync(path.join(scratch, 'report.txt'), `${report}\n`);
  console.log(report);
  process.exitCode = unheld.length > 0 ? 1 : 0;
}

module.exports = { engineTests, prepareScratch };

if (require.main === module) {
  main().catch((err) => {
    console.error(`leave-out: ${err.message}`);
    process.exit(2);
  });
}
