#include "io/ForegroundBlock.h"

#include <vector>

#include "io/NamedViews.h"
#include "kernel/dispatch.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/view_background.h"
#include "kernel/view_store.h"
#include "model/AoVGrd.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kTag = 58;
constexpr int32_t kEndMark = 0;
constexpr int32_t kForegroundClass = 6;
constexpr int32_t kForegroundType = 58;

void ClearMarks() {
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;)
    if (obj > 0) IDXUNMARK(obj);
}

// Writes the marked deactivated objects; false on a write failure.
bool WriteMarked() {
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1 || IDXISMARK(obj) != 1) continue;
    IDXUNMARK(obj);
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    // A shown group's objects are active: the element section holds them.
    if (act >= 0) continue;
    EINOBJ(obj);
    const int32_t written = SICHOBJ(obj);
    AUSOBJ(obj);
    if (written != 0) return false;
  }
  return true;
}

}  // namespace

void VGRDMARK(const int32_t& group, int32_t& count) {
  if (group < 1) return;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls != kForegroundClass || type != kForegroundType) continue;
    int32_t figures = 0, set = 0;
    GETVGRD(rec, figures, set);
    if (set != group) continue;
    IDXMARK(obj);
    ++count;
  }
}

void SICHVGRDBL(const int32_t& file, int32_t& error) {
  error = 1;
  int32_t count = 0;
  // The current view's block is in its slot first.
  SICHANSDAT();
  std::vector<uint8_t> background(kViewBackgroundSize);
  for (int32_t slot = 0; slot < ViewStoreCount(); ++slot) {
    const std::vector<uint8_t>& record = ViewStoreRecord(slot);
    if (record.size() < static_cast<std::size_t>(kViewBackgroundOffset + kViewBackgroundSize)) continue;
    ViewBackground b;
    b.FromFixed(record.data() + kViewBackgroundOffset);
    VGRDMARK(b.number, count);
  }
  EMNAMENVGRD(count);
  if (count == 0) {
    error = 0;
    return;
  }
  IDXSETTAG(-1, 0);
  PKTSETTAG(0, 0);
  int32_t err = 0;
  CADWRITEI(file, kTag, err);
  if (err == 0 && WriteMarked()) {
    CADWRITEI(file, kEndMark, err);
    if (err == 0) error = 0;
  }
  ClearMarks();
}

void LESVGRDBL(const int32_t& file, int32_t& error) {
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
  IDXSETCHECK(0);
  PKTSETCHECK(0);
  error = 1;
  for (;;) {
    int32_t tag = 0, err = 0;
    CADREADI(file, tag, err);
    if (err != 0) break;
    if (tag == kEndMark) {
      error = 0;
      break;
    }
    int32_t obj = -1, readError = 0;
    LESELE(tag, obj, readError);
    if (readError != 0 || obj < 0) break;
    if (obj > 0) {
      AUSOBJ(obj);
      ADDOBJ(obj);
    }
  }
  IDXSETCHECK(1);
  PKTSETCHECK(1);
}
