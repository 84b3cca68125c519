#include "model/AoWand.h"

#include <algorithm>
#include <cmath>

#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "model/BodyShared.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "model/ElementSkip.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

namespace Ao {

namespace {
constexpr int32_t kEdgesOffset = 20;
constexpr int32_t kFacesOffset = kEdgesOffset + 4 * Wand::kLists;
constexpr int32_t kAttachedOffset = kFacesOffset + 4 * Wand::kLists;
constexpr int32_t kConnectionsOffset = kAttachedOffset + 4;
static_assert(kFacesOffset == 56 && kAttachedOffset == 92);
static_assert(kConnectionsOffset + 4 == Wand::kRecordSize);

// Lists per kind in a wall's drawing-file record; a count beyond it is a
// damaged record (the writer always writes nine).
constexpr int32_t kMaxFileLists = 64;

int32_t Lists(int32_t count) { return std::clamp(count, 0, Wand::kLists); }
}  // namespace

void Wand::Fields(RecordIO& io) {
  io.Field<8>(layer, Att{1});
  io.Field<10>(material, Att{4});
  io.Field<12>(number, Att{9});
  io.Field<16>(labelPoint, Att{13});
  io.Array<kEdgesOffset>(edges);
  io.Array<kFacesOffset>(faces);
  io.Field<kAttachedOffset>(attachedList, Att{6});
  io.Field<kConnectionsOffset>(connections, Att{23});
  // The one-list codes of the other bodies: a wall's lists are arrays.
  io.Fixed(Att{11}, 0);
  io.Fixed(Att{12}, 0);
}

void Wand::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  DumpLayer(visitor, *this, layer);
  if (ops.dumpList)
    for (int32_t list : edges) ops.dumpList(visitor, list, ref);
}

void Wand::Draw(VisitorGraf& visitor) {
  body::Draw(
      *this, visitor, layer, material, faces, edges, kLists, labelPoint, number,
      [](OTyp& object, VisitorGraf& v, int32_t mode) {
        if (const auto section = GetModelVisitorOps().wallSection)
          section(v, object.ref ? object.ref->objectNumber : 0, mode);
      },
      true);
}

void Wand::Snap(VisitorSnap& visitor) { body::Snap(*this, visitor, layer, faces, edges, kLists, labelPoint, number); }

int32_t Wand::Delete() {
  for (int32_t& list : edges) body::FreeEdgeList(list);
  for (int32_t& list : faces) body::DropFaceList(list);
  body::DetachAll(attachedList);
  return OTyp::Delete();
}

void Wand::Skip(CadFile& file) {
  file.ReadInt();  // element number
  file.ReadInt();  // layer
  file.ReadInt();  // identification number
  body::SkipMaterialName(file, body::kMaxMaterialChars);
  auto count = [&file]() {
    const int32_t n = file.ReadInt();
    if (n < 0 || n > kMaxFileLists) throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Tell()), n};
    return n;
  };
  for (int32_t i = 0, n = count(); i < n; ++i) SkipObjectList(file);
  for (int32_t i = 0, n = count(); i < n; ++i)
    while (file.ReadInt() > 0) {
    }
  while (file.ReadInt() != 0) file.ReadInt();  // (code, element number) pairs
  SkipObjectList(file);
}

namespace {
void Fill(Wand& wall, int32_t layer, int32_t material, const int32_t* edges, int32_t edgeCount, const int32_t* faces,
          int32_t faceCount, int32_t attachedList, int32_t connections, int32_t number, int32_t labelPoint) {
  wall.layer = static_cast<int16_t>(layer);
  wall.material = static_cast<int16_t>(material);
  for (int32_t i = 0, n = Lists(edgeCount); i < n; ++i) wall.edges[i] = edges[i];
  for (int32_t i = 0, n = Lists(faceCount); i < n; ++i) wall.faces[i] = faces[i];
  wall.attachedList = attachedList;
  wall.connections = connections;
  wall.number = number;
  wall.labelPoint = labelPoint;
}
}  // namespace

}  // namespace Ao

int32_t PUTWAND(int32_t& obj, const int32_t& layer, const int32_t& material, const int32_t* edges,
                const int32_t& edgeCount, const int32_t* faces, const int32_t& faceCount, const int32_t& attachedList,
                const int32_t& connections, const int32_t& number, const int32_t& labelPoint) {
  Ao::Wand wall;
  Ao::Fill(wall, layer, material, edges, edgeCount, faces, faceCount, attachedList, connections, NEUELEMNR(number),
           labelPoint);
  return Ao::PutObject(wall, Ao::Wand::kObjClass, Ao::Wand::kTypeCode, obj);
}

void SETWAND(const int32_t& record, const int32_t& layer, const int32_t& material, const int32_t* edges,
             const int32_t& edgeCount, const int32_t* faces, const int32_t& faceCount, const int32_t& attachedList,
             const int32_t& connections, const int32_t& number, const int32_t& labelPoint) {
  Ao::Wand wall;
  Ao::Fill(wall, layer, material, edges, edgeCount, faces, faceCount, attachedList, connections, number, labelPoint);
  ObjRef r = ObjRef::ForRecord(record);
  wall.ref = &r;
  wall.Update();
}

namespace {

void GETWAND(const Ao::Wand& w, int32_t& layer, int32_t& material, int32_t* edges, int32_t edgeCount, int32_t* faces,
             int32_t faceCount, int32_t& attachedList, int32_t& connections, int32_t& number, int32_t& labelPoint) {
  layer = w.layer;
  material = w.material;
  for (int32_t i = 0; i < edgeCount; ++i) edges[i] = i < Ao::Wand::kLists ? w.edges[i] : 0;
  for (int32_t i = 0; i < faceCount; ++i) faces[i] = i < Ao::Wand::kLists ? w.faces[i] : 0;
  attachedList = w.attachedList;
  connections = w.connections;
  number = w.number;
  labelPoint = w.labelPoint;
}

}  // namespace

void GETWAND(const int32_t& record, int32_t& layer, int32_t& material, int32_t* edges, const int32_t& edgeCount,
             int32_t* faces, const int32_t& faceCount, int32_t& attachedList, int32_t& connections, int32_t& number,
             int32_t& labelPoint) {
  Ao::ByHandle<Ao::Wand> k(record);
  GETWAND(k.object, layer, material, edges, edgeCount, faces, faceCount, attachedList, connections, number,
          labelPoint);
}

void GetWallFields(const Ao::Wand& wall, WallFields& fields) {
  GETWAND(wall, fields.layer, fields.material, fields.edges, kWallLists, fields.faces, kWallLists, fields.openings,
          fields.joins, fields.number, fields.refPoint);
}

void DELWAND(int32_t& record) { Ao::DelRecord<Ao::Wand>(record); }
int32_t GETWANDATT(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Wand>(record, code); }
void PUTWANDATT(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::Wand>(record, code, value);
}

void RegisterWandKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Wand);
  Ao::AddRecordRoutines<Ao::Wand>(r);
  RegisterKindRoutines(ElementKind::Wand, r);
}
