"""Writes drawings with ezdxf the way other CAD programs write them, and
tells what of them the DXF import should make, by ezdxf's own geometry.

Run: python3 make_dxf_drawings.py FOLDER writes plan_VERSION.dxf for every
DXF version (the plan of one storey: each kind on a layer of its own, layer
and block names with umlauts, $INSUNITS mm, $DWGCODEPAGE ANSI_1252), the
plan in the other units (plan_R2000_UNIT.dxf), site.dxf (coordinates of a
site plan in metres of a national grid, and tiny ones), and empty_VERSION.dxf.
Run: python3 make_dxf_drawings.py --expect FILE prints for a file, per layer
of the entities the import converts (LINE, CIRCLE, ARC, LWPOLYLINE,
POLYLINE, 3DFACE, and INSERT with what its block holds of those),
"layer NAME COUNT XMIN YMIN ZMIN XMAX YMAX ZMAX TOLERANCE": COUNT the
elements (an INSERT one per placement), the box of the points in world
coordinates (curves flattened), TOLERANCE how far chords may stand in from
the curves. Names are as ezdxf reads them.
Run: python3 make_dxf_drawings.py --inserts FILE prints "insert XMIN YMIN
ZMIN XMAX YMAX ZMAX" for every placement of a block in the model space (an
array's one by one), the box of what it places of the converted kinds,
sorted.
Run: python3 make_dxf_drawings.py --areas FILE prints "area LAYER AREA" for
every layer of closed outlines in the model space: circles, closed
polylines (curves flattened), 3D faces and the triangles of polyface
meshes, their areas summed."""
import math
import os
import sys

import ezdxf
from ezdxf import bbox
from ezdxf import path as paths
from ezdxf.lldxf.encoding import decode_dxf_unicode

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]
UNITS = {"mm": 4, "cm": 5, "m": 6, "inch": 1, "none": 0}
CONVERTED = {"LINE", "CIRCLE", "ARC", "LWPOLYLINE", "POLYLINE", "3DFACE"}


def polyline(space, points, format="xy", close=False, dxfattribs=None):
    """An LWPOLYLINE, in R12 the 2D POLYLINE that R12 has in its place."""
    if space.doc.dxfversion > "AC1009":
        return space.add_lwpolyline(points, format=format, close=close, dxfattribs=dxfattribs)
    if format == "xy":
        points = [(x, y, 0, 0, 0) for x, y in points]
    return space.add_polyline2d(points, format="xyseb", close=close, dxfattribs=dxfattribs)


