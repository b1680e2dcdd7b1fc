#!/usr/bin/env bash
# Fails when a translation file is out of date with the source (lupdate would change it), when
# a translation helper looks up texts lupdate does not extract (scripts/check-tr-wrappers.py) or
# when a text of the Chinese file has no finished translation.
#   scripts/check-translations.sh            check
#   scripts/check-translations.sh --update   bring the files up to date with the source
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=$(command -v lupdate || true)
[[ -x /usr/lib/qt6/bin/lupdate ]] && lupdate=/usr/lib/qt6/bin/lupdate
if [[ -z "$lupdate" ]]; then
  echo "lupdate not found (Debian: qt6-l10n-tools)" >&2
  exit 1
fi

chinese=translations/morvestalinque_zh_CN.ts
english=translations/morvestalinque_en.ts
# No line numbers: a file stays the same while the code around its texts moves.
options=(-silent -locations none -no-obsolete -no-ui-lines)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The catalogue's captions reach the program through tables the build makes from
# assets/catalogue.tsv; lupdate reads them from a source made the same way.
mkdir "$work/catalogue"
awk -F'\t' '!/^#/ && NF == 3 {
  gsub(/\\/, "\\\\", $2); gsub(/"/, "\\\"", $2)
  printf "QT_TRANSLATE_NOOP(\"Catalogue\", \"%s\");\n", $2
}' assets/catalogue.tsv >"$work/catalogue/catalogue.cpp"

# English is the source language: its file holds only the texts with plural forms.
update() { # <ts file> [extra options...]
  local file=$1
  shift
  # The local tr() helpers of classes without Q_OBJECT make lupdate warn; their texts still
  # land in the class's context.
  "$lupdate" "${options[@]}" "$@" src "$work/catalogue" -ts "$file" \
    2> >(grep -v "lacks Q_OBJECT macro" >&2)
}

if [[ "${1:-}" == "--update" ]]; then
  update "$chinese"
  update "$english" -pluralonly
  exit 0
fi

failed=0
for pair in "$chinese:" "$english:-pluralonly"; do
  file=${pair%%:*}
  extra=${pair#*:}
  copy="$work/$(basename "$file")"
  cp "$file" "$copy"
  # shellcheck disable=SC2086
  update "$copy" $extra
  if ! cmp -s "$file" "$copy"; then
    echo "$file is out of date with the source; run scripts/check-translations.sh --update:"
    diff -u "$file" "$copy" | head -40
    failed=1
  fi
done

# A local helper around QCoreApplication::translate hides its texts from lupdate unless they
# land in the context it looks them up in.
python3 scripts/check-tr-wrappers.py src "$work/$(basename "$chinese")" || failed=1

# Unfinished: marked so by lupdate or the translator, or with an empty translation.
python3 - "$work/$(basename "$chinese")" <<'PY' || failed=1
import sys
import xml.etree.ElementTree as tree

unfinished = []
for context in tree.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        translation = message.find("translation")
        kind = translation.get("type", "") if translation is not None else "unfinished"
        if kind in ("vanished", "obsolete"):
            continue
        forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
        if kind == "unfinished" or not all(f.strip() for f in forms):
            unfinished.append(f"{name}: {message.findtext('source')}")
if unfinished:
    print(f"{len(unfinished)} text(s) without a finished Chinese translation:")
    for entry in unfinished[:30]:
        print("  " + entry.replace("\n", " "))
    if len(unfinished) > 30:
        print(f"  ... and {len(unfinished) - 30} more")
    sys.exit(1)
PY
exit "$failed"
