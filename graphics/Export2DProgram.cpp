#include "graphics/Export2DProgram.h"

#include "app/ErrorReport.h"
#include "graphics/DrawServices.h"
#include "graphics/Export2DDimensions.h"
#include "graphics/HiddenLine.h"
#include "graphics/LayerKernelServices.h"
#include "graphics/Visitor3D.h"
#include "graphics/VisitorExtent.h"
#include "graphics/VisitorLTypMark.h"
#include "graphics/VisitorLayer.h"
#include "graphics/VisitorLayerExptGrundrisz.h"
#include "graphics/VisitorLayerVerwendet.h"
#include "graphics/VisitorView.h"
#include "kernel/arc_export.h"
#include "kernel/body_export.h"
#include "kernel/element_records.h"
#include "kernel/export2d_writers.h"
#include "kernel/export2d_polygons.h"
#include "kernel/hidden_line_file.h"
#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/element_kinds.h"
#include "kernel/line_types.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/views.h"
#include "kernel/wall_export.h"
#include "model/ALayerTabelle.h"
#include "model/AoArc.h"
#include "model/AoBat.h"
#include "model/AoBemassung.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoBogen4P.h"
#include "model/AoDach.h"
#include "model/AoFBVoll.h"
#include "model/AoLeer.h"
#include "model/AoLine.h"
#include "model/AoMarker.h"
#include "model/AoMZug.h"
#include "model/AoPoly.h"
#include "model/AoProfil.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand10.h"
#include "model/AoWand3.h"
#include "model/AreaExport2d.h"
#include "model/Export2dCallbacks.h"
#include "model/MtsTable.h"
#include "model/ObjRef.h"
#include "model/ProfilModule.h"
#include "model/Wall2dExport.h"
#include "model/library/PlacedSymbolExport.h"
#include "model/StoreyServices.h"
#include "model/formattedtext/FormText3D.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kParExtraHatchLayer = 5809;
constexpr int32_t kParHatchLayer = 5810;
constexpr int32_t kNothingVisible = 6;
constexpr int32_t kHiddenLineFailed = 90;
constexpr int32_t kDrawAndWrite = 2;
// Depths this near a depth limit count as on it.
constexpr double kDepthTolerance = 1e-6;

HiddenLineExport g_hiddenLine = nullptr;

constexpr int32_t kWarnLeftOut = 10333;

// What the user reads for a kind the export leaves out.
std::string LeftOutName(const Ao::OTyp& object) {
  if (!object.ref) return {};
  const ElementKind kind = KindOf(object.ref->objClass, object.ref->typeCode);
  const std::string name = DescriptorOf(kind).name ? DescriptorOf(kind).name : "";
  static const std::pair<const char*, const char*> kNames[] = {
      {"Point", "Punkte"},         {"EMau", "Mauerwerk"},
      {"FBLeer", "Raumabzüge"},    {"WandDB", "Öffnungen"},
      {"WandNische", "Nischen"},   {"VGrd", "Geländepunkte"},
  };
  for (const auto& [kindName, text] : kNames)
    if (name == kindName) return text;
  return name;
}

// Kinds without a 2D form: lights, camera paths, film sequences, cameras.
bool HasNoPlan(const Ao::OTyp& object) {
  if (!object.ref) return true;
  const ElementKind kind = KindOf(object.ref->objClass, object.ref->typeCode);
  return kind == ElementKind::LQuSP || kind == ElementKind::LquFlach || kind == ElementKind::FPfad ||
         kind == ElementKind::FilmSq || kind == ElementKind::Kamera;
}

// In the floor plan a profile's diagonals in its connection style for the
// scope's lifetime, also when a failed write ends the walk.
class PlanDiagonals {
 public:
  PlanDiagonals(const Ao::Profil& profile, bool floorPlan) : m_bodies(floorPlan ? profile.bodyLists : 0) {
    if (m_bodies == 0) return;
    profile.GetPlanAttribs(m_pen, m_lineType);
    PROFDIAG(m_bodies, 1, m_pen, m_lineType);
  }
  ~PlanDiagonals() {
    if (m_bodies != 0) PROFDIAG(m_bodies, 0, m_pen, m_lineType);
  }
  PlanDiagonals(const PlanDiagonals&) = delete;
  PlanDiagonals& operator=(const PlanDiagonals&) = delete;

 private:
  int32_t m_bodies;
  int32_t m_pen = 1, m_lineType = 1;
};

