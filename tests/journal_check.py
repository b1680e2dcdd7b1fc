#!/usr/bin/python3
"""An auditor's check of a draw journal, written from the README alone: the chain of the rows
from `morvestalinque audit --json`, then the state they record against the database's tables.

usage: journal_check.py JOURNAL.jsonl DATABASE
Prints "intact: N rows, final hash H" (exit 0) or "broken: ..." (exit 1)."""
import hashlib
import json
import sqlite3
import sys


def field(v):
    b = str(v).encode("utf-8")
    return str(len(b)).encode() + b":" + b


def row_hash(r):
    parts = [r[k] for k in ("seq", "utc", "local", "kind", "mode", "level", "pool_size",
                            "pool_digest", "random_source", "prev_hash")] + [len(r["winners"])]
    for w in r["winners"]:
        parts += [w["id"], w["name"], w["md5"], w["level"], "1" if w["preset"] else "0"]
        parts += [f"repeat of {w['repeat_of']}"] if w.get("repeat_of") else []
    return hashlib.sha256(b"".join(field(p) for p in parts)).hexdigest()


def pool_digest(entries):
    return hashlib.sha256(b"".join(field(i) + field(n) for i, n in sorted(entries))).hexdigest()


def nocase(s):  # SQLite's NOCASE: A-Z only
    return s.translate(str.maketrans("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"))


def base(kind):
    return kind.split(": ", 1)[0]


def note(kind):
    return kind.split(": ", 1)[1] if ": " in kind else ""


def without(items, match):  # the list without its first item that matches, if any
    i = next((i for i, x in enumerate(items) if match(x)), None)
    return items if i is None else items[:i] + items[i + 1:]


def key(w):
    return (w["name"], w["md5"], w["level"])


class Mode:
    def __init__(self):
        self.winners, self.voids, self.presets = {}, [], []  # presets: [key, pending]
        self.last, self.new_presets = None, set()  # its presets, and later ones, that had not won
        self.ruled = []  # the stops under a level's rule after the last row of the whole pool


def replay(rows):
    modes = {"text": Mode(), "photo": Mode()}
    for r in rows:
        kind, m = base(r["kind"]), modes.get(r["mode"])
        if kind == "guard restored":
            return None, f"row {r['seq']}: the append-only guard had been removed"
        if m is None:
            continue
        if kind == "stop" and note(r["kind"]):  # its pool was the part its level's rule let win
            m.ruled.append(r)
        else:
            m.last, m.new_presets, m.ruled = r, set(), []
        ws = r["winners"]
        if kind == "journal started":
            m.winners = {w["id"]: w for w in ws if not w["preset"]}
            m.voids, m.presets = [], [[key(w), True] for w in ws if w["preset"]]
        elif kind in ("reset", "empty"):
            m.winners, m.voids = {}, []
            if kind == "reset":
                m.presets = [[k, True] for k, _ in m.presets]
        elif kind == "stop":
            m.new_presets |= {w["id"] for w in ws if w["preset"] and w["id"] not in m.winners}
            m.winners.update({w["id"]: w for w in ws})
            used = set()
            for w in (w for w in ws if w["preset"]):
                same = nocase(w["name"]) if r["mode"] == "text" else w["md5"]
                if same in used:
                    continue
                p = next((p for p in m.presets if p[1] and nocase(p[0][2]) == nocase(r["level"])
                          and (nocase(p[0][0]) if r["mode"] == "text" else p[0][1]) == same), None)
                if p is None:
                    return None, f"row {r['seq']}: preset winner {w['name']} was never set"
                p[1] = False
                used.add(same)
        elif kind == "preset added":
            m.presets += [[key(w), True] for w in ws]
        elif kind in ("preset removed", "preset changed") and ws:
            m.presets = without(m.presets, lambda p: p[0] == key(ws[0]))
            if kind == "preset changed" and len(ws) == 2:
                m.presets.append([key(ws[1]), True])
        elif kind in ("void", "void, back to the pool"):
            for w in ws:
                m.voids.append((w["id"], nocase(w["level"]), kind != "void", note(r["kind"])))
                if kind != "void":
                    m.winners.pop(w["id"], None)
        elif kind in ("void undone", "void undone, out of the pool"):
            for w in ws:
                m.voids = without(m.voids[::-1], lambda v: v[0] == w["id"])[::-1]  # the last
                if kind != "void undone":
                    m.winners[w["id"]] = w
    return modes, None


