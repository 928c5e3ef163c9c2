// Serves the browser build on this machine only (127.0.0.1), gzipped where the browser accepts
// it; a reload asks again and gets "not modified" for unchanged files. Only the files of the site
// folder itself are served, never its subfolders.
//   node tools/web/serve.mjs --root build-web [--port 8080]
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { basename, extname, join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json; charset=utf-8",
  ".png": "image/png",
};

// Starts the server; resolves to { server, url } once it listens.
export function startServer(root, port = 8080) {
  const folder = resolve(root);
  const compressed = new Map(); // name -> { mtimeMs, body }
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
      const name = path === "/" ? "index.html" : path.slice(1);
      if (request.method !== "GET" && request.method !== "HEAD") {
        response.writeHead(405, { Allow: "GET, HEAD" }).end();
        return;
      }
      if (name !== basename(name) || name.startsWith(".") || !(extname(name) in types)) {
        response.writeHead(404).end();
        return;
      }
      const file = join(folder, name);
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) {
        response.writeHead(404).end();
        return;
      }
      const since = Date.parse(request.headers["if-modified-since"] || "");
      if (!Number.isNaN(since) && Math.floor(info.mtimeMs / 1000) * 1000 <= since) {
        response.writeHead(304, { "Cache-Control": "no-cache", "Last-Modified": info.mtime.toUTCString() }).end();
        return;
      }
      const headers = {
        "Content-Type": types[extname(name)],
        "Cache-Control": "no-cache",
        "Last-Modified": info.mtime.toUTCString(),
        "X-Content-Type-Options": "nosniff",
      };
      let body;
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        let entry = compressed.get(name);
        if (!entry || entry.mtimeMs !== info.mtimeMs) {
          entry = { mtimeMs: info.mtimeMs, body: gzipSync(await readFile(file)) };
          compressed.set(name, entry);
        }
        body = entry.body;
        headers["Content-Encoding"] = "gzip";
        headers["Vary"] = "Accept-Encoding";
      } else {
        body = await readFile(file);
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch (error) {
      response.writeHead(500).end();
    }
  });
  return new Promise((resolveStart, rejectStart) => {
    server.once("error", rejectStart);
    server.listen(port, "127.0.0.1", () => {
      resolveStart({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

function option(name, fallback) {
  const index = process.argv.indexOf(name);
  return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const root = option("--root", "build-web");
  const port = Number(option("--port", "8080"));
  startServer(root, port).then(
    ({ url }) => console.log(`web: Gorvane is served at ${url} (Ctrl+C stops)`),
    (error) => {
      console.error(`web: cannot serve on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    }
  );
}