// While the kernel places a symbol's members, the height test measures
// them through the same placement; the previous one comes back at the end.
class PlacedHeights {
 public:
  explicit PlacedHeights(VisitorView& view) : m_view(view), m_previous(view.modelMatrix) {
    double placement[16];
    int32_t depth = 0;
    GetElementPlacement(placement, depth);
    m_view.SetModelMatrix(Trafo3D::FromKernelMatrix(placement), 1);
  }
  ~PlacedHeights() { m_view.SetModelMatrix(m_previous, 1); }
  PlacedHeights(const PlacedHeights&) = delete;
  PlacedHeights& operator=(const PlacedHeights&) = delete;

 private:
  VisitorView& m_view;
  Trafo3D m_previous;
};

// The dimension pass: chains, arc-length chains, height marks and angle
// dimensions as associative dimension objects.
class VisitorExport2dBem : public Visitor3D {
 public:
  explicit VisitorExport2dBem(std::set<std::string>& leftOut) : leftOut(leftOut) {
    range.LoadViewMatrices();
    SetExportHeightView(range.view);
    // The drawing's lines and bodies hold no dimensions: they are not
    // loaded a second time for this pass.
    for (const ElementKind kind : {ElementKind::Line, ElementKind::Point, ElementKind::Arc, ElementKind::Bogen4P,
                                   ElementKind::Text, ElementKind::Voll, ElementKind::Dach, ElementKind::Wand3,
                                   ElementKind::Leer, ElementKind::Poly, ElementKind::EFl, ElementKind::EMau,
                                   ElementKind::ETxt, ElementKind::Wand10, ElementKind::WandDB, ElementKind::Wand,
                                   ElementKind::WandNische, ElementKind::Flaeche})
      PassOver(kind);
  }
  ~VisitorExport2dBem() override { SetExportHeightView(nullptr); }
  VisitorExport2dBem(const VisitorExport2dBem&) = delete;
  VisitorExport2dBem& operator=(const VisitorExport2dBem&) = delete;
  void VisitFK(Ao::FK& object) override {
    if (object.ref) ZNGFK(object.ref->objectNumber, object.ref->recordHandle);
  }
  std::set<std::string>& leftOut;
  void VisitMK(Ao::MK& object) override {
    if (object.ref) ZNGMK(object.ref->objectNumber, object.ref->recordHandle);
  }
  void VisitHK(Ao::HK& object) override {
    if (object.ref) ZNGHK(object.ref->objectNumber, object.ref->recordHandle);
  }
  void VisitBK(Ao::BK& object) override {
    if (object.ref) ZNGBK(object.ref->objectNumber, object.ref->recordHandle);
  }
  void VisitWK(Ao::WK& object) override {
    if (object.ref) ZNGWK(object.ref->objectNumber, object.ref->recordHandle);
  }
  // The dimensions of blocks and symbols: a block's and a symbol's members,
  // and a placed symbol's definition where its members are written.
  void VisitVBlock(Ao::OTyp& object) override {
    VisitList(static_cast<Ao::VBlock&>(object).members, object.ref ? object.ref->objectNumber : 0);
  }
  void VisitBibSym(Ao::OTyp& object) override { VisitList(static_cast<Ao::BibSym&>(object).members, 0); }
  void VisitBibQuad(Ao::OTyp& object) override {
    auto& placed = static_cast<Ao::BibQuad&>(object);
    if (!ExportsSymbolMembers(placed) || placed.layer < 0) return;
    KernelSymbolPlacement placement(placed);
    VisitObject(placed.symbol, 0);
  }

 private:
  // The view as the export found it, for its height range.
  VisitorView range;
};

