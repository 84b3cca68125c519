#include "model/AoBibSym.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "model/Biblist.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "platform/codepage.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace Ao {

void BibSym::Fields(RecordIO& io) {
  io.Field<8>(useCount);
  io.Field<12>(inUse);
  io.Field<16>(name);
  io.Field<20>(description);
  io.Field<24>(lower);
  io.Field<28>(upper);
  io.Field<32>(base);
  // The members are the definition's own.
  io.Field<36>(members, Att{17, true});
  io.Field<40>(second);
  io.Field<44>(reserved);
  io.Field<48>(layerTable);
  io.Field<52>(layerState);
  io.Field<56>(bundleTable);
  io.Field<60>(third);
}

void BibSym::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.dumpList) return;
  ops.dumpList(visitor, members, ref);
  ops.dumpList(visitor, second, ref);
}

void BibSym::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (ops.visitList) ops.visitList(visitor, members, ref);
}

int32_t BibSym::Delete() {
  DELOBJLIS(members);
  MemFreeString(name);
  MemFreeString(description);
  DELOBJLIS(second);
  if (layerTable > 0) {
    ALayerTabelle scratch;
    scratch.FreeSnapshot(layerTable);
    layerTable = 0;
  }
  if (layerState > 0) {
    FreeSavedTriple(layerState);
    layerState = 0;
  }
  // No reader or writer of this program stores a layer-bundle table with a
  // symbol: bundleTable stays 0.
  DELOBJLIS(third);
  return OTyp::Delete();
}

int32_t BibSym::Insert() {
  int32_t obj = 0;
  PutObject(*this, kObjClass, kTypeCode, obj);
  Biblist::Add(obj);
  return obj;
}

void BibSym::SetInUse(int32_t flag) {
  inUse = flag != 0 ? 1 : 0;
  Update();
}

}  // namespace Ao

bool IsBibSym(int32_t obj) {
  if (obj < 1) return false;
  const ObjEntry e = ReadObj(obj);
  return e.cls == Ao::BibSym::kObjClass && e.type == Ao::BibSym::kTypeCode && e.rec > 0;
}

void GetBibSymNames(int32_t obj, std::u16string& name, std::u16string& description) {
  name.clear();
  description.clear();
  if (!IsBibSym(obj)) return;
  Ao::ByObject<Ao::BibSym> s(obj);
  name = MemGetString(s.object.name);
  description = MemGetString(s.object.description);
}

void BibSymAddRef(int32_t obj) {
  if (!IsBibSym(obj)) return;
  Ao::ByObject<Ao::BibSym> s(obj);
  ++s.object.useCount;
  s.object.Update();
}

int32_t BibSymUseCount(int32_t obj) {
  if (!IsBibSym(obj)) return 0;
  Ao::ByObject<Ao::BibSym> s(obj);
  return s.object.useCount;
}

void GETBIBSYM(const int32_t& obj, int32_t& name, int32_t& description, int32_t& lower, int32_t& upper, int32_t& base,
               int32_t& members, int32_t& second) {
  name = description = lower = upper = base = members = second = 0;
  if (!IsBibSym(obj)) return;
  Ao::ByObject<Ao::BibSym> s(obj);
  name = s.object.name;
  description = s.object.description;
  lower = s.object.lower;
  upper = s.object.upper;
  base = s.object.base;
  members = s.object.members;
  second = s.object.second;
}

int32_t GETBIBSYMPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::BibSym>(record, code); }

void GETBSYMA(const int32_t& obj, int32_t& name, int32_t& description, int32_t& members, int32_t& second) {
  int32_t lower = 0, upper = 0, base = 0;
  GETBIBSYM(obj, name, description, lower, upper, base, members, second);
}

void GETBSYMB(const int32_t& obj, int32_t& lower, int32_t& upper, int32_t& base, int32_t& members) {
  int32_t name = 0, description = 0, second = 0;
  GETBIBSYM(obj, name, description, lower, upper, base, members, second);
}

void BSYMBDXF(const int32_t& obj, double* points, int32_t& attribute) {
  int32_t lower = 0, upper = 0, base = 0, members = 0;
  GETBSYMB(obj, lower, upper, base, members);
  if (lower > 0) PKTGET(lower, points[0], points[1], points[2]);
  if (upper > 0) PKTGET(upper, points[3], points[4], points[5]);
  attribute = 0;
  for (int32_t cursor = members, element = 0; LISNEXT(cursor, element) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(element, cls, type, act, rec);
    if (cls == 2 && rec > 0) {
      attribute = GETATT(element, 1);
      return;
    }
  }
}

