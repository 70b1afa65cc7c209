'use strict';
// The page around the browser build of the game (zipwell_page.js, .wasm and .data beside it).
// In order: check for WebGL2, take the data lock (one tab saves, the others only play), download
// the game with a progress bar, keep the preference store's folder in IndexedDB, and start the
// game with the options the address gives (?seed=3&size=720x1280&debug=1).
//
// The game talks back through three hooks on `Module`: `zwStoreCommitted()` after every committed
// store write (the folder is then written to IndexedDB), `zwDataLockHeld` (read at start: without
// the lock the game plays without saving and says so), and the main loop's `postMainLoop`, which
// counts drawn frames. `window.zwPage` holds the figures and the flush state for tests.

(function () {
    const kGameScript = 'zipwell_page.js';
    const kWasmFile = 'zipwell_page.wasm';
    const kDataFile = 'zipwell_page.data';
    const kDataDir = '/data';
    const kLockName = 'zipwell-data';

    const loading = document.getElementById('loading');
    const progress = document.getElementById('progress');
    const status = document.getElementById('status');
    const message = document.getElementById('message');
    const canvas = document.getElementById('canvas');

    // Figures and state a test (or a curious developer) reads from the console.
    const page = {
        // Milliseconds from the start of the page's loading: the game's files downloaded, its
        // main function entered, its first frame drawn.
        downloadedMs: null,
        mainStartedMs: null,
        firstFrameMs: null,
        frames: 0,
        lockHeld: null,
        flushes: 0,
        flushErrors: 0,
        stopped: null,
        firstProblem: null,
        // Resolves once no write to IndexedDB is running or waiting.
        flushed: () => (flushState.running ? new Promise((r) => flushState.waiters.push(r)) : Promise.resolve()),
    };
    window.zwPage = page;

    function ShowMessage(text) {
        loading.hidden = true;
        message.textContent = text;
        message.hidden = false;
    }

    // ---- Gestures: the finger belongs to the game, never to the browser. ----

    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
        document.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
    }
    for (const type of ['gesturestart', 'gesturechange', 'gestureend', 'dblclick', 'contextmenu', 'selectstart']) {
        document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
    }
    // A pinch on a trackpad arrives as a wheel event with the control key.
    document.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

    // ---- Options from the address: each value its own argument, nothing else passes. ----

    function GameArguments(search) {
        const params = new URLSearchParams(search);
        const args = [];
        if (params.has('seed')) {
            args.push('--seed', params.get('seed'));
        }
        if (params.has('size')) {
            args.push('--size', params.get('size'));
        }
        const debug = params.get('debug');
        if (debug !== null && debug !== '0' && debug !== 'false') {
            args.push('--debug');
        }
        args.push('--data-dir', kDataDir);
        return args;
    }

    // A size from the address keeps the canvas at that many device pixels, centred, instead of
    // following the screen. A malformed one is left to the game, which says what is wrong.
    function ApplyFixedSize(search) {
        const size = /^(\d+)x(\d+)$/.exec(new URLSearchParams(search).get('size') || '');
        if (!size) {
            return;
        }
        const ratio = window.devicePixelRatio || 1;
        canvas.classList.add('fixed-size');
        // Half a device pixel more: the game's side rounds the CSS size times the ratio down.
        canvas.style.width = `${(Number(size[1]) + 0.5) / ratio}px`;
        canvas.style.height = `${(Number(size[2]) + 0.5) / ratio}px`;
    }

    // ---- WebGL2 ----

    function HasWebGl2() {
        try {
            return document.createElement('canvas').getContext('webgl2') !== null;
        } catch (e) {
            return false;
        }
    }

    // ---- The data lock: held for the page's life by the first tab that asks. ----

    // Browsers give the lock API only on secure addresses (https, or this machine): on a plain
    // http address from another device there is no way to tell tabs apart, and the one tab a
    // phone normally has saves. A page just reloaded may find the lock still held by the page
    // it replaces for a moment, so a refusal is asked again twice before it counts.
    async function TakeDataLock() {
        if (!navigator.locks) {
            return true;
        }
        for (const wait of [250, 1000]) {
            if (await AskForDataLock()) {
                return true;
            }
            await new Promise((resolve) => setTimeout(resolve, wait));
        }
        return AskForDataLock();
    }

    function AskForDataLock() {
        return new Promise((resolve) => {
            navigator.locks
                .request(kLockName, { ifAvailable: true }, (lock) => {
                    resolve(lock !== null);
                    return lock === null ? undefined : new Promise(() => {});
                })
                .catch((error) => {
                    console.warn('Zipwell: the data lock could not be asked for:', error);
                    resolve(false);
                });
        });
    }

    // ---- Downloads with one progress bar over all files ----

    async function Download(files) {
        const responses = await Promise.all(
            files.map(async (file) => {
                const response = await fetch(file);
                if (!response.ok) {
                    throw new Error(`${file}: ${response.status} ${response.statusText}`);
                }
                return response;
            }),
        );
        const sizes = responses.map((r) => Number(r.headers.get('Content-Length')) || 0);
        const total = sizes.reduce((a, b) => a + b, 0);
        const loaded = files.map(() => 0);
        const report = () => {
            const done = loaded.reduce((a, b) => a + b, 0);
            if (total > 0) {
                progress.style.width = `${Math.min(100, (100 * done) / total)}%`;
            }
            status.textContent = `Loading… ${(done / 1048576).toFixed(1)} MB`;
        };
        return Promise.all(
            responses.map(async (response, i) => {
                if (!response.body) {
                    const whole = await response.arrayBuffer();
                    loaded[i] = whole.byteLength;
                    report();
                    return whole;
                }
                const reader = response.body.getReader();
                const chunks = [];
                for (;;) {
                    const { done, value } = await reader.read();
                    if (done) {
                        break;
                    }
                    chunks.push(value);
                    loaded[i] += value.length;
                    report();
                }
                const bytes = new Uint8Array(loaded[i]);
                let at = 0;
                for (const chunk of chunks) {
                    bytes.set(chunk, at);
                    at += chunk.length;
                }
                return bytes.buffer;
            }),
        );
    }

    // ---- The data folder in IndexedDB ----

    const flushState = { mounted: false, running: false, again: false, waiters: [] };

    // Loads the folder from IndexedDB before the game starts (a run dependency holds main back).
    // The names FS, IDBFS and the run dependency calls are the game script's own globals.
    function MountDataFolder() {
        FS.mkdir(kDataDir);
        FS.mount(IDBFS, {}, kDataDir);
        addRunDependency('zw-data-folder');
        FS.syncfs(true, (error) => {
            if (error) {
                console.error('Zipwell: the saved game could not be read from the browser storage:', error);
            } else {
                flushState.mounted = true;
            }
            removeRunDependency('zw-data-folder');
        });
    }

    // Writes the folder to IndexedDB; one write at a time, and requests made meanwhile become
    // one more write after it. A tab without the lock never writes.
    function Flush() {
        if (!page.lockHeld || !flushState.mounted) {
            return;
        }
        if (flushState.running) {
            flushState.again = true;
            return;
        }
        flushState.running = true;
        FS.syncfs(false, (error) => {
            page.flushes += 1;
            if (error) {
                page.flushErrors += 1;
                console.error('Zipwell: the game could not be saved to the browser storage:', error);
            }
            flushState.running = false;
            if (flushState.again) {
                flushState.again = false;
                Flush();
                return;
            }
            const waiters = flushState.waiters.splice(0);
            waiters.forEach((resolve) => resolve());
        });
    }

    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') {
            Flush();
        }
    });
    window.addEventListener('pagehide', Flush);

    // ---- The game's log: its errors are the page's errors. ----

    function GameLogLine(text) {
        if (text.startsWith('[error]')) {
            console.error(text);
        } else if (text.startsWith('[warning]')) {
            console.warn(text);
        } else {
            console.log(text);
        }
        // The first complaint is the one to show should the game stop (a bad option from the
        // address, say: the usage text follows it).
        if (page.firstProblem === null && (text.startsWith('zipwell: ') || text.startsWith('[error]'))) {
            page.firstProblem = text.replace(/^zipwell: /, '');
        }
    }

    // ---- Start ----

    async function Start() {
        if (!HasWebGl2()) {
            ShowMessage('Zipwell needs WebGL2, which this browser does not offer. Try a recent Chrome, Firefox or Safari.');
            return;
        }
        const search = window.location.search;
        ApplyFixedSize(search);
        const lock = TakeDataLock();

        let wasm;
        let data;
        try {
            [wasm, data] = await Download([kWasmFile, kDataFile]);
            page.lockHeld = await lock;
        } catch (error) {
            ShowMessage(`The game could not be downloaded (${error.message}). Check the connection and reload.`);
            return;
        }
        page.downloadedMs = performance.now();
        status.textContent = 'Starting…';

        window.Module = {
            canvas,
            arguments: GameArguments(search),
            wasmBinary: wasm,
            getPreloadedPackage: (name) => (name.endsWith(kDataFile) ? data : null),
            preRun: [MountDataFolder],
            print: GameLogLine,
            printErr: GameLogLine,
            zwDataLockHeld: page.lockHeld,
            zwStoreCommitted: Flush,
            onRuntimeInitialized: () => {
                page.mainStartedMs = performance.now();
            },
            postMainLoop: () => {
                page.frames += 1;
                if (page.firstFrameMs === null) {
                    page.firstFrameMs = performance.now();
                    loading.hidden = true;
                }
            },
            onAbort: (what) => {
                page.stopped = String(what);
                ShowMessage(`The game stopped with an error (${what}). Reload to play again.`);
            },
            onExit: (code) => {
                page.stopped = `exit ${code}`;
                Flush();
                ShowMessage(code === 0
                    ? 'The game has ended. Reload to play again.'
                    : `The game stopped: ${page.firstProblem || `exit code ${code}`}`);
            },
        };
        const script = document.createElement('script');
        script.src = kGameScript;
        script.onerror = () => ShowMessage('The game could not be loaded. Check the connection and reload.');
        document.body.appendChild(script);
    }

    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch((error) => {
            console.warn('Zipwell: no offline copy (the service worker did not start):', error);
        });
    }
    Start();
})();