// The element pass: each object's 2D form through the kernel's writers.
class VisitorExport2dPass : public Visitor3D {
 public:
  explicit VisitorExport2dPass(std::set<std::string>& leftOut) : leftOut(leftOut) { range.LoadViewMatrices(); }
  // Every kind without a visit of its own here is one the drawing will
  // not hold.
  void VisitOther(Ao::OTyp& object) override {
    if (!HasNoPlan(object)) leftOut.insert(LeftOutName(object));
  }
  // The dimensions are written by the dimension pass.
  void VisitMK(Ao::MK&) override {}
  void VisitHK(Ao::HK&) override {}
  void VisitWK(Ao::WK&) override {}
  void VisitBK(Ao::BK&) override {}
  void VisitFK(Ao::FK&) override {}
  void VisitLine(Ao::Line& object) override { EXPLIN(Record(object), 0, 0); }
  // A text line on its own, as the single text of a text set.
  void VisitText(Ao::Text& object) override {
    if (!object.ref || object.ref->objectNumber <= 0) return;
    int32_t one = LISPUSH(0, object.ref->objectNumber);
    WriteTexts(one, 0);
    DELLIS(one);
  }
  void VisitArc(Ao::Arc& object) override {
    if (object.pen == 0 || object.start <= 0 || object.centre <= 0) return;
    double s[3], m[3], e[3];
    GETPKTM(object.start, s[0], s[1], s[2]);
    GETPKTM(object.centre, m[0], m[1], m[2]);
    GETPKTM(object.end > 0 ? object.end : object.start, e[0], e[1], e[2]);
    for (double* p : {s, m, e}) PROJPKT(p[0], p[1], p[2]);
    ZNGBOGEN(m[0], m[1], s[0], s[1], e[0], e[1], object.type == 4 ? 1 : 0, 0, object.pen, object.lineType);
  }
  void VisitPoly(Ao::Poly& object) override {
    if (InRange(&object.figureList, 1) != 0) WriteFigures(object.figureList, object.layer);
  }
  // A profile: its path's figures, then the bodies swept between its
  // stations. In the floor plan every diagonal of the bodies shows in the
  // connection style, as the plan draws them, and gets its own style back
  // afterwards.
  void VisitProfil(Ao::Profil& object) override {
    WriteFigures(object.figureList, object.layer);
    const PlanDiagonals diagonals(object, floorPlan);
    const int32_t own = object.ref ? object.ref->objectNumber : 0;
    for (int32_t cursor = object.bodyLists, bodies = 0; LISNEXT(cursor, bodies) != 0;) VisitList(bodies, own);
  }
  // A text set: one text as a single text record, several as a group (a
  // text of several lines reads back as a text block).
  void VisitETxt(Ao::ETxt& object) override { WriteTexts(object.figureList, object.layer); }
  void VisitTxtB(Ao::TxtB& object) override { WriteTexts(object.figureList, object.layer); }
  // A block attribute element, with its values and texts.
  void VisitBat(Ao::Bat& object) override { BATEXP2D(Record(object)); }
  // A marker: 1, 2, its colour, its kind, the layer, its point and its size
  // as the point (2 size, 0).
  void VisitMarker(Ao::OTyp& object) override {
    const auto& marker = static_cast<const Ao::Marker&>(object);
    if (marker.point <= 0) return;
    double x = 0, y = 0, z = 0;
    GETPKTM(marker.point, x, y, z);
    PROJPKT(x, y, z);
    const int32_t head[5] = {1, 2, marker.colour, marker.kind, Export2dMappedElementLayer(marker.layer)};
    int32_t err = 0;
    CADWRITEIA(CBEFEHL.export2DFile, head, 5, err);
    if (err != 0) return;
    ZNGMARKPKT(x, y);
    ZNGMARKGR(2 * marker.size, 0.0);
  }
  // A formatted text: 6, 9, the layer, its layout fields, its three
  // placement points in the picture plane and its text. A text whose frame
  // is not within the view's height range is left out, and in a floor plan
  // one whose frame lies wholly outside the visible window.
  void VisitFormText3D(Ao::OTyp& object) override {
    auto& text = static_cast<FormText3D&>(object);
    CadFile* file = CadFileFromHandle(CBEFEHL.export2DFile);
    if (!file) return;
    Punkt3D corners[4];
    text.GetFrameCorners(1, corners);
    // Outside the view's height range the view does not draw it either.
    Punkt3D projected[4];
    if (range.PointsVisible(corners, projected) == 0) return;
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    for (Punkt3D& c : corners) {
      PROJPKT(c.x, c.y, c.z);
      box[0] = std::min(box[0], c.x), box[1] = std::min(box[1], c.y);
      box[2] = std::max(box[2], c.x), box[3] = std::max(box[3], c.y);
    }
    const double* window = CKONST.window;
    if (floorPlan && window[0] < window[2] &&
        (box[0] > window[2] || box[1] > window[3] || box[2] < window[0] || box[3] < window[1]))
      return;
    const int32_t shift = ExportIsFloorPlan() ? 1 : 0;
    for (const Punkt3D& c : corners) EXT2DERW(c.x, c.y, shift);
    try {
      file->WriteInt(6);
      file->WriteInt(9);
      file->WriteInt(Export2dMappedElementLayer(text.layer));
      text.WriteFields(*file);
      for (const int32_t point : text.points) {
        double x = 0, y = 0, z = 0;
        GETPKTM(point, x, y, z);
        PROJPKT(x, y, z);
        ZNGTEXTPKT(x, y);
      }
      text.WriteText(*file);
    } catch (const BinFile::Error&) {
      // A failed write shows when the export drains the file.
    }
  }
  // A placed symbol: its cuboid, or its definition's members where the
  // placement puts them, then its own objects.
  void VisitBibQuad(Ao::OTyp& object) override {
    auto& placed = static_cast<Ao::BibQuad&>(object);
    ZNGBIBQ(Record(object));
    if (ExportsSymbolMembers(placed) && placed.layer >= 0) {
      KernelSymbolPlacement placement(placed);
      const PlacedHeights heights(range);
      VisitObject(placed.symbol, 0);
    }
    VisitList(placed.attached, object.ref ? object.ref->objectNumber : 0);
  }
  void VisitBibSym(Ao::OTyp& object) override { VisitList(static_cast<Ao::BibSym&>(object).members, 0); }
  // The bodies and polygons with a height: nothing of those wholly outside
  // the view's height range. The floor plan writes every solid: its cut and
  // the views below and above it decide what shows.
  void VisitVoll(Ao::Voll& object) override {
    if (floorPlan || InRange(&object.edgeList, 1) != 0) ZNGVOLL(Record(object));
  }
  void VisitDach(Ao::Dach& object) override {
    if (InRange(&object.edgeList, 1) != 0) ZNGDACH(Record(object));
  }
  void VisitWand3(Ao::Wand3& object) override {
    if (InRange(&object.edgeList, 1) != 0) ZNGWAND3(Record(object));
  }
  void VisitLeer(Ao::Leer& object) override { ZNGLEER(Record(object)); }
  void VisitEFl(Ao::EFl& object) override {
    if (InRange(&object.edgeList, 1) != 0) ZNGEFL(Record(object));
  }
  void VisitNetz(Ao::Netz& object) override { ZNGNETZ(Record(object)); }
  // A room area only when it lies wholly within the height range, within
  // the view's depth limits where the view has them, and in the floor plan
  // not wholly outside the visible window.
  void VisitFBVoll(Ao::FBVoll& object) override {
    if (InRange(&object.figureList, 1) != 1 || !RoomInView(object)) return;
    ZNGFBVOLL(Record(object));
  }
  void VisitWand(Ao::Wand& object) override {
    if (InRange(object.edges, Ao::Wand::kLists) == 0) return;
    WallFields fields;
    GetWallFields(object, fields);
    ZNGWAND(Record(object), fields);
  }
  void VisitWand10(Ao::Wand10& object) override { ZNGWANDDB(Record(object)); }
  // A run of walls is written as its walls.
  void VisitMZug(Ao::OTyp& object) override {
    VisitList(static_cast<Ao::MZug&>(object).wallList, object.ref ? object.ref->objectNumber : 0);
  }
  // In the floor plan a block is a block record, unless it was written
  // with its opening already; elsewhere its members are written.
  void VisitVBlock(Ao::OTyp& object) override {
    const int32_t own = object.ref ? object.ref->objectNumber : 0;
    if (own <= 0) return;
    if (!floorPlan) {
      VisitList(static_cast<Ao::VBlock&>(object).members, own);
      return;
    }
    if (IdxMemIsMarked(own) != 0) {
      IdxMemSetMark(own, 0);
      return;
    }
    WriteBlockRecord(own, 0);
  }

