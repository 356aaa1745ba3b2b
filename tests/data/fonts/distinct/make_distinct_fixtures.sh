#!/bin/bash
# Makes the distinct-shape font fixtures in this folder from Debian 12 font packages:
# twelve real, openly licensed faces, cut to printable ASCII so that they stay small,
# with their own names kept whole (tests rename copies when they need unique names).
# Needs: apt-get install fonttools python3-fonttools fonts-crosextra-caladea
#   fonts-ebgaramond fonts-open-sans fonts-croscore fonts-comic-neue fonts-bebas-neue
#   fonts-roboto-slab fonts-manrope fonts-dejavu-core fonts-dejavu-extra fonts-eurofurence
# Only faces whose licence reserves no font name are used, since a subset is a
# modified version and keeps its original name here.
set -euo pipefail
export PATH=/usr/bin:/bin:$PATH   # Debian's fontTools, not one from a Python user install
cd "$(dirname "$0")"

# NN | package | original file | fixture name | licence file
FACES='
01|fonts-crosextra-caladea|/usr/share/fonts/truetype/crosextra/Caladea-Regular.ttf|01-Caladea-Regular.ttf|OFL-Caladea.txt
02|fonts-ebgaramond|/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf|02-EBGaramond12-Regular.otf|OFL-EBGaramond.txt
03|fonts-open-sans|/usr/share/fonts/truetype/open-sans/OpenSans-Light.ttf|03-OpenSans-Light.ttf|Apache-2.0.txt
04|fonts-croscore|/usr/share/fonts/truetype/croscore/Cousine-Regular.ttf|04-Cousine-Regular.ttf|OFL-Croscore.txt
05|fonts-dejavu-extra|/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf|05-DejaVuSerif-Italic.ttf|Bitstream-Vera-DejaVu.txt
06|fonts-comic-neue|/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf|06-ComicNeue-Regular.otf|OFL-ComicNeue.txt
07|fonts-bebas-neue|/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf|07-BebasNeue-Bold.otf|OFL-BebasNeue.txt
08|fonts-roboto-slab|/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Regular.otf|08-RobotoSlab-Regular.otf|Apache-2.0.txt
09|fonts-manrope|/usr/share/fonts/truetype/manrope/Manrope-ExtraBold.ttf|09-Manrope-ExtraBold.ttf|OFL-Manrope.txt
10|fonts-dejavu-core|/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf|10-DejaVuSans-Bold.ttf|Bitstream-Vera-DejaVu.txt
11|fonts-open-sans|/usr/share/fonts/truetype/open-sans/OpenSans-CondBold.ttf|11-OpenSansCondensed-Bold.ttf|Apache-2.0.txt
12|fonts-eurofurence|/usr/share/fonts/truetype/eurofurence/eurof55.ttf|12-Eurofurence-Regular.ttf|OFL-Eurofurence.txt
'

# Only kerning and standard ligatures are kept: the default feature set pulls hundreds of
# alternate glyphs into some faces (EB Garamond) for no use in these tests.
SUBSET_ARGS=(--unicodes=U+0020-007E --name-IDs='*' --name-languages='*' --name-legacy
             --layout-features=kern,liga)

missing=$(echo "$FACES" | cut -d'|' -f2 | sort -u | grep . \
  | while read -r p; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || echo "$p"; done)
if [ -n "$missing" ]; then echo "missing packages: $missing" >&2; exit 1; fi
command -v pyftsubset >/dev/null || { echo "missing pyftsubset (package fonttools)" >&2; exit 1; }

rm -f ./[0-9][0-9]-*.ttf ./[0-9][0-9]-*.otf ./OFL-*.txt ./Apache-2.0.txt ./Bitstream-Vera-DejaVu.txt
echo "$FACES" | grep . | while IFS='|' read -r nn pkg src out lic; do
  pyftsubset "$src" "${SUBSET_ARGS[@]}" --output-file="$out"
done

FACES="$FACES" python3 - <<'EOF'
import os, re, subprocess
from fontTools.ttLib import TTFont

def dep5(pkg):
    """Paragraphs of a Debian machine-readable copyright file as dicts."""
    text = open(f"/usr/share/doc/{pkg}/copyright", encoding="utf-8").read()
    paras = []
    for block in re.split(r"\n\s*\n", text):
        d, key = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and key:
                d[key] += "\n" + line
            elif ":" in line:
                key, value = line.split(":", 1)
                d[key] = value.strip()
        if d:
            paras.append(d)
    return paras

