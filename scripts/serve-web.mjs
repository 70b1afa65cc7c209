// scripts/serve-web.mjs [--root DIR] [--port N] [--address A]: serves the browser page
// (build/web/site by default) over plain HTTP, on 127.0.0.1:8080 unless told otherwise; port 0
// takes a free one. Prints "serving http://ADDRESS:PORT/" once it listens.
//
// Only files under the root are served: the path is decoded, and one with a ".." part, a NUL or
// a bad escape is refused, as is anything whose real path (symbolic links followed) lies outside
// the root. Every answer says no-cache with an ETag, so a browser always asks and a rebuilt game
// is seen at once (the service worker, sw.js, must never be taken from the HTTP cache).
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
};

function Usage(problem) {
    console.error(`serve-web: ${problem}`);
    console.error('usage: node scripts/serve-web.mjs [--root DIR] [--port N] [--address A]');
    process.exit(2);
}

function Options(argv) {
    const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
    const options = { root: join(root, 'build/web/site'), port: 8080, address: '127.0.0.1' };
    for (let i = 0; i < argv.length; ++i) {
        const flag = argv[i];
        if (!['--root', '--port', '--address'].includes(flag)) {
            Usage(`unknown option ${flag}`);
        }
        const value = argv[++i];
        if (value === undefined || value === '') {
            Usage(`${flag} needs a value`);
        }
        if (flag === '--port') {
            if (!/^\d+$/.test(value) || Number(value) > 65535) {
                Usage(`--port ${value}: not a port number (0 to 65535)`);
            }
            options.port = Number(value);
        } else {
            options[flag.slice(2)] = value;
        }
    }
    return options;
}

// The file a request path names under `root`, or null with the status to answer.
export async function ResolvePath(root, urlPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath);
    } catch {
        return { status: 400 };
    }
    if (!decoded.startsWith('/') || decoded.includes('\0') || decoded.includes('\\')) {
        return { status: 400 };
    }
    if (decoded.split('/').includes('..')) {
        return { status: 403 };
    }
    let file = join(root, decoded);
    if (decoded.endsWith('/')) {
        file = join(file, 'index.html');
    }
    let real;
    try {
        real = await realpath(file);
    } catch {
        return { status: 404 };
    }
    if (real !== root && !real.startsWith(root + sep)) {
        return { status: 403 };
    }
    const info = await stat(real);
    if (info.isDirectory()) {
        return { status: 404 };
    }
    return { status: 200, file: real, info };
}

async function Answer(root, request, response) {
    const send = (status, text) => {
        response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-cache' });
        response.end(request.method === 'HEAD' ? undefined : `${text}\n`);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.setHeader('Allow', 'GET, HEAD');
        send(405, 'method not allowed');
        return;
    }
    const urlPath = (request.url || '/').split('?')[0].split('#')[0];
    const found = await ResolvePath(root, urlPath);
    if (found.status !== 200) {
        send(found.status, { 400: 'bad request', 403: 'forbidden', 404: 'not found' }[found.status]);
        return;
    }
    const etag = `"${found.info.size.toString(16)}-${Math.floor(found.info.mtimeMs).toString(16)}"`;
    const headers = {
        'Content-Type': kTypes[extname(found.file).toLowerCase()] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: etag,
        'X-Content-Type-Options': 'nosniff',
    };
    if (request.headers['if-none-match'] === etag) {
        response.writeHead(304, headers);
        response.end();
        return;
    }
    headers['Content-Length'] = found.info.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
        response.end();
        return;
    }
    createReadStream(found.file).on('error', () => response.destroy()).pipe(response);
}

async function Main() {
    const options = Options(process.argv.slice(2));
    let root;
    try {
        root = await realpath(options.root);
    } catch {
        Usage(`${options.root}: no such folder (build it with scripts/build-web)`);
    }
    const server = createServer((request, response) => {
        Answer(root, request, response).catch((error) => {
            console.error(`serve-web: ${request.url}: ${error.message}`);
            if (!response.headersSent) {
                response.writeHead(500);
            }
            response.end();
        });
    });
    server.on('error', (error) => {
        console.error(`serve-web: cannot listen on ${options.address}:${options.port}: ${error.message}`);
        process.exit(1);
    });
    server.listen(options.port, options.address, () => {
        const { port } = server.address();
        const host = options.address.includes(':') ? `[${options.address}]` : options.address;
        console.log(`serving http://${host}:${port}/`);
        if (['0.0.0.0', '::'].includes(options.address)) {
            for (const address of Object.values(networkInterfaces()).flat()) {
                if (address.family === 'IPv4' && !address.internal) {
                    console.log(`  on this network: http://${address.address}:${port}/`);
                }
            }
        }
        if (!/^(127\.|localhost$|::1$)/.test(options.address)) {
            console.log('  (from another device this plain-http address plays and saves, but browsers keep the offline copy, ' +
                'the home-screen app and the guard against a second tab for https and for the machine itself)');
        }
    });
    for (const signal of ['SIGINT', 'SIGTERM']) {
        process.on(signal, () => process.exit(0));
    }
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    Main();
}
