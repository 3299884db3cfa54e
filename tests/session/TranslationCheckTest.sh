#!/usr/bin/env bash
# The catalogue check on small catalogues of its own: a complete catalogue passes; a text of the
# code without German entry, a fuzzy entry, an entry the code no longer has and a German text
# whose placeholder differs from the English one each fail, and the failure names the text and
# where the code uses it, so that whoever added the text can mend the catalogue at once.
#   TranslationCheckTest.sh <tools/translations>
set -uo pipefail

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

header='msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
'

cat > "$work/template.pot" <<EOF
$header
#: src/ui/line/FNewLine.cpp:120
msgid "Suction line"
msgstr ""

#: src/session/UWarningTexts.cpp:88
#, c-format
msgid "Pressure drop (%s) is larger than available pressure difference (%s)"
msgstr ""
EOF

complete="$header
msgid \"Suction line\"
msgstr \"Sauggasleitung\"

#, c-format
msgid \"Pressure drop (%s) is larger than available pressure difference (%s)\"
msgstr \"Der Druckverlust (%s) ist größer als die verfügbare Druckdifferenz (%s)\"
"

# expect <name> <exit code> <catalogue text> [<text the output must hold>...]
expect() {
  local name=$1 code=$2 catalogue=$3 status
  shift 3
  printf '%s' "$catalogue" > "$work/de.po"
  "$check" check "$work/template.pot" "$work/de.po" > "$work/out" 2>&1
  status=$?
  [ "$status" -eq "$code" ] || fail "$name: exit code $status, wanted $code"$'\n'"$(cat "$work/out")"
  for wanted in "$@"; do
    grep -qF -- "$wanted" "$work/out" || fail "$name: the output lacks '$wanted':"$'\n'"$(cat "$work/out")"
  done
}

expect "complete" 0 "$complete" "All 2 texts of the template have their German entry."

expect "missing entry" 1 "$header
msgid \"Suction line\"
msgstr \"Sauggasleitung\"
" 'src/session/UWarningTexts.cpp:88: no German entry: "Pressure drop (%s) is larger than available pressure difference (%s)"'

expect "empty entry" 1 "${complete/Sauggasleitung/}" 'src/ui/line/FNewLine.cpp:120: no German entry: "Suction line"'

expect "fuzzy entry" 1 "${complete/msgid \"Suction line\"/#, fuzzy
msgid \"Suction line\"}" 'fuzzy German entry: "Suction line"'

expect "entry no longer used" 1 "$complete
msgid \"Liquid line\"
msgstr \"Flüssigkeitsleitung\"
" 'entry no longer used: "Liquid line"'

expect "placeholder lost" 1 "${complete/verfügbare Druckdifferenz (%s)/verfügbare Druckdifferenz}" "de.po"

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
