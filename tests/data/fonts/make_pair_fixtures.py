#!/usr/bin/python3
"""Makes GlyphtestPair-Thin.ttf and GlyphtestPair-ExtraLight.ttf: two faces of one family
that share their family name and OS/2 weight class (250), as some fetched families do, and
differ only in their style names and their glyphs (Roboto Thin and Roboto Light outlines).

Needs fonts-roboto-unhinted and python3-fonttools (Debian). Run from anywhere:
    /usr/bin/python3 tests/data/fonts/make_pair_fixtures.py
"""

import os

from fontTools import subset
from fontTools.ttLib import TTFont

ROBOTO = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"
HERE = os.path.dirname(os.path.abspath(__file__))
FAMILY = "Glyphtest Pair"

# (source face, style name, output file)
FACES = [
    ("Roboto-Thin.ttf", "Thin", "GlyphtestPair-Thin.ttf"),
    ("Roboto-Light.ttf", "ExtraLight", "GlyphtestPair-ExtraLight.ttf"),
]


def make(source, style, output):
    font = TTFont(os.path.join(ROBOTO, source), recalcTimestamp=False)
    options = subset.Options()
    options.name_IDs = []  # every name is written below
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=range(0x20, 0x7F))  # printable ASCII
    subsetter.subset(font)

    # Named as Google Fonts names its static faces: the weight in the legacy family name with
    # "Regular" as its style, the shared family and the real style in the typographic names.
    name = font["name"]
    name.names = []
    full = f"{FAMILY} {style}"
    postscript = f"{FAMILY.replace(' ', '')}-{style}"
    for name_id, text in [
        (1, full),
        (2, "Regular"),
        (3, f"Glyphwick test fixture: {postscript}"),
        (4, full),
        (5, "Version 1.000"),
        (6, postscript),
        (16, FAMILY),
        (17, style),
    ]:
        name.setName(text, name_id, 3, 1, 0x409)
    font["OS/2"].usWeightClass = 250
    font.save(os.path.join(HERE, output))


for face in FACES:
    make(*face)
