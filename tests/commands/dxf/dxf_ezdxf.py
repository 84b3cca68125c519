"""Reads a DXF file with ezdxf and prints what it holds, one fact a line:
"audit errors N fixes M", "entity TYPE LAYER COUNT" for every entity of the
model space (polyface meshes as POLYFACE with "faces LAYER N" and
"vertices LAYER N", and "face LAYER COLOUR X,Y,Z ..." for every face record
with its corners from the lowest on, a corner "-" after it where the edge
from it is invisible), "block NAME N" for every named block definition with its entities,
"insert NAME XMIN YMIN ZMIN XMAX YMAX ZMAX" for every INSERT of the model
space with the box of what it places, "layer NAME COLOUR LINETYPE" for every layer of the
table, "line X1 Y1 Z1 X2 Y2 Z2" for every LINE and "text LAYER HEIGHT TEXT"
for every TEXT, "header EXTMIN X Y Z" and "header EXTMAX X Y Z" of the
header, and "bbox ..." of the model space. With --make FOLDER it
writes the reader's test files instead (make_dxf_samples.py)."""
import sys
from collections import Counter

import ezdxf
from ezdxf import bbox


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    # ezdxf 0.18 deletes the SEQEND of every polyline inside a block of an
    # R12 file as one "without owner", also in the R12 files it writes
    # itself: counted apart, not as a fault of the file.
    seqends = [f for f in auditor.fixes if f.code == 202 and f.message.startswith("Deleted SEQEND")]
    print(f"audit errors {len(auditor.errors)} fixes {len(auditor.fixes) - len(seqends)}")
    print(f"block seqend fixes {len(seqends)}")
    for e in auditor.errors:
        print(f"error {e.code} {e.message}")
    for e in auditor.fixes:
        print(f"fix {e.code} {e.message}")
    counts = Counter()
    faces = Counter()
    vertices = Counter()
    msp = doc.modelspace()
    for e in msp:
        kind = e.dxftype()
        layer = e.dxf.layer
        if kind == "POLYLINE" and e.is_poly_face_mesh:
            kind = "POLYFACE"
            faces[layer] += sum(1 for v in e.vertices if v.is_face_record)
            vertices[layer] += sum(1 for v in e.vertices if v.is_poly_face_mesh_vertex)
            corners = [v.dxf.location for v in e.vertices if v.is_poly_face_mesh_vertex]
            for f in (v for v in e.vertices if v.is_face_record):
                ns = [n for n in (f.get_dxf_attrib(a, 0) for a in ("vtx0", "vtx1", "vtx2", "vtx3")) if n != 0]
                marks = ["%g,%g,%g%s" % (*corners[abs(n) - 1], "" if n > 0 else "-") for n in ns]
                first = min(range(len(marks)), key=lambda k: marks[k])
                print(f"face {f.dxf.layer} {f.dxf.color} " + " ".join(marks[first:] + marks[:first]))
        counts[(kind, layer)] += 1
        if kind == "LINE":
            s, t = e.dxf.start, e.dxf.end
            print("line %.6f %.6f %.6f %.6f %.6f %.6f" % (s.x, s.y, s.z, t.x, t.y, t.z))
        if kind == "TEXT":
            print(f"text {layer} {e.dxf.height:.6f} {e.dxf.text}")
        if kind == "INSERT":
            placed = bbox.extents([e])
            if placed.has_data:
                print("insert %s %.6f %.6f %.6f %.6f %.6f %.6f" % (e.dxf.name, *placed.extmin, *placed.extmax))
            else:
                print(f"insert {e.dxf.name} empty")
    for (kind, layer), n in sorted(counts.items()):
        print(f"entity {kind} {layer} {n}")
    for layer, n in sorted(faces.items()):
        print(f"faces {layer} {n}")
    for layer, n in sorted(vertices.items()):
        print(f"vertices {layer} {n}")
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        print(f"block {block.name} {len(block)}")
    for layer in doc.layers:
        print(f"layer {layer.dxf.name} {layer.dxf.color} {layer.dxf.linetype}")
    for name in ("$EXTMIN", "$EXTMAX"):
        x, y, z = doc.header.get(name, (0, 0, 0))
        print("header %s %g %g %g" % (name[1:], x, y, z))
    box = bbox.extents(msp)
    if box.has_data:
        print("bbox %.6f %.6f %.6f %.6f %.6f %.6f" % (*box.extmin, *box.extmax))


if __name__ == "__main__":
    main(sys.argv[1])
