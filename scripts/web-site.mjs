// scripts/web-site.mjs <build dir>: puts the browser page together in <build dir>/site/, the
// folder ./play --web serves: the page's files from web/, the game's page build from
// <build dir>/app/ (zipwell_page.js, .wasm, .data), the PNG icons drawn from web/icon.svg, and
// the service worker with its cache version set from all of those files' contents, so that a
// new build replaces an installed copy. Run by scripts/build-web after the game is built.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync } from 'node:zlib';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const buildDir = resolve(process.argv[2] || join(root, 'build/web'));
const web = join(root, 'web');
const site = join(buildDir, 'site');
const gameFiles = ['zipwell_page.js', 'zipwell_page.wasm', 'zipwell_page.data'];

// ---- The icon: the SVG's rect (with rx), circle and polygon elements, filled, in order. ----

function Attributes(tag) {
    const attributes = {};
    for (const [, name, value] of tag.matchAll(/([\w-]+)="([^"]*)"/g)) {
        attributes[name] = value;
    }
    return attributes;
}

function Colour(hex) {
    const m = /^#([0-9a-f]{6})$/i.exec(hex);
    if (!m) {
        throw new Error(`web/icon.svg: fill ${hex} is not a #rrggbb colour`);
    }
    const n = parseInt(m[1], 16);
    return [n >> 16, (n >> 8) & 255, n & 255];
}

function Shapes(svg) {
    const shapes = [];
    for (const [tag, kind] of svg.matchAll(/<(rect|circle|polygon)\b[^>]*>/g)) {
        const a = Attributes(tag);
        const fill = Colour(a.fill);
        if (kind === 'rect') {
            const [x, y, w, h, r] = ['x', 'y', 'width', 'height', 'rx'].map((k) => Number(a[k] || 0));
            shapes.push({
                fill,
                inside: (px, py) => {
                    // The distance past the rounded corners' centres decides near a corner.
                    const dx = Math.max(x + r - px, px - (x + w - r), 0);
                    const dy = Math.max(y + r - py, py - (y + h - r), 0);
                    return px >= x && px <= x + w && py >= y && py <= y + h && dx * dx + dy * dy <= r * r;
                },
            });
        } else if (kind === 'circle') {
            const [cx, cy, r] = ['cx', 'cy', 'r'].map((k) => Number(a[k]));
            shapes.push({ fill, inside: (px, py) => (px - cx) ** 2 + (py - cy) ** 2 <= r * r });
        } else {
            const points = a.points.trim().split(/\s+/).map((p) => p.split(',').map(Number));
            shapes.push({
                fill,
                inside: (px, py) => {
                    let inside = false;
                    for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
                        const [xi, yi] = points[i];
                        const [xj, yj] = points[j];
                        if (yi > py !== yj > py && px < ((xj - xi) * (py - yi)) / (yj - yi) + xi) {
                            inside = !inside;
                        }
                    }
                    return inside;
                },
            });
        }
    }
    return shapes;
}

// RGBA pixels, 4x4 samples each; what no shape covers stays transparent.
function Draw(svg, size) {
    const viewBox = /viewBox="([^"]*)"/.exec(svg)[1].split(/\s+/).map(Number);
    const scale = viewBox[2] / size;
    const shapes = Shapes(svg);
    const pixels = Buffer.alloc(size * size * 4);
    const n = 4;
    for (let y = 0; y < size; ++y) {
        for (let x = 0; x < size; ++x) {
            const sum = [0, 0, 0, 0];
            for (let sy = 0; sy < n; ++sy) {
                for (let sx = 0; sx < n; ++sx) {
                    const px = viewBox[0] + (x + (sx + 0.5) / n) * scale;
                    const py = viewBox[1] + (y + (sy + 0.5) / n) * scale;
                    let colour = null;
                    for (const shape of shapes) {
                        if (shape.inside(px, py)) {
                            colour = shape.fill;
                        }
                    }
                    if (colour) {
                        sum[0] += colour[0];
                        sum[1] += colour[1];
                        sum[2] += colour[2];
                        sum[3] += 255;
                    }
                }
            }
            const at = (y * size + x) * 4;
            const covered = sum[3] / 255;
            for (let c = 0; c < 3; ++c) {
                pixels[at + c] = covered > 0 ? Math.round(sum[c] / covered) : 0;
            }
            pixels[at + 3] = Math.round(sum[3] / (n * n));
        }
    }
    return pixels;
}

const crcTable = Array.from({ length: 256 }, (_, k) => {
    let c = k;
    for (let i = 0; i < 8; ++i) {
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    }
    return c >>> 0;
});

function Crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) {
        c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    }
    return (c ^ 0xffffffff) >>> 0;
}

function Chunk(type, data) {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(Crc32(body));
    return Buffer.concat([length, body, crc]);
}

function Png(pixels, size) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(size, 4);
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    const rows = Buffer.alloc(size * (size * 4 + 1));
    for (let y = 0; y < size; ++y) {
        pixels.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
    }
    return Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
        Chunk('IHDR', header),
        Chunk('IDAT', deflateSync(rows)),
        Chunk('IEND', Buffer.alloc(0)),
    ]);
}

// ---- The site ----

rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });
for (const file of readdirSync(web)) {
    copyFileSync(join(web, file), join(site, file));
}
for (const file of gameFiles) {
    copyFileSync(join(buildDir, 'app', file), join(site, file));
}
const svg = readFileSync(join(web, 'icon.svg'), 'utf8');
for (const size of [192, 512]) {
    writeFileSync(join(site, `icon-${size}.png`), Png(Draw(svg, size), size));
}

const hash = createHash('sha256');
for (const file of readdirSync(site).sort()) {
    if (file !== 'sw.js') {
        hash.update(file).update(readFileSync(join(site, file)));
    }
}
hash.update(readFileSync(join(web, 'sw.js')));
const version = hash.digest('hex').slice(0, 16);
const worker = readFileSync(join(web, 'sw.js'), 'utf8');
if (!worker.includes('@ZW_WEB_VERSION@')) {
    throw new Error('web/sw.js: no @ZW_WEB_VERSION@ to fill in');
}
writeFileSync(join(site, 'sw.js'), worker.replace('@ZW_WEB_VERSION@', version));
console.log(`web-site: ${site} (version ${version})`);
