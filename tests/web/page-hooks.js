// tests/web/page-hooks.js <zipwell.js> [folder]: the hooks a browser page uses, on the Node.js
// build (the page's own test drives them in a browser). The game is loaded as a page loads it,
// with the page's Module: its arguments, Module.zwDataLockHeld, Module.zwStoreCommitted.
//   - lock held: every committed write calls zwStoreCommitted, and zwDumpPrefs()/zwDumpScene()
//     return the dumps' JSON while the game runs (the store's as --dump-prefs writes it);
//   - lock not held: the store only reads: no commit, the file unchanged, the banner's words.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const { spawnSync } = require('child_process');

const os = require('os');
const [game, given, mode] = process.argv.slice(2);
const folder = given || fs.mkdtempSync(path.join(os.tmpdir(), 'zipwell-page-hooks.'));

if (mode === undefined) {
    // The parent: one child process per case, since a game ends its process.
    const run = (name) => {
        const child = spawnSync(process.execPath, ['--no-experimental-fetch', __filename, game,
            folder, name], { encoding: 'utf8' });
        const result = path.join(folder, name + '-result.json');
        if (child.status !== 0 || !fs.existsSync(result)) {
            process.stderr.write(child.stdout + child.stderr);
            console.error(`page-hooks: the game of the case '${name}' failed (${child.status})`);
            process.exit(1);
        }
        // The game writes its log to the process's own descriptors (NODERAWFS).
        return { ...JSON.parse(fs.readFileSync(result, 'utf8')), log: child.stdout + child.stderr };
    };
    const held = run('held');
    assert.ok(held.commits > 0, 'the store told the page of its commits');
    assert.ok(held.prefs.PlayerEnergyCoins > 0, 'zwDumpPrefs() gives the store while it runs');
    assert.strictEqual(held.scene.scene, 'Lobby', 'zwDumpScene() gives the loaded scene');
    assert.ok(held.scene.objects.length > 100);
    assert.strictEqual(held.finalDump, held.finalFile, 'zwDumpPrefs() is what --dump-prefs writes');
    const other = run('not-held');
    assert.strictEqual(other.commits, 0, 'a copy without the lock commits nothing');
    assert.strictEqual(other.fileBefore, other.fileAfter, 'and leaves the file as it was');
    assert.ok(other.log.includes('another copy of the game is using the same data folder'));
    console.log(`page-hooks: ${held.commits} commits told, the dumps given while playing, ` +
        'and a second copy only reads');
    if (!given) {
        fs.rmSync(folder, { recursive: true, force: true });
    }
    process.exit(0);
}

// A child: one game, as a page starts it.
const data = path.join(folder, mode);
const store = path.join(data, 'prefs.sqlite3');
const result = { commits: 0 };
const frames = 240;
const script = path.join(folder, 'walk.txt');
fs.writeFileSync(script, '5 down 360 640\n6 move 420 743\n200 up\n');
if (mode === 'not-held') {
    // A store another copy saved first.
    fs.mkdirSync(data, { recursive: true, mode: 0o700 });
    spawnSync('sqlite3', [store, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);" +
        "INSERT INTO prefs VALUES ('TutorialHasSeen', 'int', 1), ('PlayerEnergyCoins', 'int', 700);"]);
    result.fileBefore = fs.readFileSync(store).toString('base64');
}
const dumpFile = path.join(folder, mode + '-prefs.json');
globalThis.Module = {
    arguments: ['--headless', '--frames', String(frames), '--data-dir', data, '--script', script,
        '--dump-prefs', dumpFile],
    zwDataLockHeld: mode === 'held',
    zwStoreCommitted() {
        result.commits++;
        // Mid-game: the dumps as a page's test would read them.
        result.prefs = JSON.parse(Module.zwDumpPrefs());
        result.scene = JSON.parse(Module.zwDumpScene());
    },
};
// The last commit's dump, against the file the game writes at exit.
let lastDump = null;
const told = Module.zwStoreCommitted;
Module.zwStoreCommitted = () => { told(); lastDump = Module.zwDumpPrefs(); };
process.on('exit', () => {
    if (fs.existsSync(dumpFile)) {
        result.finalFile = fs.readFileSync(dumpFile, 'utf8');
        result.finalDump = lastDump;
    }
    if (mode === 'not-held') {
        result.fileAfter = fs.readFileSync(store).toString('base64');
    }
    // The runtime has closed the process's standard descriptors by now (NODERAWFS).
    fs.writeFileSync(path.join(folder, mode + '-result.json'), JSON.stringify(result));
});
// Loaded as a page's script is: at the top level, where it finds the page's Module.
globalThis.require = require;
globalThis.__filename = path.resolve(game);
globalThis.__dirname = path.dirname(path.resolve(game));
vm.runInThisContext(fs.readFileSync(game, 'utf8'), { filename: game });