def plan(doc):
    msp = doc.modelspace()
    modern = doc.dxfversion > "AC1009"
    doc.header["$DWGCODEPAGE"] = "ANSI_1252"
    for name, colour, linetype in [("Wände", 1, "CONTINUOUS"), ("Türen", 3, "DASHED"), ("Möbel", 5, "CONTINUOUS"),
                                   ("Bögen", 2, "CONTINUOUS"), ("Flächen", 4, "CONTINUOUS"),
                                   ("Symbole", 6, "CONTINUOUS"), ("Gespiegelt", 7, "CONTINUOUS"),
                                   ("Matrix", 8, "CONTINUOUS"), ("Unten", 9, "CONTINUOUS"),
                                   ("Beschriftung", 7, "CONTINUOUS"), ("Gefroren", 1, "CONTINUOUS"),
                                   ("Aus", 2, "CONTINUOUS"), ("Linien3D", 3, "CONTINUOUS"),
                                   ("Blatt", 7, "CONTINUOUS"), ("Ansicht", 4, "CONTINUOUS"),
                                   ("Decke", 5, "CONTINUOUS"), ("Łazienka", 6, "CONTINUOUS")]:
        if linetype not in doc.linetypes:
            doc.linetypes.add(linetype, pattern=[0.75, 0.5, -0.25])
        doc.layers.add(name, color=colour, linetype=linetype)
    doc.layers.get("Gefroren").freeze()
    doc.layers.get("Aus").off()
    # Walls: lines with a colour by layer and by block and a line type.
    w = {"layer": "Wände"}
    msp.add_line((0, 0), (8000, 0), dxfattribs=w)
    msp.add_line((8000, 0), (8000, 6000), dxfattribs={**w, "color": 256})
    msp.add_line((8000, 6000), (0, 6000), dxfattribs={**w, "color": 0, "linetype": "DASHED"})
    polyline(msp, [(0, 6000), (0, 0)], dxfattribs=w)
    # A name of a character beyond the code page, in files before DXF 2007
    # written as an escape of its number.
    msp.add_line((5000, 4000), (5000, 6000), dxfattribs={"layer": "Łazienka"})
    # Doors: arcs and a polyline of widths.
    msp.add_arc((1000, 0), 900, 0, 90, dxfattribs={"layer": "Türen"})
    polyline(msp, [(1000, 0, 50, 50, 0), (1000, 900, 50, 50, 0)], format="xyseb",
                       dxfattribs={"layer": "Türen"})
    # Furniture: a table round and square, a closed polyline with bulges.
    msp.add_circle((4000, 3000), 600, dxfattribs={"layer": "Möbel"})
    polyline(msp, [(5000, 1000, 0, 0, 0.4), (6500, 1000, 0, 0, 0), (6500, 2000, 0, 0, -0.6),
                        (5000, 2000, 0, 0, 0)], format="xyseb", close=True, dxfattribs={"layer": "Möbel"})
    # Curves of the other kinds: a bulged 2D polyline, an ellipse, a spline.
    msp.add_polyline2d([(500, 4000, 0, 0, 1.0), (1500, 4000, 0, 0, 0), (1500, 5000, 0, 0, 0)], format="xyseb",
                       dxfattribs={"layer": "Bögen"})
    if modern:
        msp.add_ellipse((3000, 5000), major_axis=(800, 0), ratio=0.5, dxfattribs={"layer": "Beschriftung"})
        msp.add_ellipse((3000, 5000), major_axis=(0, 400), ratio=0.5, start_param=0, end_param=math.pi,
                        dxfattribs={"layer": "Beschriftung"})
        msp.add_spline([(0, 0), (1000, 2000), (2000, 0), (3000, 2000)], dxfattribs={"layer": "Beschriftung"})
    msp.add_polyline3d([(100, 100, 0), (200, 100, 2500), (300, 300, 2500)], dxfattribs={"layer": "Linien3D"})
    # Faces.
    msp.add_3dface([(0, 0, 0), (8000, 0, 0), (8000, 6000, 0), (0, 6000, 0)], dxfattribs={"layer": "Flächen"})
    msp.add_solid([(100, 100), (200, 100), (100, 200)], dxfattribs={"layer": "Beschriftung"})
    msp.add_point((10, 10), dxfattribs={"layer": "Beschriftung"})
    # Texts with umlauts, alignments and formatting codes.
    msp.add_text("Küche", dxfattribs={"layer": "Beschriftung", "height": 250}).set_placement(
        (4000, 4500), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    msp.add_text("Größe 12 m²", dxfattribs={"layer": "Beschriftung", "height": 150, "insert": (100, 5500)})
    if modern:
        msp.add_mtext("Wohnzimmer\\P{\\H0.7x;Fläche} \\C1;rot", dxfattribs={"layer": "Beschriftung",
                                                                          "char_height": 200,
                                                                          "insert": (6000, 5000)})
        hatch = msp.add_hatch(color=3, dxfattribs={"layer": "Beschriftung"})
        hatch.paths.add_polyline_path([(0, 0), (2000, 0), (2000, 2000), (0, 2000)], is_closed=True)
        hatch.paths.add_polyline_path([(500, 500), (1500, 500), (1500, 1500), (500, 1500)], is_closed=True)
    dim = msp.add_linear_dim(base=(0, -500), p1=(0, 0), p2=(8000, 0), dxfattribs={"layer": "Beschriftung"})
    dim.render()
    # Blocks: a door leaf with an attribute, a window, a room of both
    # (nested), with base points away from the origin.
    tuer = doc.blocks.new("Tür_90", base_point=(100, 0))
    tuer.add_line((100, 0), (1000, 0))
    tuer.add_arc((100, 0), 900, 0, 90)
    tuer.add_attdef("NR", (0, 0), dxfattribs={"height": 100})
    fenster = doc.blocks.new("Fenster", base_point=(0, 0))
    polyline(fenster, [(0, 0), (1200, 0), (1200, 200), (0, 200)], close=True)
    fenster.add_line((0, 100), (1200, 100), dxfattribs={"color": 0})
    raum = doc.blocks.new("Raum_Ö", base_point=(0, 0))
    raum.add_line((0, 0), (3000, 0))
    raum.add_blockref("Tür_90", (500, 0), dxfattribs={"rotation": 90})
    raum.add_blockref("Fenster", (1500, 0), dxfattribs={"xscale": 0.5})
    s = {"layer": "Symbole"}
    ref = msp.add_blockref("Tür_90", (2000, 0), dxfattribs=s)
    ref.add_auto_attribs({"NR": "T1"})
    msp.add_blockref("Tür_90", (3000, 6000), dxfattribs={**s, "rotation": 180, "xscale": 1.5, "yscale": 1.5,
                                                         "zscale": 1.5})
    msp.add_blockref("Fenster", (8000, 2000), dxfattribs={**s, "rotation": 90})
    msp.add_blockref("Raum_Ö", (9000, 0), dxfattribs=s)
    # Mirrored: a negative scale.
    msp.add_blockref("Tür_90", (6000, 0), dxfattribs={"layer": "Gespiegelt", "xscale": -1})
    msp.add_blockref("Raum_Ö", (9000, 8000), dxfattribs={"layer": "Gespiegelt", "yscale": -1, "rotation": 30})
    msp.add_blockref("Fenster", (0, 8000), dxfattribs={"layer": "Matrix", "column_count": 3, "row_count": 2,
                                                       "column_spacing": 1500, "row_spacing": 1000,
                                                       "rotation": 15})
    # Seen from below: extrusion (0, 0, -1).
    u = {"layer": "Unten", "extrusion": (0, 0, -1)}
    msp.add_circle((1000, 1000, 0), 200, dxfattribs=u)
    msp.add_arc((2000, 1000, 0), 300, 10, 100, dxfattribs=u)
    polyline(msp, [(3000, 1000, 0, 0, 0), (3500, 1000, 0, 0, 0.5), (3500, 1500, 0, 0, 0)], format="xyseb", dxfattribs=u)
    msp.add_blockref("Fenster", (4000, 1000), dxfattribs=u)
    # In the planes of elevations: other extrusions.
    a = {"layer": "Ansicht"}
    msp.add_circle((500, 2000, 300), 250, dxfattribs={**a, "extrusion": (0, 1, 0)})
    msp.add_arc((500, 2000, 300), 400, 20, 160, dxfattribs={**a, "extrusion": (0, -1, 0)})
    msp.add_circle((100, 200, 300), 150, dxfattribs={**a, "extrusion": (1, 1, 1)})
    polyline(msp, [(0, 0, 0, 0, 0), (600, 0, 0, 0, 0.3), (600, 400, 0, 0, 0)], format="xyseb",
             dxfattribs={**a, "extrusion": (1, 0, 0)})
    msp.add_blockref("Fenster", (200, 300, 100), dxfattribs={**a, "extrusion": (0, 1, 0), "rotation": 30})
    # The outline of a ceiling at its height: an elevation.
    ceiling = polyline(msp, [(0, 0), (8000, 0), (8000, 6000), (0, 6000)], close=True,
                       dxfattribs={"layer": "Decke", "extrusion": (0, 0, -1)})
    if modern:
        ceiling.dxf.elevation = 2750
    else:
        ceiling.dxf.elevation = (0, 0, 2750)
    # On a frozen and on a switched-off layer.
    msp.add_line((0, 0), (100, 100), dxfattribs={"layer": "Gefroren"})
    msp.add_circle((50, 50), 25, dxfattribs={"layer": "Aus"})
    # Paper space: a frame of the sheet.
    polyline(doc.layout("Layout1"), [(0, 0), (420, 0), (420, 297), (0, 297)], close=True,
             dxfattribs={"layer": "Blatt"})


def site(doc):
    msp = doc.modelspace()
    doc.header["$INSUNITS"] = 6
    doc.layers.add("Grenze")
    doc.layers.add("Klein")
    e, n = 32500000.125, 5800000.25
    polyline(msp, [(e, n), (e + 25.5, n), (e + 25.5, n + 40.25), (e, n + 40.25)], close=True,
                       dxfattribs={"layer": "Grenze"})
    msp.add_line((e, n, 35.5), (e + 25.5, n + 40.25, 36.75), dxfattribs={"layer": "Grenze"})
    msp.add_circle((e + 10, n + 10), 0.3, dxfattribs={"layer": "Grenze"})
    msp.add_line((0.001, 0.002), (0.004, 0.002), dxfattribs={"layer": "Klein"})
    msp.add_circle((0.01, 0.01), 0.002, dxfattribs={"layer": "Klein"})


def make(folder):
    os.makedirs(folder, exist_ok=True)
    for version in VERSIONS:
        doc = ezdxf.new(version, setup=True)
        doc.header["$INSUNITS"] = 4
        plan(doc)
        doc.saveas(os.path.join(folder, f"plan_{version}.dxf"), encoding=None)
        ezdxf.new(version).saveas(os.path.join(folder, f"empty_{version}.dxf"))
    for unit, code in UNITS.items():
        doc = ezdxf.new("R2000", setup=True)
        plan(doc)
        doc.header["$INSUNITS"] = code
        doc.saveas(os.path.join(folder, f"plan_R2000_{unit}.dxf"))
    doc = ezdxf.new("R2010")
    site(doc)
    doc.saveas(os.path.join(folder, "site.dxf"))


def flat(entity, out):
    """The converted kinds of the entity in world coordinates, an INSERT
    through its block, nested ones too."""
    kind = entity.dxftype()
    if kind == "INSERT":
        for placed in entity.multi_insert() if entity.mcount > 1 else [entity]:
            for e in placed.virtual_entities():
                flat(e, out)
    elif kind in CONVERTED:
        out.append(entity)


def box_of(parts):
    box = bbox.BoundingBox()
    for p in parts:
        if p.dxftype() in ("LWPOLYLINE", "POLYLINE") and not (p.dxftype() == "POLYLINE" and
                                                             (p.is_poly_face_mesh or p.is_polygon_mesh)):
            box.extend(paths.make_path(p).flattening(0.001))
        else:
            one = bbox.extents([p])
            if one.has_data:
                box.extend([one.extmin, one.extmax])
    return box


def inserts(path):
    doc = ezdxf.readfile(path)
    lines = []
    for e in doc.modelspace().query("INSERT"):
        for placed in e.multi_insert() if e.mcount > 1 else [e]:
            parts = []
            flat(placed, parts)
            box = box_of(parts)
            if box.has_data:
                lines.append("insert %.3f %.3f %.3f %.3f %.3f %.3f" % (*box.extmin, *box.extmax))
    for line in sorted(lines):
        print(line)


def polygon_area(points):
    """The area of a plane polygon in space (Newell's normal, halved)."""
    n = ezdxf.math.Vec3()
    for a, b in zip(points, points[1:] + points[:1]):
        n += a.cross(b)
    return n.magnitude / 2


def areas(path):
    doc = ezdxf.readfile(path)
    total = {}
    for e in doc.modelspace():
        kind = e.dxftype()
        a = None
        if kind == "CIRCLE":
            a = math.pi * e.dxf.radius ** 2
        elif kind == "3DFACE":
            v = [ezdxf.math.Vec3(p) for p in e.wcs_vertices()]
            a = polygon_area(v[:3]) + polygon_area([v[0], v[2], v[3]])
        elif kind == "POLYLINE" and e.is_poly_face_mesh:
            corners = [v.dxf.location for v in e.vertices if v.is_poly_face_mesh_vertex]
            a = 0
            for f in (v for v in e.vertices if v.is_face_record):
                ns = [abs(n) for n in (f.get_dxf_attrib(k, 0) for k in ("vtx0", "vtx1", "vtx2", "vtx3")) if n]
                a += polygon_area([ezdxf.math.Vec3(corners[n - 1]) for n in ns])
        elif kind in ("LWPOLYLINE", "POLYLINE") and e.is_closed and not (kind == "POLYLINE" and e.is_polygon_mesh):
            a = polygon_area([ezdxf.math.Vec3(p) for p in paths.make_path(e).flattening(0.01)][:-1])
        if a is not None:
            name = decode_dxf_unicode(e.dxf.layer)
            total[name] = total.get(name, 0) + a
    for name, a in sorted(total.items()):
        print("area %s %.6f" % (name, a))


def expect(path):
    doc = ezdxf.readfile(path)
    layers = {}
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind not in CONVERTED and kind != "INSERT":
            continue
        if kind == "POLYLINE" and len(e.vertices) == 0:
            continue
        parts = []
        flat(e, parts)
        if not parts:
            continue
        count = 1
        if kind == "INSERT":
            count = max(e.dxf.get("column_count", 1), 1) * max(e.dxf.get("row_count", 1), 1)
        entry = layers.setdefault(e.dxf.layer, [0, bbox.BoundingBox(), 0.0])
        entry[0] += count
        for p in parts:
            # Polylines by their vertices and arcs: the import draws no widths.
            if p.dxftype() in ("LWPOLYLINE", "POLYLINE") and not (p.dxftype() == "POLYLINE" and
                                                                 (p.is_poly_face_mesh or p.is_polygon_mesh)):
                box = bbox.BoundingBox(paths.make_path(p).flattening(0.001))
            else:
                box = bbox.extents([p])
            if box.has_data:
                entry[1].extend([box.extmin, box.extmax])
            radius = 0
            if p.dxftype() in ("CIRCLE", "ARC"):
                radius = p.dxf.radius
            elif p.dxftype() in ("LWPOLYLINE", "POLYLINE"):
                radius = box.size.magnitude if box.has_data else 0
            # A chord of 10 degrees stands in by r (1 - cos 5 degrees).
            entry[2] = max(entry[2], radius * (1 - math.cos(math.radians(5))) * 1.01 + 1e-9)
    for name, (count, box, tolerance) in sorted(layers.items()):
        # ezdxf leaves the escapes of R12 names as they stand.
        name = decode_dxf_unicode(name)
        print("layer %s %d %.6f %.6f %.6f %.6f %.6f %.6f %.6g" % (name, count, *box.extmin, *box.extmax,
                                                                  tolerance))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--expect":
        expect(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "--areas":
        areas(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "--inserts":
        inserts(sys.argv[2])
    else:
        make(sys.argv[1])