  // The block record: 6, 3 with a linked object (its number in the
  // current numbering) or 2, the attribute list's objects, the members
  // (not its dimensions; of a block placed by a macro only openings and
  // annotations), and its macro record (ZNGATM; the opening's figures
  // give the numbers of its points where they lie on them).
  int32_t WriteBlockRecord(int32_t own, int32_t figures) {
    int32_t members = 0, attributes = 0, macro = 0, linked = 0, value = 0;
    GETVBLK(ReadObj(own).rec, members, attributes, macro, linked, value);
    const int32_t file = CBEFEHL.export2DFile;
    const int32_t head[4] = {6, linked > 0 ? 3 : 2, 0, linked > 0 ? IdxMemGetTag(linked, 1) : linked};
    int32_t err = 0;
    CADWRITEIA(file, head, 4, err);
    if (err != 0) return err;
    VisitList(attributes, own);
    CADWRITEI(file, 0, err);
    if (err != 0) return err;
    for (int32_t cursor = members, member = 0; LISNEXT(cursor, member) != 0;) {
      const ObjEntry m = ReadObj(member);
      if (member <= 0 || m.act <= 0) continue;
      if (m.cls == 2 && m.type >= 11 && m.type <= 15) continue;
      const bool opening = (m.cls == 2 && m.type == 4) || (m.cls == 6 && m.type == 23) || m.type == 25 ||
                           m.type == 68;
      const bool annotation = m.cls == 2 && (m.type == 5 || (m.type >= 9 && m.type <= 16) || m.type == 69);
      if (macro != 0 && !opening && !annotation) continue;
      ObjRef r(member, 0);
      Visit(r);
    }
    CADWRITEI(file, 0, err);
    if (err == 0) err = ZNGATM(macro, figures);
    return err;
  }

