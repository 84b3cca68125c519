// Reads a drawing file as the program does and prints what it holds:
// "walls W openings O roofs R elements E", then "wall thickness MIN MAX"
// (in metres; 0 0 without walls), "line types of walls T..." (the line types
// of the walls' visible edges, each once, ascending) and "texts N: LINE|LINE..."
// (the placed texts and their lines), "formatted texts N: TEXT|TEXT..." (each
// formatted text, paragraph ends as "|"), then "dimension chains C", then
// "profiles N: TYPE/NAME xSCALE..." (each profile's section and its start
// scale in X), then "rooms N" and per room "room area A walls inside B label L" (A the area of
// the room's outline by Boost.Geometry, B the area inside the walls' outer
// box less their thickness on every side, L the room's area label) followed
// by "room number N" (the room number of its data), then "sections N: NAME|..."
// (the drawing's named sections), "storeys N: NAME FLOOR|..." (the current
// storey table's storeys with their floor levels) and per floor level the
// walls standing on it, "walls on Z: W openings O", with the box round
// them, "box on Z: WIDTH x DEPTH from X Y", and the widths of their openings
// ascending, "opening widths on Z: W...", then "askew walls N" (the walls
// whose sides are not parallel to an axis), and last "2D drawings N:
// PATH KIND|..." (the stored 2D drawings with their view kinds) and
// "placed symbols N: LIBRARY/SYMBOL|..." (sorted), "lights N" (spot, point
// and area lights), "camera paths N: NAME figures F fps R size WxH angle A
// rounding L target X Y Z|..." (each camera path with its film settings and
// its first camera) and "wall faces N with a material M" (the faces of every
// wall, and of them those that carry a surface material). The GUI
// scripts use it to check the drawing a user saved; without TIRK_CENSUS_FILE
// it does nothing.
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cmath>
#include <map>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "geom/Punkt3D.h"
#include "io/DrawingTestEnv.h"
#include "kernel/profile_sweep.h"
#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "kernel/section_list.h"
#include "model/AFigur.h"
#include "model/AoBemassung.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoFBVoll.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoProfil.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoWand.h"
#include "model/AoWandDB.h"
#include "model/AoWandNische.h"
#include "model/formattedtext/FormText3D.h"
#include "model/formattedtext/TirkEditDocument.h"
#include "model/film/AoFilm.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include <memory>
#include "model/SectionStore.h"
#include "model/StoreyTables.h"
#include "model/FbAttrib.h"
#include "platform/codepage.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmSettings.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/ZngDescriptor.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"

namespace {

class Census : public DrawingFileTest {
 protected:
  int walls = 0, openings = 0, roofs = 0, texts = 0;
  int chains = 0;
  double thinnest = 0.0, thickest = 0.0;
  std::set<int32_t> wallLineTypes;
  std::set<int32_t> wallColours;
  std::string textLines;
  int profiles = 0;
  std::string profileLines;
  struct Room {
    double area;
    std::string label;
    std::string number;  // the room number of its attribute record
  };
  std::vector<Room> rooms;
  // The box round points in plan.
  struct PlanBox {
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    void Add(const Punkt3D& p) {
      lo[0] = std::min(lo[0], p.x);
      lo[1] = std::min(lo[1], p.y);
      hi[0] = std::max(hi[0], p.x);
      hi[1] = std::max(hi[1], p.y);
    }
    // Of the ends of the figures in the list.
    void AddFigures(int32_t list) {
      for (int32_t figure : ListValues(list)) {
        const AFigur f(figure, 1);
        Add(f.pt[0]);
        Add(f.pt[1]);
      }
    }
    void Add(const PlanBox& b) {
      if (b.lo[0] > b.hi[0]) return;
      Add(Punkt3D{b.lo[0], b.lo[1], 0.0});
      Add(Punkt3D{b.hi[0], b.hi[1], 0.0});
    }
    double Width() const { return lo[0] > hi[0] ? 0.0 : hi[0] - lo[0]; }
    double Depth() const { return lo[1] > hi[1] ? 0.0 : hi[1] - lo[1]; }
  };
  PlanBox allWalls;
  // Walls, their openings, the box round the walls and the openings' widths
  // by the height of the wall's foot, in centimetres.
  struct Floor {
    int walls = 0, openings = 0;
    PlanBox box;
    std::vector<double> openingWidths;
  };
  std::map<long, Floor> floors;
  int askewWalls = 0;
  int wallFaces = 0, wallFacesWithMaterial = 0;

