#!/usr/bin/env python3
"""Writes the tool-bar pictures of the program as small SVG files, one per
command id: simple geometric glyphs on a 40 x 40 grid. Black, dark grey,
light grey and white are the bar's text, shadow, face and highlight colours
and change with the bar's look; the other colours stay."""
import os

K, G, L, W = "#000000", "#808080", "#c0c0c0", "#ffffff"
RED, BLUE, GREEN, YEL, BROWN = "#c02020", "#2050c0", "#209040", "#e0a000", "#a05020"

def line(x1, y1, x2, y2, c=K, w=2.5):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{c}" stroke-width="{w}" stroke-linecap="round"/>'
def poly(pts, fill="none", c=K, w=2.5, closed=True):
    tag = "polygon" if closed else "polyline"
    p = " ".join(f"{x},{y}" for x, y in pts)
    return f'<{tag} points="{p}" fill="{fill}" stroke="{c}" stroke-width="{w}" stroke-linejoin="round"/>'
def rect(x, y, w, h, fill="none", c=K, sw=2.5):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" stroke="{c}" stroke-width="{sw}"/>'
def circle(x, y, r, fill="none", c=K, w=2.5):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{c}" stroke-width="{w}"/>'
def path(d, fill="none", c=K, w=2.5):
    return f'<path d="{d}" fill="{fill}" stroke="{c}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'

# Badges in the lower right corner say what happens to the thing drawn.
def plus(c=GREEN): return [circle(31, 31, 7, W, c, 1.5), line(27, 31, 35, 31, c, 2.5), line(31, 27, 31, 35, c, 2.5)]
def minus(c=RED): return [circle(31, 31, 7, W, c, 1.5), line(27, 31, 35, 31, c, 2.5)]
def pencil(): return [poly([(24, 36), (26, 30), (36, 20), (40, 24), (30, 34)], YEL, K, 1.5), line(24, 36, 27, 33, K, 1.5)]
def gear(): return [circle(31, 31, 5, L, K, 2), circle(31, 31, 8, "none", K, 2.5)]
def cross(): return [line(25, 25, 37, 37, RED, 3), line(37, 25, 25, 37, RED, 3)]
def arrow_right(y=31): return [line(22, y, 36, y, BLUE, 3), poly([(37, y), (31, y - 5), (31, y + 5)], BLUE, BLUE, 1)]
def split(): return [line(31, 22, 31, 38, RED, 3)]
def digit_one(): return [line(31, 24, 31, 38, BLUE, 3), line(27, 27, 31, 24, BLUE, 3)]