  bool floorPlan = false;
  std::set<std::string>& leftOut;
  // An opening is written only inside its 2D wall's record (ZNGWANDDB).

  // The view's height-range test of the element's geometry lists: 1 when
  // the view has none, 0 wholly outside, else bits 1 inside, 2 across the
  // lower and 4 across the upper bound. The members of a placed symbol are
  // measured where the kernel's placement puts them.
  int32_t InRange(const int32_t* lists, int32_t count) { return range.BlockInView(lists, count); }

  // The room measured as it is drawn, in view coordinates: not below the
  // lower or above the upper depth limit of a view with a depth range (a
  // parallel view with a view id), and in the floor plan its box not wholly
  // outside the window. A room that measures nothing is kept.
  bool RoomInView(const Ao::FBVoll& room) {
    if (!room.ref || room.ref->objectNumber <= 0) return true;
    VisitorExtent extent(0);
    extent.SetViewMatrix(range.viewMatrix, 0);
    extent.SetModelMatrix(range.modelMatrix, 1);
    ObjRef r(room.ref->objectNumber, 0);
    extent.Visit(r);
    const Box3D& box = extent.extent;
    if (box.IsEmpty()) return true;
    int32_t viewId = 0;
    double low = 0, high = 0;
    range.View().GetViewLimits(viewId, low, high);
    if (viewId != 0 && range.View().projection != 1 &&
        (box.zmin > high + kDepthTolerance || box.zmax < low - kDepthTolerance))
      return false;
    const double* w = CKONST.window;
    if (floorPlan && w[0] < w[2] && (box.xmin > w[2] || box.ymin > w[3] || box.xmax < w[0] || box.ymax < w[1]))
      return false;
    return true;
  }

