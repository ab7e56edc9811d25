// Serves the web build (build-web/) on 127.0.0.1, for playing it (scripts/web.sh --serve)
// and for the browser test. Only files inside the folder are served.
//   node server.mjs [FOLDER] [PORT]   (port 0 picks a free one; the address is printed)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'application/octet-stream', // enciphered; the game deciphers them
  '.jpg': 'application/octet-stream',
};

// Resolves with { server, url, bytesSent() }.
export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  let sent = 0;
  const server = http.createServer((req, res) => {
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
      if (error || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const tag = `"${stat.size}-${Math.floor(stat.mtimeMs)}"`;
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        ETag: tag,
        // The page revalidates; the levels' pictures are kept by the browser.
        'Cache-Control': name.startsWith('/levels/') ? 'public, max-age=86400' : 'no-cache',
      };
      if (req.headers['if-none-match'] === tag) {
        res.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = stat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      const stream = fs.createReadStream(file);
      stream.on('data', (chunk) => { sent += chunk.length; });
      stream.pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: bound } = server.address();
      resolve({ server, url: `http://127.0.0.1:${bound}/`, bytesSent: () => sent });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] ?? 8080);
  const { url } = await serve(folder, port);
  console.log(`Glimmora is served at ${url} (Ctrl+C stops)`);
}
