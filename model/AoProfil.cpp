#include "model/AoProfil.h"

#include "app/SlotPaths.h"
#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/point_file.h"
#include "kernel/points.h"
#include "kernel/profile_file.h"
#include "model/AoFlaeche.h"
#include "model/BodyShared.h"
#include "model/ElementSkip.h"
#include "model/KernelAccess.h"
#include "model/KernelCallWrappers.h"
#include "model/ModelVisitors.h"
#include "model/ProfilModule.h"
#include "platform/codepage.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <array>
#include <vector>

namespace Ao {

std::vector<int32_t> IntArray(int32_t handle, int32_t max) {
  std::vector<int32_t> values(static_cast<size_t>(max), 0);
  int32_t count = 0;
  if (handle > 0) MEMGETI(handle, values.data(), max, count);
  values.resize(static_cast<size_t>(count > 0 ? count : 0));
  return values;
}

std::array<int32_t, Profil::kShapeWords> ShapeWords(int32_t handle) {
  std::array<int32_t, Profil::kShapeWords> words{};
  const std::vector<int32_t> v = IntArray(handle, Profil::kShapeWords);
  // A block holding more words than a shape has gives its first ones.
  for (size_t i = 0; i < v.size() && i < words.size(); ++i) words[i] = v[i];
  return words;
}

void FreeRings(int32_t& rings) {
  while (rings > 0) {
    int32_t ring = 0;
    rings = LISPOP(rings, ring);
    for (const int32_t p : IntArray(ring, Profil::kMaxEntries))
      if (p > 0) PKTLOES(p);
    if (ring > 0) MEMLOESI(ring);
  }
}

namespace {

constexpr int32_t kSolidType = 1;
constexpr int32_t kFaceGroupType = 7;
constexpr int32_t kSolidCode = 23;
constexpr int32_t kFaceGroupCode = 32;
// The shape words of the reference points, and the one never stored.
constexpr int32_t kReferencePoints = 5;
constexpr int32_t kWorkingWord = 11;
// The part kind of the faces of the generated bodies in the snap filters.
constexpr int32_t kBodyFacesPart = 21;

[[noreturn]] void Damaged(CadFile& file, int32_t value = 0) {
  throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Tell()), value};
}

CadFile& DrawingFile() {
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file) throw BinFile::Error{BinFile::kDamaged, 0, 0};
  return *file;
}

int32_t Check(int ok) {
  if (ok <= 0) throw BinFile::Error{BinFile::kDamaged, 0, 0};
  return 0;
}

void WriteText(CadFile& file, int32_t handle) {
  std::u16string text = handle > 0 ? MemGetString(handle) : std::u16string();
  if (text.size() > static_cast<size_t>(Profil::kMaxNameChars)) text.resize(Profil::kMaxNameChars);
  file.WriteShort(static_cast<int>(text.size()));
  if (!text.empty()) file.WriteWChars(text.data(), static_cast<int>(text.size()));
}

// A text of the record in the form of the file's version; its handle (0 for an empty text).
int32_t ReadText(CadFile& file, int32_t version) {
  std::u16string text;
  if (version >= Profil::kCountedTextVersion) {
    const int n = file.ReadShort();
    if (n < 0 || n > kKernelTextFileChars) Damaged(file, n);
    text.resize(static_cast<size_t>(n));
    if (n > 0) file.ReadWChars(text.data(), n);
  } else {
    char16_t buffer[Profil::kOldTextChars + 1] = {};
    file.ReadFixStringConv(buffer, Profil::kOldTextChars + 1, Profil::kOldTextChars);
    text = buffer;
    while (!text.empty() && text.back() == u' ') text.pop_back();
  }
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
  if (text.empty()) return 0;
  int32_t handle = 0;
  MemPutWString(handle, text);
  return handle;
}

void SkipText(CadFile& file, int32_t version) {
  if (version >= Profil::kCountedTextVersion) {
    const int n = file.ReadShort();
    if (n < 0 || n > kKernelTextFileChars) Damaged(file, n);
    for (int i = 0; i < n; ++i) file.ReadShort();
  } else {
    file.SkipFixString(Profil::kOldTextChars);
  }
}