 private:
  static int32_t Record(Ao::OTyp& object) { return object.ref ? object.ref->recordHandle : 0; }
  // The view as the export found it, for its height range.
  VisitorView range;
  // The lines and four-point arcs of a figure list; an arc held back for
  // the next one is written before any other figure and at the end.
  static void WriteFigures(int32_t list, int32_t layer) {
    for (int32_t cursor = list, fig = 0; LISNEXT(cursor, fig) != 0;) {
      int32_t cls = 0, type = 0, activity = 0, record = 0;
      GETOBJ(fig, cls, type, activity, record);
      if (cls != 1 || activity <= 0) continue;
      if (type == Ao::Bogen4P::kTypeCode) {
        ZNGBOG4P(fig, layer, 0);
        continue;
      }
      EXPBOGFLUSH();
      if (type == Ao::Line::kTypeCode) EXPLIN(record, layer, 0);
    }
    EXPBOGFLUSH();
  }
  // A text whose frame does not lie wholly within the view's height range
  // (its bounds included) is not part of the picture: the view does not
  // draw it, and another storey's text stays out of this storey's plan.
  // Nor is, in the floor plan, one whose frame lies wholly outside the
  // visible window.
  bool TextInPicture(int32_t record) {
    int32_t pen = 0, font = 1, justification = 1, scale = 0, flags = 0, length = 0, chars = 0, words = 0;
    int32_t points[6] = {};
    double spacing = 0;
    GETTEXT(record, pen, font, justification, scale, spacing, points, 6, flags, length, chars, words);
    for (int i = 0; i < 4; ++i) {
      if (points[i] <= 0) continue;
      Punkt3D corner, projected;
      GETPKTM(points[i], corner.x, corner.y, corner.z);
      // The view's own test of a text's points as it draws them.
      if (range.ProjectPoint(corner, projected) == 0) return false;
    }
    const double* w = CKONST.window;
    if (!floorPlan || !(w[0] < w[2])) return true;
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    for (int i = 0; i < 4; ++i) {
      if (points[i] <= 0) return true;
      double x = 0, y = 0, z = 0;
      GETPKTM(points[i], x, y, z);
      PROJPKT(x, y, z);
      box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
      box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
    }
    return !(box[0] > w[2] || box[1] > w[3] || box[2] < w[0] || box[3] < w[1]);
  }
  void WriteTexts(int32_t list, int32_t layer) {
    std::vector<int32_t> texts;
    for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
      int32_t cls = 0, type = 0, activity = 0, record = 0;
      GETOBJ(obj, cls, type, activity, record);
      if (cls == Ao::Text::kObjClass && type == Ao::Text::kTypeCode && activity > 0 && TextInPicture(record))
        texts.push_back(record);
    }
    if (texts.empty()) return;
    const int32_t file = CBEFEHL.export2DFile;
    const int32_t mode = GETANSKD() == 5 || Services().IGTPAR(66) <= 2 ? 1 : 0;
    int32_t err = 0;
    if (texts.size() == 1) {
      CADWRITEI(file, 1, err);
    } else {
      const int32_t head[2] = {2, 1};
      CADWRITEIA(file, head, 2, err);
      if (err == 0) err = Export2dWriteLayer(file, layer);
      if (err == 0) CADWRITEI(file, 0, err);
    }
    for (int32_t record : texts)
      if (err == 0) err = TEXTWRITE2D(file, record, 7, layer, CEXP2D.pointCounter, mode);
    if (err == 0 && texts.size() > 1) CADWRITEI(file, 0, err);
  }
};

// The marks of what the drawing uses in one walk: the layers as EBENVERW
// marks them (symbol definitions entered at every placement), the line
// types and the fonts (marks that a second visit leaves as they are).
class VisitorUsedMarks : public VisitorLayerVerwendet {
 public:
  using VisitorLayerVerwendet::VisitorLayerVerwendet;
  // Lines one after another mostly share their line type: a mark set just
  // now is not set again.
  void VisitLTypRef(Ao::OTyp*, int16_t& lineType) override {
    if (lineType == m_lastMarked) return;
    m_lastMarked = lineType;
    LTYPUSED(lineType);
  }
  void VisitFontRef(int32_t font) override { MarkFontUsed(font); }
  MemberLines MemberLineVisits() const override { return MemberLines::LineTypeRead; }

 private:
  int32_t m_lastMarked = INT32_MIN;
};

// The pass running, which writes the blocks of openings for the kernel.
VisitorExport2dPass* g_pass = nullptr;

int32_t WritePassBlock(int32_t block, int32_t figures) { return g_pass ? g_pass->WriteBlockRecord(block, figures) : 0; }

// The pass is the kernel's block writer while it walks, also when a failed
// write ends the walk.
class PassScope {
 public:
  explicit PassScope(VisitorExport2dPass& pass) : m_previous(SetExport2dBlockWriter(&WritePassBlock)) { g_pass = &pass; }
  ~PassScope() {
    g_pass = nullptr;
    SetExport2dBlockWriter(m_previous);
  }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  Export2dBlockWriter m_previous;
};

}  // namespace

HiddenLineExport SetHiddenLineExport(HiddenLineExport run) {
  const HiddenLineExport previous = g_hiddenLine;
  g_hiddenLine = run;
  return previous;
}

bool HiddenLineExportInstalled() { return g_hiddenLine != nullptr; }

int32_t ExportHiddenLine() {
  std::string path;
  int32_t faces = 0, status = 0;
  HDLSCHREIBEN(path, faces, status);
  if (status != 0) return status == kNothingVisible ? kNothingVisible : kHiddenLineFailed;
  int32_t error = 0;
  RunHiddenLine(kDrawAndWrite, path, faces, error);
  return error == 0 ? 0 : kHiddenLineFailed;
}

void InstallHiddenLineExport() { SetHiddenLineExport(&ExportHiddenLine); }

