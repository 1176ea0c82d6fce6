#!/usr/bin/env python3
"""Makes the print faces from the installed Noto Sans CJK collection.

    printface.py SOURCE.ttc OUT.ttc

OUT holds two faces of SOURCE's weight: "Kotori Mono JP" (from Noto Sans Mono
CJK JP) and "Kotori Gothic JP" (from Noto Sans CJK JP). Their glyphs are the
originals'; only the character map and the names differ.

Why: a PDF's text layer gives each glyph the lowest code point that the
face's character map sends to it. Noto maps many kanji and a Kangxi radical
(or a CJK radical supplement form) to one glyph (月 and U+2F49, 金 and
U+2FA6), and a few Japanese marks to one glyph with another character below
them (・ and U+2027, ～ and U+301C, the full-width space and U+2003), so a
PDF of 金額 reads back as "⾦額". Here a glyph that several code points share
keeps only those of them that CP932 holds, when any does: the characters the
shop's data and the program's texts are written in. A character dropped from a face is still
drawn, by the next installed face, and reads back as itself.

Latin text: under the Latin script the faces' language forms (locl) put a
glyph that no character maps to in place of "…" (and, in the proportional
face, of the digits), so a text layer reads "A-2026-00012…" without its
last character. Here a language form whose glyph no character reaches is
dropped: the character keeps its own glyph, as after kana, and reads back.

The blank: a face without a glyph for the tab gets its space glyph drawn for
a tab, and a text layer then reads every blank as the lowest code point that
reaches that glyph, the tab (U+0009). Here the tab gets a glyph of its own,
one that horizontal text never draws (a form only vertical writing
substitutes), so a blank reads back as U+0020.
"""
import os
import sys
from collections import defaultdict

try:
    from fontTools.ttLib import TTCollection
except ImportError:
    sys.exit("printface.py: fontTools is missing (Debian: python3-fonttools); run scripts/setup.sh")

TAB = 0x09

FACES = {
    "Noto Sans Mono CJK JP": "Kotori Mono JP",
    "Noto Sans CJK JP": "Kotori Gothic JP",
}


def encodable(cp):
    """True when CP932 holds the character itself (a byte that reads back as
    it), not a stand-in for it (U+301C is written as the byte of ～ U+FF5E)."""
    try:
        return chr(cp).encode("cp932").decode("cp932") == chr(cp)
    except UnicodeError:
        return False


def dropped_code_points(unicode_map):
    """The code points to drop from a map of code point -> glyph."""
    by_glyph = defaultdict(list)
    for cp, glyph in unicode_map.items():
        by_glyph[glyph].append(cp)
    drop = set()
    for cps in by_glyph.values():
        if len(cps) < 2:
            continue
        keep = [cp for cp in cps if encodable(cp)]
        if keep:
            drop.update(cp for cp in cps if cp not in keep)
    return drop


def lookup_outputs(gsub, indexes):
    """The glyphs the single substitutions of these lookups put in."""
    out = set()
    for i in indexes:
        lookup = gsub.LookupList.Lookup[i]
        for st in lookup.SubTable:
            if lookup.LookupType == 7:
                st = st.ExtSubTable
            mapping = getattr(st, "mapping", None)
            if mapping:
                out.update(mapping.values())
    return out


def spare_glyph(font, unicode_map):
    """A glyph that no character maps to and only the vertical-writing
    features substitute: horizontal text never draws it."""
    gsub = font["GSUB"].table
    vertical, other = set(), set()
    for record in gsub.FeatureList.FeatureRecord:
        target = vertical if record.FeatureTag in ("vert", "vrt2") else other
        target.update(record.Feature.LookupListIndex)
    spare = lookup_outputs(gsub, vertical - other) - lookup_outputs(gsub, other) - set(unicode_map.values())
    if not spare:
        sys.exit("printface.py: no glyph to give the tab")
    # The first of them, so that the faces come out the same on every build.
    return min(spare, key=lambda g: (len(g), g))


def drop_unreadable_forms(font, unicode_map):
    """Drops the language forms (locl single substitutions) that put a glyph
    no character maps to in place of one a character does; returns how many."""
    if "GSUB" not in font:
        return 0
    gsub = font["GSUB"].table
    if not gsub.FeatureList or not gsub.LookupList:
        return 0
    mapped = set(unicode_map.values())
    lookups = set()
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag == "locl":
            lookups.update(record.Feature.LookupListIndex)
    dropped = 0
    for i in sorted(lookups):
        lookup = gsub.LookupList.Lookup[i]
        for st in lookup.SubTable:
            kind = lookup.LookupType
            if kind == 7:
                kind, st = st.ExtensionLookupType, st.ExtSubTable
            mapping = getattr(st, "mapping", None) if kind == 1 else None
            if not mapping:
                continue
            for glyph in [g for g, out in mapping.items() if g in mapped and out not in mapped]:
                del mapping[glyph]
                dropped += 1
    return dropped


def rename(font, family):
    """Names the face family, in every language, keeping its style."""
    name = font["name"]
    style = name.getDebugName(2) or "Regular"
    full = family if style == "Regular" else family + " " + style
    ps = (family + "-" + style).replace(" ", "")
    name.names = [r for r in name.names if r.nameID not in (1, 2, 3, 4, 6, 16, 17)]
    for name_id, text in ((1, family), (2, style), (3, ps), (4, full), (6, ps)):
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)


def make_face(font, family):
    # Fake glyph names: the glyphs themselves are copied as they are, so
    # the outlines never need to be read.
    count = font["maxp"].numGlyphs
    font.setGlyphOrder([".notdef"] + ["g%d" % i for i in range(1, count)])
    cmap = font["cmap"]
    unicode_map = cmap.getBestCmap()
    drop = dropped_code_points(unicode_map)
    tab = None if TAB in unicode_map else spare_glyph(font, unicode_map)
    for table in cmap.tables:
        if table.isUnicode() and table.format in (4, 12):
            for cp in drop:
                table.cmap.pop(cp, None)
            if tab:
                table.cmap[TAB] = tab
    drop_unreadable_forms(font, cmap.getBestCmap())
    rename(font, family)
    return len(drop)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: printface.py SOURCE.ttc OUT.ttc")
    source, out = sys.argv[1], sys.argv[2]
    collection = TTCollection(source, lazy=True)
    faces = []
    for font in collection.fonts:
        family = font["name"].getDebugName(1)
        if family in FACES:
            make_face(font, FACES[family])
            faces.append(font)
    if len(faces) != len(FACES):
        sys.exit("printface.py: %s does not hold %s" % (source, " and ".join(FACES)))
    collection.fonts = faces
    collection.save(out + ".part", shareTables=True)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
