#!/usr/bin/env bash
# build_words.sh: checks the reviewed word list against the Debian Arabic word sources and rebuilds
# assets/wordcircle/words.tsv. Needs hunspell, hunspell-ar, tesseract-ocr and tesseract-ocr-ara.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp /usr/share/tesseract-ocr/5/tessdata/ara.traineddata "$work/"
(cd "$work" && combine_tessdata -u ara.traineddata ara. >/dev/null 2>&1 && \
    dawg2wordlist ara.lstm-unicharset ara.lstm-word-dawg web.txt >/dev/null 2>&1)

/usr/bin/python3 "$here/build_words.py" --web "$work/web.txt" --reviewed "$here/reviewed_words.tsv" \
    --denylist "$here/denylist.txt" --out "$root/assets/wordcircle/words.tsv"