Export2DProgramScope::~Export2DProgramScope() {
  SetExport2DHost(m_previous);
  m_host.leftOut.erase(std::string());
  if (m_host.leftOut.empty()) return;
  std::string names;
  for (const std::string& name : m_host.leftOut) names += (names.empty() ? "" : ", ") + name;
  SetPendingError(kWarnLeftOut, 0, names);
}

void ProgramExport2DHost::RedrawActiveView() {
  DrawServices& d = GetDrawServices();
  if (d.HasActiveView()) d.RedrawActiveView();
}

void ProgramExport2DHost::StatusText(int32_t id) {
  if (statusSink) statusSink(id);
}

// The fonts of the objects, for the font table; the line types are marked
// afresh and numbered for the file. Outside the floor plan the same walk
// marks the layers the objects use (EBENVERW's marks) for the layer
// section that follows.
void ProgramExport2DHost::MarkInUse(int32_t objects) {
  ClearFontMarks();
  if (ExportIsFloorPlan()) {
    MarkLineTypesAndFonts(objects);
  } else {
    ALayerTabelle& table = LayerTableInUse();
    table.ClearUsedFlags();
    VisitorUsedMarks visitor(&table);
    visitor.Run(objects, 0);
    m_layersMarked = true;
  }
  LineTypes().MarkForWrite(objects, 1);
}

void ProgramExport2DHost::WriteLayerSection(int32_t file, int32_t objects, bool floorPlan, int32_t tableMode) {
  if (!floorPlan) {
    // The layers the drawing's objects use, unless the export's marking
    // walk marked them just now.
    if (!std::exchange(m_layersMarked, false)) EBENVERW();
    const int32_t hatchLayer = DrawParInt(kParExtraHatchLayer) == 2 ? DrawParInt(kParHatchLayer) : -1;
    EBENSICH2D(file, tableMode, hatchLayer);
    return;
  }
  // The floor plan's layers: those of the elements in the plan's window and
  // height windows, with the heights of those elements. The layers' own
  // heights and used marks are the drawing's and come back afterwards.
  ALayerTabelle& table = LayerTableInUse();
  struct Kept {
    double zMin, zMax;
    int used;
  };
  std::vector<Kept> kept;
  for (int32_t n = 0; n < table.GetLayerCount(); ++n) {
    const ALayer* l = table.GetLayer(n);
    kept.push_back(l ? Kept{l->zMin, l->zMax, l->IsUsed()} : Kept{0, 0, 0});
  }
  table.ClearUsedFlags();
  ExportLayerHeights(objects);
  EBENSICH2D(file, tableMode, -1);
  for (int32_t n = 0; n < table.GetLayerCount() && n < static_cast<int32_t>(kept.size()); ++n) {
    ALayer* l = table.GetLayer(n);
    if (!l) continue;
    l->zMin = kept[static_cast<size_t>(n)].zMin;
    l->zMax = kept[static_cast<size_t>(n)].zMax;
    table.SetUsed(n, kept[static_cast<size_t>(n)].used);
  }
}

void ProgramExport2DHost::RunPass(Export2DPass pass, int32_t objects) {
  if (pass == Export2DPass::Dimensions) {
    VisitorExport2dBem visitor(leftOut);
    visitor.VisitList(objects, 0);
    return;
  }
  const bool plan = pass == Export2DPass::FloorPlan;
  // Walls in the floor plan carry their material's record from the material
  // table file; a table that cannot be loaded leaves its message pending and
  // the walls without records.
  if (plan) MtsTable::Load();
  const KernelExportPolygonState saved = CEXPPOLY;
  double from = 0, to = 0, section = 0;
  GESCH2DBEREICH(from, to, section);
  CEXPPOLY.referenceHeight = section;
  // The bodies follow the kernel's view id: 0 no depth range, 1 a section
  // between two limits, 2 a single section plane.
  int32_t viewId = 0;
  double plane = 0, lower = 0, upper = 0;
  GETANSGRENZ(viewId, plane, lower, upper);
  CEXPPOLY.viewId = plan ? 3 : viewId;
  VisitorExport2dPass visitor(leftOut);
  visitor.floorPlan = plan;
  {
    const PassScope scope(visitor);
    visitor.VisitList(objects, 0);
  }
  CEXPPOLY = saved;
  if (plan) MtsTable::Free();
}

int32_t ProgramExport2DHost::RunHiddenLine() { return g_hiddenLine ? g_hiddenLine() : kNothingVisible; }
