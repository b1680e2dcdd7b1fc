#!/usr/bin/env python3
"""Fails on an include that the layers' link lines do not allow.

Usage: check-layers.py LAYERS_FILE SRC_DIR

LAYERS_FILE is written by src/CMakeLists.txt: one line per layer, "target folder links...".
A file belongs to the layer of its own folder (subfolders are layers of their own); it may
include headers of its own layer and of every layer its target links, directly or through
another layer. Static libraries link without complaint until the executable, so this check is
what makes a wrong include fail early.

The link lines themselves must keep the features (and their windows) apart, and the office below
every feature: a link that opens such a way fails the check too, before any include uses it.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
FEATURES = ("stage", "content", "remote", "reports")


def read_layers(path):
    folders, links = {}, {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            words = line.split()
            if len(words) < 2:
                continue
            target, folder, *linked = words
            folders[target] = folder
            links[target] = linked
    return folders, links


def reachable(target, links):
    seen, todo = set(), [target]
    while todo:
        current = todo.pop()
        for linked in links.get(current, []):
            if linked in links and linked not in seen:
                seen.add(linked)
                todo.append(linked)
    return seen


def feature_of(folder):
    top = folder.split("/")[0]
    return top if top in FEATURES else None


def forbidden_links(folders, links):
    """Layers that reach a feature they must not: another feature, or any feature from office."""
    problems = []
    for target, folder in folders.items():
        own = feature_of(folder)
        if own is None and folder != "office":
            continue
        for reached in sorted(reachable(target, links)):
            other = feature_of(folders.get(reached, ""))
            if other is not None and other != own:
                problems.append(f"{target} links {reached}: the features stand side by side, "
                                "and office below them")
    return problems


def main():
    folders, links = read_layers(sys.argv[1])
    src = os.path.abspath(sys.argv[2])
    by_folder = {folder: target for target, folder in folders.items()}

    def layer_of(path):
        rel = os.path.relpath(path, src)
        if rel in by_folder:  # a single file standing as a layer (main.cpp)
            return by_folder[rel]
        return by_folder.get(os.path.dirname(rel))

    problems = forbidden_links(folders, links)
    checked = 0
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            source_layer = layer_of(path)
            if source_layer is None:
                problems.append(f"{os.path.relpath(path, src)}: in no layer's folder")
                continue
            allowed = reachable(source_layer, links) | {source_layer}
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = os.path.join(src, match.group(1))
                    if not os.path.exists(header):
                        continue  # generated or beside the file, not another layer's
                    checked += 1
                    target_layer = layer_of(header)
                    if target_layer not in allowed:
                        problems.append(
                            f"{os.path.relpath(path, src)}:{number}: {source_layer} includes "
                            f"{match.group(1)} of {target_layer}, which it does not link")
    for problem in problems:
        print(problem)
    print(f"{checked} includes checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
