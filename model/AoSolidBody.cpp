#include "model/AoSolidBody.h"

#include "kernel/element_kinds.h"
#include "model/AoPoly.h"
#include "model/BodyShared.h"
#include "store/MemMem.h"

namespace Ao {

namespace {
constexpr int32_t kLabelOffset = 28;
static_assert(kLabelOffset + 4 == SolidBody::kRecordSize);
// The face bodies' records end where the label point would begin.
static_assert(DescriptorOf(ElementKind::EFl).recordSize == kLabelOffset);
static_assert(DescriptorOf(ElementKind::Netz).recordSize == kLabelOffset);
}  // namespace

void SolidBody::BodyFields(RecordIO& io) {
  io.Field<8>(layer, Att{1});
  io.Field<10>(material, Att{4});
  io.Field<12>(edgeList, Att{11});
  io.Field<16>(faceList, Att{12});
  io.Field<20>(attachedList, Att{6});
  io.Field<24>(number, Att{9});
}

void SolidBody::Fields(RecordIO& io) {
  BodyFields(io);
  io.Field<kLabelOffset>(labelPoint, Att{13});
}

void SolidBody::Dump(VisitorDump& visitor) { DumpLayerAndList(*this, visitor, layer, edgeList); }

void SolidBody::Snap(VisitorSnap& visitor) {
  body::Snap(*this, visitor, layer, &faceList, &edgeList, 1, labelPoint, number);
}

int32_t SolidBody::Delete() {
  body::FreeEdgeList(edgeList);
  body::DropFaceList(faceList);
  body::DetachAll(attachedList);
  return OTyp::Delete();
}

void SolidBody::Skip(CadFile& file) { body::SkipBody(file); }

void FaceBody::Fields(RecordIO& io) { BodyFields(io); }

void FaceBody::Draw(VisitorGraf& visitor) { body::DrawFaces(*this, visitor, layer, material, faceList, edgeList); }

void FaceBody::Snap(VisitorSnap& visitor) { body::SnapFaces(*this, visitor, layer, faceList, edgeList); }

}  // namespace Ao
