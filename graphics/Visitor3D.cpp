#include "graphics/Visitor3D.h"

#include "app/DebugLog.h"
#include "graphics/DrawServices.h"
#include "graphics/VisitorDraw.h"
#include "kernel/views.h"
#include "model/AoArc.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoBemassung.h"
#include "model/AoBogen4P.h"
#include "model/AoDach.h"
#include "model/AoEMau.h"
#include "model/AoFlaeche.h"
#include "model/AoFBVoll.h"
#include "model/AoLeer.h"
#include "model/AoLine.h"
#include "model/AoMarker.h"
#include "model/film/AoFilm.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "model/AoMZug.h"
#include "model/AoPoint.h"
#include "model/AoPoly.h"
#include "model/AoProfil.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/AoVGrd.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand10.h"
#include "model/AoWand3.h"
#include "model/AoWandDB.h"
#include "model/AoWandNische.h"
#include "model/formattedtext/FormText3D.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/StoreChanges.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

namespace {

template <class Kind>
int16_t LayerOf(const Kind& object) {
  if constexpr (requires { object.layer; })
    return object.layer;
  else
    return 0;
}

template <class Kind>
int16_t ViewCodeOf(const Kind& object) {
  if constexpr (requires { object.viewCode; })
    return object.viewCode;
  else
    return 0;
}

// What the drawing of an object reads first, asked for ahead (see
// VisitObject): stage 1 what its record names, stage 2 what that names in
// turn. Kinds whose drawing reads little beyond their record are passed
// over.
void AskAhead(int32_t record, ElementKind kind, int32_t stage) {
  switch (kind) {
    case ElementKind::Line:
      if (stage == 2) Ao::Line::AskAhead(record);
      return;
    case ElementKind::MK:
      Ao::MK::AskAhead(record, stage);
      return;
    case ElementKind::BK:
      Ao::BK::AskAhead(record, stage);
      return;
    default:
      return;
  }
}

// A walk over the whole drawing reads, for every object, its list cell,
// its table entry and its kind; while the object table and the word
// store's blocks stay as they were, the next walk of the same list would
// read the same. So a complete walk of a list at the top (not a member
// walk) keeps what it read, stamped with the stores' structure count, and
// a later walk of that list at the same count takes it from there: no list
// cells, no table entries, the kinds for the look ahead at hand. Records
// and points are read live by every visit, so their contents may change
// (a symbol's busy flag, a moved point). A visit that changes the
// structure (the count moves on) ends the kept part: the walk goes on live
// from the list cell after the object last visited, as a live walk would.
// While a read trace is installed every walk is live (the trace sees
// every read).
//
// A line's drawing reads its record only for its pen, line type and two
// point numbers. So a kept walk during which no store changed at all (the
// full change count, which also moves with records rewritten in place and
// points set) keeps those fields of each shown line too, stamped with that
// count; a later walk at the same full count, by a visitor whose protocol
// is the plain one for lines (RetainedLineDrawer), hands each line straight
// to its drawing (Ao::Line::DrawFields, all of a line's Draw): no record
// load and none of the protocol's calls. The drawing itself runs as it
// would (points, pens, line types, the view, the parameters are all read
// there). As soon as a visit changes a store the rest of the walk visits
// each object again.
struct PlannedObject {
  // The object's number, table entry and the walk's extra value (set anew by each walk).
  ObjRef reference;
  int32_t next;      // the list cell after this object's
  ElementKind kind;  // None where nothing is asked ahead (hidden objects)
};

// A shown line's fields, as its record held them; number 0 for any other object.
struct KeptLine {
  int32_t number = 0;
  int16_t pen = 0;
  int16_t lineType = 0;
  int32_t points[2] = {0, 0};
};

struct WalkPlan {
  int32_t list = 0;
  uint64_t changes = 0;
  std::shared_ptr<const std::vector<PlannedObject>> objects;
  // One per object, read within a walk that changed nothing, and the full
  // change count of that walk; null when not read so.
  std::shared_ptr<const std::vector<KeptLine>> lines;
  uint64_t linesAt = 0;
  // Kept walks that read the lines' fields again and changed a store
  // meanwhile: after kReadsTried the plan's walks no longer try (the
  // drawing's own visits change the stores). A list without a shown line
  // starts there.
  int32_t failedReads = 0;
};
constexpr int32_t kReadsTried = 2;

// The fields of the object as the line's visit reads them.
KeptLine DecodeLine(const PlannedObject& o, ObjRef& reference) {
  if (o.kind != ElementKind::Line) return {};
  Ao::Line line(&reference);
  return {reference.objectNumber, line.pen, line.lineType, {line.points[0], line.points[1]}};
}

// Lists shorter than this are walked live: keeping them costs more than it saves.
constexpr std::size_t kMinPlannedObjects = 4;

// The two lists walked last (a drawing's objects and its library, say).
struct WalkPlans {
  WalkPlan kept[2];
  uint64_t taken = 0;
  uint64_t replayed = 0;
  uint64_t linesDrawn = 0;
  uint64_t memberLines = 0;
  WalkPlan* Find(int32_t list, uint64_t changes) {
    for (WalkPlan& p : kept)
      if (p.objects && p.list == list && p.changes == changes) return &p;
    return nullptr;
  }
  // lines: empty where they were not read within a walk that changed nothing.
  void Keep(int32_t list, uint64_t changes, std::vector<PlannedObject>&& objects, std::vector<KeptLine>&& lines,
            uint64_t linesAt) {
    kept[1] = std::move(kept[0]);
    kept[0].list = list;
    kept[0].changes = changes;
    const bool anyLine = std::any_of(objects.begin(), objects.end(),
                                     [](const PlannedObject& o) { return o.kind == ElementKind::Line; });
    kept[0].objects = std::make_shared<const std::vector<PlannedObject>>(std::move(objects));
    kept[0].lines = anyLine && lines.size() == kept[0].objects->size()
                        ? std::make_shared<const std::vector<KeptLine>>(std::move(lines))
                        : nullptr;
    kept[0].linesAt = linesAt;
    kept[0].failedReads = anyLine ? 0 : kReadsTried;
  }
};

WalkPlans& Plans() {
  thread_local WalkPlans plans;
  return plans;
}

ElementKind AskedKind(const ObjRef& r) { return r.activity > 0 ? KindOf(r.objClass, r.typeCode) : ElementKind::None; }

std::vector<ObjRef*>& OwnerTable() {
  static std::vector<ObjRef*> table;
  return table;
}

}  // namespace

