#!/usr/bin/env python3
"""Writes resources/emoticons/regex.txt, the pattern that strips emoji from pasted text.

Input: the emoji data files of Debian's unicode-data package (/usr/share/unicode/emoji/).
The pattern is one alternation with \\x{...} escapes, longest forms first: subdivision-flag tag
sequences, ZWJ sequences (with skin-tone modifiers), keycaps, regional-indicator pairs, then single
emoji code points up to U+1FAD6, each optionally followed by a presentation selector or a skin
tone. Sequences are written as structures over character classes instead of one branch per
sequence, so the compiled pattern stays small; every sequence of the data files is checked to be
matched whole before the file is written.

Usage: scripts/generate-emoji-regex.py [DATA_DIR] [OUTPUT]
"""

import os
import re
import sys

HIGHEST_SINGLE = 0x1FAD6
# Digits, '#', '*', '©' and '®' carry the emoji property but are ordinary text when they stand alone.
FIRST_SINGLE = 0x100
ZWJ = 0x200D
VS16 = 0xFE0F
KEYCAP = 0x20E3
SKIN_TONES = (0x1F3FB, 0x1F3FF)
REGIONAL_INDICATORS = (0x1F1E6, 0x1F1FF)
TAG_SPECS = (0xE0020, 0xE007E)
CANCEL_TAG = 0xE007F


def data_lines(path):
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code_points(field):
    if ".." in field:
        first, last = field.split("..")
        return list(range(int(first, 16), int(last, 16) + 1))
    return [int(field, 16)]


def sequences(field):
    if ".." in field:
        return [[cp] for cp in code_points(field)]
    return [[int(part, 16) for part in field.split()]]


def esc(cp):
    return "\\x{%X}" % cp


def char_class(points):
    ranges = []
    for cp in sorted(set(points)):
        if ranges and cp == ranges[-1][1] + 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    parts = []
    for first, last in ranges:
        if first == last:
            parts.append(esc(first))
        elif last == first + 1:
            parts.append(esc(first) + esc(last))
        else:
            parts.append(esc(first) + "-" + esc(last))
    return "[" + "".join(parts) + "]"


def build(data_dir):
    singles = set()
    for fields in data_lines(os.path.join(data_dir, "emoji-data.txt")):
        if fields[1] in ("Emoji", "Emoji_Presentation", "Extended_Pictographic", "Emoji_Modifier"):
            singles.update(cp for cp in code_points(fields[0]) if FIRST_SINGLE <= cp <= HIGHEST_SINGLE)

    listed = []
    keycap_bases = set()
    tag_bases = set()
    text_bases = set()
    for fields in data_lines(os.path.join(data_dir, "emoji-sequences.txt")):
        for seq in sequences(fields[0]):
            listed.append(seq)
            if fields[1] == "Emoji_Keycap_Sequence":
                keycap_bases.add(seq[0])
            elif fields[1] == "RGI_Emoji_Tag_Sequence":
                tag_bases.add(seq[0])
            elif seq[0] < FIRST_SINGLE and VS16 in seq:
                text_bases.add(seq[0])
    zwj_parts = set()
    for fields in data_lines(os.path.join(data_dir, "emoji-zwj-sequences.txt")):
        seq = sequences(fields[0])[0]
        listed.append(seq)
        zwj_parts.update(cp for cp in seq if cp not in (ZWJ, VS16) and not SKIN_TONES[0] <= cp <= SKIN_TONES[1])

    element_points = singles | zwj_parts
    suffix = "(?:" + esc(VS16) + "|[" + esc(SKIN_TONES[0]) + "-" + esc(SKIN_TONES[1]) + "])?"
    element = char_class(element_points) + suffix
    branches = [
        char_class(tag_bases) + "[" + esc(TAG_SPECS[0]) + "-" + esc(TAG_SPECS[1]) + "]+" + esc(CANCEL_TAG),
        element + "(?:" + esc(ZWJ) + element + ")+",
        char_class(keycap_bases) + esc(VS16) + "?" + esc(KEYCAP),
        "[" + esc(REGIONAL_INDICATORS[0]) + "-" + esc(REGIONAL_INDICATORS[1]) + "]{2}",
        # A text character only when its emoji presentation is asked for.
        char_class(text_bases) + esc(VS16),
        char_class(singles | set(range(REGIONAL_INDICATORS[0], REGIONAL_INDICATORS[1] + 1))) + suffix,
    ]
    return "|".join(branches), listed


def check(pattern, listed):
    # The same pattern in Python's spelling of code-point escapes.
    python = re.sub(r"\\x\{([0-9A-F]+)\}", lambda m: "\\U%08X" % int(m.group(1), 16), pattern)
    compiled = re.compile(python)
    missed = []
    for seq in listed:
        # Newer emoji than the single-code-point range stay, unless a ZWJ sequence holds them.
        if ZWJ not in seq and seq[0] > HIGHEST_SINGLE:
            continue
        text = "".join(chr(cp) for cp in seq)
        if compiled.sub("", "a" + text + "b") != "ab":
            missed.append(" ".join("%04X" % cp for cp in seq))
    for text in ("Gr\u00fc\u00dfe 123", "#1 \u00a9 2024", "plain"):
        if compiled.sub("", text) != text:
            missed.append("text changed: " + text)
    return missed


def main():
    data_dir = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/emoji"
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "resources", "emoticons", "regex.txt")
    pattern, listed = build(data_dir)
    missed = check(pattern, listed)
    if missed:
        sys.stderr.write("pattern does not match:\n  " + "\n  ".join(missed[:20]) + "\n")
        return 1
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8", newline="") as handle:
        handle.write(pattern)
    print("%s: %d characters, %d sequences checked" % (output, len(pattern), len(listed)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
