#include "model/AoSolidBody.h"

#include "model/AoPoly.h"
#include "model/BodyShared.h"
#include "store/MemMem.h"

namespace Ao {

namespace {
constexpr int32_t kLabelOffset = 28;
static_assert(kLabelOffset + 4 == SolidBody::kRecordSize);
}  // namespace

void SolidBody::Fields(RecordIO& io) {
  io.Field<8>(layer);
  io.Field<10>(material);
  io.Field<12>(edgeList);
  io.Field<16>(faceList);
  io.Field<20>(attachedList);
  io.Field<24>(number);
  io.Field<kLabelOffset>(labelPoint);
}

void SolidBody::Dump(VisitorDump& visitor) { DumpLayerAndList(*this, visitor, layer, edgeList); }

void SolidBody::Snap(VisitorSnap& visitor) {
  body::Snap(*this, visitor, layer, &faceList, &edgeList, 1, labelPoint, number);
}

int32_t SolidBody::Delete() {
  body::FreeEdgeList(edgeList);
  body::DropFaceList(faceList);
  body::DetachAll(attachedList);
  if (!ref || ref->recordHandle <= 0) return 0;
  MemFreeBytes(ref->recordHandle);
  ref->recordHandle = 0;
  return 1;
}

void SolidBody::Skip(CadFile& file) { body::SkipBody(file); }

int32_t SolidBody::GetPar(int32_t code) const {
  switch (code) {
    case 1:
      return layer;
    case 4:
      return material;
    case 6:
      return attachedList;
    case 9:
      return number;
    case 11:
      return edgeList;
    case 12:
      return faceList;
    case 13:
      return labelPoint;
    default:
      return -1;
  }
}

bool SolidBody::SetPar(int32_t code, int32_t value) {
  switch (code) {
    case 1:
      layer = static_cast<int16_t>(value);
      return true;
    case 4:
      material = static_cast<int16_t>(value);
      return true;
    case 6:
      attachedList = value;
      return true;
    case 9:
      number = value;
      return true;
    case 11:
      edgeList = value;
      return true;
    case 12:
      faceList = value;
      return true;
    case 13:
      labelPoint = value;
      return true;
    default:
      return false;
  }
}

}  // namespace Ao