int32_t Visitor3D::Reset() {
  depth = 0;
  layerTestOff = 0;
  state1 = 0;
  state2 = 1;
  blockDepth = 0;
  state3 = 0;
  return 0;
}

const Visitor3D::Ahead& Visitor3D::PeekAhead(int32_t n) {
  Ahead& a = m_ahead[static_cast<uint32_t>(n) % kAhead];
  if (a.number == n) return a;
  a.number = n;
  a.record = 0;
  a.kind = ElementKind::None;
  int32_t record = 0, type = 0;
  if (!IdxMemPeek(n, record, type) || record <= 0) return a;
  ObjRef r;
  r.SetTypeWord(type);
  // Hidden objects are not drawn: nothing to ask for.
  if (r.activity <= 0) return a;
  a.record = record;
  a.kind = KindOf(r.objClass, r.typeCode);
  return a;
}

int32_t Visitor3D::VisitObject(int32_t obj, int32_t extra) {
  ObjRef reference(obj, extra);
  return VisitLive(reference);
}

int32_t Visitor3D::VisitLive(ObjRef& reference) {
  const int32_t obj = reference.objectNumber;
  // Walks go through the objects mostly in the order of their numbers, so
  // the next ones are asked for while this one is drawn, in stages that
  // each read only what an earlier visit brought to hand: the record four
  // on (the nearer ones were asked for by the visits before), the parts the
  // record two on names, the points of the next one. Each table entry on
  // the way is read once: what the entry four on gave is kept for the
  // stages of the two visits that follow. A figure list visited within its
  // owner keeps to this order closely enough. A visit away from the last
  // one asks for the next records only: the stages' reads would wait for
  // memory there.
  const int64_t step = static_cast<int64_t>(obj) - m_lastVisited;
  m_lastVisited = obj;
  if (step >= -2 && step <= 4 && obj < INT32_MAX - 8) {
    const Ahead& far = PeekAhead(obj + 4);
    if (far.record > 0) MemPrefetch(&far.record, 1);
    IdxMemPrefetchEntry(obj + 8);
    const Ahead& second = PeekAhead(obj + 2);
    if (second.record > 0) AskAhead(second.record, second.kind, 1);
    const Ahead& next = PeekAhead(obj + 1);
    if (next.record > 0) AskAhead(next.record, next.kind, 2);
  } else {
    // A new run: what was kept may be of an earlier state of the table.
    for (Ahead& a : m_ahead) a = Ahead{};
    IdxMemPrefetchFollowing(obj, 4);
  }
  return Visit(reference);
}