TABLES = {
    "text": ("select id, wz, '', prize from wz where prize is not null",
             "select id, wz from wz where prize is null", "select wz, '', prize from zb1"),
    "photo": ("select id, xm, md5, class from photo where class is not null",
              "select id, xm from photo where class is null", "select filename, md5, class from zb"),
}
GUARD = ("CREATE TRIGGER journal_append_only_{0} BEFORE {1} ON journal BEGIN SELECT "
         "RAISE(ABORT, 'journal rows cannot be {2}'); END")


def check_tables(db, name, m):
    def text(v):
        return "" if v is None else str(v)
    winners, pool, presets = TABLES[name]
    tables = {i: (text(n), text(h), text(lv)) for i, n, h, lv in db.execute(winners)}
    journal = {i: (w["name"], w["md5"], w["level"]) for i, w in m.winners.items()}
    if tables != journal:
        return f"{name} winners differ from the journal"
    voids = db.execute("select entry_id, level, returned, reason from voids where mode=?", (name,))
    if sorted((i, nocase(lv), bool(r), s) for i, lv, r, s in voids) != sorted(m.voids):
        return f"{name} voids differ from the journal"
    if sorted(tuple(text(v) for v in p) for p in db.execute(presets)) != sorted(
            k for k, _ in m.presets):
        return f"{name} presets differ from the journal"
    if m.last is None:
        return None
    now = {i: text(n) for i, n in db.execute(pool)}
    stops = ([m.last] if base(m.last["kind"]) == "stop" else []) + m.ruled
    ws = [w for s in stops for w in s["winners"]]  # the pool it read: put their winners back
    taken = [w for w in ws if not w["preset"] and not w.get("repeat_of")]  # copies never were
    if len(now) + len(taken) < m.last["pool_size"]:
        taken += [w for w in ws if w["id"] in m.new_presets]
    now.update({w["id"]: w["name"] for w in taken if w["id"] not in now})
    if len(now) != m.last["pool_size"] or pool_digest(now.items()) != m.last["pool_digest"]:
        return f"the {name} pool is not the one row {m.last['seq']} left"
    return None


def verdict(rows, db):
    previous, seq = "", 0
    for r in rows:
        if row_hash(r) != r["hash"]:
            return f"row {r['seq']}: hash differs"
        if r["prev_hash"] != previous or r["seq"] != seq + 1:
            return f"row {r['seq']}: chain broken"
        previous, seq = r["hash"], r["seq"]
    highest = db.execute("select seq from sqlite_sequence where name='journal'").fetchone()
    if highest and highest[0] != seq:
        return f"rows after {seq} were deleted"
    modes, problem = replay(rows)
    for name, m in (modes or {}).items():
        problem = problem or check_tables(db, name, m)
    triggers = {s for (s,) in db.execute("select sql from sqlite_master where type='trigger'")}
    for guard in (GUARD.format("update", "UPDATE", "changed"),
                  GUARD.format("delete", "DELETE", "deleted")):
        if not problem and guard not in triggers:
            problem = "the append-only guard is missing"
    return problem


rows = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
problem = verdict(rows, sqlite3.connect(sys.argv[2]))
if problem:
    sys.exit(f"broken: {problem}")
print(f"intact: {len(rows)} rows, final hash {rows[-1]['hash'] if rows else ''}")
