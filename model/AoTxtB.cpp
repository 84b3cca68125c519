#include "model/AoTxtB.h"

#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/text_helpers.h"
#include "model/AoPoly.h"
#include "model/AoText.h"
#include "model/ElementSkip.h"
#include "model/KernelAccess.h"
#include "model/LayerHost.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

#include <vector>

namespace {
// Files from this version keep the name, value and flags of 3D texts.
constexpr int32_t kAttributeTextsFrom = 1320;
// Attribute texts shown: visible ones, invisible ones.
constexpr int32_t kParShowVisibleAttributes = 5606;
constexpr int32_t kParShowInvisibleAttributes = 5607;
// Characters of a counted text read from a file at most.
constexpr int32_t kMaxCountedChars = 4096;
}  // namespace

namespace Ao {

void TxtB::Fields(RecordIO& io) {
  // The lines are the block's own.
  HeadFields(io, true);
  io.Field<10>(viewCode, Att{5});
}

void TxtB::Dump(VisitorDump& visitor) { DumpLayerAndList(*this, visitor, layer, figureList); }

void TxtB::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return;
  if (ops.visitList) ops.visitList(visitor, figureList, ref);
}

int32_t TxtB::Delete() {
  DELOBJLIS(figureList);
  figureList = 0;
  return OTyp::Delete();
}

void TxtB::Skip(CadFile& file) {
  file.ReadInt();  // element number
  file.ReadInt();  // layer
  file.ReadInt();  // view code
  SkipObjectList(file);
}

void ETxt::Fields(RecordIO& io) {
  HeadFields(io, false);
  io.Field<10>(storey, Att{5});
  io.Field<16>(name);
  io.Field<20>(value);
  io.Field<24>(flags);
}

void ETxt::Dump(VisitorDump& visitor) { DumpLayerAndList(*this, visitor, layer, figureList); }

void ETxt::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return;
  if (name > 0) {
    const int32_t option = (flags & kInvisible) != 0 ? kParShowInvisibleAttributes : kParShowVisibleAttributes;
    if (GetLayerHost().GetParameterInt(option) == 0) return;
  }
  if (ops.visitList) ops.visitList(visitor, figureList, ref);
}

int32_t ETxt::Delete() {
  DELOBJLIS(figureList);
  figureList = 0;
  if (name > 0) MEMLOESI(name);
  if (value > 0) MEMLOESI(value);
  name = value = 0;
  return OTyp::Delete();
}

void ETxt::Skip(CadFile& file) {
  file.ReadInt();  // element number
  file.ReadInt();  // layer
  file.ReadInt();  // storey
  SkipObjectList(file);
  if (file.Version() < kAttributeTextsFrom) return;
  for (int i = 0; i < 2; ++i) {
    const int32_t n = file.ReadInt();
    if (n > 0) file.SkipFixString(n);
  }
  file.ReadInt();  // flags
}

}  // namespace Ao

namespace {

// The accessors' argument order of text blocks.
using TxtBFields = Ao::Fields<Ao::TxtB, &Ao::TxtB::layer, &Ao::TxtB::figureList, &Ao::TxtB::viewCode>;

}  // namespace

int32_t PUTTXTB(int32_t& obj, const int32_t& layer, const int32_t& objectList, const int32_t& viewCode) {
  return TxtBFields::NewObject(obj, Ao::TxtB::kTypeCode, layer, objectList, viewCode);
}

void GETTXTB(const int32_t& record, int32_t& layer, int32_t& objectList, int32_t& viewCode) {
  TxtBFields::Get(record, layer, objectList, viewCode);
}

int32_t GETTXTBPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::TxtB>(record, code); }
void SETTXTBPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::TxtB>(record, code, value);
}
void DELTXTB(int32_t& record) { Ao::DelRecord<Ao::TxtB>(record); }

int32_t PUTETXT(int32_t& obj, const int32_t& layer, const int32_t& elementList, const int32_t& storey) {
  return PUTETXT2(obj, layer, elementList, storey, 0, 0, 0);
}

int32_t PUTETXT2(int32_t& obj, const int32_t& layer, const int32_t& elementList, const int32_t& storey,
                 const int32_t& name, const int32_t& value, const int32_t& flags) {
  Ao::ETxt t;
  t.layer = static_cast<int16_t>(layer);
  t.figureList = elementList;
  t.storey = static_cast<int16_t>(storey);
  t.name = name;
  t.value = value;
  t.flags = flags;
  return Ao::PutObject(t, Ao::ETxt::kObjClass, Ao::ETxt::kTypeCode, obj);
}