# Glyphs of the things the commands work on.
def wall(): return [rect(4, 14, 28, 10, L), line(4, 19, 32, 19, G, 1.5)]
def solid(): return [poly([(6, 30), (6, 12), (26, 12), (26, 30)], G), poly([(6, 12), (14, 6), (34, 6), (26, 12)], L), poly([(26, 12), (34, 6), (34, 24), (26, 30)], K)]
def hollow(): return [poly([(6, 30), (6, 12), (26, 12), (26, 30)]), poly([(6, 12), (14, 6), (34, 6), (26, 12)]), poly([(26, 12), (34, 6), (34, 24), (26, 30)])]
def opening(): return wall() + [rect(13, 12, 8, 14, W, BLUE, 2)]
def roof(): return [poly([(4, 26), (18, 8), (32, 26)], RED), line(4, 26, 32, 26)]
def polyline(): return [poly([(4, 30), (10, 8), (22, 22), (34, 6)], closed=False)]
def profile(): return [poly([(6, 32), (6, 8), (14, 8), (14, 24), (30, 24), (30, 32)], L)]
def mesh(): return [path("M4 28 L14 10 L24 24 L34 8 M4 28 L24 24 M14 10 L34 8 M4 28 L34 30 L24 24 M34 30 L34 8", "none", K, 2)]
def heights(): return [line(8, 34, 8, 6), poly([(8, 4), (4, 10), (12, 10)], K), line(4, 34, 34, 34), line(14, 22, 30, 22, BLUE, 2)]
def f1(): return [poly([(6, 20), (14, 30), (34, 8)], "none", GREEN, 4, False)]
def eye(): return [path("M4 20 Q20 4 36 20 Q20 36 4 20 Z"), circle(20, 20, 5, K)]
def perspective(): return [poly([(4, 8), (30, 14), (30, 26), (4, 32)]), line(4, 20, 30, 20, G, 1.5), circle(34, 20, 2, K)]
def view_plan(): return [rect(6, 6, 28, 28), line(6, 18, 34, 18, G, 1.5), line(18, 6, 18, 34, G, 1.5)]
def section(): return [rect(6, 6, 28, 28), line(2, 20, 38, 20, RED, 3), poly([(6, 16), (10, 20), (6, 24)], RED, RED, 1)]
def assign_view(): return [rect(4, 6, 18, 16), rect(18, 18, 18, 16, L)]
def text_t(): return [line(8, 8, 32, 8, K, 4), line(20, 8, 20, 34, K, 4)]
def file_page(): return [poly([(8, 4), (24, 4), (32, 12), (32, 36), (8, 36)], W), poly([(24, 4), (24, 12), (32, 12)], "none", K, 2, False)]
def area(): return [poly([(4, 32), (4, 8), (22, 8), (22, 18), (34, 18), (34, 32)], "#a0c8f0")]
def hatch(): return area() + [line(8, 28, 18, 10, K, 1.5), line(14, 30, 28, 20, K, 1.5), line(22, 30, 30, 22, K, 1.5)]
def area_text(): return area() + [line(10, 22, 26, 22, K, 3)]
def list_lines(): return [rect(6, 4, 28, 32, W), line(10, 12, 30, 12, K, 2), line(10, 20, 30, 20, K, 2), line(10, 28, 30, 28, K, 2)]
def dimension(): return [line(4, 14, 36, 14), line(4, 8, 4, 30), line(36, 8, 36, 30), poly([(4, 14), (10, 11), (10, 17)], K), poly([(36, 14), (30, 11), (30, 17)], K)]
def dim_point(): return dimension() + [circle(20, 14, 3, RED, RED)]
def eraser(): return [poly([(6, 24), (18, 10), (32, 22), (20, 34)], "#f0a0a0"), line(6, 24, 20, 34)]
def scissors(): return [circle(10, 28, 5), circle(24, 30, 5), line(12, 24, 30, 6), line(20, 26, 14, 6)]
def helper_lines(): return [line(4, 10, 36, 10, G, 2), line(4, 20, 36, 20, G, 2), line(12, 4, 12, 36, G, 2)]
def move(): return [rect(4, 14, 14, 14, L), line(18, 21, 34, 21, BLUE, 3), poly([(36, 21), (29, 16), (29, 26)], BLUE, BLUE, 1)]
def copy(): return [rect(4, 4, 16, 16, L), rect(14, 14, 16, 16, W)]
def mirror(): return [line(20, 2, 20, 38, BLUE, 2), poly([(4, 30), (16, 30), (16, 10)], L), poly([(36, 30), (24, 30), (24, 10)], W)]
def move_point(): return [poly([(4, 30), (14, 10), (30, 26)], "none", K, 2, False), circle(14, 10, 3, RED, RED), line(16, 8, 28, 4, BLUE, 2)]
def trim(): return [line(4, 30, 34, 8), line(8, 6, 30, 34, G, 2.5), circle(20, 20, 3, RED, RED)]
def corner(): return [poly([(6, 34), (6, 8), (34, 8)], "none", K, 3, False), circle(6, 8, 3, RED, RED)]
def wall_end(): return wall() + [line(32, 10, 32, 28, RED, 3)]
def layers(): return [poly([(4, 26), (20, 34), (36, 26), (20, 18)], L), poly([(4, 18), (20, 26), (36, 18), (20, 10)], W), poly([(4, 10), (20, 18), (36, 10), (20, 2)], "#a0c8f0")]
def palette(): return [circle(20, 20, 16, W), circle(13, 13, 4, RED, RED, 1), circle(25, 11, 4, BLUE, BLUE, 1), circle(29, 22, 4, GREEN, GREEN, 1), circle(14, 26, 4, YEL, YEL, 1)]
def linetypes(): return [line(4, 8, 36, 8, K, 3), path("M4 20 H12 M18 20 H26 M32 20 H36", "none", K, 3), path("M4 32 H8 M12 32 H14 M18 32 H22 M26 32 H28 M32 32 H36", "none", K, 3)]
def material(): return [rect(6, 6, 28, 28, BROWN), line(6, 16, 34, 16, "#703010", 2), line(6, 26, 34, 26, "#703010", 2)]
def group(): return [rect(4, 4, 14, 14, L), circle(27, 27, 8, W), path("M18 11 Q28 8 27 19", "none", BLUE, 2)]
def macro(): return [rect(6, 6, 28, 28, W), path("M12 28 V14 L20 22 L28 14 V28", "none", BLUE, 3)]
def library(): return [rect(6, 6, 8, 28, BROWN), rect(16, 6, 8, 28, "#70a040"), poly([(26, 8), (32, 6), (38, 32), (32, 34)], BLUE)]
def import2d(): return [rect(4, 8, 22, 22, W), line(8, 24, 22, 12, K, 2)] + arrow_right(20)
def import3d(): return [rect(4, 8, 22, 22, W)] + hollow()[0:1] + arrow_right(20)
def export(): return [rect(4, 6, 20, 28, W)] + arrow_right(20)
def drawing2d(): return [rect(4, 6, 32, 28, W), poly([(8, 28), (8, 12), (20, 12), (20, 20), (32, 20), (32, 28)], "none", K, 2)]
def check_plan(): return drawing2d() + [poly([(22, 30), (27, 36), (38, 22)], "none", GREEN, 3, False)]
def dxf(): return [rect(4, 6, 32, 28, W), path("M9 14 V26 H13 Q17 20 13 14 Z M19 14 L27 26 M27 14 L19 26 M31 14 H35 M31 14 V26 M31 20 H34", "none", K, 2)]
def render(): return [circle(20, 20, 14, "#f0c060", BROWN, 2), circle(15, 15, 4, W, W, 1)]
def three_d(): return hollow()
def sun(): return [circle(20, 20, 8, YEL, BROWN, 2)] + [line(20 + dx * 11, 20 + dy * 11, 20 + dx * 16, 20 + dy * 16, BROWN, 2) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (.7, .7), (-.7, .7), (.7, -.7), (-.7, -.7))]
def bulb(): return [circle(20, 15, 11, YEL, K, 2), rect(15, 26, 10, 8, G, K, 2)]
def switch(): return [rect(4, 12, 32, 16, W), circle(26, 20, 6, GREEN, K, 2)]
def viewer(): return [rect(4, 8, 32, 24, "#202020", K, 2), poly([(10, 28), (18, 16), (24, 24), (28, 20), (32, 28)], "#60a0e0", "#60a0e0", 1)]
def walk(): return [circle(20, 7, 4, K), line(20, 11, 20, 24), line(20, 24, 12, 36), line(20, 24, 28, 36), line(10, 16, 30, 18)]
def rotate(): return [path("M30 10 A12 12 0 1 0 32 24", "none", BLUE, 3), poly([(30, 4), (36, 12), (26, 13)], BLUE, BLUE, 1)]
def background(): return [rect(4, 4, 32, 32, "#80c0f0"), poly([(4, 36), (4, 26), (16, 16), (26, 24), (36, 18), (36, 36)], "#60a060", "#60a060", 1)]
def foreground(): return background()[0:1] + [rect(12, 12, 16, 24, BROWN, K, 2)]
def lightdata(): return [rect(4, 4, 32, 32, W), path("M8 30 L14 22 L20 26 L26 12 L32 16", "none", YEL, 3)]
def face_colour(): return [poly([(4, 30), (12, 10), (36, 10), (28, 30)], "#50b0e0")]
def texture(): return face_colour() + [line(9, 20, 31, 20, K, 1.5), line(16, 10, 20, 30, K, 1.5), line(24, 10, 26, 30, K, 1.5)]
def path_input(): return [path("M4 32 Q12 6 20 20 T36 8", "none", BLUE, 3), circle(4, 32, 2.5, K), circle(36, 8, 2.5, K)]
def camera(): return [rect(4, 12, 24, 18, G), poly([(28, 16), (36, 12), (36, 30), (28, 26)], G), circle(14, 21, 5, W)]
def film(): return [rect(8, 4, 24, 32, K), rect(13, 8, 14, 10, W, W, 1), rect(13, 22, 14, 10, W, W, 1)]
def avi(): return film()[0:1] + [rect(13, 8, 14, 10, W, W, 1), rect(13, 22, 14, 10, W, W, 1)] + plus()
def pov(): return [circle(16, 20, 12, "#c0d0f0"), poly([(26, 10), (38, 20), (26, 30)], YEL, K, 2)]
def bitmap(): return [rect(4, 6, 32, 28, W), rect(8, 10, 8, 8, RED, RED, 1), rect(16, 18, 8, 8, GREEN, GREEN, 1), rect(24, 10, 8, 8, BLUE, BLUE, 1)]
def printer(): return [rect(10, 4, 20, 10, W), rect(4, 14, 32, 14, G), rect(10, 24, 20, 12, W)]
def new(): return file_page()
def open_(): return [poly([(4, 34), (4, 8), (14, 8), (18, 12), (32, 12), (32, 34)], YEL), poly([(4, 34), (10, 20), (38, 20), (32, 34)], "#f0d070")]
def save(): return [rect(6, 6, 28, 28, BLUE), rect(12, 6, 16, 10, W, K, 2), rect(10, 22, 20, 12, W, K, 2)]
def undo(): return [path("M12 14 H26 A8 8 0 0 1 26 30 H14", "none", BLUE, 3), poly([(4, 14), (13, 7), (13, 21)], BLUE, BLUE, 1)]
def redo(): return [path("M28 14 H14 A8 8 0 0 0 14 30 H26", "none", BLUE, 3), poly([(36, 14), (27, 7), (27, 21)], BLUE, BLUE, 1)]
def zoom(): return [circle(16, 16, 10, W), line(23, 23, 35, 35, K, 4)]
def pan(): return [line(20, 4, 20, 36), line(4, 20, 36, 20), poly([(20, 2), (16, 8), (24, 8)], K), poly([(20, 38), (16, 32), (24, 32)], K), poly([(2, 20), (8, 16), (8, 24)], K), poly([(38, 20), (32, 16), (32, 24)], K)]
def redraw(): return [path("M32 20 A12 12 0 1 1 28 11", "none", GREEN, 3), poly([(24, 4), (34, 8), (26, 16)], GREEN, GREEN, 1)]
def oblique(): return [poly([(6, 30), (6, 14), (22, 14), (22, 30)]), poly([(6, 14), (16, 6), (32, 6), (22, 14)]), poly([(22, 14), (32, 6), (32, 22), (22, 30)])]
def axo(): return [poly([(20, 4), (34, 12), (34, 28), (20, 36), (6, 28), (6, 12)]), line(20, 20, 20, 36), line(20, 20, 6, 12), line(20, 20, 34, 12)]
def ortho(): return [line(8, 32, 8, 8, K, 3), line(8, 32, 32, 32, K, 3), rect(8, 24, 8, 8, "none", RED, 2)]
def distance(): return [line(6, 30, 34, 10, K, 2), circle(6, 30, 3, RED, RED), circle(34, 10, 3, RED, RED)] + [rect(10, 28, 24, 8, YEL, K, 1.5)]
def angle(): return [line(6, 32, 34, 32), line(6, 32, 28, 8), path("M20 32 A14 14 0 0 0 16 21", "none", RED, 2)]
def info(): return [circle(20, 20, 15, BLUE, BLUE, 1), line(20, 17, 20, 29, W, 4), circle(20, 11, 2, W, W, 1)]
def help_(): return [circle(20, 20, 15, YEL, K, 2), path("M15 15 Q15 9 20 9 Q26 9 26 15 Q26 19 20 21 V25", "none", K, 3), circle(20, 30, 2, K, K, 1)]
def render_wire(): return render()[0:1] + [path("M6 20 H34 M20 6 V34 M10 12 Q20 20 30 12 M10 28 Q20 20 30 28", "none", K, 1.5)]
def menu3d(): return hollow() + [path("M30 30 L36 36", "none", BLUE, 3)]