  void CountProfile(int32_t obj) {
    ObjRef r(obj, 0);
    const Ao::Profil p(&r);
    ProfileParBlock par{};
    int32_t n = 0;
    if (p.shapeParams > 0) MEMGETI(p.shapeParams, par.data(), kProfileParWords, n);
    char scale[32];
    std::snprintf(scale, sizeof scale, " x%.3f", ProfParDouble(par, kProfParStartRot + 4));
    profileLines += " " + tirk::platform::Utf16ToUtf8(MemGetString(p.typeText)) + "/" +
                    tirk::platform::Utf16ToUtf8(MemGetString(p.nameText)) + scale;
    ++profiles;
  }

  void CountText(int32_t group) {
    ++texts;
    for (int32_t line : ListValues(GETATT(group, 11))) {
      const ObjEntry e = ReadObj(line);
      if (e.cls != Ao::Text::kObjClass || e.type != Ao::Text::kTypeCode) continue;
      ObjRef r(line, 0);
      textLines += (textLines.empty() ? "" : "|") + tirk::platform::Utf16ToUtf8(Ao::Text(&r).String());
    }
  }

  // A formatted text: its characters, paragraph ends as "|".
  void CountFormText(int32_t obj) {
    ++formTexts;
    ObjRef r(obj, 0);
    FormText3D text(&r);
    auto d = std::make_unique<TirkEditDocument>();
    text.LoadText(*d);
    std::u16string t(d->text, d->text + d->length);
    for (char16_t& c : t)
      if (c == 13) c = u'|';
    formTextLines += (formTextLines.empty() ? "" : "|") + tirk::platform::Utf16ToUtf8(t);
  }
  int formTexts = 0;
  std::string formTextLines;

  // The room's outline (its figures' ends) as a polygon, and its area label.
  void CountRoom(int32_t room) {
    int32_t cls = 0, type = 0, act = 0, record = 0;
    GETOBJ(room, cls, type, act, record);
    int32_t layer = 0, second = 0, figures = 0, deductions = 0, attributes = 0, labels = 0, hatch = 0;
    GETFBVOLL(record, layer, second, figures, deductions, attributes, labels, hatch);
    using BPoint = boost::geometry::model::d2::point_xy<double>;
    boost::geometry::model::polygon<BPoint> outline;
    for (int32_t figure : ListValues(figures)) {
      const AFigur f(figure, 1);
      outline.outer().push_back({f.pt[0].x, f.pt[0].y});
    }
    if (!outline.outer().empty()) outline.outer().push_back(outline.outer().front());
    boost::geometry::correct(outline);
    std::string label;
    if (labels > 0) {
      int32_t slots[Ao::FBVoll::kLabelSlots] = {};
      int32_t n = 0;
      MEMGETI(labels, slots, Ao::FBVoll::kLabelSlots, n);
      if (n > 3 && slots[3] > 0) {
        ObjRef r(slots[3], 0);
        label = tirk::platform::Utf16ToUtf8(Ao::Text(&r).String());
      }
    }
    FbAttrib a;
    a.LoadFromHandle(attributes);
    rooms.push_back({boost::geometry::area(outline), label, tirk::platform::Utf16ToUtf8(a.roomNumber)});
  }

