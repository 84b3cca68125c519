#include "commands/VisFilterKinds.h"

#include <string_view>

#include "commands/VisitorSnap.h"

namespace VisFilter1 {

namespace {

// A set of object kinds (class and type code), written as the table gives
// it: "1" all of class 1, "2:1-5,7" types of class 2, "*:24" type 24 of
// any class; groups apart by spaces.
struct KindSet {
  uint8_t wholeClasses = 0;  // bit c: every type of class c (0 to 7)
  uint64_t types[8][2] = {};
  uint64_t anyClass[2] = {};

  bool Holds(int32_t objClass, int32_t type) const {
    const bool known = type >= 0 && type < 128;
    if (known && (anyClass[type / 64] >> (type % 64) & 1)) return true;
    if (objClass < 0 || objClass > 7) return false;
    if (wholeClasses >> objClass & 1) return true;
    return known && (types[objClass][type / 64] >> (type % 64) & 1);
  }
};

consteval int Number(std::string_view text, size_t& i) {
  int n = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') n = n * 10 + (text[i++] - '0');
  return n;
}

consteval KindSet Kinds(std::string_view text) {
  KindSet set;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const bool any = text[i] == '*';
    const int objClass = any ? (++i, -1) : Number(text, i);
    if (i == text.size() || text[i] != ':') {
      set.wholeClasses |= static_cast<uint8_t>(1u << objClass);
      continue;
    }
    ++i;
    for (;;) {
      const int first = Number(text, i);
      int last = first;
      if (i < text.size() && text[i] == '-') last = Number(text, ++i);
      for (int t = first; t <= last; ++t) {
        uint64_t* word = any ? &set.anyClass[t / 64] : &set.types[objClass][t / 64];
        *word |= uint64_t{1} << (t % 64);
      }
      if (i == text.size() || text[i] != ',') break;
      ++i;
    }
  }
  return set;
}

enum class Answer : uint8_t { Listed, AllButListed };
enum class Colour : uint8_t {
  Plain,              // the filter's default answer
  NoneInMasonry,      // colour 0 refused while the owner draws masonry
  Coloured,           // colour 0 refused
  AllInFilledBodies,  // every colour while a filled body is visited
};
enum class Collection : uint8_t { Plain, TopLevel };
enum class Choice : uint8_t {
  Plain,
  Picked3D0,    // the picked 3D object, level 0
  Picked3D1,    // the picked 3D object, level 1
  FirstListed,  // the first element of the path of a chosen kind
};

}  // namespace

struct KindRow {
  KindRule rule;
  int8_t lines, texts, lock;  // lines and texts snapped, locked layers editable
  bool currentLayer;          // the current-layer restriction of 5081 and 5007
  bool topLevelOnly;          // deeper objects (and those of depth 0) all pass
  Answer answer;
  KindSet kinds;
  Colour colour = Colour::Plain;
  Collection collection = Collection::Plain;
  Choice choice = Choice::Plain;
  KindSet chosen = {};
  int8_t refusedPart = -1;
};

