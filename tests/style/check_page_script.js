// The page's script (web/page): every module parses as node reads it
// (`node --check`), follows the linter's rules (ESLint, pinned in
// tests/web's lock file, with tests/web/eslint.config.js), and every name a
// module takes from another (`/* global */`) is one that another module
// gives (`/* exported */`) or that the page's WebAssembly module defines.
//
//   node check_page_script.js SOURCE_DIR [PAGE_DIR]
//
// Without ESLint (tests/web's `npm ci` not run) it skips, and fails in CI.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

// What the script takes from outside its modules: emscripten's start.
const OUTSIDE = new Set(['createVodogled']);

const [rootArgument, pageArgument] = process.argv.slice(2);
if (!rootArgument) {
    console.error('usage: check_page_script.js SOURCE_DIR [PAGE_DIR]');
    process.exit(2);
}
const root = path.resolve(rootArgument);
const pageDir = path.resolve(pageArgument || path.join(root, 'web', 'page'));
const eslint = process.env.VODOGLED_ESLINT ||
    path.join(root, 'tests', 'web', 'node_modules', 'eslint', 'bin', 'eslint.js');
const config = path.join(root, 'tests', 'web', 'eslint.config.js');
const modules = fs.readdirSync(pageDir).filter((name) => name.endsWith('.js')).sort();
let failed = false;

for (const name of modules) {
    const check = childProcess.spawnSync(process.execPath, ['--check', name],
                                         { cwd: pageDir, encoding: 'utf8' });
    if (check.status !== 0) {
        process.stdout.write(check.stderr);
        failed = true;
    }
}

/** The names in a module's comments of that kind (`global`, `exported`). */
function named(source, kind) {
    const names = [];
    for (const comment of source.matchAll(new RegExp(`/\\*\\s*${kind}\\s([^*]*)\\*/`, 'g'))) {
        names.push(...comment[1].split(/[\s,]+/).filter(Boolean).map((n) => n.split(':')[0]));
    }
    return names;
}

const sources = new Map(modules.map((name) => [name, fs.readFileSync(path.join(pageDir, name),
                                                                     'utf8')]));
const given = new Map();
for (const [name, source] of sources) {
    for (const exported of named(source, 'exported')) {
        if (given.has(exported)) {
            console.log(`${name}: ${exported} is given by ${given.get(exported)} too`);
            failed = true;
        }
        given.set(exported, name);
    }
}
for (const [name, source] of sources) {
    for (const taken of named(source, 'global')) {
        if (!given.has(taken) && !OUTSIDE.has(taken)) {
            console.log(`${name}: takes ${taken}, which no module gives (/* exported */)`);
            failed = true;
        }
    }
}

if (!fs.existsSync(eslint)) {
    console.log(`eslint is not installed (${eslint}): run \`npm ci\` in tests/web`);
    if (process.env.CI === 'true') {
        console.log('CI=true: a missing tool fails the test');
        process.exit(1);
    }
    process.exit(failed ? 1 : 77);
}
const lint = childProcess.spawnSync(process.execPath,
                                    [eslint, '--max-warnings', '0', '--config', config,
                                     ...modules],
                                    { cwd: pageDir, encoding: 'utf8' });
process.stdout.write(lint.stdout + lint.stderr);
if (lint.status !== 0) {
    failed = true;
}
if (failed) {
    process.exit(1);
}
console.log(`${modules.length} modules of ${pageDir} parse, lint clean and name what they share`);
