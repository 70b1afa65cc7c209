// The browser build as a phone shows it: Debian's chromium, headless, driven by playwright-core
// in a phone's viewport with touch, the page served by scripts/serve-web.mjs on a free port.
//   node tests/browser/browser-test.mjs <site folder> <output folder>
// Checks, in one session (each step builds on the one before): the page loads with no console
// error and draws; the canvas has a WebGL2 context at the device's pixel ratio; a touch drag
// moves the runner and coins rise; a screenshot is a real picture; turning the phone re-lays
// the HUD for landscape; a reload keeps the coins; a second tab shows the "another copy of the
// game" banner and never writes the stored game; with the network cut the page loads again from
// its offline copy; the address's options reach the game as separate arguments; a new build
// shows at the next load over an installed copy; a browser without WebGL2 gets a plain message.
// Prints the time to the first drawn frame and the frames per second during the drag (software
// rendering: no phone's figures). Screenshots (portrait, landscape, the second tab) land in the
// output folder.
import { spawn } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(process.argv[2] || join(root, 'build/web/site'));
const out = resolve(process.argv[3] || join(root, 'build/web/browser-test'));
const kPortrait = { width: 390, height: 844 };
const kLandscape = { width: 844, height: 390 };
const kScale = 3;
const kStartTimeout = 120000;
const kBanner = 'another copy of the game';

