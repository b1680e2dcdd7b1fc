#!/usr/bin/env python3
"""Finds texts that a local translation helper looks up but lupdate never extracts.

A helper such as

    QString trLevels(const char *text) { return QCoreApplication::translate("AwardLevels", text); }

translates at run time, but lupdate files a call trLevels("...") under no context at all, and a
call Helper::tr("...") under "Helper" whatever context the helper looks in. Either way the
translator never sees the text and the window shows it in English. For every such helper in the
source this script reads each call's text and fails unless the translation file holds it under
the context the helper looks it up in.

    check-tr-wrappers.py <source folder> <translation file>
"""
import re
import sys
import xml.etree.ElementTree as tree
from pathlib import Path

WRAPPER = re.compile(
    r"QString\s+(?:(\w+)::)?(\w+)\s*\(\s*const\s+char\s*\*\s*(\w+)\s*\)\s*(?:const\s*)?\{\s*"
    r"return\s+QCoreApplication::translate\(\s*\"([^\"]+)\"\s*,\s*\3\s*\)\s*;\s*\}"
)
# Any lookup whose text is not a literal in place.
LOOKUP = re.compile(r"QCoreApplication::translate\(\s*\"([^\"]+)\"\s*,(?!\s*\")")
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "'": "'"}


def skip_space(text, at):
    while True:
        while at < len(text) and text[at].isspace():
            at += 1
        if text.startswith("//", at):
            at = text.find("\n", at)
            at = len(text) if at < 0 else at
        elif text.startswith("/*", at):
            at = text.find("*/", at) + 2
        else:
            return at


def literal_at(text, at):
    """The C++ string literal(s) starting at `at`, joined; None when there is none."""
    at = skip_space(text, at)
    if at >= len(text) or text[at] != '"':
        return None
    parts = []
    while at < len(text) and text[at] == '"':
        at += 1
        while text[at] != '"':
            if text[at] == "\\":
                parts.append(ESCAPES.get(text[at + 1], text[at + 1]))
                at += 2
            else:
                parts.append(text[at])
                at += 1
        at = skip_space(text, at + 1)
    return "".join(parts)


def noop_context_at(text, at):
    match = re.compile(r"\s*QT_TRANSLATE_NOOP\(\s*\"([^\"]+)\"").match(text, at)
    return match.group(1) if match else None


def main():
    source, ts_file = Path(sys.argv[1]), sys.argv[2]
    known = set()
    for context in tree.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            known.add((name, message.findtext("source")))

    files = {path: path.read_text(encoding="utf-8") for path in sorted(source.rglob("*.[ch]pp"))}
    files.update({path: path.read_text(encoding="utf-8") for path in sorted(source.rglob("*.h"))})
    problems = []
    helpers = 0
    for path, text in files.items():
        wrappers = list(WRAPPER.finditer(text))
        spans = [w.span() for w in wrappers]
        for lookup in LOOKUP.finditer(text):
            inside = any(start <= lookup.start() < end for start, end in spans)
            # A table of QT_TRANSLATE_NOOP texts looked up by value is fine in its own context.
            if not inside and f'QT_TRANSLATE_NOOP("{lookup.group(1)}"' not in text:
                problems.append(f"{path}: a text looked up in \"{lookup.group(1)}\" that lupdate "
                                "cannot see (no QT_TRANSLATE_NOOP in that context here)")
        for wrapper in wrappers:
            helpers += 1
            owner, name, context = wrapper.group(1), wrapper.group(2), wrapper.group(4)
            # A member helper is called as Owner::name anywhere, and plainly in its own files;
            # a free helper only in its own file.
            searched = files.items() if owner else [(path, text)]
            for other, body in searched:
                plain = owner is None or other.stem == owner
                call = rf"\b{owner}::{name}\s*\(" if owner else r"(?<![\w:.>])" + name + r"\s*\("
                if owner and plain:
                    call = rf"(?:\b{owner}::|(?<![\w:.>])){name}\s*\("
                for found in re.finditer(call, body):
                    if wrapper.start() <= found.start() < wrapper.end() and other == path:
                        continue
                    line = body.count("\n", 0, found.start()) + 1
                    where = f"{other}:{line}"
                    noop = noop_context_at(body, found.end())
                    if noop is not None:
                        if noop != context:
                            problems.append(f"{where}: QT_TRANSLATE_NOOP(\"{noop}\") handed to a "
                                            f"helper that looks it up in \"{context}\"")
                        continue
                    message = literal_at(body, found.end())
                    if message is not None and (context, message) not in known:
                        problems.append(f"{where}: \"{message}\" is looked up in \"{context}\", "
                                        "where the translation file does not hold it")
    if problems:
        print(f"{len(problems)} text(s) a translation helper looks up that lupdate does not "
              "extract there (use tr() of the class, Q_DECLARE_TR_FUNCTIONS or "
              "QT_TRANSLATE_NOOP):")
        for problem in problems:
            print("  " + problem)
        return 1
    if helpers == 0:
        print("check-tr-wrappers.py found no translation helper at all: is the pattern stale?")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