void Visitor3D::VisitLiveFrom(int32_t cursor, int32_t extra) {
  int32_t obj = 0;
  while (MemListNext(cursor, obj)) VisitObject(obj, extra);
}

// A member walk of a drawing visitor whose protocol is the plain one for
// lines (RetainedLineDrawer): a shown line's visit comes to its Draw with
// the fields of its record, which this walk hands over directly, read in
// place where it can; every other object is visited as by the live walk.
// A line asks nothing ahead: its record and points are read at once, and
// the live walk's look ahead costs more there than it saves (a member list
// holds a few lines, each list a new run).
void Visitor3D::VisitMembersDrawingLines(int32_t cursor, int32_t extra, VisitorGraf& drawer) {
  uint64_t& handed = Plans().memberLines;
  // The screen's drawers take the fields without the model's operations
  // (asked again after any other visit, which might change them).
  VisitorDraw* direct = VisitorDraw::DirectLineDrawer(drawer);
  const auto draw = [&](int16_t pen, int16_t lineType, const int32_t (&points)[2]) {
    if (direct)
      direct->DrawLineFields(pen, lineType, points);
    else
      Ao::Line::DrawFields(drawer, pen, lineType, points);
  };
  int32_t obj = 0;
  while (MemListNext(cursor, obj)) {
    ObjRef reference(obj, extra);
    if (reference.activity <= 0 || KindOf(reference.objClass, reference.typeCode) != ElementKind::Line) {
      VisitObject(obj, extra);
      direct = VisitorDraw::DirectLineDrawer(drawer);
      continue;
    }
    int16_t pen = 0, lineType = 0;
    int32_t points[2] = {0, 0};
    // The walk's depth is at least 1 here: the visit's BeginObject keeps
    // the drawer's state as it is, so it is left out with the rest.
    ++depth;
    if (Ao::Line::ReadInPlace(reference.recordHandle, pen, lineType, points)) {
      draw(pen, lineType, points);
    } else {
      Ao::Line line(&reference);
      draw(line.pen, line.lineType, line.points);
    }
    --depth;
    ++handed;
  }
}

uint64_t Visitor3D::KeptWalks() { return Plans().taken; }

int32_t Visitor3D::VisitList(int32_t list, int32_t extra) {
  using tirk::store::StoreStructureChangeCount;
  // An empty list (a body's many parts without figures): nothing to walk.
  if (list <= 0) return 0;
  // Member walks (within a visit) and traced walks stay live; a plain
  // drawer's member walks hand their lines over directly.
  if (depth != 0 || list <= 0 || tirk::store::g_readTrace != nullptr) {
    VisitorGraf* const drawer =
        depth > 0 && list > 0 && tirk::store::g_readTrace == nullptr ? RetainedLineDrawer() : nullptr;
    if (drawer)
      VisitMembersDrawingLines(list, extra, *drawer);
    else
      VisitLiveFrom(list, extra);
    return 0;
  }
  const uint64_t changes = StoreStructureChangeCount();
  if (Plans().Find(list, changes)) {
    VisitKept(list, changes, extra);
    return 0;
  }
  // Live, keeping what was read while no visit changes the structure.
  const uint64_t allChanges = tirk::store::StoreChangeCount(), undoneBefore = m_undoneWrites;
  // No store holds other contents than at the start (writes undone aside).
  const auto unchanged = [&] { return tirk::store::StoreChangeCount() == allChanges + (m_undoneWrites - undoneBefore); };
  std::vector<PlannedObject> objects;
  std::vector<KeptLine> lines;
  int32_t cursor = list;
  int32_t obj = 0;
  while (MemListNext(cursor, obj)) {
    ObjRef reference(obj, extra);
    if (StoreStructureChangeCount() == changes) {
      objects.push_back({reference, cursor, AskedKind(reference)});
      if (unchanged()) lines.push_back(DecodeLine(objects.back(), reference));
    }
    VisitLive(reference);
  }
  if (StoreStructureChangeCount() == changes && objects.size() >= kMinPlannedObjects) {
    if (!unchanged()) lines.clear();
    Plans().Keep(list, changes, std::move(objects), std::move(lines), tirk::store::StoreChangeCount());
  }
  return 0;
}

