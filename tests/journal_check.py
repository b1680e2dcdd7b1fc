#!/usr/bin/python3
"""Checks a draw journal written as JSON Lines (morvestalinque audit --json) with nothing but
the recipe in the README, and the text pool's digest against the database itself.

usage: journal_check.py JOURNAL.jsonl [DATABASE]"""
import hashlib
import json
import sqlite3
import sys


def field(value):
    data = str(value).encode("utf-8")
    return str(len(data)).encode("ascii") + b":" + data


def row_hash(row):
    parts = [row[k] for k in ("seq", "utc", "local", "kind", "mode", "level", "pool_size",
                              "pool_digest", "random_source", "prev_hash")]
    parts.append(len(row["winners"]))
    for w in row["winners"]:
        parts += [w["id"], w["name"], w["md5"], w["level"], "1" if w["preset"] else "0"]
    return hashlib.sha256(b"".join(field(p) for p in parts)).hexdigest()


def pool_digest(database, statement):
    digest = hashlib.sha256()
    for entry_id, name in sqlite3.connect(database).execute(statement):
        digest.update(field(entry_id) + field(name if name is not None else ""))
    return digest.hexdigest()


rows = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
previous = ""
for row in rows:
    if row_hash(row) != row["hash"]:
        sys.exit(f"row {row['seq']}: hash differs")
    if row["prev_hash"] != previous:
        sys.exit(f"row {row['seq']}: chain broken")
    previous = row["hash"]
report = f"chain ok: {len(rows)} rows, last {previous}"
if len(sys.argv) > 2:
    last_text = [r for r in rows if r["mode"] == "text"][-1]
    if pool_digest(sys.argv[2], "select id, wz from wz where prize is null order by id") \
            != last_text["pool_digest"]:
        sys.exit("text pool digest differs")
    report += "; text pool digest ok"
print(report)