def body(field):
    # Continuation lines lose their one-space indent; a lone "." is a blank line.
    lines = [l[1:] if l.startswith(" ") else l for l in field.split("\n")[1:]]
    return "\n".join("" if l.strip() == "." else l.rstrip() for l in lines).strip("\n") + "\n"

def copyright_of(pkg):
    p = next(p for p in dep5(pkg) if p.get("Files", "").strip() == "*")
    return [l.strip() for l in p["Copyright"].split("\n") if l.strip()]

def version(pkg):
    return subprocess.check_output(["dpkg-query", "-W", "-f=${Version}", pkg], text=True)

ofl_text = body(next(p["License"] for p in dep5("fonts-bebas-neue")
                     if "Files" not in p and p.get("License", "").startswith("OFL-1.1")))
apache_text = open("/usr/share/common-licenses/Apache-2.0", encoding="utf-8").read()

faces = [l.split("|") for l in os.environ["FACES"].split("\n") if l.strip()]
licences = {}
for nn, pkg, src, out, lic in faces:
    licences.setdefault(lic, []).append((pkg, out))

for lic, users in licences.items():
    pkgs = sorted({p for p, _ in users})
    files = ", ".join(o for _, o in users)
    head = [f"Licence of {files}"]
    for p in pkgs:
        head += [f"(from Debian package {p}; copyright as its Debian copyright file states:)"]
        head += ["Copyright " + c if c[:1].isdigit() else c for c in copyright_of(p)]
    if lic.startswith("OFL-"):
        text = "\n".join(head) + "\n\n" + ofl_text
    elif lic == "Apache-2.0.txt":
        text = "\n".join(head) + "\n\nThe fixtures are modified (cut to printable ASCII) from the\noriginal files.\n\n" + apache_text
    else:  # DejaVu: the fonts carry their licence; DejaVu Sans's also covers its Arev glyphs
        embedded = max((TTFont(s)["name"].getDebugName(13) for _, _, s, _, l in faces if l == lic), key=len)
        text = "\n".join(head) + "\n\n" + embedded.replace("\r\n", "\n") + "\n"
    with open(lic, "w", encoding="utf-8") as f:
        f.write(text)

def licence_name(lic):
    return {"Apache-2.0.txt": "Apache-2.0",
            "Bitstream-Vera-DejaVu.txt": "Bitstream Vera licence (DejaVu changes public domain; Arev licence)"
            }.get(lic, "OFL-1.1 (no Reserved Font Name)")

rows = []
for nn, pkg, src, out, lic in faces:
    f = TTFont(out)
    n = f["name"]
    g = lambda i: n.getDebugName(i)
    kind = "CFF (OTTO)" if "CFF " in f else "TrueType (glyf)"
    typo = f"; typographic family/style (IDs 16/17) \"{g(16)}\" / \"{g(17)}\"" if g(16) else ""
    rows.append(
        f"{out} ({os.path.getsize(out)} bytes, {kind})\n"
        f"  family/style (IDs 1/2): \"{g(1)}\" / \"{g(2)}\"{typo}; OS/2 weight {f['OS/2'].usWeightClass}, width {f['OS/2'].usWidthClass}\n"
        f"  source: Debian 12 package {pkg} {version(pkg)}, file {src}\n"
        f"  licence: {licence_name(lic)}, text in {lic}\n"
        f"  copyright (name ID 0): {' / '.join(l.strip() for l in g(0).splitlines() if l.strip())}\n")

readme = f"""Distinct-shape font fixtures: twelve real, openly licensed faces of clearly different
shapes (serif, old-style serif, light sans, mono, italic serif, casual, condensed caps
display, slab, heavy geometric, wide bold sans, condensed sans, rounded), for tests that
need real outlines that look different from each other.

Made by make_distinct_fixtures.sh from the Debian 12 packages named below: each original
file is cut to printable ASCII (U+0020-U+007E) with pyftsubset from Debian's fontTools:
  pyftsubset ORIGINAL --unicodes=U+0020-007E --name-IDs='*' --name-languages='*' \\
    --name-legacy --layout-features=kern,liga --output-file=NN-Family-Style.ext
i.e. all name records kept, hinting kept, only kerning and standard ligatures kept of the
layout features, outlines not changed. Their own family names are kept: tests that need
unique names rename copies at run time. Only faces whose licence reserves no font name were chosen, as a subset is a modified
version of the font. One licence text per licence and copyright holder sits beside them.

"""
with open("README", "w", encoding="utf-8") as f:
    f.write(readme + "\n".join(rows))
print("wrote README and", len(licences), "licence files")
EOF
ls -l ./[0-9][0-9]-*