void Visitor3D::VisitKept(int32_t list, uint64_t changes, int32_t extra) {
  using tirk::store::StoreChangeCount;
  using tirk::store::StoreStructureChangeCount;
  WalkPlan* plan = Plans().Find(list, changes);
  // Held here: a walk started by a visit may keep other lists meanwhile.
  const std::shared_ptr<const std::vector<PlannedObject>> kept = plan->objects;
  const std::shared_ptr<const std::vector<KeptLine>> keptLines = plan->lines;
  const std::vector<PlannedObject>& objects = *kept;
  ++Plans().taken;
  const std::size_t n = objects.size();
  const uint64_t allChanges = StoreChangeCount(), undoneBefore = m_undoneWrites;
  const auto unchanged = [&] { return StoreChangeCount() == allChanges + (m_undoneWrites - undoneBefore); };
  // Lines kept by a walk at this full count, drawn from there while nothing changes.
  const bool current = keptLines && plan->linesAt == allChanges;
  VisitorGraf* const drawer = current ? RetainedLineDrawer() : nullptr;
  const KeptLine* const lines = drawer ? keptLines->data() : nullptr;
  if (lines) ++Plans().replayed;
  // Where the lines' fields are out of date, the walk reads them again
  // (kept when the walk changes nothing).
  const bool read = !current && plan->failedReads < kReadsTried;
  std::vector<KeptLine> fresh;
  if (read) fresh.reserve(n);
  bool replay = lines != nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    if (replay) {
      const std::size_t first = i;
      VisitorDraw* const direct = VisitorDraw::DirectLineDrawer(*drawer);
      for (; i < n && lines[i].number != 0; ++i) {
        if (!unchanged()) [[unlikely]]
          break;
        const KeptLine& line = lines[i];
        ++depth;
        if (direct)
          direct->DrawLineFields(line.pen, line.lineType, line.points);
        else
          Ao::Line::DrawFields(*drawer, line.pen, line.lineType, line.points);
        --depth;
      }
      if (i > first) {
        m_lastVisited = lines[i - 1].number;
        Plans().linesDrawn += i - first;
      }
      if (i == n) break;
      if (!unchanged()) replay = false;
    }
    if (StoreStructureChangeCount() != changes) {
      // i >= 1: the count stood at the start
      for (Ahead& a : m_ahead) a = Ahead{};
      VisitLiveFrom(objects[i - 1].next, extra);
      return;
    }
    const PlannedObject& o = objects[i];
    ObjRef reference = o.reference;
    reference.extra = extra;
    if (read && unchanged()) fresh.push_back(DecodeLine(o, reference));
    // The look ahead of the live walk, from what was kept.
    if (i + 4 < n && objects[i + 4].reference.recordHandle > 0 && objects[i + 4].kind != ElementKind::None)
      MemPrefetch(&objects[i + 4].reference.recordHandle, 1);
    if (const int32_t r = i + 2 < n ? objects[i + 2].reference.recordHandle : 0; r > 0)
      AskAhead(r, objects[i + 2].kind, 1);
    if (const int32_t r = i + 1 < n ? objects[i + 1].reference.recordHandle : 0; r > 0)
      AskAhead(r, objects[i + 1].kind, 2);
    m_lastVisited = reference.objectNumber;
    Visit(reference);
  }
  for (Ahead& a : m_ahead) a = Ahead{};
  // Lines kept (or read again) in a walk that changed nothing stand for
  // the stores as they are now; the count moved on by the writes undone.
  if (!current && !read) return;
  WalkPlan* same = Plans().Find(list, changes);
  if (!same || same->objects != kept) return;
  if (current) {
    if (unchanged() && same->lines == keptLines) same->linesAt = StoreChangeCount();
    return;
  }
  if (fresh.size() == n && unchanged()) {
    same->lines = std::make_shared<const std::vector<KeptLine>>(std::move(fresh));
    same->linesAt = StoreChangeCount();
  } else {
    ++same->failedReads;
  }
}