void GETETXT(const int32_t& record, int32_t& layer, int32_t& elementList, int32_t& storey, int32_t& name,
             int32_t& value, int32_t& flags) {
  Ao::ByHandle<Ao::ETxt> t(record);
  layer = t.object.layer;
  elementList = t.object.figureList;
  storey = t.object.storey;
  name = t.object.name;
  value = t.object.value;
  flags = t.object.flags;
}

int32_t GETETXTPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::ETxt>(record, code); }
void SETETXTPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::ETxt>(record, code, value);
}
void DELETXT(int32_t& record) { Ao::DelRecord<Ao::ETxt>(record); }

// ------------------------------------------------- element module routines

namespace {

void WriteInt(int32_t value, bool& failed) {
  int32_t err = 0;
  CADWRITEI(CDATEI.file, value, err);
  failed = failed || err != 0;
}

// A counted text of the word store (one character a value) as its count and
// its characters; 0 for none.
void WriteCountedText(int32_t handle, bool& failed) {
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file) {
    failed = true;
    return;
  }
  std::vector<int32_t> values(kMaxCountedChars);
  int32_t count = 0;
  if (handle > 0) MEMGETI(handle, values.data(), kMaxCountedChars, count);
  std::u16string text;
  for (int32_t i = 0; i < count; ++i) text.push_back(static_cast<char16_t>(values[static_cast<std::size_t>(i)]));
  try {
    file->WriteInt(count);
    if (count > 0) file->WriteWChars(text.data(), count);
  } catch (const BinFile::Error&) {
    failed = true;
  }
}

// false when the file cannot give it or holds a negative count.
bool ReadCountedText(int32_t& handle) {
  handle = 0;
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file) return false;
  try {
    const int32_t n = file->ReadInt();
    if (n < 0 || n > kMaxCountedChars) return false;
    if (n == 0) return true;
    std::vector<char16_t> buffer(static_cast<std::size_t>(n) + 1);
    file->ReadFixStringConv(buffer.data(), n + 1, n);
    std::vector<int32_t> values(buffer.begin(), buffer.begin() + n);
    MEMPUTI(handle, values.data(), n);
  } catch (const BinFile::Error&) {
    return false;
  }
  return true;
}

int32_t TxtBList(int32_t record) {
  int32_t layer = 0, list = 0, view = 0;
  GETTXTB(record, layer, list, view);
  return list;
}

int32_t ETxtList(int32_t record) { return GETETXTPAR(record, 11); }

int32_t SICHTXTB(int32_t&, int32_t& record, int32_t&) {
  int32_t layer = 0, list = 0, view = 0;
  GETTXTB(record, layer, list, view);
  bool failed = false;
  WriteInt(Ao::TxtB::kFileCode, failed);
  failed = WriteRecordNumber() < 0 || failed;
  failed = Records().writeLayer(layer) != 0 || failed;
  WriteInt(view, failed);
  failed = SICHFIGREC(list) != 0 || failed;
  return failed ? -1 : 0;
}

void LESTXTB(int32_t&, int32_t& obj) {
  obj = -1;
  int32_t number = 0, layer = 0, view = 0, err = 0;
  if (ReadRecordNumber(number) != 0) return;
  if (Records().readLayer(layer) != 0) return;
  CADREADI(CDATEI.file, view, err);
  if (err != 0) return;
  int32_t list = 0;
  // A block without lines is refused like a damaged one.
  if (LESFIGREC(list) < 1) return;
  int32_t block = 0;
  PUTTXTB(block, layer, list, view);
  MapRecordNumber(number, block);
  obj = block;
}

int32_t KOPTXTB(int32_t& obj, int32_t& record, int32_t&) {
  int32_t layer = 0, list = 0, view = 0;
  GETTXTB(record, layer, list, view);
  const int32_t copied = KOPOBJLIS(list);
  int32_t copy = 0;
  PUTTXTB(copy, layer, copied, view);
  if (obj >= 1) IDXSETTAG(obj, copy);
  return copy;
}

int32_t SICHETXT(int32_t&, int32_t& record, int32_t&) {
  int32_t layer = 0, list = 0, storey = 0, name = 0, value = 0, flags = 0;
  GETETXT(record, layer, list, storey, name, value, flags);
  bool failed = false;
  WriteInt(Ao::ETxt::kFileCode, failed);
  failed = WriteRecordNumber() < 0 || failed;
  failed = Records().writeLayer(layer) != 0 || failed;
  WriteInt(storey, failed);
  failed = SICHFIGREC(list) != 0 || failed;
  WriteCountedText(name, failed);
  WriteCountedText(value, failed);
  WriteInt(flags, failed);
  return failed ? -1 : 0;
}