  void CountWall(int32_t wall) {
    ++walls;
    ObjRef r(wall, 0);
    const double thickness = Ao::Wand(&r).GetThickness();
    double foot = 1e300;
    PlanBox box;
    bool askew = false;
    for (int32_t side : {Ao::Wand::BottomLeft, Ao::Wand::BottomRight})
      for (int32_t edge : ListValues(Ao::Wand(&r).edges[side])) {
        const AFigur f(edge, 1);
        askew = askew || (std::fabs(f.pt[1].x - f.pt[0].x) > 1e-4 && std::fabs(f.pt[1].y - f.pt[0].y) > 1e-4);
      }
    askewWalls += askew ? 1 : 0;
    for (int32_t list : Ao::Wand(&r).edges)
      for (int32_t edge : ListValues(list)) {
        const AFigur f(edge, 1);
        foot = std::min({foot, f.pt[0].z, f.pt[1].z});
      }
    for (int32_t list : Ao::Wand(&r).edges) box.AddFigures(list);
    allWalls.Add(box);
    thinnest = walls == 1 ? thickness : std::min(thinnest, thickness);
    thickest = walls == 1 ? thickness : std::max(thickest, thickness);
    for (int32_t list : Ao::Wand(&r).edges)
      for (int32_t edge : ListValues(list)) {
        // Joints between walls are drawn with pen 0 and have no line of their own.
        if (GETATT(edge, 2) != 0) {
          wallLineTypes.insert(GETATT(edge, 3));
          wallColours.insert(GETATT(edge, 2));
        }
      }
    for (int32_t list : Ao::Wand(&r).faces)
      for (int32_t face : ListValues(list)) {
        ++wallFaces;
        if (GETATT(face, 20) > 0) ++wallFacesWithMaterial;
      }
    Floor& floor = floors[std::lround(foot * 100.0)];
    floor.box.Add(box);
    ++floor.walls;
    for (int32_t attached : ListValues(GETATT(wall, 6))) {
      const ObjEntry a = ReadObj(attached);
      // An opening is a void, a wall opening or a niche attached to the wall.
      if (a.act > 0 && a.cls == Ao::WandDB::kObjClass &&
          (a.type == Ao::Leer::kTypeCode || a.type == Ao::WandDB::kTypeCode || a.type == Ao::WandNische::kTypeCode)) {
        ++openings;
        ++floor.openings;
        // Its width in a wall along an axis: the larger extent of its
        // outline in plan (the other one is at most the wall's thickness).
        ObjRef o(attached, 0);
        PlanBox outline;
        outline.AddFigures(a.type == Ao::Leer::kTypeCode ? Ao::Leer(&o).figureList : Ao::WandDB(&o).figureList);
        floor.openingWidths.push_back(std::max(outline.Width(), outline.Depth()));
      }
    }
  }
};

TEST_F(Census, OfTheDrawing) {
  const char* file = std::getenv("TIRK_CENSUS_FILE");
  if (!file) GTEST_SKIP() << "no drawing named";
  // The drawing's line types go into the program's table.
  InstallLineTypeTable();
  GetLTypTable().InitBuiltins();
  const DrawingFileResult opened = OpenDrawingFile(file);
  ASSERT_TRUE(opened) << file << ": code " << opened.code << " at " << opened.offset << " value " << opened.value;
  const std::vector<int32_t> elements = ListValues(GETOBJLIS());
  for (int32_t obj : elements) {
    const ObjEntry e = ReadObj(obj);
    if (e.act < 1) continue;
    if (e.cls == Ao::Wand::kObjClass && e.type == Ao::Wand::kTypeCode) {
      CountWall(obj);
    } else if (e.cls == Ao::MZug::kObjClass && e.type == Ao::MZug::kTypeCode) {
      for (int32_t wall : ListValues(GETATT(obj, 17))) CountWall(wall);
    } else if (e.cls == Ao::FBVoll::kObjClass && e.type == Ao::FBVoll::kTypeCode) {
      CountRoom(obj);
    } else if (e.cls == Ao::MK::kObjClass && e.type == Ao::MK::kTypeCode) {
      ++chains;
    } else if (e.type == Ao::Dach::kTypeCode && e.cls == 2) {
      ++roofs;
    } else if (e.cls == 2 && (e.type == Ao::ETxt::kTypeCode || e.type == Ao::TxtB::kTypeCode)) {
      CountText(obj);
    } else if (e.cls == FormText3D::kObjClass && e.type == FormText3D::kTypeCode) {
      CountFormText(obj);
    } else if (e.cls == Ao::Profil::kObjClass && e.type == Ao::Profil::kTypeCode) {
      CountProfile(obj);
    }
  }
  std::printf("walls %d openings %d roofs %d elements %zu\n", walls, openings, roofs, elements.size());
  std::printf("wall thickness %.3f %.3f\n", thinnest, thickest);
  std::printf("line types of walls");
  for (int32_t t : wallLineTypes) std::printf(" %d", t);
  std::printf("\ncolours of walls");
  for (int32_t c : wallColours) std::printf(" %d", c);
  std::printf("\npatterns of walls");
  for (int32_t t : wallLineTypes)
    if (t > LTypTable::kFixed) std::printf(" %d %s", t, tirk::platform::Utf16ToUtf8(GetLTypTable().GetDisplayName(t - 1)).c_str());
  std::printf("\ntexts %d: %s\n", texts, textLines.c_str());
  std::printf("formatted texts %d: %s\n", formTexts, formTextLines.c_str());
  std::printf("dimension chains %d\n", chains);
  std::printf("profiles %d:%s\n", profiles, profileLines.c_str());
  std::printf("rooms %zu\n", rooms.size());
  const double inside = walls > 0 ? (allWalls.Width() - 2 * thickest) * (allWalls.Depth() - 2 * thickest) : 0.0;
  for (const Room& room : rooms) {
    std::printf("room area %.4f walls inside %.4f label %s\n", room.area, inside, room.label.c_str());
    std::printf("room number %s\n", room.number.c_str());
  }
  std::vector<std::string> sections;
  std::u16string name;
  for (int32_t cursor = g_SectionList; NextSectionName(cursor, name) != 0;)
    sections.push_back(tirk::platform::Utf16ToUtf8(name));
  std::printf("sections %zu:", sections.size());
  for (size_t i = 0; i < sections.size(); ++i) std::printf("%s%s", i == 0 ? " " : "|", sections[i].c_str());
  std::printf("\n");
  const AGeschossTabelle* storeys = g_CurStoreyTable;
  const int32_t storeyCount = storeys ? storeys->GetCount() - 1 : 0;
  std::printf("storeys %d:", storeyCount);
  for (int32_t k = 1; k <= storeyCount; ++k)
    std::printf("%s%s %.2f", k == 1 ? " " : "|", tirk::platform::Utf16ToUtf8(storeys->GetGeschoss(k)->name).c_str(),
                storeys->GetGeschoss(k)->floorLevel);
  std::printf("\n");
  for (const auto& [foot, floor] : floors)
    std::printf("walls on %.2f: %d openings %d\n", static_cast<double>(foot) / 100.0, floor.walls, floor.openings);
  for (auto& [foot, floor] : floors) {
    std::printf("box on %.2f: %.2f x %.2f from %.2f %.2f\n", static_cast<double>(foot) / 100.0, floor.box.Width(),
                floor.box.Depth(), floor.box.lo[0], floor.box.lo[1]);
    std::sort(floor.openingWidths.begin(), floor.openingWidths.end());
    std::printf("opening widths on %.2f:", static_cast<double>(foot) / 100.0);
    for (double w : floor.openingWidths) std::printf(" %.2f", w);
    std::printf("\n");
  }
  std::printf("askew walls %d\n", askewWalls);
  std::vector<std::string> drawings;
  for (int32_t cursor = GETZNGLIS(), handle = 0; LISNEXT(cursor, handle) != 0;) {
    ZngDescriptor d;
    if (d.Load(handle)) drawings.push_back(tirk::platform::Utf16ToUtf8(d.name) + " " + std::to_string(d.viewKind));
  }
  std::printf("2D drawings %zu:", drawings.size());
  for (size_t i = 0; i < drawings.size(); ++i) std::printf("%s%s", i == 0 ? " " : "|", drawings[i].c_str());
  std::printf("\n");
  // The placed library symbols by the names of their definitions, sorted.
  std::vector<std::string> symbols;
  for (int32_t obj : elements) {
    const ObjEntry e = ReadObj(obj);
    if (e.act < 1 || e.cls != Ao::BibQuad::kObjClass || e.type != Ao::BibQuad::kTypeCode) continue;
    std::u16string library, symbol;
    GetBibSymNames(GETATT(obj, 10), library, symbol);
    symbols.push_back(tirk::platform::Utf16ToUtf8(library + u"/" + symbol));
  }
  std::sort(symbols.begin(), symbols.end());
  std::printf("placed symbols %zu:", symbols.size());
  for (size_t i = 0; i < symbols.size(); ++i) std::printf("%s%s", i == 0 ? " " : "|", symbols[i].c_str());
  std::printf("\n");
  int lights = 0;
  for (int32_t obj : elements) {
    const ObjEntry e = ReadObj(obj);
    if (e.act < 1) continue;
    if ((e.cls == Ao::LQuSP::kObjClass && e.type == Ao::LQuSP::kTypeCode) ||
        (e.cls == Ao::LquFlach::kObjClass && e.type == Ao::LquFlach::kTypeCode))
      ++lights;
  }
  std::printf("lights %d\n", lights);
  // The camera paths: name, segments, the film settings' frame rate and
  // picture size, the first camera's opening angle in degrees and the
  // first rounding length.
  std::vector<std::string> paths;
  for (int32_t obj : elements) {
    const ObjEntry e = ReadObj(obj);
    if (e.act < 1 || e.cls != Ao::FPfad::kObjClass || e.type != Ao::FPfad::kTypeCode) continue;
    int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
    GETFPFAD(e.rec, layer, name, figures, sequences, settings);
    FilmSettings values;
    if (settings > 0) values.Load(settings);
    double angle = 0, rounding = 0, aim[3] = {0, 0, 0};
    const std::vector<int32_t> seqs = ListValues(sequences);
    if (!seqs.empty()) {
      const ObjEntry sq = ReadObj(seqs.front());
      int32_t first = 0, second = 0;
      GETFILMSQ(sq.rec, first, second, rounding);
      int32_t kind = 0, eye = 0, target = 0;
      double distance = 0, roll = 0;
      GETKAMERA(ReadObj(first).rec, kind, eye, target, distance, angle, roll);
      PktMemGet(target, aim[0], aim[1], aim[2]);
    }
    char line[200];
    std::snprintf(line, sizeof line, " figures %zu fps %d size %dx%d angle %.1f rounding %.2f target %.2f %.2f %.2f",
                  ListValues(figures).size(), values.framesPerSecond, values.resolutionX, values.resolutionY,
                  angle * 180 / M_PI, rounding, aim[0], aim[1], aim[2]);
    paths.push_back(tirk::platform::Utf16ToUtf8(MemGetString(name)) + line);
  }
  std::printf("camera paths %zu:", paths.size());
  for (size_t i = 0; i < paths.size(); ++i) std::printf("%s%s", i == 0 ? " " : "|", paths[i].c_str());
  std::printf("\n");
  std::printf("wall faces %d with a material %d\n", wallFaces, wallFacesWithMaterial);
}

}  // namespace