uint64_t Visitor3D::RetainedWalks() { return Plans().replayed; }
uint64_t Visitor3D::RetainedLines() { return Plans().linesDrawn; }
uint64_t Visitor3D::DirectMemberLines() { return Plans().memberLines; }

VisitorGraf* Visitor3D::RetainedLineDrawer() { return nullptr; }

int32_t Visitor3D::Accept(ObjRef& reference) { return reference.activity > 0 ? 1 : 0; }

int32_t Visitor3D::IsLayerVisible(int32_t layer) {
  if (layerTestOff != 0) return 1;
  return LayerVisible(layer);
}

int32_t Visitor3D::ViewVisible(int32_t viewCode) {
  if (viewCode < 1) return 1;
  return ANSVERGL(viewCode) > 0 ? 1 : 0;
}

int32_t Visitor3D::IsViewVisible(int32_t viewCode) { return ViewVisible(viewCode); }

void Visitor3D::VisitUnknown(ObjRef& reference) {
  char text[96];
  std::snprintf(text, sizeof text, "VisUnKnown! id: %d, type: %d, subtype: %d", reference.objectNumber,
                reference.objClass, reference.typeCode);
  GetDrawServices().ShowMessageBox(text, "Visitor3D");
  DebugLog("VisUnknown: \n");
  DebugLog("id: %d, type: %d, subtype: %d\n", reference.objectNumber, reference.objClass, reference.typeCode);
}

void Visitor3D::BeginObject(ObjRef&) {}
int32_t Visitor3D::EndObject(ObjRef&) { return 1; }
void Visitor3D::VisitOther(Ao::OTyp&) {}

