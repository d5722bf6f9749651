#!/usr/bin/env python3
"""Assembles the browser build's site folder: content-hashed file names, the page, manifest and
service worker filled in, gzip and brotli twins, and a table of what a first visit downloads.

Usage: make-site.py --site SITE --web WEB_FOLDER --stage STAGE FILE...
  FILE: the files to publish under a hashed name (crumble.js, crumble.wasm, the packages and
  their loaders, the icons); STAGE holds the packages' folders for the size table.
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

# Kept as they are: already compressed.
NOT_COMPRESSED = {".png"}


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def hashed_name(path):
    """crumble.wasm -> crumble.0123456789ab.wasm (the first 12 hex digits of its SHA-256)."""
    stem, dot, ext = path.name.partition(".")
    return f"{stem}.{digest(path)[:12]}.{ext}"


def compress(path):
    """Writes path.gz and path.br beside it; returns their sizes."""
    data = path.read_bytes()
    gz = gzip.compress(data, 9, mtime=0)
    path.with_name(path.name + ".gz").write_bytes(gz)
    # Brotli's best level pays for itself on the code; on the packages, mostly pictures and
    # sounds compressed already, it costs seconds for little, so they get level 9.
    level = "9" if path.suffix == ".data" else "11"
    br = path.with_name(path.name + ".br")
    subprocess.run(["brotli", "-f", "-q", level, "-o", str(br), str(path)], check=True)
    return len(gz), br.stat().st_size


def folder_sizes(folder):
    """Raw and gzip size of a folder's files as one stream (how a package compresses)."""
    raw = 0
    stream = bytearray()
    for file in sorted(p for p in folder.rglob("*") if p.is_file()):
        data = file.read_bytes()
        raw += len(data)
        stream += data
    return raw, len(gzip.compress(bytes(stream), 9, mtime=0))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True, type=Path)
    parser.add_argument("--web", required=True, type=Path)
    parser.add_argument("--stage", required=True, type=Path)
    parser.add_argument("files", nargs="+", type=Path)
    args = parser.parse_args()
    site = args.site
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)

    table = {}  # original name -> {url, size, sha256}
    for file in args.files:
        name = hashed_name(file)
        shutil.copyfile(file, site / name)
        table[file.name] = {"url": name, "size": file.stat().st_size, "sha256": digest(file)}

    def fill(template, values):
        text = (args.web / template).read_text()
        for key, value in values.items():
            text = text.replace(f"@{key}@", value)
        for key in ("FILES", "VERSION", "GAME_JS", "ICON_192", "ICON_512", "ICON_MASKABLE"):
            if f"@{key}@" in text:
                sys.exit(f"make-site.py: {template} has @{key}@ left unfilled")
        return text

    icons = {"ICON_192": table["icon-192.png"]["url"], "ICON_512": table["icon-512.png"]["url"],
             "ICON_MASKABLE": table["icon-maskable.png"]["url"]}
    (site / "manifest.webmanifest").write_text(fill("manifest.webmanifest", icons))
    index = fill("index.html", {**icons, "GAME_JS": table["crumble.js"]["url"],
                                "FILES": json.dumps(table, indent=1, sort_keys=True)})
    (site / "index.html").write_text(index)
    kept = ["./", "manifest.webmanifest"] + sorted(entry["url"] for entry in table.values())
    version = hashlib.sha256((index + (site / "manifest.webmanifest").read_text()).encode()).hexdigest()[:12]
    (site / "sw.js").write_text(fill("sw.js", {"VERSION": version, "FILES": json.dumps(kept)}))

    sizes = {}
    for file in sorted(site.iterdir()):
        if file.suffix in NOT_COMPRESSED:
            sizes[file.name] = (file.stat().st_size, file.stat().st_size, file.stat().st_size)
        else:
            sizes[file.name] = (file.stat().st_size, *compress(file))

    def original(url):
        return next((k for k, v in table.items() if v["url"] == url), url)

    kinds = [("page, manifest, service worker", lambda n: n in ("index.html", "manifest.webmanifest", "sw.js")),
             ("game code (crumble.js)", lambda n: original(n) == "crumble.js"),
             ("game code (crumble.wasm)", lambda n: original(n) == "crumble.wasm"),
             ("package loaders", lambda n: original(n).endswith("-data.js") or original(n) == "crumble-sounds.js"),
             ("assets package (first frame)", lambda n: original(n) == "crumble.data"),
             ("sounds package (after the first frame)", lambda n: original(n) == "crumble-sounds.data"),
             ("icons", lambda n: original(n).startswith("icon-"))]
    lines = ["| what | raw KiB | gzip KiB | brotli KiB |", "|---|---:|---:|---:|"]
    total = [0, 0, 0]
    for label, match in kinds:
        s = [sum(v[i] for n, v in sizes.items() if match(n)) for i in range(3)]
        total = [a + b for a, b in zip(total, s)]
        lines.append(f"| {label} | {s[0] / 1024:.0f} | {s[1] / 1024:.0f} | {s[2] / 1024:.0f} |")
    lines.append(f"| **all** | {total[0] / 1024:.0f} | {total[1] / 1024:.0f} | {total[2] / 1024:.0f} |")
    lines += ["", "| inside the packages | raw KiB | gzip KiB |", "|---|---:|---:|"]
    for package in ("main", "sounds"):
        root = args.stage / package
        for folder in sorted(p for p in root.iterdir() if p.is_dir()) if root.is_dir() else []:
            raw, gz = folder_sizes(folder)
            lines.append(f"| {package}/{folder.name} | {raw / 1024:.0f} | {gz / 1024:.0f} |")
    report = "\n".join(lines) + "\n"
    (site.parent / "sizes.md").write_text(report)
    print(report, end="")
    print(f"site: {len(os.listdir(site))} files, {total[1] / 1024:.0f} KiB gzip, {total[2] / 1024:.0f} KiB brotli")


if __name__ == "__main__":
    main()