void WritePoint(int32_t point) {
  if (point > 0) {
    if (SICHPKT(point) != 0) throw BinFile::Error{BinFile::kDamaged, 0, 0};
  } else {
    DrawingFile().WriteInt(0);
  }
}

// A point record or 0; the point with one more reference.
int32_t ReadPointOrNone(CadFile& file) {
  int32_t p = 0;
  if (PKTLESEN0(p) < 0) Damaged(file);
  return p;
}

void WriteBody(int32_t obj) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (cls != 2 || (type != kSolidType && type != kFaceGroupType)) throw BinFile::Error{1, 0, 0};
  const KindRoutines& r = RegisteredKindRoutines(type == kSolidType ? ElementKind::Voll : ElementKind::EFl);
  int32_t o = obj, file = CDATEI.file;
  if (!r.sich || r.sich(o, rec, file) != 0) throw BinFile::Error{1, 0, 0};
}

}  // namespace

void Profil::Fields(RecordIO& io) {
  io.Field<8>(layer, Att{1});
  io.Field<10>(material, Att{4});
  io.Field<12>(figureList, Att{11});
  io.Field<16>(pointArrays);
  // The bodies are the profile's own, made from its path and shape.
  io.Field<20>(bodyLists, Att{21, true});
  io.Field<24>(sectionArray);
  io.Field<28>(shapeParams);
  io.Field<32>(profileNumber, Att{9});
  io.Field<36>(typeText);
  io.Field<40>(nameText);
}

void Profil::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  DumpLayer(visitor, *this, layer);
  if (!ops.dumpList) return;
  ops.dumpList(visitor, figureList, ref);
  int32_t cursor = bodyLists, list = 0;
  while (LISNEXT(cursor, list) != 0) ops.dumpList(visitor, list, ref);
}

void Profil::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setLayer || ops.setLayer(visitor, layer) == 0) return;
  if (!ops.visitList) return;
  ops.visitList(visitor, figureList, ref);
  // In the storey section view the diagonals of the bodies take the
  // connection pen and line type while they are drawn, and get their own
  // style back afterwards.
  const bool sectionView = ops.viewId && ops.viewId(visitor) == 3;
  int32_t pen = 0, lineType = 0;
  if (sectionView) {
    GetConnectionStyle(pen, lineType);
    PROFDIAG(bodyLists, 1, pen, lineType);
  }
  int32_t cursor = bodyLists, list = 0;
  while (LISNEXT(cursor, list) != 0) ops.visitList(visitor, list, ref);
  if (sectionView) PROFDIAG(bodyLists, 0, pen, lineType);
}

void Profil::Snap(VisitorSnap& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.snapSetLayer || ops.snapSetLayer(visitor, layer) == 0) return;
  const auto asGraf = GetVisitorBridge().snapAsGraf;
  if (asGraf && ops.visitList) {
    if (VisitorGraf* g = asGraf(visitor)) ops.visitList(*g, figureList, ref);
  }
  // The generated bodies only where a filter takes their faces.
  if (!ops.snapAcceptPart || ops.snapAcceptPart(visitor, kBodyFacesPart) == 0) return;
  EachBody(bodyLists, [&](int32_t body) {
    int32_t figures = GETATT(body, 11);
    int32_t areas = GETATT(body, 12);
    if (ops.drawBodyAreas) ops.drawBodyAreas(*this, visitor, &areas, 1, &figures, 0);
    const int32_t label = GETATT(body, 13);
    if (label > 0 && ops.snapElementLabel) ops.snapElementLabel(visitor, label, GETATT(body, 9));
  });
}

int32_t Profil::Delete() {
  ReleaseFigurList(figureList);
  figureList = 0;
  FreeRings(pointArrays);
  while (bodyLists > 0) {
    int32_t list = 0;
    bodyLists = LISPOP(bodyLists, list);
    if (list > 0) DELOBJLIS(list);
  }
  if (shapeParams > 0) {
    const auto words = ShapeWords(shapeParams);
    for (int i = 0; i < kReferencePoints; ++i)
      if (words[static_cast<size_t>(i)] > 0) PKTLOES(words[static_cast<size_t>(i)]);
    MEMLOESI(shapeParams);
  }
  if (sectionArray > 0) MEMLOESI(sectionArray);
  MemFreeString(typeText);
  MemFreeString(nameText);
  return OTyp::Delete();
}

