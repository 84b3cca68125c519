"""Writes the DXF reader's test files with ezdxf: one file per entity kind and
DXF version into the folder given, named KIND_VERSION.dxf. Each file holds
its entities on the layers "A" and "B" (three on A, two on B), some with an
explicit colour and one circle or arc with the extrusion (0, 0, -1).
Run: python3 make_dxf_samples.py FOLDER [KIND ...]; with --big PATH MEGABYTES
one large file for the benchmark."""
import math
import os
import sys

import ezdxf

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def lines(msp):
    for i, layer in enumerate("AAABB"):
        msp.add_line((i, 0.5 * i, 0.25), (i + 2.5, 1.75 * i, -1.0), dxfattribs={"layer": layer, "color": i + 1})


def circles(msp):
    for i, layer in enumerate("AAABB"):
        attribs = {"layer": layer}
        if i == 4:
            attribs["extrusion"] = (0, 0, -1)
        msp.add_circle((10 * i, 3.0, 1.5), 2.0 + i, dxfattribs=attribs)


def arcs(msp):
    for i, layer in enumerate("AAABB"):
        attribs = {"layer": layer}
        if i == 4:
            attribs["extrusion"] = (0, 0, -1)
        msp.add_arc((10 * i, -3.0, 0.0), 1.0 + i, 30 * i, 30 * i + 135, dxfattribs=attribs)


def lwpolylines(msp):
    for i, layer in enumerate("AAABB"):
        pts = [(i, 0), (i + 4, 0), (i + 4, 3), (i, 3)]
        msp.add_lwpolyline(pts, close=(i % 2 == 0), dxfattribs={"layer": layer})


def polylines2d(msp):
    for i, layer in enumerate("AAABB"):
        # (x, y, start width, end width, bulge)
        pts = [(i, 0, 0, 0, 0), (i + 2, 0, 0, 0, 1.0 if i == 1 else 0), (i + 2, 2, 0, 0, 0)]
        msp.add_polyline2d(pts, format="xyseb", close=(i == 2), dxfattribs={"layer": layer})


def polylines3d(msp):
    for i, layer in enumerate("AAABB"):
        pts = [(i, 0, 0), (i + 1, 2, 3), (i + 3, 1, -2), (i + 4, 4, 1)]
        msp.add_polyline3d(pts, close=(i == 0), dxfattribs={"layer": layer})


def faces3d(msp):
    for i, layer in enumerate("AAABB"):
        z = 0.5 * i
        if i == 3:
            corners = [(i, 0, z), (i + 1, 0, z), (i + 1, 1, z + 1)]
        else:
            corners = [(i, 0, z), (i + 1, 0, z), (i + 1, 1, z + 1), (i, 1, z + 1)]
        msp.add_3dface(corners, dxfattribs={"layer": layer, "invisible": 15 if i == 2 else 0})


def polyfaces(msp):
    cube = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
    faces = [(0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (3, 2, 6, 7), (0, 3, 7, 4)]
    for i, layer in enumerate("AAABB"):
        mesh = msp.add_polyface(dxfattribs={"layer": layer})
        mesh.append_faces([[(x + 2 * i, y, z) for (x, y, z) in (cube[k] for k in f)] for f in faces])
        mesh.optimize()


def meshes(msp):
    for i, layer in enumerate("AAABB"):
        mesh = msp.add_polymesh((3, 4), dxfattribs={"layer": layer})
        for m in range(3):
            for n in range(4):
                mesh.set_mesh_vertex((m, n), (m + 5 * i, n, math.sin(m + n)))


def inserts(msp):
    # Blocks: TUER of two lines, RAHMEN of a line and an INSERT of TUER (nested).
    doc = msp.doc
    tuer = doc.blocks.new("TUER", base_point=(0, 0))
    tuer.add_line((0, 0), (1, 0))
    tuer.add_line((0, 0), (0, 2))
    rahmen = doc.blocks.new("RAHMEN", base_point=(0, 0))
    rahmen.add_line((0, 0), (3, 0))
    rahmen.add_blockref("TUER", (1, 0))
    msp.add_blockref("TUER", (10, 5), dxfattribs={"layer": "A"})
    msp.add_blockref("TUER", (20, 5), dxfattribs={"layer": "A", "rotation": 90, "xscale": 2, "yscale": 2})
    msp.add_blockref("RAHMEN", (30, 5), dxfattribs={"layer": "A"})
    msp.add_blockref("TUER", (0, 20), dxfattribs={"layer": "B", "column_count": 3, "row_count": 2,
                                                  "column_spacing": 5, "row_spacing": 4})
    msp.add_blockref("RAHMEN", (40, 5), dxfattribs={"layer": "B"})


def others(msp):
    # Kinds that make nothing: their layer still counts as used.
    msp.add_point((1, 2, 3), dxfattribs={"layer": "A"})
    msp.add_text("Probe", dxfattribs={"layer": "A", "height": 0.5, "insert": (0, 0)})
    msp.add_solid([(0, 0), (1, 0), (0, 1)], dxfattribs={"layer": "B"})


KINDS = {
    "line": lines, "circle": circles, "arc": arcs, "lwpolyline": lwpolylines, "polyline2d": polylines2d,
    "polyline3d": polylines3d, "3dface": faces3d, "polyface": polyfaces, "polymesh": meshes, "insert": inserts, "other": others,
}


def make(folder, kinds):
    os.makedirs(folder, exist_ok=True)
    for kind in kinds:
        for version in VERSIONS:
            if kind == "lwpolyline" and version == "R12":
                continue
            doc = ezdxf.new(version)
            for name in ("A", "B"):
                doc.layers.add(name, color=3 if name == "A" else 5)
            KINDS[kind](doc.modelspace())
            doc.saveas(os.path.join(folder, f"{kind}_{version}.dxf"))


def make_big(path, megabytes):
    """A file of at least the size given: lines, 3D faces and lightweight
    polylines in turn on ten layers, in DXF R2000."""
    doc = ezdxf.new("R2000")
    for k in range(10):
        doc.layers.add(f"L{k}")
    msp = doc.modelspace()
    # About 145 bytes an entity (with its handle and subclass markers).
    count = int(megabytes * 1e6 / 145)
    for i in range(count):
        x, y = (i % 1000) * 1.5, (i // 1000) * 1.25
        layer = f"L{i % 10}"
        kind = i % 3
        if kind == 0:
            msp.add_line((x, y, 0), (x + 1, y + 0.5, 0.25), dxfattribs={"layer": layer})
        elif kind == 1:
            msp.add_3dface([(x, y, 0), (x + 1, y, 0), (x + 1, y + 1, 1)], dxfattribs={"layer": layer})
        else:
            msp.add_lwpolyline([(x, y), (x + 1, y), (x + 1, y + 1)], dxfattribs={"layer": layer})
    doc.saveas(path)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--big":
        make_big(sys.argv[2], float(sys.argv[3]))
    else:
        make(sys.argv[1], sys.argv[2:] or list(KINDS))
