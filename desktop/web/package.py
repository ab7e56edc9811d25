#!/usr/bin/env python3
"""Packs a native build's resource folder for the web page.

Everything the game reads goes into one preloaded data file (glimmora.data with its
loader glimmora.data.js) but the levels' own pictures: those are copied to levels/ and
listed in lazy-files.json, and the page fetches each when its level opens. The page
(index.html) is copied beside them. Nothing is rewritten when nothing changed.
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys

LEVELS = "all_test_level"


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--resources", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--stage", required=True, help="a folder for the files being packed")
    parser.add_argument("--packager", required=True, help="Emscripten's tools/file_packager.py")
    args = parser.parse_args()

    res = os.path.abspath(args.resources)
    out = os.path.abspath(args.out)
    stage = os.path.join(os.path.abspath(args.stage), "res")
    levels_out = os.path.join(out, "levels")

    preload, lazy = [], []
    for rel, full in walk(res):
        parts = rel.split(os.sep)
        if parts[0] == LEVELS and len(parts) == 3 and not rel.endswith(".json"):
            lazy.append((rel, full))
        else:
            preload.append((rel, full))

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
    for rel, full in lazy:
        url_path = "/".join(rel.split(os.sep)[1:])
        copy_if_changed(full, os.path.join(levels_out, *url_path.split("/")))
        manifest.append({"path": "/res/" + "/".join(rel.split(os.sep)), "url": "levels/" + url_path,
                         "size": os.stat(full).st_size})
    text = json.dumps(manifest, separators=(",", ":"))
    lazy_file = os.path.join(out, "lazy-files.json")
    if not os.path.exists(lazy_file) or open(lazy_file).read() != text:
        with open(lazy_file, "w") as f:
            f.write(text)

    copy_if_changed(args.page, os.path.join(out, "index.html"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