int32_t Profil::WriteElement(int32_t obj) {
  CadFile& file = DrawingFile();
  Check(file.WriteInt(kFileCode));
  CadWriteElementNumber(file, obj);
  if (Records().writeLayer(layer) != 0) return -1;
  Check(file.WriteInt(NEUELEMNR(profileNumber)));
  if (Records().writeMaterial(material) != 0) return -1;
  if (SICHFIGREC(figureList) != 0) return -1;
  const auto words = ShapeWords(shapeParams);
  Check(file.WriteInt(kShapeWords - 1));
  Check(file.WriteInt(kReferencePoints));
  for (int i = 0; i < kReferencePoints; ++i) WritePoint(words[static_cast<size_t>(i)]);
  for (int i = kReferencePoints; i < kShapeWords; ++i)
    if (i != kWorkingWord) Check(file.WriteInt(words[static_cast<size_t>(i)]));
  WriteText(file, typeText);
  WriteText(file, nameText);
  const std::vector<int32_t> section = IntArray(sectionArray, 2 + 6 * kMaxEntries);
  const int32_t groups = section.size() >= 2 ? section[1] : 0;
  if (groups < 0 || groups > kMaxEntries || section.size() < static_cast<size_t>(2 + 6 * groups))
    throw BinFile::Error{1, 0, 0};
  Check(file.WriteInt(groups));
  for (int32_t i = 0; i < 6 * groups; ++i) Check(file.WriteInt(section[static_cast<size_t>(2 + i)]));
  int32_t cursor = pointArrays, ring = 0;
  while (LISNEXT(cursor, ring) != 0) {
    std::vector<int32_t> points = IntArray(ring, kMaxEntries);
    if (points.empty()) points.push_back(0);
    Check(file.WriteInt(static_cast<int32_t>(points.size())));
    for (const int32_t p : points) WritePoint(p);
  }
  Check(file.WriteInt(0));
  cursor = bodyLists;
  int32_t list = 0;
  while (LISNEXT(cursor, list) != 0) {
    Check(file.WriteInt(kBodyListCode));
    int32_t inner = list, body = 0;
    while (LISNEXT(inner, body) != 0)
      if (body > 0) WriteBody(body);
    Check(file.WriteInt(kEndTag));
  }
  Check(file.WriteInt(0));
  return 0;
}

