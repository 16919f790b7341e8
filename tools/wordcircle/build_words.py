#!/usr/bin/python3
"""build_words.py: checks the reviewed word list against the Debian Arabic word sources and writes words.tsv."""
import argparse
import subprocess
import sys
import unicodedata

MARKS = {chr(c) for c in range(0x064B, 0x0660)} | {"\u0670", "\u0640", "\u06E1"}
ALEFS = {"أ": "ا", "إ": "ا", "آ": "ا", "ٱ": "ا"}
HAMZA_ALEFS = set("أإآ")
LETTERS = set("ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىي")
HARDEST_TIER = "3"


def strip_marks(word):
    return "".join(ch for ch in unicodedata.normalize("NFC", word) if ch not in MARKS)


def fold(word):
    """Returns the playable form of a word, or None when the word cannot be played."""
    word = "".join(ALEFS.get(ch, ch) for ch in strip_marks(word))
    if not 2 <= len(word) <= 5 or any(ch not in LETTERS for ch in word):
        return None
    if word.startswith("ال") or len(set(word)) != len(word):
        return None
    if any(ch in "ةى" for ch in word[:-1]):
        return None
    return word


def read_web(path):
    """Playable form -> the spellings of the web word list that fold to it."""
    forms = {}
    for line in open(path, encoding="utf-8"):
        raw = strip_marks(line.strip())
        key = fold(raw)
        if key:
            forms.setdefault(key, set()).add(raw)
    return forms


def hunspell_accepts(forms):
    text = "\n".join(sorted(forms)) + "\n"
    out = subprocess.run(["hunspell", "-d", "/usr/share/hunspell/ar", "-G"], input=text, capture_output=True,
                         text=True, check=True).stdout
    return set(out.split())


def read_reviewed(path):
    rows = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 4 or parts[1] not in "123" or not parts[3]:
            sys.exit(f"{path}:{number}: expected word, tier 1-3, base and gloss")
        if fold(parts[0]) != parts[0]:
            sys.exit(f"{path}:{number}: {parts[0]} is not in playable form")
        rows.append(parts)
    return rows


def faults(rows, web, accepted, deny):
    """Every reason a reviewed word may not be listed, one line each."""
    listed = {row[0] for row in rows}
    out = [f"{word}: listed twice" for word in sorted(listed) if sum(row[0] == word for row in rows) > 1]
    for word, tier, base, _ in rows:
        spellings = web.get(word, set())
        if word in deny:
            out.append(f"{word}: on the denylist")
        # Two-letter words are written by hand: the sources hold too few of them.
        if len(word) > 2 and not any(s in accepted for s in spellings):
            out.append(f"{word}: not a spell-checked word of the web list")
        # A folded medial or final hamza reads as a misspelling to a child: such words are third tier at best.
        if spellings and all(HAMZA_ALEFS & set(s[1:]) for s in spellings) and tier != HARDEST_TIER:
            out.append(f"{word}: written with a medial or final hamza ({', '.join(sorted(spellings))}), tier {tier}")
        if base != "-" and base not in listed:
            out.append(f"{word}: its base {base} is not listed")
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", required=True, help="the word list of tesseract-ocr-ara, one word a line")
    parser.add_argument("--reviewed", required=True)
    parser.add_argument("--denylist", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    web = read_web(args.web)
    rows = read_reviewed(args.reviewed)
    deny = {line.strip() for line in open(args.denylist, encoding="utf-8")
            if line.strip() and not line.startswith("#")}
    accepted = hunspell_accepts({s for row in rows for s in web.get(row[0], set())})
    problems = faults(rows, web, accepted, deny)
    if problems:
        sys.exit("\n".join(problems))
    with open(args.out, "w", encoding="utf-8") as out:
        out.write("# word\tlength\ttier\tbase\tgloss\n")
        for word, tier, base, gloss in sorted(rows, key=lambda r: (len(r[0]), r[0])):
            out.write(f"{word}\t{len(word)}\t{tier}\t{base}\t{gloss}\n")


main()
