// scripts/serve-web.mjs answers only with files under its root: a table of request paths, the
// tricks to climb out of the root among them, against a small folder with a link that points
// outside it. Then the running server: the types a browser insists on (application/wasm for
// instantiateStreaming) and no-cache on the service worker.
//   node --test tests/browser/serve-web-test.mjs
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { ResolvePath } from '../../scripts/serve-web.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
let work;
let site;

before(() => {
    work = mkdtempSync(join(tmpdir(), 'zw-serve-'));
    site = join(work, 'site');
    mkdirSync(join(site, 'sub'), { recursive: true });
    writeFileSync(join(site, 'index.html'), '<!doctype html>');
    writeFileSync(join(site, 'sub', 'index.html'), 'sub');
    writeFileSync(join(site, 'game.wasm'), Buffer.from([0, 97, 115, 109]));
    writeFileSync(join(site, 'sw.js'), '// worker');
    writeFileSync(join(work, 'secret.txt'), 'outside the root');
    symlinkSync(join(work, 'secret.txt'), join(site, 'link.txt'));
    symlinkSync(work, join(site, 'up'));
});

after(() => rmSync(work, { recursive: true, force: true }));

test('request paths resolve inside the root or are refused', async () => {
    const cases = [
        ['/', 200, 'index.html'],
        ['/index.html', 200, 'index.html'],
        ['/sub/', 200, join('sub', 'index.html')],
        ['/game.wasm', 200, 'game.wasm'],
        ['//index.html', 200, 'index.html'],
        ['/sub', 404],
        ['/missing.js', 404],
        ['/../secret.txt', 403],
        ['/sub/../../secret.txt', 403],
        ['/%2e%2e/secret.txt', 403],
        ['/..%2fsecret.txt', 403],
        ['/link.txt', 403],
        ['/up/secret.txt', 403],
        ['/%5c..%5csecret.txt', 400],
        ['/index.html%00.png', 400],
        ['/%zz', 400],
    ];
    for (const [path, status, file] of cases) {
        const found = await ResolvePath(site, path);
        assert.equal(found.status, status, path);
        if (file) {
            assert.equal(found.file, join(site, file), path);
        }
    }
});

test('the server gives browsers the types and caching they need', async () => {
    const server = spawn(process.execPath, [join(root, 'scripts/serve-web.mjs'), '--root', site, '--port', '0'], {
        stdio: ['ignore', 'pipe', 'inherit'],
    });
    try {
        const url = await new Promise((resolveUrl, reject) => {
            let text = '';
            server.stdout.on('data', (chunk) => {
                text += chunk;
                const m = /serving (http:\/\/\S+)/.exec(text);
                if (m) {
                    resolveUrl(m[1]);
                }
            });
            server.on('exit', (code) => reject(new Error(`exited with ${code}`)));
        });
        const wasm = await fetch(`${url}game.wasm`);
        assert.equal(wasm.headers.get('content-type'), 'application/wasm');
        assert.deepEqual([...new Uint8Array(await wasm.arrayBuffer())], [0, 97, 115, 109]);
        const worker = await fetch(`${url}sw.js`);
        assert.match(worker.headers.get('content-type'), /^text\/javascript/);
        assert.equal(worker.headers.get('cache-control'), 'no-cache');
        const again = await fetch(`${url}sw.js`, { headers: { 'If-None-Match': worker.headers.get('etag') } });
        assert.equal(again.status, 304);
        assert.equal((await fetch(`${url}up/secret.txt`)).status, 403);
        assert.equal((await fetch(url, { method: 'POST' })).status, 405);
    } finally {
        server.kill();
    }
});