int32_t Profil::ReadElement() {
  CadFile& file = DrawingFile();
  const int32_t version = CALLG.readVersion;
  Profil p;
  // The bodies of the list being read, not yet in the profile.
  int32_t pending = 0;
  try {
    int32_t number = 0, err = 0, l = 0;
    if (ReadRecordNumber(number) != 0) Damaged(file);
    if (Records().readLayer(l) != 0) Damaged(file);
    p.layer = static_cast<int16_t>(l);
    CADREADENR(CDATEI.file, p.profileNumber, err);
    if (err != 0) Damaged(file);
    int32_t m = 0;
    if (LESMAT(m) != 0) Damaged(file);
    p.material = static_cast<int16_t>(m);
    if (LESFIGREC(p.figureList) < 0) Damaged(file);
    const int32_t last = file.ReadInt();
    const int32_t refs = file.ReadInt();
    if (last != kShapeWords - 1 || refs != kReferencePoints) Damaged(file, last);
    std::array<int32_t, kShapeWords> words{};
    // The shape words are stored before the reference points are read, so
    // that a failure further on frees the points read so far.
    MEMPUTI(p.shapeParams, words.data(), kShapeWords);
    for (int i = 0; i < kReferencePoints; ++i) {
      words[static_cast<size_t>(i)] = ReadPointOrNone(file);
      MEMSETI(p.shapeParams, words.data(), kShapeWords);
    }
    for (int i = kReferencePoints; i < kShapeWords; ++i)
      if (i != kWorkingWord) words[static_cast<size_t>(i)] = file.ReadInt();
    MEMSETI(p.shapeParams, words.data(), kShapeWords);
    if (version < kCountedTextVersion) file.ReadInt();
    p.typeText = ReadText(file, version);
    p.nameText = ReadText(file, version);
    const int32_t groups = file.ReadInt();
    if (groups < 0 || groups > kMaxEntries) Damaged(file, groups);
    std::vector<int32_t> section(static_cast<size_t>(2 + 6 * groups), 0);
    section[1] = groups;
    if (groups > 0) file.ReadInts(section.data() + 2, 6 * groups);
    MEMPUTI(p.sectionArray, section.data(), static_cast<int32_t>(section.size()));
    for (int32_t count = file.ReadInt(); count > 0; count = file.ReadInt()) {
      if (count > kMaxEntries) Damaged(file, count);
      std::vector<int32_t> ring(static_cast<size_t>(count), 0);
      int32_t handle = 0;
      MEMPUTI(handle, ring.data(), count);
      p.pointArrays = LISPUSH(p.pointArrays, handle);
      for (int32_t i = 0; i < count; ++i) {
        ring[static_cast<size_t>(i)] = ReadPointOrNone(file);
        MEMSETI(handle, ring.data(), count);
      }
    }
    REVLIS(p.pointArrays);
    for (int32_t code = file.ReadInt(); code == kBodyListCode; code = file.ReadInt()) {
      for (int32_t c = file.ReadInt(); c != kEndTag; c = file.ReadInt()) {
        if (c != kSolidCode && c != kFaceGroupCode) throw BinFile::Error{1, 0, 0};
        int32_t body = -1, error = 0;
        LESELE(c, body, error);
        if (body <= 0 || error != 0) throw BinFile::Error{1, 0, 0};
        pending = LISPUSH(pending, body);
      }
      REVLIS(pending);
      p.bodyLists = LISPUSH(p.bodyLists, pending);
      pending = 0;
    }
    REVLIS(p.bodyLists);
    int32_t obj = 0;
    const int32_t record = p.Store();
    NEWOBJ(obj, kObjClass, kTypeCode, 1, record);
    MapRecordNumber(number, obj);
    return obj;
  } catch (...) {
    if (pending > 0) DELOBJLIS(pending);
    p.Delete();
    throw;
  }
}

void Profil::Skip(CadFile& file) {
  const int32_t version = file.Version();
  file.ReadInt();  // element number
  file.ReadInt();  // layer
  file.ReadInt();  // profile number
  body::SkipMaterialName(file, body::kMaxMaterialChars);
  SkipObjectList(file);
  file.ReadInt();
  file.ReadInt();
  for (int i = 0; i < kReferencePoints; ++i) CadSkipPunkt3D(file);
  for (int i = 0; i < 6 + 12; ++i) file.ReadInt();
  if (version < kCountedTextVersion) file.ReadInt();
  SkipText(file, version);
  SkipText(file, version);
  const int32_t groups = file.ReadInt();
  if (groups < 0 || groups > kMaxEntries) Damaged(file, groups);
  for (int32_t i = 0; i < 6 * groups; ++i) file.ReadInt();
  for (int32_t count = file.ReadInt(); count > 0; count = file.ReadInt()) {
    if (count > kMaxEntries) Damaged(file, count);
    for (int32_t i = 0; i < count; ++i) CadSkipPunkt3D(file);
  }
  while (file.ReadInt() == kBodyListCode) SkipObjectList(file);
}

void Profil::GetNames(std::u16string& type, std::u16string& name) const {
  type = typeText > 0 ? MemGetString(typeText) : std::u16string();
  name = nameText > 0 ? MemGetString(nameText) : std::u16string();
}

void Profil::GetConnectionStyle(int32_t& pen, int32_t& lineType) const {
  const auto words = ShapeWords(shapeParams);
  pen = words[7];
  lineType = words[8];
}

void Profil::GetPlanAttribs(int32_t& pen, int32_t& lineType) const {
  pen = lineType = 1;
  if (shapeParams > 0) GetConnectionStyle(pen, lineType);
}

}  // namespace Ao