ICONS = {
    # top tool bars
    57600: new(), 57601: open_(), 57603: save(), 1020: undo(), 1021: redo(), 1015: zoom(), 1016: pan(), 1017: redraw(),
    5032: oblique(), 5309: axo(), 1046: layers(), 1047: palette(), 1048: linetypes(), 5030: ortho(), 1040: macro(),
    1031: distance(), 1044: angle(), 1043: info(), 408: help_(), 6020: render_wire(),
    # main menus
    1200: wall() + plus(), 1210: eye(), 1220: text_t(), 1230: area(), 1240: dimension(), 1250: eraser(),
    1260: move(), 1360: trim(), 1270: palette(), 1280: library(), 1300: export(), 1390: render(),
    2250: bulb(), 2210: eye(), 2220: face_colour(), 2260: film(), 2240: export(), 1389: menu3d(),
    # input
    1201: solid(), 1202: hollow(), 1203: wall(), 1345: opening(), 1204: roof(), 1205: polyline(), 1206: profile(),
    1208: mesh(), 1267: heights(), 504: f1(),
    # views
    1212: perspective(), 1211: view_plan(), 1213: section(), 1215: assign_view(),
    # texts
    1221: text_t() + plus(), 1222: file_page() + text_t()[0:1], 1223: text_t() + gear(), 1224: text_t() + pencil(),
    1225: text_t() + split(),
    # areas
    1231: area() + plus(), 1232: area() + minus(), 1233: area() + pencil(), 1234: area() + gear(),
    1235: list_lines() + pencil(), 1236: area_text() + arrow_right(), 1237: hatch(), 1238: list_lines() + arrow_right(),
    # dimensions
    1241: dimension() + plus(), 1242: dim_point() + plus(), 1243: dim_point() + minus(), 1244: dimension() + arrow_right(),
    1245: dimension() + gear(), 1246: dimension() + [line(20, 14, 20, 30, GREEN, 3)], 1247: dimension() + split(),
    1248: dimension() + pencil(),
    # delete
    1251: eraser(), 1252: scissors(), 1253: polyline() + split(), 1254: helper_lines() + cross(),
    # manipulate
    1261: move(), 1262: copy(), 1263: mirror() + arrow_right(), 1264: mirror() + plus(), 1265: move_point(),
    # trim
    1361: trim(), 1362: corner(), 1365: wall_end(),
    # attributes
    1273: layers() + digit_one(), 1272: linetypes() + palette()[1:3], 1271: material(), 1274: group() + plus(),
    1275: group() + pencil(), 1276: macro() + plus(), 1277: group() + split(),
    # library
    1282: library() + plus(), 1281: library() + pencil(), 1283: library() + gear(), 1284: library() + split(),
    1285: library() + arrow_right(), 1286: import2d(), 1287: import3d(), 1288: dxf() + arrow_right(),
    # export
    1302: drawing2d() + plus(), 1303: list_lines() + arrow_right(), 1304: check_plan(), 1306: drawing2d() + redraw()[0:1],
    1307: dxf(),
    # lights
    2251: sun(), 2252: bulb() + plus(), 2253: bulb() + gear(), 2254: switch(),
    # render views
    1216: viewer(), 2216: walk(), 2217: rotate(), 2214: background(), 2215: foreground(), 2218: lightdata(),
    # colours
    2221: face_colour(), 2222: texture(),
    # film
    2261: path_input(), 2262: path_input() + pencil(), 2263: camera(), 2264: film() + gear(), 2265: avi(),
    # render export
    2201: pov(), 2242: bitmap(), 2243: printer(),
}

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for cid, shapes in ICONS.items():
        body = "\n  ".join(shapes)
        svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">\n  {body}\n</svg>\n'
        with open(os.path.join(here, f"{cid}.svg"), "w") as f:
            f.write(svg)

if __name__ == "__main__":
    main()
