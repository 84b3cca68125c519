#include "model/AObj.h"

#include "store/MemMem.h"

namespace Ao {

namespace {

VisitorBridge g_bridge;

}  // namespace

void SetVisitorBridge(const VisitorBridge& bridge) { g_bridge = bridge; }
const VisitorBridge& GetVisitorBridge() { return g_bridge; }

void OTyp::Fields(RecordIO&) {}

int32_t OTyp::GetPar(int32_t code) const {
  AttributeAccess access{code, false};
  RecordIO io(access);
  // A reading pass changes no field.
  const_cast<OTyp*>(this)->Fields(io);
  return access.reached ? access.value : -1;
}

bool OTyp::SetPar(int32_t code, int32_t value) {
  AttributeAccess access{code, true, value};
  RecordIO io(access);
  Fields(io);
  return access.reached;
}

bool OTyp::SaveImage(uint8_t* buffer, bool checkOverlap) {
  const int32_t size = RecordSize();
  if (size < 8 || size > RecordIO::kMaxRecord) {
    std::memset(buffer, 0, RecordIO::kMaxRecord);
    return size == 0;
  }
  // The header words carry no meaning in a stored record; they stay 0, as
  // does every byte no field covers. Only the image's bytes are cleared.
  std::memset(buffer, 0, static_cast<std::size_t>(size));
  RecordIO io(true, buffer, size, checkOverlap);
  Fields(io);
  return !io.LayoutFault();
}

bool OTyp::HasLayoutFault() {
  uint8_t buffer[RecordIO::kMaxRecord];
  return !SaveImage(buffer, true);
}

void OTyp::Update() {
  if (!ref || ref->recordHandle <= 0) return;
  const int32_t size = RecordSize();
  if (size <= 0) return;
  uint8_t buffer[RecordIO::kMaxRecord];
  if (!SaveImage(buffer)) return;
  MemSetBytes(ref->recordHandle, buffer, size);
}

void OTyp::Dump(VisitorDump&) {}
void OTyp::Draw(VisitorGraf&) {}

void OTyp::Snap(VisitorSnap& visitor) {
  if (g_bridge.snapAsGraf)
    if (VisitorGraf* graf = g_bridge.snapAsGraf(visitor)) Draw(*graf);
}

void OTyp::Write(VisitorWrite&) {}

int32_t OTyp::Store() {
  const int32_t size = RecordSize();
  if (size <= 0) return 0;
  uint8_t buffer[RecordIO::kMaxRecord];
  if (!SaveImage(buffer)) return 0;
  return MemPutBytes(buffer, size);
}

int32_t OTyp::Load(ObjRef* reference) {
  int32_t copied = 0;
  if (reference && reference->recordHandle > 0) {
    const int32_t size = RecordSize();
    if (size > 0 && size <= RecordIO::kMaxRecord) {
      // Fields reads only the bytes copied: nothing else needs clearing.
      uint8_t buffer[RecordIO::kMaxRecord];
      copied = MemGetBytes(reference->recordHandle, buffer, size);
      if (copied > 0) {
        RecordIO io(false, buffer, copied);
        Fields(io);
      }
    }
  }
  ref = reference;
  return copied;
}

int32_t OTyp::Delete() {
  if (!ref || ref->recordHandle <= 0) return 0;
  MemFreeBytes(ref->recordHandle);
  ref->recordHandle = 0;
  return 1;
}

void Geo::Fields(RecordIO& io) {
  io.Field<8>(pen, Att{2});
  io.Field<10>(lineType, Att{3});
  io.Field<12>(refCount);
  io.Field<14>(activeCount);
}

void Geo::Dump(VisitorDump& visitor) {
  if (g_bridge.dumpLineType) g_bridge.dumpLineType(visitor, lineType);
  if (g_bridge.dumpPen) g_bridge.dumpPen(visitor, pen);
}

int32_t Geo::Delete() {
  if (Release() == 0) return 0;
  if (ref && ref->recordHandle > 0) MemFreeBytes(ref->recordHandle);
  return 1;
}

}  // namespace Ao