namespace {

// The accessors' argument order of profile elements.
using ProfilFields =
    Ao::Fields<Ao::Profil, &Ao::Profil::layer, &Ao::Profil::material, &Ao::Profil::figureList, &Ao::Profil::pointArrays,
               &Ao::Profil::bodyLists, &Ao::Profil::sectionArray, &Ao::Profil::shapeParams, &Ao::Profil::profileNumber,
               &Ao::Profil::typeText, &Ao::Profil::nameText>;

}  // namespace

int32_t PUTPROFIL(int32_t& record, const int32_t& layer, const int32_t& material, const int32_t& figureList,
                  const int32_t& pointArrays, const int32_t& bodyLists, const int32_t& sectionArray,
                  const int32_t& shapeParams, const int32_t& number, const int32_t& typeText, const int32_t& nameText) {
  return ProfilFields::Put(record, layer, material, figureList, pointArrays, bodyLists, sectionArray, shapeParams,
                           NEUELEMNR(number), typeText, nameText);
}

void GETPROFIL(const int32_t& record, int32_t& layer, int32_t& material, int32_t& figureList, int32_t& pointArrays,
               int32_t& bodyLists, int32_t& sectionArray, int32_t& shapeParams, int32_t& number, int32_t& typeText,
               int32_t& nameText) {
  ProfilFields::Get(record, layer, material, figureList, pointArrays, bodyLists, sectionArray, shapeParams, number,
                    typeText, nameText);
}

int32_t GETPROFILPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Profil>(record, code); }

void SETPROFILPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::ByHandle<Ao::Profil> k(record);
  if (!k.object.SetPar(code, value)) return;
  k.object.Update();
  if (code == 1 || code == 4) Ao::EachBody(k.object.bodyLists, [&](int32_t body) { PUTATT(body, code, value); });
}

void DELPROFIL(int32_t& record) { Ao::DelRecord<Ao::Profil>(record); }

void PR3NAMES(int32_t& typeText, int32_t& nameText) {
  typeText = 0;
  nameText = 0;
  MemPutWString(typeText, tirk::platform::Utf8ToUtf16(ParamText(kProfileTypeParam)));
  MemPutWString(nameText, tirk::platform::Utf8ToUtf16(ParamText(kProfileNameParam)));
}

namespace {

int32_t SICHPROFIL(int32_t& obj, int32_t& record, int32_t&) {
  Ao::ByHandle<Ao::Profil> k(record);
  return k.object.WriteElement(obj);
}

void LESPROFIL(int32_t&, int32_t& obj) {
  obj = -1;
  try {
    obj = Ao::Profil().ReadElement();
  } catch (const BinFile::Error&) {
    obj = -1;
  }
}

void DUPPROF(int32_t& record) {
  Ao::ByHandle<Ao::Profil> k(record);
  int32_t copy = 0;
  const int32_t zero = 0;
  const int32_t layer = k.object.layer, material = k.object.material;
  PUTPROFIL(copy, layer, material, zero, zero, zero, zero, zero, zero, zero, zero);
  record = copy;
}

void FLLISOPPROF(int32_t& record) {
  Ao::ByHandle<Ao::Profil> k(record);
  Ao::EachBody(k.object.bodyLists, [](int32_t body) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(body, cls, type, act, rec);
    FLLISOPELE(cls, type, rec);
  });
}

}  // namespace

void RegisterProfilKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Profil);
  r.delRec = Ao::DelRecRoutine<Ao::Profil>;
  r.getAtt = Ao::GetAttRoutine<Ao::Profil>;
  r.putAtt = [](int32_t& record, int32_t& code, int32_t& value) { SETPROFILPAR(record, code, value); };
  r.sich = SICHPROFIL;
  r.les = LESPROFIL;
  r.dupRec = DUPPROF;
  r.flLisOp = FLLISOPPROF;
  AddProfilModuleRoutines(r);
  RegisterKindRoutines(ElementKind::Profil, r);
  SetPointFileWriter(ElementKind::Profil, PROFPKT);
}
