#!/usr/bin/python3
"""build_words.py: builds the word-circle word list from the Debian Arabic word sources and the reviewed glosses."""
import argparse
import subprocess
import sys
import unicodedata

MARKS = {chr(c) for c in range(0x064B, 0x0660)} | {"\u0670", "\u0640", "\u06E1"}
ALEFS = {"أ": "ا", "إ": "ا", "آ": "ا", "ٱ": "ا"}
LETTERS = set("ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىي")
PREFIXES = ["ي", "ت", "ن"]
SUFFIXES = ["ة", "ات", "ون", "ين", "ان", "وا", "ت", "ى"]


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


def hunspell_accepts(forms):
    text = "\n".join(sorted(forms)) + "\n"
    out = subprocess.run(["hunspell", "-d", "/usr/share/hunspell/ar", "-G"], input=text, capture_output=True,
                         text=True, check=True).stdout
    return set(out.split())


def read_web(path):
    forms = {}
    for line in open(path, encoding="utf-8"):
        raw = strip_marks(line.strip())
        key = fold(raw)
        if key:
            forms.setdefault(key, set()).add(raw)
    return forms


def read_thesaurus(path):
    heads = set()
    for line in list(open(path, encoding="utf-8"))[1:]:
        if not line.startswith("("):
            heads.add(strip_marks(line.split("|")[0].strip()))
    return heads


def read_dictionary(path):
    heads = set()
    for line in open(path, encoding="utf-8"):
        head = strip_marks(line.split("\t")[0].strip())
        if head and " " not in head and not head.startswith("00"):
            heads.add(head)
    return heads


def accepted_keys(raw_forms, accepted):
    return {fold(raw) for raw in raw_forms if fold(raw) and raw in accepted}


def tiers(web, thesaurus, dictionary):
    """Returns word -> tier for every attested, spell-checked form."""
    all_web = {raw for raws in web.values() for raw in raws}
    accepted = hunspell_accepts(all_web | thesaurus | dictionary)
    web_ok = accepted_keys(all_web, accepted)
    thes = accepted_keys(thesaurus, accepted) & web_ok
    dic = accepted_keys(dictionary, accepted) & web_ok
    result = {w: "core" for w in thes | dic}
    result.update({w: "common" for w in thes & dic})
    for stem in list(result):
        for form in [p + stem for p in PREFIXES] + [stem + s for s in SUFFIXES]:
            key = fold(form)
            if key and key in web_ok and key not in result:
                result[key] = "inflected"
    return result


def read_table(path):
    rows = {}
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        word, gloss = line.split("\t")
        if fold(word) != word:
            sys.exit(f"{path}:{number}: {word} is not in playable form")
        rows[word] = gloss
    return rows


def read_list(path):
    return {line.strip() for line in open(path, encoding="utf-8") if line.strip() and not line.startswith("#")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", required=True)
    parser.add_argument("--thesaurus", default="/usr/share/mythes/th_ar_EG_v2.dat")
    parser.add_argument("--dictionary", default="/usr/share/dictd/freedict-ara-eng.index")
    parser.add_argument("--glosses", required=True)
    parser.add_argument("--hand", required=True)
    parser.add_argument("--denylist", required=True)
    parser.add_argument("--candidates", help="also write every source form with its tier here, for review")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    found = tiers(read_web(args.web), read_thesaurus(args.thesaurus), read_dictionary(args.dictionary))
    deny = read_list(args.denylist)
    if args.candidates:
        with open(args.candidates, "w", encoding="utf-8") as out:
            for word in sorted(found, key=lambda w: (len(w), w)):
                if word not in deny:
                    out.write(f"{word}\t{found[word]}\n")
    rows = {}
    for word, gloss in read_table(args.glosses).items():
        if word in deny or word not in found:
            sys.exit(f"{word}: glossed but {'denied' if word in deny else 'in no source'}")
        rows[word] = (found[word], gloss)
    for word, gloss in read_table(args.hand).items():
        if len(word) != 2 or word in deny:
            sys.exit(f"{word}: hand-written words are two-letter words not on the denylist")
        rows.setdefault(word, (found.get(word, "hand"), gloss))
    with open(args.out, "w", encoding="utf-8") as out:
        out.write("# word\tlength\ttier\tgloss\n")
        for word in sorted(rows, key=lambda w: (len(w), w)):
            tier, gloss = rows[word]
            out.write(f"{word}\t{len(word)}\t{tier}\t{gloss}\n")


main()
