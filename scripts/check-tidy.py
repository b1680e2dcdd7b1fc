#!/usr/bin/env python3
"""Runs clang-tidy (the checks in .clang-tidy) over the program's sources with build/'s compile
commands and fails on any finding. `check-tidy.py [BUILD [SOURCE...]]`: only the sources named,
when there are any.

A file that passed is not checked again while its source, its flags, the project headers it
includes (as the build last saw them), .clang-tidy and the tool stay the same (stamps in
build/tidy-passed).
"""
import concurrent.futures
import hashlib
import json
import os
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.join(root, sys.argv[1] if len(sys.argv) > 1 else "build")
stamps = os.path.join(build, "tidy-passed")
os.makedirs(stamps, exist_ok=True)


def tracked(pattern):
    out = subprocess.run(["git", "ls-files", "-z", "--", pattern], cwd=root, check=True,
                         capture_output=True).stdout
    return [f for f in out.decode().split("\0") if f]


def read(path):
    with open(os.path.join(root, path), "rb") as f:
        return f.read()


common = hashlib.sha256()
common.update(read(".clang-tidy"))
common.update(subprocess.run(["clang-tidy", "--version"], check=True,
                             capture_output=True).stdout)

def without_precompiled_header(command):
    """The build's precompiled headers are the compiler's own format, which clang cannot read:
    clang-tidy parses the headers each file includes itself."""
    words, kept = command.split(), []
    for i, word in enumerate(words):
        if word == "-Winvalid-pch" or (word == "-include" and i + 1 < len(words)
                                        and words[i + 1].endswith("cmake_pch.hxx")):
            continue
        if i > 0 and words[i - 1] == "-include" and word.endswith("cmake_pch.hxx"):
            continue
        kept.append(word)
    return " ".join(kept)


with open(os.path.join(build, "compile_commands.json")) as f:
    entries = json.load(f)
for entry in entries:
    entry["command"] = without_precompiled_header(entry["command"])
tidy_db = os.path.join(build, "tidy-db")
os.makedirs(tidy_db, exist_ok=True)
with open(os.path.join(tidy_db, "compile_commands.json"), "w") as f:
    json.dump(entries, f)
commands = {os.path.realpath(e["file"]): e["command"] for e in entries}


def object_file(command):
    words = command.split()
    return words[words.index("-o") + 1]


def project_headers(objects):
    """The project's own headers each object was built from, from the build's dependency log."""
    run = subprocess.run(["ninja", "-C", build, "-t", "deps"] + objects, capture_output=True,
                         text=True)
    headers, current = {}, None
    for line in run.stdout.splitlines():
        if line and not line[0].isspace():
            current = line.split(":")[0]
            headers[current] = []
        elif current and line.strip().endswith(".h"):
            path = os.path.realpath(os.path.join(build, line.strip()))
            if path.startswith(root + os.sep) and not path.startswith(build + os.sep):
                headers[current].append(path)
    return headers


named = {os.path.realpath(s) for s in sys.argv[2:]}
sources = [s for s in tracked("src/*.cpp")
           if os.path.realpath(os.path.join(root, s)) in commands
           and (not named or os.path.realpath(os.path.join(root, s)) in named)]
command_of = {s: commands[os.path.realpath(os.path.join(root, s))] for s in sources}
included = project_headers([object_file(c) for c in command_of.values()])

todo = []
for source in sources:
    command = command_of[source]
    key = hashlib.sha256(common.digest() + command.encode() + read(source))
    headers = included.get(object_file(command))
    if headers is None:
        key.update(os.urandom(16))  # never built here: always checked
    for header in sorted(headers or []):
        key.update(header.encode() + b"\0" + read(header))
    key = key.hexdigest()
    if not os.path.exists(os.path.join(stamps, key)):
        todo.append((source, key))

print(f"clang-tidy: {len(todo)} files to check", flush=True)


def check(item):
    source, key = item
    run = subprocess.run(["clang-tidy", "-p", tidy_db, "--quiet", source], cwd=root,
                         capture_output=True, text=True)
    if run.returncode == 0:
        open(os.path.join(stamps, key), "w").close()
        return None
    return f"{source}:\n{run.stdout}"


with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
    failures = [r for r in pool.map(check, todo) if r]
for failure in failures:
    print(failure)
if failures:
    sys.exit(f"clang-tidy: problems in {len(failures)} files (above)")
