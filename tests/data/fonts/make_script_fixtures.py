#!/usr/bin/python3
"""Makes the fixtures whose character maps the sample tests rely on:
GlyphtestArabic-Regular.ttf, Arabic letters only (from DejaVu Sans, no Latin at all), and
GlyphtestDigits-Regular.ttf, the digits and the space only (from Roboto): a font that loads
but draws neither a Latin text nor any script's sample, and GlyphtestBlank-Regular.ttf, Roboto's
printable ASCII with every outline taken out: its character map covers a Latin text, and it
draws no ink for it (as a colour font whose layers the renderer cannot draw).

Needs fonts-dejavu-core, fonts-roboto-unhinted and python3-fonttools (Debian). Run from anywhere:
    /usr/bin/python3 tests/data/fonts/make_script_fixtures.py
"""

import os

from fontTools import subset
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))

# (source, unicodes kept, family, output)
FACES = [
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     [0x20] + list(range(0x0621, 0x064B)), "Glyphtest Arabic", "GlyphtestArabic-Regular.ttf", False),
    ("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
     [0x20] + list(range(0x30, 0x3A)), "Glyphtest Digits", "GlyphtestDigits-Regular.ttf", False),
    ("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
     list(range(0x20, 0x7F)), "Glyphtest Blank", "GlyphtestBlank-Regular.ttf", True),
]


def make(source, unicodes, family, output, blank):
    font = TTFont(source, recalcTimestamp=False)
    options = subset.Options()
    options.name_IDs = []  # every name is written below
    options.layout_features = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    if blank:
        from fontTools.ttLib.tables._g_l_y_f import Glyph
        glyf = font["glyf"]
        for glyph_name in glyf.keys():
            glyf[glyph_name] = Glyph()
    name = font["name"]
    name.names = []
    postscript = f"{family.replace(' ', '')}-Regular"
    for name_id, text in [
        (1, family),
        (2, "Regular"),
        (3, f"Glyphwick test fixture: {postscript}"),
        (4, f"{family} Regular"),
        (5, "Version 1.000"),
        (6, postscript),
    ]:
        name.setName(text, name_id, 3, 1, 0x409)
    font.save(os.path.join(HERE, output))


for face in FACES:
    make(*face)