void LESETXT(int32_t&, int32_t& obj) {
  obj = -1;
  int32_t number = 0, layer = 0, storey = 0, err = 0;
  if (ReadRecordNumber(number) != 0) return;
  if (Records().readLayer(layer) != 0) return;
  CADREADI(CDATEI.file, storey, err);
  if (err != 0) return;
  int32_t list = 0;
  if (LESFIGREC(list) < 1) return;
  int32_t name = 0, value = 0, flags = 0;
  if (CALLG.readVersion >= kAttributeTextsFrom) {
    const bool ok = ReadCountedText(name) && ReadCountedText(value);
    if (ok) CADREADI(CDATEI.file, flags, err);
    if (!ok || err != 0) {
      if (name > 0) MEMLOESI(name);
      if (value > 0) MEMLOESI(value);
      DELOBJLIS(list);
      return;
    }
  }
  int32_t text = 0;
  PUTETXT2(text, layer, list, storey, name, value, flags);
  MapRecordNumber(number, text);
  obj = text;
}

int32_t KOPETXT(int32_t& obj, int32_t& record, int32_t&) {
  int32_t layer = 0, list = 0, storey = 0, name = 0, value = 0, flags = 0;
  GETETXT(record, layer, list, storey, name, value, flags);
  const int32_t copied = KOPOBJLIS(list);
  const int32_t nameCopy = name > 0 ? MEMCOPYI(name) : 0;
  const int32_t valueCopy = value > 0 ? MEMCOPYI(value) : 0;
  int32_t copy = 0;
  PUTETXT2(copy, layer, copied, storey, nameCopy, valueCopy, flags);
  if (obj >= 1) IDXSETTAG(obj, copy);
  return copy;
}

}  // namespace

int32_t ETXTBIBKOP(const int32_t& obj, const int32_t& record) {
  constexpr int32_t kTextChars = 256;
  int32_t layer = 0, list = 0, storey = 0, name = 0, value = 0, flags = 0;
  GETETXT(record, layer, list, storey, name, value, flags);
  int32_t cursor = list, first = 0;
  if (LISNEXT(cursor, first) == 0 || first < 1) return 0;
  std::u16string text;
  const ObjEntry e = ReadObj(first);
  if (e.cls == Ao::Text::kObjClass && e.type == Ao::Text::kTypeCode && e.rec > 0) {
    Ao::ByObject<Ao::Text> line(first);
    text = line.object.String();
  }
  if (text.size() > static_cast<std::size_t>(kTextChars)) text.resize(kTextChars);
  if (WTEXTLEER(text.c_str(), kTextChars)) return 0;
  const int32_t copied = KOPOBJLIS(list);
  int32_t copy = 0;
  PUTETXT(copy, layer, copied, storey);
  if (obj >= 1) IDXSETTAG(obj, copy);
  return copy;
}

namespace {

template <int32_t (*List)(int32_t)>
void Register(ElementKind kind, int32_t (*sich)(int32_t&, int32_t&, int32_t&), void (*les)(int32_t&, int32_t&),
              int32_t (*kop)(int32_t&, int32_t&, int32_t&), KindRoutines r) {
  r.sich = sich;
  r.les = les;
  r.kop = kop;
  r.traf = [](int32_t& record) { TRAFOBJLIS(List(record)); };
  r.ers = [](int32_t&, int32_t& record) { ERSOBJLIS(List(record)); };
  r.testErs = [](int32_t& record) { return TESTERSLIS(List(record)); };
  r.ers2 = [](int32_t&, int32_t& record) { ERSOBJLIS2(List(record)); };
  RegisterKindRoutines(kind, r);
}

}  // namespace

void RegisterTextGroupKindRoutines() {
  KindRoutines b = RegisteredKindRoutines(ElementKind::TxtB);
  Ao::AddRecordRoutines<Ao::TxtB>(b);
  Register<TxtBList>(ElementKind::TxtB, SICHTXTB, LESTXTB, KOPTXTB, b);
  KindRoutines e = RegisteredKindRoutines(ElementKind::ETxt);
  Ao::AddRecordRoutines<Ao::ETxt>(e);
  Register<ETxtList>(ElementKind::ETxt, SICHETXT, LESETXT, KOPETXT, e);
}
