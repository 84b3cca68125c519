#include "graphics/ZngDescriptorState.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "app/SlotPaths.h"
#include "app/StoredDrawings.h"
#include "graphics/KernelDrawing.h"
#include "kernel/KernelServices.h"
#include "kernel/drawing_view_state.h"
#include "kernel/kernel_state.h"
#include "kernel/view_store.h"
#include "kernel/views.h"
#include "model/StoreyTables.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "store/MemMem.h"
#include "store/ZngDescriptor.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kFloorPlanKind = 5;
constexpr int32_t kFloorPlanRepresentation = 3;
constexpr int kDrawingsSlot = 20;
constexpr int32_t kParRepresentation = 5066;
constexpr int32_t kParWithLayers = 5811;
constexpr int32_t kParExtraHatchLayer = 5809;
constexpr int32_t kParHatchLayer = 5810;

std::u16string Upper(std::u16string text) {
  for (char16_t& c : text)
    if (c < 0xD800 || c > 0xDFFF) c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
  return text;
}

class KernelStoredDrawings : public StoredDrawingList {
 public:
  std::vector<StoredDrawing> Read() const override {
    std::vector<StoredDrawing> drawings;
    for (int32_t cursor = GETZNGLIS(), handle = 0; LISNEXT(cursor, handle) != 0;) {
      ZngDescriptor d;
      if (d.Load(handle)) drawings.push_back({handle, tirk::platform::Utf16ToUtf8(d.name), d.reserved});
    }
    return drawings;
  }

  void Write(const std::vector<StoredDrawing>& drawings) override {
    std::vector<int32_t> kept;
    int32_t fresh = 0;
    for (const StoredDrawing& s : drawings) {
      ZngDescriptor d;
      if (!d.Load(s.handle)) continue;
      kept.push_back(s.handle);
      d.name = Upper(tirk::platform::Utf8ToUtf16(s.path));
      if (d.name.size() >= static_cast<std::size_t>(ZngDescriptor::kNameCapacity))
        d.name.resize(ZngDescriptor::kNameCapacity - 1);
      d.reserved = s.state;
      // A longer name moves the record into a new blob and frees the old.
      d.Store();
      fresh = LISPUSH(fresh, d.handle);
    }
    REVLIS(fresh);
    int32_t old = GETZNGLIS();
    while (old > 0) {
      int32_t handle = 0;
      old = LISPOP(old, handle);
      if (std::find(kept.begin(), kept.end(), handle) == kept.end()) MemFreeBytes(handle);
    }
    PUTZNGLIS(fresh);
  }
};

}  // namespace

void InstallStoredDrawingList() {
  static KernelStoredDrawings list;
  SetStoredDrawingList(&list);
}

void MakeZngDescriptor(int32_t& handle, const int32_t& noName) {
  ZNGFENSTAKT();
  SICHANSDAT();
  ZngDescriptor d;
  if (noName == 0)
    d.name = Upper(tirk::platform::Utf8ToUtf16(MakePfadNameFromParam(kDrawingsSlot, kParDrawing2DName, ".2D")));
  if (d.name.size() >= static_cast<std::size_t>(ZngDescriptor::kNameCapacity))
    d.name.resize(ZngDescriptor::kNameCapacity - 1);
  d.Clear();
  ZOOMLISHOL(&d.windowBoxes[0][0], d.windowIndex);
  if (d.windowIndex >= 1 && d.windowIndex <= 10) {
    double* box = d.windowBoxes[d.windowIndex - 1];
    GETOUTPUTWINDOW(box[0], box[1], box[2], box[3]);
  }
  ANSDATENHOL(d.projectionKind, d.viewMatrixA, d.viewMatrixB, d.viewPoint, d.viewValue1, d.viewValue2, d.viewValue3,
              d.viewValue4);
  d.viewKind = GETANSKD();
  d.representation = d.viewKind == kFloorPlanKind ? kFloorPlanRepresentation : ParInt(kParRepresentation);
  d.option5059 = ParInt(kParWithLibraries);
  d.layerOption5811 = ParInt(kParWithLayers);
  d.layerOption5809 = ParInt(kParExtraHatchLayer);
  d.layerOption5810 = ParInt(kParHatchLayer);
  // The storey range: the current storey's band below and above its
  // section height, the storey's index, its section height and floor level.
  d.tableValue1 = g_StoreySectionRange[0];
  d.tableValue2 = g_StoreySectionRange[1];
  if (const AGeschossTabelle* t = g_CurStoreyTable) {
    d.storeyIndex = t->GetCurrent();
    const AGeschoss* s = t->GetGeschoss(t->GetCurrent());
    d.storeyHeight1 = s->sectionHeight;
    d.storeyHeight2 = s->floorLevel;
  }
  d.Store();
  handle = d.handle;
}

void ApplyZngDescriptor(const ZngDescriptor& d) {
  ZOOMLISSETZ(&d.windowBoxes[0][0], d.windowIndex);
  ANSDATENSETZ(d.projectionKind, d.viewMatrixA, d.viewMatrixB, d.viewPoint, d.viewValue1, d.viewValue2, d.viewValue3,
               d.viewValue4, d.viewKind);
  SetParInt(kParRepresentation, d.representation);
  SetParInt(kParWithLibraries, d.option5059);
  SetParInt(kParWithLayers, d.layerOption5811);
  SetParInt(kParExtraHatchLayer, d.layerOption5809);
  SetParInt(kParHatchLayer, d.layerOption5810);
}

void ZNGNEU() {
  KernelView& v = CALLG.view;
  Services().GETZOOMBOXES(v.windowNumber, v.windows);
  int32_t handle = 0;
  MakeZngDescriptor(handle, 0);
  InsertZngDescriptor(handle);
}