namespace {

using A = Answer;
using R = KindRule;

// One row a filter, in the order of KindRule.
constexpr KindRow kRows[] = {
    {R::Punkt, 1, 1, 1, false, false, A::AllButListed, Kinds("2:11,13-15"), Colour::NoneInMasonry},
    {R::Schnittpunkt, 1, 0, 1, false, false, A::Listed, Kinds("1:1,3-5,10 2:1-8,19,20,24,25,61,68,70-72 3 4 6:22,23"),
     Colour::NoneInMasonry},
    {R::BEMA_EING, 1, 0, 1, false, false, A::Listed, Kinds("1:1,3-5,10 2:1-5,7,20,24,25,61,68,69,71,72 3 6:22,23"),
     Colour::Coloured},
    {R::BEMA_EING_BK1, 1, 0, 1, false, false, A::Listed, Kinds("1:3-5,10 2:1-5,7,20,24,25,61,68,71,72 3 6:22,23"),
     Colour::Coloured},
    {R::MK_Schnitt, 1, 0, 1, false, false, A::Listed, Kinds("1:1,10 2:1-5,7,20,24,25,61,68,71,72 3 6:22,23")},
    {R::ClipBrd, 1, 1, 1, true, true, A::AllButListed, Kinds("2:4,17 6:23"), Colour::Plain, Collection::TopLevel},
    {R::BIBL_INB, 1, 1, 1, true, true, A::AllButListed, Kinds("2:4,17,65,70,73,74 6:23"), Colour::Plain,
     Collection::TopLevel},
    {R::BIBL_INB_ATTR, 0, 1, 1, true, true, A::Listed, Kinds("2:9"), Colour::Plain, Collection::TopLevel},
    {R::TEXT_LOES, 0, 1, 0, true, false, A::Listed, Kinds("1:11 2:10"), Colour::Plain, Collection::TopLevel},
    {R::TEXT_Uebernahme, 0, 1, 1, false, false, A::Listed, Kinds("1:11 2:9,10,24,64 3:3 6:22,23"), Colour::Plain,
     Collection::Plain, Choice::FirstListed, Kinds("2:9,10,64")},
    {R::VOLL, 1, 0, 0, true, false, A::Listed, Kinds("1 2:1-3,61 3:3"), Colour::Plain, Collection::Plain,
     Choice::Picked3D0},
    {R::Netz, 1, 0, 0, true, false, A::Listed, Kinds("1 2:19"), Colour::Plain, Collection::TopLevel},
    {R::Profil, 1, 0, 0, true, false, A::Listed, Kinds("1 2:20"), Colour::Plain, Collection::TopLevel},
    {R::ProfilPunkt,
     1,
     0,
     0,
     true,
     false,
     A::Listed,
     Kinds("1 2:20"),
     Colour::Plain,
     Collection::Plain,
     Choice::Plain,
     {},
     21},
    {R::ProfilUebernahme, 1, 0, 1, false, false, A::Listed, Kinds("1 2:20 6:22,23"), Colour::Plain, Collection::Plain,
     Choice::FirstListed, Kinds("2:20")},
    {R::FPfad, 1, 0, 0, true, false, A::Listed, Kinds("1 6:59")},
    {R::VGrd, 1, 0, 0, true, false, A::Listed, Kinds("1 6:58")},
    {R::VPORT_NEUP, 1, 0, 0, false, true, A::Listed, Kinds("2:65")},
    {R::LSCH_SCHN, 1, 0, 0, true, false, A::Listed, Kinds("1 2:1-5,7,16,17,19,20,61 3:3"), Colour::AllInFilledBodies,
     Collection::Plain, Choice::Picked3D1},
    {R::TRIM_VERS2, 1, 0, 0, true, false, A::Listed, Kinds("1:1,3-5,10 2:1-5,7,19,20,24,25,61,68,71,72 3 6:22,23")},
    {R::TRIM_WEND, 1, 0, 0, true, false, A::Listed, Kinds("1 3:3 *:24,61")},
};

constexpr bool InRuleOrder() {
  int i = 0;
  for (const KindRow& row : kRows)
    if (row.rule != static_cast<KindRule>(i++)) return false;
  return i == static_cast<int>(KindRule::Count);
}
static_assert(InRuleOrder(), "one row a filter, in the order of KindRule");

int32_t ClassOfRef(const ObjRef* r) { return r ? r->objClass : 0; }
int32_t TypeOfRef(const ObjRef* r) { return r ? r->typeCode : 0; }

}  // namespace

KindFilter::KindFilter(KindRule rule, VisitorSnap* o) : VisFilter(o), m_row(kRows[static_cast<int>(rule)]) {
  snapLines = m_row.lines;
  snapTexts = m_row.texts;
  ignoreLock = m_row.lock;
  if (m_row.currentLayer) InitLayerRestriction();
}

int32_t KindFilter::AcceptObject(ObjRef* ref) {
  if (m_row.topLevelOnly && OwnerDepth() != 1) return 1;
  const bool listed = m_row.kinds.Holds(ClassOfRef(ref), TypeOfRef(ref));
  return listed == (m_row.answer == Answer::Listed) ? 1 : 0;
}

int32_t KindFilter::AcceptColour(int32_t colour, int32_t lineType) {
  switch (m_row.colour) {
    case Colour::Plain:
      break;
    case Colour::NoneInMasonry:
      return colour == 0 && owner && owner->substituteColour > 0 ? 0 : 1;
    case Colour::Coloured:
      return colour != 0 ? 1 : 0;
    case Colour::AllInFilledBodies:
      if (owner && owner->fillBodyLevel > 0) return 1;
      break;
  }
  return VisFilter::AcceptColour(colour, lineType);
}

int32_t KindFilter::AcceptPart(int32_t partKind) {
  if (m_row.refusedPart >= 0) return partKind == m_row.refusedPart ? 0 : 1;
  return VisFilter::AcceptPart(partKind);
}

void KindFilter::Collect(ObjRef* ref, int32_t* listHead, int32_t* insideState) {
  if (m_row.collection == Collection::TopLevel)
    CollectTopLevel(ref, listHead, insideState);
  else
    VisFilter::Collect(ref, listHead, insideState);
}

int32_t KindFilter::ChooseElement(VSnapInfo* result) {
  switch (m_row.choice) {
    case Choice::Plain:
      break;
    case Choice::Picked3D0:
      return result ? result->GetPicked3DObject(0) : 0;
    case Choice::Picked3D1:
      return result ? result->GetPicked3DObject(1) : 0;
    case Choice::FirstListed:
      if (!result) return 0;
      for (int i = 0; i < VSnapInfo::kPathSize; ++i) {
        const int32_t e = result->GetPathElem(i);
        if (e <= 0) continue;
        int32_t c = 0, t = 0;
        ObjectKind(e, c, t);
        if (m_row.chosen.Holds(c, t)) return e;
      }
      return 0;
  }
  return VisFilter::ChooseElement(result);
}

}  // namespace VisFilter1
