// Serves the web build (build-web/) on 127.0.0.1, for playing it (scripts/web.sh --serve)
// and for the browser test. Only files inside the folder are served. A file with a
// brotli or gzip copy beside it (FILE.br, FILE.gz, written by the build) goes out as that
// copy when the browser takes it, with its Content-Encoding.
//   node server.mjs [FOLDER] [PORT]   (port 0 picks a free one; the address is printed)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.mp3': 'audio/mpeg',
  '.ttf': 'font/ttf',
  '.ttc': 'font/collection',
  '.png': 'application/octet-stream', // enciphered; the game deciphers them (the icons are plain)
  '.jpg': 'application/octet-stream',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function typeOf(name) {
  if (name.startsWith('/icons/') || name.startsWith('/screenshots/')) {
    return name.endsWith('.svg') ? TYPES['.svg'] : 'image/png';
  }
  return TYPES[path.extname(name)] || 'application/octet-stream';
}

// The encodings the request takes, best first (q=0 refuses one).
function accepted(header) {
  const taken = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (!q || Number(q.slice(2)) > 0) taken.add(name.trim().toLowerCase());
  }
  return ENCODINGS.filter(([name]) => taken.has(name));
}

// Resolves with { server, url, bytesSent(), served, close() }: `served` lists each
// response as { url, at (ms since the epoch), status, encoding, bytes }. `options.hide`
// names files answered with 404, as a server missing them would.
export function serve(folder, port = 0, options = {}) {
  const root = path.resolve(folder);
  const hide = new Set(options.hide || []);
  let sent = 0;
  const served = [];
  const server = http.createServer((req, res) => {
    const record = { url: req.url, at: Date.now(), status: 0, encoding: '', bytes: 0 };
    served.push(record);
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile() || hide.has(path.basename(file))) {
        record.status = 404;
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      let body = file;
      let encoding = '';
      for (const [coding, suffix] of accepted(req.headers['accept-encoding'])) {
        const copy = fs.statSync(file + suffix, { throwIfNoEntry: false });
        if (copy && copy.isFile() && copy.mtimeMs >= stat.mtimeMs) {
          body = file + suffix;
          encoding = coding;
          break;
        }
      }
      const tag = `"${stat.size}-${Math.floor(stat.mtimeMs)}${encoding ? `-${encoding}` : ''}"`;
      const headers = {
        'Content-Type': typeOf(name),
        ETag: tag,
        Vary: 'Accept-Encoding',
        // The page revalidates; the levels' pictures are kept by the browser.
        'Cache-Control': name.startsWith('/levels/') ? 'public, max-age=86400' : 'no-cache',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (req.headers['if-none-match'] === tag) {
        record.status = 304;
        res.writeHead(304, headers).end();
        return;
      }
      record.status = 200;
      record.encoding = encoding;
      headers['Content-Length'] = fs.statSync(body).size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      const stream = fs.createReadStream(body);
      stream.on('data', (chunk) => {
        sent += chunk.length;
        record.bytes += chunk.length;
      });
      stream.pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: bound } = server.address();
      resolve({
        server,
        url: `http://127.0.0.1:${bound}/`,
        bytesSent: () => sent,
        served,
        // Stops at once, open connections too: the network is gone.
        close: () => new Promise((done) => {
          server.close(() => done());
          server.closeAllConnections?.();
        }),
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] ?? 8080);
  const { url } = await serve(folder, port);
  console.log(`Glimmora is served at ${url} (Ctrl+C stops)`);
}