void Visitor3D::VisitLine(Ao::Line& o) { VisitOther(o); }
void Visitor3D::VisitPoint(Ao::Point& o) { VisitOther(o); }
void Visitor3D::VisitArc(Ao::Arc& o) { VisitOther(o); }
void Visitor3D::VisitBogen4P(Ao::Bogen4P& o) { VisitOther(o); }
void Visitor3D::VisitText(Ao::Text& o) { VisitOther(o); }
void Visitor3D::VisitBat(Ao::Bat& o) { VisitOther(o); }
void Visitor3D::VisitVoll(Ao::Voll& o) { VisitOther(o); }
void Visitor3D::VisitDach(Ao::Dach& o) { VisitOther(o); }
void Visitor3D::VisitWand3(Ao::Wand3& o) { VisitOther(o); }
void Visitor3D::VisitWand(Ao::Wand& o) { VisitOther(o); }
void Visitor3D::VisitLeer(Ao::Leer& o) { VisitOther(o); }
void Visitor3D::VisitPoly(Ao::Poly& o) { VisitOther(o); }
void Visitor3D::VisitBibQuad(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitEFl(Ao::EFl& o) { VisitOther(o); }
void Visitor3D::VisitEMau(Ao::EMau& o) { VisitOther(o); }
void Visitor3D::VisitETxt(Ao::ETxt& o) { VisitOther(o); }
void Visitor3D::VisitTxtB(Ao::TxtB& o) { VisitOther(o); }
void Visitor3D::VisitMK(Ao::MK& o) { VisitOther(o); }
void Visitor3D::VisitHK(Ao::HK& o) { VisitOther(o); }
void Visitor3D::VisitWK(Ao::WK& o) { VisitOther(o); }
void Visitor3D::VisitBK(Ao::BK& o) { VisitOther(o); }
void Visitor3D::VisitFK(Ao::FK& o) { VisitOther(o); }
void Visitor3D::VisitFBVoll(Ao::FBVoll& o) { VisitOther(o); }
void Visitor3D::VisitFBLeer(Ao::FBLeer& o) { VisitOther(o); }
void Visitor3D::VisitLQuSP(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitNetz(Ao::Netz& o) { VisitOther(o); }
void Visitor3D::VisitProfil(Ao::Profil& o) { VisitOther(o); }
void Visitor3D::VisitLquFlach(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitMZug(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitBibSym(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFlaeche(Ao::Flaeche& o) { VisitOther(o); }
void Visitor3D::VisitVBlock(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitVGrd(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFPfad(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFilmSq(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitKamera(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFormText3D(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitFramed(Ao::OTyp& o) { VisitOther(o); }
void Visitor3D::VisitWand10(Ao::Wand10& o) { VisitOther(o); }
void Visitor3D::VisitWandDB(Ao::WandDB& o) { VisitOther(o); }
void Visitor3D::VisitWandNische(Ao::WandNische& o) { VisitOther(o); }
void Visitor3D::VisitMarker(Ao::OTyp& o) { VisitOther(o); }

template <class Kind, auto Visit>
void Visitor3D::VisitAs(Visitor3D& v, ObjRef& reference, int tests) {
  Kind object(&reference);
  if ((tests & kVisitView) && v.IsViewVisible(ViewCodeOf(object)) == 0) return;
  if ((tests & kVisitLayer) && v.IsLayerVisible(LayerOf(object)) == 0) return;
  (v.*Visit)(object);
}

void Visitor3D::VisitChain(Visitor3D& v, ObjRef& reference, int) {
  Ao::MZug run;
  run.Load(&reference);
  v.VisitMZug(run);
}

// A definition is visited only while no visit of it runs: its busy flag
// (kept in its record) ends a symbol that places itself.
void Visitor3D::VisitSymbol(Visitor3D& v, ObjRef& reference, int) {
  using tirk::store::StoreChangeCount;
  Ao::BibSym symbol(&reference);
  if (symbol.IsInUse()) return;
  const uint64_t before = StoreChangeCount();
  symbol.SetInUse(1);
  const bool flagWritten = StoreChangeCount() == before + 1;
  v.VisitBibSym(symbol);
  const bool nothingBetween = StoreChangeCount() == before + 1;
  Ao::BibSym after(&reference);
  after.SetInUse(0);
  // The flag set and cleared again, nothing else written: the stores hold what they held.
  if (flagWritten && nothingBetween && StoreChangeCount() == before + 2) v.m_undoneWrites += 2;
}

void Visitor3D::VisitBlock(Visitor3D& v, ObjRef& reference, int) {
  ++v.blockDepth;
  Ao::VBlock block(&reference);
  v.VisitVBlock(block);
  --v.blockDepth;
}

Visitor3D::KindVisit Visitor3D::KindVisitOf(ElementKind kind) {
  static constexpr KindVisit kRows[] = {
      VisitAs<Ao::Line, &Visitor3D::VisitLine>,              // Line
      VisitAs<Ao::Point, &Visitor3D::VisitPoint>,            // Point
      VisitAs<Ao::Arc, &Visitor3D::VisitArc>,                // Arc
      VisitAs<Ao::Bogen4P, &Visitor3D::VisitBogen4P>,        // Bogen4P
      VisitAs<Ao::Text, &Visitor3D::VisitText>,              // Text
      VisitAs<Ao::Bat, &Visitor3D::VisitBat>,                // Bat
      VisitAs<Ao::Voll, &Visitor3D::VisitVoll>,              // Voll
      VisitAs<Ao::Dach, &Visitor3D::VisitDach>,              // Dach
      VisitAs<Ao::Wand3, &Visitor3D::VisitWand3>,            // Wand3
      VisitAs<Ao::Leer, &Visitor3D::VisitLeer>,              // Leer
      VisitAs<Ao::Poly, &Visitor3D::VisitPoly>,              // Poly
      VisitAs<Ao::BibQuad, &Visitor3D::VisitBibQuad>,        // BibQuad
      VisitAs<Ao::EFl, &Visitor3D::VisitEFl>,                // EFl
      VisitAs<Ao::EMau, &Visitor3D::VisitEMau>,              // EMau
      VisitAs<Ao::ETxt, &Visitor3D::VisitETxt>,              // ETxt
      VisitAs<Ao::TxtB, &Visitor3D::VisitTxtB>,              // TxtB
      VisitAs<Ao::MK, &Visitor3D::VisitMK>,                  // MK
      VisitAs<Ao::HK, &Visitor3D::VisitHK>,                  // HK
      VisitAs<Ao::WK, &Visitor3D::VisitWK>,                  // WK
      VisitAs<Ao::BK, &Visitor3D::VisitBK>,                  // BK
      VisitAs<Ao::FK, &Visitor3D::VisitFK>,                  // FK
      VisitAs<Ao::FBVoll, &Visitor3D::VisitFBVoll>,          // FBVoll
      VisitAs<Ao::FBLeer, &Visitor3D::VisitFBLeer>,          // FBLeer
      VisitAs<Ao::LQuSP, &Visitor3D::VisitLQuSP>,            // LQuSP
      VisitAs<Ao::Netz, &Visitor3D::VisitNetz>,              // Netz
      VisitAs<Ao::Profil, &Visitor3D::VisitProfil>,          // Profil
      VisitAs<Ao::Wand10, &Visitor3D::VisitWand10>,          // Wand10
      VisitAs<Ao::WandDB, &Visitor3D::VisitWandDB>,          // WandDB
      VisitAs<Ao::LquFlach, &Visitor3D::VisitLquFlach>,      // LquFlach
      VisitAs<Ao::Wand, &Visitor3D::VisitWand>,              // Wand
      VisitAs<FormText3D, &Visitor3D::VisitFormText3D>,      // FormText3D
      VisitAs<Ao::WandNische, &Visitor3D::VisitWandNische>,  // WandNische
      VisitAs<Ao::Marker, &Visitor3D::VisitMarker>,          // Marker
      VisitChain,                                            // MZug
      VisitSymbol,                                           // BibSym
      VisitAs<Ao::Flaeche, &Visitor3D::VisitFlaeche>,        // Flaeche
      VisitBlock,                                            // VBlock
      VisitAs<Ao::VGrd, &Visitor3D::VisitVGrd>,              // VGrd
      VisitAs<Ao::FPfad, &Visitor3D::VisitFPfad>,            // FPfad
      VisitAs<Ao::FilmSq, &Visitor3D::VisitFilmSq>,          // FilmSq
      VisitAs<Ao::Kamera, &Visitor3D::VisitKamera>,          // Kamera
  };
  static_assert(std::size(kRows) == kElementKinds, "one row per kind");
  return kRows[static_cast<int>(kind)];
}

int32_t Visitor3D::Visit(ObjRef& r) {
  ++depth;
  if (Accept(r) == 0) {
    --depth;
    return 0;
  }
  BeginObject(r);
  const ElementKind kind = KindOf(r.objClass, r.typeCode);
  if (kind == ElementKind::None)
    VisitUnknown(r);
  else if (((m_passedOver >> static_cast<int>(kind)) & 1) == 0)
    KindVisitOf(kind)(*this, r, DescriptorOf(kind).visitTests);
  const int32_t result = EndObject(r);
  --depth;
  return result;
}

void ObjListVisit(Visitor3D& visitor, const int32_t& list) { visitor.VisitList(list, 0); }

OwnerRefScope::OwnerRefScope(ObjRef* owner) {
  if (!owner) return;
  std::vector<ObjRef*>& table = OwnerTable();
  table.push_back(owner);
  m_extra = static_cast<int32_t>(table.size());
}

OwnerRefScope::~OwnerRefScope() {
  if (m_extra == 0) return;
  std::vector<ObjRef*>& table = OwnerTable();
  // Scopes nest strictly; the table shrinks back to below this entry.
  if (table.size() >= static_cast<std::size_t>(m_extra)) table.resize(static_cast<std::size_t>(m_extra - 1));
}

ObjRef* OwnerRefOf(int32_t extra) {
  const std::vector<ObjRef*>& table = OwnerTable();
  if (extra < 1 || static_cast<std::size_t>(extra) > table.size()) return nullptr;
  return table[static_cast<std::size_t>(extra - 1)];
}
