#!/usr/bin/env python3
"""Packs a native build's resource folder and the program for the web page.

What the menu needs goes into one preloaded data file (glimmora.data with its loader
glimmora.data.js). The rest is fetched later, each file listed in lazy-files.json with
its group: the levels' own pictures ("level", when their level opens, under levels/),
the level editor's caverns ("editor", each when the editor first shows it, under files/),
the music and the sounds ("later", once the menu shows, under files/), each language's
own pictures ("en", "zh": waited for before the game starts in that language, else
never) and the Chinese font ("zh-font", once the menu shows when it plays in Chinese; a
label that needs it earlier fetches it then). The page (index.html, told the sizes it waits for), the service worker
(sw.js, named by the build's own digest), the web app manifest and its icons are
written beside them, and every file worth it gets a gzip and a brotli copy
(FILE.gz, FILE.br) for servers that send those. Nothing is rewritten when nothing
changed.
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

LEVELS = "all_test_level"
# The editor's caverns without tracks, one a level: each is fetched when the editor
# first shows it.
EDITOR = "editor"
# Read by no code of the game in a page (the art tools draw with it natively).
UNUSED = {"fonts/DejaVuSans-Bold.ttf"}
LATER = ("sounds/",)
LANGUAGES = ("en", "zh")
CHINESE_FONT = "fonts/wqy-microhei.ttc"
# Files sent compressed; the pictures and sounds are compressed already.
COMPRESSED = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg", ".ttc", ".ttf")
ICON_SIZES = (256, 512)


def walk(root):
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(folder, name)
            yield os.path.relpath(full, root), full


def copy_if_changed(src, dst):
    if os.path.exists(dst):
        a, b = os.stat(src), os.stat(dst)
        if a.st_size == b.st_size and int(a.st_mtime) == int(b.st_mtime):
            return False
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copy2(src, dst)
    return True


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode()
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)
    return True


def digest_of(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def group_of(rel):
    posix = rel.replace(os.sep, "/")
    parts = posix.split("/")
    if parts[0] == LEVELS and len(parts) == 3 and not posix.endswith(".json"):
        return "level"
    if parts[0] == EDITOR and len(parts) == 4 and parts[1] == LEVELS:
        return "editor"
    if posix in UNUSED:
        return None
    if posix.startswith(LATER):
        return "later"
    for language in LANGUAGES:
        if posix.startswith(f"images/{language}/"):
            return language
    if posix == CHINESE_FONT:
        return "zh-font"
    return "data"


def compress(path, brotli):
    """Writes path.gz and path.br beside path unless they are newer than it."""
    made = []
    source = os.stat(path).st_mtime
    gz = path + ".gz"
    if not os.path.exists(gz) or os.stat(gz).st_mtime < source:
        with open(path, "rb") as f, open(gz + ".part", "wb") as out:
            with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9, mtime=0) as z:
                shutil.copyfileobj(f, z, 1 << 20)
        os.replace(gz + ".part", gz)
        made.append(gz)
    br = path + ".br"
    if brotli and (not os.path.exists(br) or os.stat(br).st_mtime < source):
        # The best quality takes long on the large data file for little gain there.
        quality = "11" if os.stat(path).st_size < (4 << 20) else "9"
        subprocess.run([brotli, "-f", "-q", quality, "-o", br + ".part", path], check=True)
        os.replace(br + ".part", br)
        made.append(br)
    return made


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--resources", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--web", required=True, help="the page's own files (index.html, sw.js, ...)")
    parser.add_argument("--stage", required=True, help="a folder for the files being packed")
    parser.add_argument("--packager", required=True, help="Emscripten's tools/file_packager.py")
    parser.add_argument("--icons", help="the native build's icon theme folder (hicolor)")
    parser.add_argument("--screenshot", help="a picture of the menu, published for the software centres")
    parser.add_argument("--brotli", help="the brotli program; without it no .br files")
    args = parser.parse_args()

    res = os.path.abspath(args.resources)
    out = os.path.abspath(args.out)
    web = os.path.abspath(args.web)
    stage = os.path.join(os.path.abspath(args.stage), "res")

    preload, lazy = [], []
    for rel, full in walk(res):
        group = group_of(rel)
        if group == "data":
            preload.append((rel, full))
        elif group:
            lazy.append((rel, full, group))

    # The stage holds exactly the preloaded files.
    wanted = set()
    digest = hashlib.sha256()
    for rel, full in preload:
        dst = os.path.join(stage, rel)
        wanted.add(dst)
        copy_if_changed(full, dst)
        st = os.stat(full)
        digest.update(f"{rel}\0{st.st_size}\0{int(st.st_mtime)}\n".encode())
    for rel, full in walk(stage):
        if full not in wanted:
            os.remove(full)

    data = os.path.join(out, "glimmora.data")
    loader = os.path.join(out, "glimmora.data.js")
    stamp = os.path.join(os.path.abspath(args.stage), "data.sha256")
    key = digest.hexdigest()
    old = open(stamp).read() if os.path.exists(stamp) else ""
    if old != key or not os.path.exists(data) or not os.path.exists(loader):
        subprocess.run([sys.executable, args.packager, data, "--preload", f"{stage}@/res", f"--js-output={loader}", "--no-node"],
                       check=True, cwd=out)
        with open(stamp, "w") as f:
            f.write(key)

    manifest = []
    later = []
    language_bytes = {language: 0 for language in LANGUAGES}
    for rel, full, group in lazy:
        posix = rel.replace(os.sep, "/")
        if group == "level":
            url = "levels/" + "/".join(posix.split("/")[1:])
        else:
            url = "files/" + posix
        copy_if_changed(full, os.path.join(out, *url.split("/")))
        size = os.stat(full).st_size
        manifest.append({"path": "/res/" + posix, "url": url, "size": size, "group": group})
        if group == "later":
            later.append(url)
        elif group in language_bytes:
            language_bytes[group] += size
    lazy_file = os.path.join(out, "lazy-files.json")
    write_if_changed(lazy_file, json.dumps(manifest, separators=(",", ":")))

    # The app's icons and the menu's picture.
    icons = []  # (url, sizes, type)
    if args.icons:
        for size in ICON_SIZES:
            src = os.path.join(args.icons, f"{size}x{size}", "apps")
            found = sorted(n for n in os.listdir(src) if n.endswith(".png")) if os.path.isdir(src) else []
            if found:
                url = f"icons/icon-{size}.png"
                copy_if_changed(os.path.join(src, found[0]), os.path.join(out, *url.split("/")))
                icons.append((url, f"{size}x{size}", "image/png"))
        scalable = os.path.join(args.icons, "scalable", "apps")
        found = sorted(n for n in os.listdir(scalable) if n.endswith(".svg")) if os.path.isdir(scalable) else []
        if found:
            copy_if_changed(os.path.join(scalable, found[0]), os.path.join(out, "icons", "icon.svg"))
            icons.append(("icons/icon.svg", "any", "image/svg+xml"))
    if args.screenshot and os.path.exists(args.screenshot):
        copy_if_changed(args.screenshot, os.path.join(out, "screenshots", "menu.png"))

    with open(os.path.join(web, "manifest.webmanifest")) as f:
        app = json.load(f)
    app["icons"] = [{"src": url, "sizes": sizes, "type": kind, "purpose": "any"} for url, sizes, kind in icons]
    write_if_changed(os.path.join(out, "manifest.webmanifest"), json.dumps(app, indent=2, ensure_ascii=False) + "\n")

    # The page waits for the program, the data and the list, and knows their sizes.
    wasm = os.path.join(out, "glimmora.wasm")
    waits = {
        "wasm": os.stat(wasm).st_size,
        "data": os.stat(data).st_size,
        "list": os.stat(lazy_file).st_size,
        "languages": language_bytes,
    }
    with open(os.path.join(web, "index.html")) as f:
        page = f.read()
    page = page.replace("/*@SIZES@*/null", json.dumps(waits, separators=(",", ":")))
    write_if_changed(os.path.join(out, "index.html"), page)

    # The service worker keeps the game for a second visit without the network; a
    # new build is a new worker with a cache of its own, named by what it holds.
    core = ["./", "index.html", "glimmora.js", "glimmora.wasm", "glimmora.data", "glimmora.data.js",
            "lazy-files.json", "manifest.webmanifest"] + [url for url, _, _ in icons] + later
    build = hashlib.sha256()
    for url in core[1:]:
        build.update(url.encode() + b"\0" + digest_of(os.path.join(out, *url.split("/"))).encode() + b"\n")
    with open(os.path.join(web, "sw.js")) as f:
        worker = f.read()
    worker = worker.replace("'@BUILD@'", json.dumps(build.hexdigest()[:16]))
    worker = worker.replace("/*@CORE@*/[]", json.dumps(core))
    write_if_changed(os.path.join(out, "sw.js"), worker)

    served = ["index.html", "glimmora.js", "glimmora.wasm", "glimmora.data", "glimmora.data.js", "lazy-files.json",
              "manifest.webmanifest", "sw.js"]
    targets = [os.path.join(out, name) for name in served]
    targets += [os.path.join(out, *url.split("/")) for url, _, kind in icons if kind == "image/svg+xml"]
    targets += [os.path.join(out, *u.split("/")) for u in (m["url"] for m in manifest) if u.endswith(COMPRESSED)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        list(pool.map(lambda p: compress(p, args.brotli), targets))
    return 0


if __name__ == "__main__":
    sys.exit(main())