let failures = 0;
function Check(ok, what, detail = '') {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? `: ${detail}` : ''}`);
    if (!ok) {
        failures += 1;
    }
    return ok;
}

// Stops the run: what follows needs what just failed.
function Require(ok, what, detail) {
    if (!Check(ok, what, detail)) {
        throw new Error(`stopped after: ${what}`);
    }
}

// ---- The server ----

function StartServer(folder) {
    return new Promise((resolveServer, reject) => {
        const server = spawn(process.execPath, [join(root, 'scripts/serve-web.mjs'), '--root', folder, '--port', '0'], {
            stdio: ['ignore', 'pipe', 'inherit'],
        });
        let text = '';
        server.stdout.on('data', (chunk) => {
            text += chunk;
            const m = /serving (http:\/\/\S+)/.exec(text);
            if (m) {
                resolveServer({ server, url: m[1] });
            }
        });
        server.on('exit', (code) => reject(new Error(`scripts/serve-web.mjs exited with ${code}`)));
    });
}

// ---- PNG: enough of the format to read a browser's screenshot (8-bit RGB or RGBA). ----

function DecodePng(png) {
    let at = 8;
    let width = 0;
    let height = 0;
    let channels = 0;
    const data = [];
    while (at < png.length) {
        const length = png.readUInt32BE(at);
        const type = png.toString('ascii', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colour, , , interlace] = body.subarray(8, 13);
            if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) {
                throw new Error(`screenshot PNG of an unexpected kind (depth ${depth}, colour ${colour})`);
            }
            channels = colour === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? pixels[y * stride + x - channels] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            let predicted = 0;
            if (filter === 1) {
                predicted = a;
            } else if (filter === 2) {
                predicted = b;
            } else if (filter === 3) {
                predicted = (a + b) >> 1;
            } else if (filter === 4) {
                const p = a + b - c;
                const pa = Math.abs(p - a);
                const pb = Math.abs(p - b);
                const pc = Math.abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            pixels[y * stride + x] = (line[x] + predicted) & 255;
        }
    }
    return { width, height, channels, pixels };
}

// Distinct colours and the share of the commonest one.
function ColourFigures(image) {
    const counts = new Map();
    for (let i = 0; i < image.pixels.length; i += image.channels) {
        const key = (image.pixels[i] << 16) | (image.pixels[i + 1] << 8) | image.pixels[i + 2];
        counts.set(key, (counts.get(key) || 0) + 1);
    }
    const commonest = Math.max(...counts.values());
    return { colours: counts.size, commonestShare: commonest / (image.width * image.height) };
}

// ---- The page ----

// Console errors and uncaught exceptions of a page, kept for the checks.
function WatchErrors(page) {
    const errors = [];
    page.on('console', (message) => {
        if (message.type() === 'error') {
            errors.push(message.text());
        }
    });
    page.on('pageerror', (error) => errors.push(String(error)));
    return errors;
}

async function WaitForFirstFrame(page) {
    await page.waitForFunction(() => window.zwPage && (window.zwPage.firstFrameMs !== null || window.zwPage.stopped !== null), null, {
        timeout: kStartTimeout,
    });
    const state = await page.evaluate(() => window.zwPage);
    if (state.stopped !== null) {
        Require(false, 'the game runs', state.stopped);
    }
    return state;
}

async function Dumps(page) {
    return page.evaluate(() => ({
        prefs: JSON.parse(Module.zwDumpPrefs()),
        scene: JSON.parse(Module.zwDumpScene()),
    }));
}

function Find(scene, name) {
    return scene.objects.find((o) => o.name === name);
}

// Counts the page's writes to IndexedDB (put, add, delete, clear on any object store), from
// before the page's own scripts run.
function CountIndexedDbWrites() {
    window.zwIndexedDbWrites = 0;
    for (const name of ['put', 'add', 'delete', 'clear']) {
        const original = IDBObjectStore.prototype[name];
        IDBObjectStore.prototype[name] = function (...args) {
            window.zwIndexedDbWrites += 1;
            return original.apply(this, args);
        };
    }
}

// A finger put down low in the middle of the screen and pushed up (the runner runs away from
// the camera, through the orbs in front of the spawn), held there for `seconds` with small moves,
// then lifted. Returns the frames per second the page drew meanwhile.
async function TouchDrag(page, cdp, seconds) {
    const viewport = page.viewportSize();
    const x = viewport.width / 2;
    const y = viewport.height * 0.75;
    const reach = Math.min(viewport.width, viewport.height) * 0.25;
    const point = (dx, dy) => [{ x: x + dx, y: y + dy, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
    const frames0 = await page.evaluate(() => window.zwPage.frames);
    const t0 = Date.now();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0, 0) });
    for (let step = 1; step <= 10; ++step) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(0, (-reach * step) / 10) });
        await page.waitForTimeout(30);
    }
    for (let i = 0; Date.now() - t0 < seconds * 1000; ++i) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i % 2 ? 2 : -2, -reach) });
        await page.waitForTimeout(100);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const frames1 = await page.evaluate(() => window.zwPage.frames);
    return (frames1 - frames0) / ((Date.now() - t0) / 1000);
}

async function Screenshot(page, name) {
    const png = await page.screenshot();
    writeFileSync(join(out, `${name}.png`), png);
    const image = DecodePng(png);
    const figures = ColourFigures(image);
    Check(
        figures.colours >= 40 && figures.commonestShare < 0.9,
        `the ${name} screenshot is a real picture`,
        `${image.width}x${image.height}, ${figures.colours} colours, commonest ${(100 * figures.commonestShare).toFixed(0)}%`,
    );
}

// The HUD follows the screen: its canvas takes the screen's shape, and the top panel sits
// centred on an upright screen but hangs from the top-left corner of a landscape one.
function CheckHudLayout(scene, size, landscape) {
    const hud = Find(scene, 'HUD');
    const panel = Find(scene, 'TopPanel');
    Require(hud && hud.rect && panel && panel.rect, 'the scene dump gives the HUD and its top panel rects');
    const w = size.width * kScale;
    const h = size.height * kScale;
    Check(hud.rect.width === w && hud.rect.height === h, `the HUD covers the ${landscape ? 'landscape' : 'portrait'} screen`,
        `${hud.rect.width}x${hud.rect.height}, screen ${w}x${h}`);
    const centre = panel.rect.x + panel.rect.width / 2;
    const top = panel.rect.y + panel.rect.height;
    const placed = landscape ? centre < w * 0.4 : Math.abs(centre - w / 2) < w * 0.02;
    Check(placed && top > h * 0.85 && top <= h, `the top panel is laid out for ${landscape ? 'landscape' : 'portrait'}`,
        `x ${panel.rect.x}, width ${panel.rect.width}, top ${top} of ${w}x${h}`);
    return panel.rect;
}

async function Main() {
    mkdirSync(out, { recursive: true });
    // A copy of the site, which the test may turn into a "new build".
    const served = mkdtempSync(join(tmpdir(), 'zw-browser-test-'));
    cpSync(site, served, { recursive: true });
    const { server, url } = await StartServer(served);
    const browser = await chromium.launch({
        executablePath: process.env.ZW_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        // WebGL2 on the CPU: headless chromium has no GPU here.
        args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    });
    try {
        const context = await browser.newContext({ viewport: kPortrait, deviceScaleFactor: kScale, isMobile: true, hasTouch: true });
        await context.addInitScript(CountIndexedDbWrites);
        const page = await context.newPage();
        const errors = WatchErrors(page);

        // Load and draw.
        await page.goto(`${url}?seed=7`);
        const started = await WaitForFirstFrame(page);
        console.log(`figure: first drawn frame ${Math.round(started.firstFrameMs)} ms after the page began loading ` +
            `(downloaded at ${Math.round(started.downloadedMs)} ms, game started at ${Math.round(started.mainStartedMs)} ms)`);
        Check(errors.length === 0, 'the page loads with no console error', errors.join(' | '));
        Check(started.lockHeld === true, 'the first tab holds the data lock');
        const gl = await page.evaluate(() => {
            const canvas = document.getElementById('canvas');
            return {
                webgl2: typeof WebGL2RenderingContext !== 'undefined' && Module.ctx instanceof WebGL2RenderingContext,
                width: canvas.width,
                height: canvas.height,
                exports: typeof Module.zwDumpPrefs === 'function' && typeof Module.zwDumpScene === 'function',
            };
        });
        Check(gl.webgl2, 'the game draws into a WebGL2 context');
        Check(gl.width === kPortrait.width * kScale && gl.height === kPortrait.height * kScale,
            'the canvas fills the screen at the device pixel ratio', `${gl.width}x${gl.height}`);
        Require(gl.exports, 'the game gives its store and scene dumps (Module.zwDumpPrefs, zwDumpScene)');

        // Touch: the runner runs and collects orbs.
        const before = await Dumps(page);
        const cdp = await context.newCDPSession(page);
        const fps = await TouchDrag(page, cdp, 5);
        console.log(`figure: ${fps.toFixed(1)} frames per second during the touch drag`);
        await page.waitForTimeout(500);
        const after = await Dumps(page);
        const from = Find(before.scene, 'Player').position;
        const to = Find(after.scene, 'Player').position;
        const moved = Math.hypot(to.x - from.x, to.z - from.z);
        Check(moved > 1, 'a touch drag moves the runner', `${moved.toFixed(2)} m`);
        const coins0 = before.prefs.PlayerEnergyCoins || 0;
        const coins = after.prefs.PlayerEnergyCoins || 0;
        Require(coins > coins0, 'coins rise', `${coins0} -> ${coins}`);

        await Screenshot(page, 'portrait');
        const portraitPanel = CheckHudLayout(after.scene, kPortrait, false);

        // Turning the phone.
        await page.setViewportSize(kLandscape);
        await page.waitForFunction((width) => JSON.parse(Module.zwDumpScene()).objects.find((o) => o.name === 'HUD').rect.width === width,
            kLandscape.width * kScale, { timeout: 30000, polling: 250 }).catch(() => {});
        await page.waitForTimeout(500);
        const turned = await Dumps(page);
        const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
        Check(size[0] === kLandscape.width * kScale && size[1] === kLandscape.height * kScale,
            'the canvas follows the rotation', `${size[0]}x${size[1]}`);
        const landscapePanel = CheckHudLayout(turned.scene, kLandscape, true);
        Check(JSON.stringify(portraitPanel) !== JSON.stringify(landscapePanel), 'the HUD is laid out again after the rotation');
        await Screenshot(page, 'landscape');
        await page.setViewportSize(kPortrait);

        // A reload keeps the coins: every commit was written to IndexedDB.
        await page.evaluate(() => window.zwPage.flushed());
        const saved = (await Dumps(page)).prefs.PlayerEnergyCoins;
        const written = await page.evaluate(() => [window.zwPage.flushes, window.zwIndexedDbWrites]);
        Check(written[0] > 0 && written[1] > 0, 'the store was written to IndexedDB', `${written[0]} flushes, ${written[1]} writes`);
        await page.reload();
        const again = await WaitForFirstFrame(page);
        Check(again.lockHeld === true, 'the reloaded page holds the data lock again');
        const reloaded = (await Dumps(page)).prefs.PlayerEnergyCoins;
        Check(reloaded === saved, 'a reload keeps the coins', `${saved} before, ${reloaded} after`);

        // A second tab plays without saving, and says so.
        const second = await context.newPage();
        const secondErrors = WatchErrors(second);
        await second.goto(url);
        const secondState = await WaitForFirstFrame(second);
        Check(secondState.lockHeld === false, 'the second tab does not get the data lock');
        await second.waitForTimeout(1000);
        const secondScene = (await Dumps(second)).scene;
        const banner = secondScene.objects.find((o) => o.active && typeof o.text === 'string' && o.text.includes(kBanner));
        Check(Boolean(banner), 'the second tab shows the banner', banner ? banner.text : 'no active label says it');
        const secondCdp = await context.newCDPSession(second);
        await TouchDrag(second, secondCdp, 3);
        await second.waitForTimeout(500);
        const secondCoins = (await Dumps(second)).prefs.PlayerEnergyCoins || 0;
        const secondWrites = await second.evaluate(() => [window.zwPage.flushes, window.zwIndexedDbWrites]);
        Check(secondWrites[0] === 0 && secondWrites[1] === 0, 'the second tab never writes to IndexedDB',
            `${secondWrites[0]} flushes, ${secondWrites[1]} writes; its coins ${reloaded} -> ${secondCoins}`);
        // The store itself logs, as an error, that it only reads; nothing else may be wrong.
        const otherErrors = secondErrors.filter((e) => !e.includes(kBanner));
        Check(otherErrors.length === 0, 'the second tab logs no other console error', otherErrors.join(' | '));
        await Screenshot(second, 'second-tab');
        await second.close();

        // Offline: the service worker's copy answers everything.
        await page.evaluate(() => navigator.serviceWorker.ready);
        Require(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker controls the page');
        // Installable: Chromium finds nothing against it but the test's own private profile.
        const manifest = await cdp.send('Page.getAppManifest');
        const installability = await cdp.send('Page.getInstallabilityErrors');
        const against = installability.installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
        Check(manifest.errors.length === 0 && against.length === 0, 'the page can be added to a home screen',
            [...manifest.errors.map((e) => e.message), ...against].join(' | '));
        await context.setOffline(true);
        errors.length = 0;
        await page.reload();
        Check((await WaitForFirstFrame(page)).lockHeld === true, 'the page reloaded offline holds the data lock');
        const offline = (await Dumps(page)).prefs.PlayerEnergyCoins;
        Check(errors.length === 0, 'the page loads offline with no console error', errors.join(' | '));
        // The second tab's coins went nowhere: the stored game is still the first tab's.
        Check(offline === saved, 'offline, after the second tab played, the coins are the first tab\'s', `${offline}`);

        // Options from the address: each value one argument, as it stands; the rest ignored.
        const options = await context.newPage();
        await options.goto(`${url}?seed=1%20--debug&size=720x1280&debug=0&data-dir=/tmp&scene=Showcase`);
        await options.waitForSelector('#message:not([hidden])', { timeout: kStartTimeout });
        const given = await options.evaluate(() => [Module.arguments, document.getElementById('message').textContent]);
        Check(JSON.stringify(given[0]) === JSON.stringify(['--seed', '1 --debug', '--size', '720x1280', '--data-dir', '/data']),
            'the address gives the game its options as separate arguments, and only those', JSON.stringify(given[0]));
        Check(given[1].includes("--seed wants a whole number"), 'a bad option from the address is shown as the game words it', given[1]);
        await options.close();
        await context.setOffline(false);

        // A new build reaches a page that has the old one installed at its next load (the
        // worker asks the server first), and the game starts whole from it.
        const worker = readFileSync(join(served, 'sw.js'), 'utf8');
        const version = /const kVersion = '([^']+)'/.exec(worker)[1];
        writeFileSync(join(served, 'sw.js'), worker.replace(version, `${version}-next`));
        writeFileSync(join(served, 'index.html'), readFileSync(join(served, 'index.html'), 'utf8').replace('</body>', '<!-- next build --></body>'));
        errors.length = 0;
        await page.reload();
        await WaitForFirstFrame(page);
        Check((await page.content()).includes('next build') && errors.length === 0, 'a new build is what the next load shows',
            errors.join(' | '));
    } catch (error) {
        Check(false, 'the browser test ran to its end', error.message);
    } finally {
        await browser.close();
        server.kill();
        rmSync(served, { recursive: true, force: true });
    }
    console.log(failures === 0 ? 'browser test: all checks passed' : `browser test: ${failures} check(s) failed`);
    console.log(`screenshots in ${out}`);
    process.exit(failures === 0 ? 0 : 1);
}

Main();
