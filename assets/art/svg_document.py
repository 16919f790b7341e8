# svg_document.py: the one way the artwork generators write an SVG file: groups by id, the house shadow filter,
# and a margin round the drawing so the shadow is not cut off.
import json
import re

SHADOW = ('<defs><filter id="shadow" x="-20%" y="-20%" width="140%" height="160%"><feGaussianBlur stdDeviation="4"/>'
          '</filter></defs>')

def write_table(path, table):
    """Writes an asset table (pictures or screens) as the game reads it: UTF-8 as is, one space of indent."""
    with open(path, "w") as out:
        json.dump(table, out, ensure_ascii=False, indent=1)
        out.write("\n")

def write_svg(path, w, h, groups, pad=(6, 4), shape=lambda content: content):
    """Writes groups {id: content} into a w x h drawing at path; `shape` may rework each group's content."""
    px, py = pad
    body = "".join(f'\n  <g id="{gid}">{shape(content)}</g>' for gid, content in groups.items())
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w + 2 * px}" height="{h + 3 * py}" '
           f'viewBox="{-px} {-py} {w + 2 * px} {h + 3 * py}">\n  {SHADOW}{body}\n</svg>\n')
    with open(path, "w") as out:
        out.write(doc)

def shadowed(body):
    # The one soft shadow: a blurred dark copy of the shape, 4 px lower, under the shape itself.
    def one(m):
        el = m.group(0)
        plain = el.replace(' filter="url(#shadow)"', '')
        copy = re.sub(r' (fill|stroke)="[^"]*"', '', plain).replace('/>', ' fill="#000000" fill-opacity="0.25" '
                                                                 'filter="url(#shadow)" transform="translate(0 4)"/>')
        return copy + plain
    return re.sub(r'<[a-z]+ [^>]*filter="url\(#shadow\)"[^>]*/>', one, body)