void GETBSYMC(const int32_t& obj, int32_t& second) {
  int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0;
  GETBIBSYM(obj, name, description, lower, upper, base, members, second);
}

void FREEBIBSYM(const int32_t& obj, const int32_t&) {
  if (!IsBibSym(obj)) return;
  Ao::ByObject<Ao::BibSym> s(obj);
  Ao::BibSym& symbol = s.object;
  // A symbol already being visited or released: a member that places the
  // symbol itself ends here.
  if (symbol.IsInUse()) return;
  symbol.SetInUse(1);
  --symbol.useCount;
  if (symbol.useCount > 0) {
    symbol.Update();
    symbol.SetInUse(0);
    return;
  }
  symbol.useCount = 0;
  symbol.Update();
  Biblist::Remove(obj);
  symbol.Delete();
  // The entry stays, without the freed record.
  s.reference.Put();
}

// ------------------------------------------------------ anonymous numbers

namespace {

// The offset is wider than the numbers: above a drawing whose numbers
// reached the last one, no number can be moved and none is.
struct SymbolNumbers {
  int32_t highest = -1;
  int64_t offset = 0;
  int32_t savedHighest = -1;
  int64_t savedOffset = 0;
};

SymbolNumbers& Numbers() {
  static SymbolNumbers n;
  return n;
}

}  // namespace

void ResetSymbolNumbers() {
  Numbers().highest = -1;
  Numbers().offset = 0;
}

void BeginSymbolMerge() {
  SymbolNumbers& n = Numbers();
  n.savedHighest = n.highest;
  n.savedOffset = n.offset;
  n.offset = static_cast<int64_t>(n.highest) + 1;
}

void EndSymbolMerge() {
  // The numbers merged in stay in the drawing: the next merge starts above
  // them too.
  SymbolNumbers& n = Numbers();
  n.highest = std::max(n.highest, n.savedHighest);
  n.offset = n.savedOffset;
}

int32_t HighestSymbolNumber() { return Numbers().highest; }

void RenumberSymbolName(const std::u16string& name, std::u16string& description) {
  if (name.empty() || name[0] != u'*') return;
  const std::string text = tirk::platform::Utf16ToUtf8(description);
  // The number the text begins with (what follows its digits goes); a
  // number beyond the numbers handed out, or one the merge would move
  // beyond them, is no group number: the symbol keeps its name as it stands.
  char* end = nullptr;
  errno = 0;
  const long long read = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE) return;
  SymbolNumbers& n = Numbers();
  const long long value = read + (n.offset > 0 ? n.offset : 0);
  if (read < INT32_MIN || read > INT32_MAX || value < INT32_MIN || value > INT32_MAX) return;
  if (n.offset > 0) description = tirk::platform::Utf8ToUtf16(std::to_string(value));
  if (value > n.highest) n.highest = static_cast<int32_t>(value);
}

int32_t IsImportedSymbol(int32_t obj) {
  std::u16string name, description;
  GetBibSymNames(obj, name, description);
  if (!name.empty() && name[0] == u'*') return 1;
  const std::u16string upper = tirk::platform::Utf16ToUpper(name);
  return upper == u"DXF" || upper == u"XREF" ? 1 : 0;
}

void DropBibSymsSince(int32_t head) {
  while (GetBiblistHead() > 0 && GetBiblistHead() != head) {
    const int32_t definition = LISVAL(GetBiblistHead());
    Biblist::Remove(definition);
    if (IsBibSym(definition)) {
      Ao::ByObject<Ao::BibSym> s(definition);
      s.object.Delete();
      DELOBJ(definition);
    }
  }
}

std::vector<int32_t> BibSymListsSince(int32_t head) {
  std::vector<int32_t> lists;
  for (int32_t cursor = GetBiblistHead(), obj = 0; cursor > 0 && cursor != head && LISNEXT(cursor, obj) != 0;) {
    int32_t name = 0, description = 0, lower = 0, upper = 0, base = 0, members = 0, second = 0;
    GETBIBSYM(obj, name, description, lower, upper, base, members, second);
    lists.push_back(members);
    lists.push_back(second);
  }
  return lists;
}

void RegisterBibSymKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::BibSym);
  r.getAtt = Ao::GetAttRoutine<Ao::BibSym>;
  RegisterKindRoutines(ElementKind::BibSym, r);
}
