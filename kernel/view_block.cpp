#include "kernel/view_block.h"

#include <array>
#include <cstring>
#include <string>

#include "kernel/KernelServices.h"
#include "kernel/drawing_view_state.h"
#include "kernel/kernel_state.h"
#include "kernel/view_background.h"
#include "kernel/view_state.h"
#include "kernel/view_store.h"
#include "store/CadFile.h"
#include "store/GuardedFileCall.h"

namespace {

constexpr int32_t kTag = 2;
constexpr int32_t kReadError = 92;
constexpr int32_t kWriteError = 90;
constexpr int32_t kParProjection = 32;  // 5032
constexpr int kKindNameChars = 12;
constexpr int32_t kKindVersion = 2000;
constexpr int32_t kExtraVersion = 2203;
constexpr int32_t kBackgroundVersion = 1800;
constexpr int32_t kOldWindowVersion = 1230;
// The smallest record: kind, projection, slot, 75 doubles, reserved value,
// window number.
constexpr int64_t kMinRecordBytes = 4 * 5 + 8 * 75;

// The kinds' names in files before version 2000.
constexpr std::array<const char16_t*, 9> kKindNames = {u"DRAUF",   u"LINKS", u"RECHTS", u"HINTEN", u"VORNE",
                                                       u"P-P",     u"SCHNITT", u"LINIE", u"GRUND"};

KernelView& V() { return CALLG.view; }

// Turns a background message into the stream's error.
void Check(CadFile& file, int32_t message) {
  if (message != 0) BinFile::ThrowError(file, BinFile::kDamaged, message);
}

void WriteRecord(CadFile& file, int32_t handle, int32_t slot) {
  KernelView& v = V();
  double refHeight = v.storedPlane;
  if (v.kind == KernelView::kPerspectiveView) {
    v.perspectiveEyeHeight = v.storedEye[2];
    refHeight = v.perspectiveEyeHeight;
  }
  file.WriteInt(v.kind);
  file.WriteInt(v.storedProjection);
  file.WriteInt(slot);
  file.WriteDoubles(v.worldToView, 16);
  file.WriteDoubles(v.viewToWorld, 16);
  file.WriteDoubles(v.storedEye, 3);
  file.WriteDouble(refHeight);
  file.WriteDouble(v.lowerLimit);
  file.WriteDouble(v.upperLimit);
  file.WriteInt(v.attribute);
  file.WriteDoubles(&v.windows[0][0], 40);
  file.WriteInt(v.windowNumber);
  file.WriteInt(0);  // no extra values
  int32_t message = 0;
  ANSIPARSICH(handle, message);
  if (message != 0) BinFile::ThrowError(file, BinFile::kDamaged, message);
}

// The kind of a record: an int32, or a name in older files (a name that
// matches none keeps the previous kind). Kinds outside 0 to 8 are damage.
int32_t ReadKind(CadFile& file, int32_t previous) {
  int32_t kind = previous;
  if (file.Version() >= kKindVersion) {
    kind = file.ReadInt();
  } else {
    std::u16string name;
    file.ReadFixString(name, kKindNameChars);
    while (!name.empty() && (name.back() == u' ' || name.back() == u'\0')) name.pop_back();
    for (std::size_t k = 0; k < kKindNames.size(); ++k)
      if (name == kKindNames[k]) kind = static_cast<int32_t>(k);
  }
  if (kind < 0 || kind > KernelView::kFloorPlanView) BinFile::ThrowError(file, BinFile::kDamaged, kind);
  return kind;
}

void SkipExtra(CadFile& file) {
  if (file.Version() < kExtraVersion) return;
  const int32_t n = file.ReadInt();
  file.CheckCount(n, 8);
  for (int32_t i = 0; i < n; ++i) file.ReadDouble();
}

void Identity(double* m) {
  for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0 : 0.0;
}

// One record into the view state (steps 1 to 7 of a read).
void ReadRecord(CadFile& file, int32_t handle) {
  KernelView& v = V();
  v.kind = ReadKind(file, v.kind);
  v.storedProjection = file.ReadInt();
  file.ReadInt();  // the slot: the store gives it anew
  file.ReadDoubles(v.worldToView, 16);
  file.ReadDoubles(v.viewToWorld, 16);
  if (v.kind == KernelView::kTopView) {
    Identity(v.worldToView);
    Identity(v.viewToWorld);
  }
  file.ReadDoubles(v.storedEye, 3);
  v.storedPlane = file.ReadDouble();
  if (v.kind == KernelView::kPerspectiveView) {
    v.perspectiveEyeHeight = file.Version() < kKindVersion ? v.storedEye[2] : v.storedPlane;
    v.storedPlane = 0;
    v.storedProjection = KernelView::kCentralProjection;
  } else if (v.storedProjection == KernelView::kCentralProjection) {
    v.storedProjection = 0;
  }
  v.lowerLimit = file.ReadDouble();
  v.upperLimit = file.ReadDouble();
  v.attribute = file.ReadInt();
  file.ReadDoubles(&v.windows[0][0], 40);
  v.windowNumber = file.ReadInt();
  SkipExtra(file);
  if (file.Version() >= kBackgroundVersion) {
    int32_t message = 0;
    ANSIPARLES(handle, message);
    Check(file, message);
  } else {
    CurrentViewBackground().Reset();
  }
  ZNGFENSTSICH();
}

void EmptyWindowsAfterFirst(KernelView& v) {
  const double x0 = v.windows[0][0];
  for (int i = 1; i < 10; ++i) {
    v.windows[i][0] = x0;
    v.windows[i][1] = x0;
    v.windows[i][2] = x0 - 1;
    v.windows[i][3] = x0;
  }
  v.windowNumber = 1;
}

void ReadBlock(CadFile& file, int32_t handle, int32_t mode, int32_t& error) {
  KernelView& v = V();
  const int32_t count = file.ReadInt();
  const int32_t current = file.ReadInt();
  file.CheckCount(count, kMinRecordBytes);
  if (current < 0 || (count > 0 && current >= count)) BinFile::ThrowError(file, BinFile::kDamaged, current);
  RESANSDAT();
  v.perspectiveEyeHeight = 0;
  double reference[10][4] = {};
  for (int32_t i = 1; i <= count; ++i) {
    ReadRecord(file, handle);
    if (file.Version() <= kOldWindowVersion) {
      if (i == 1)
        std::memcpy(reference, v.windows, sizeof reference);
      else
        ALTFENSTKONV(reference, v.windows);
    }
    if (mode == 1) EmptyWindowsAfterFirst(v);
    SICHANSDAT();
    if (v.kind == KernelView::kTopView) ANSFENSTSICH();
  }
  if (file.ReadInt() != 0) return;
  int32_t readError = 0;
  LESANSDAT(mode == 0 ? current : 0, readError);
  ZNGFENSTSICH();
  const int32_t projection = v.storedProjection;
  Services().PUTPAR(kParProjection, projection == KernelView::kCentralProjection   ? 3
                                    : projection == KernelView::kObliqueProjection ? 2
                                                                                   : 1);
  ANSFENSTSICH();
  Services().SETZOOMBOXES(v.windowNumber, v.windows);
  Services().ANSHGSETZ();
  error = 0;
}

}  // namespace

void ALTFENSTKONV(const double reference[10][4], double windows[10][4]) {
  std::memcpy(windows[0], reference[0], sizeof windows[0]);
  for (int i = 1; i < 10; ++i) {
    double* w = windows[i];
    if (w[0] < w[2] && w[1] < w[3]) continue;
    w[0] = windows[0][0];
    w[1] = windows[0][1];
    w[2] = windows[0][0] - 1;
    w[3] = windows[0][1] - 1;
  }
}

void SICHANSBL(const int32_t& file, int32_t& error) {
  KernelView& v = V();
  Services().GETZOOMBOXES(v.windowNumber, v.windows);
  ANSFENSTSICH();
  ZNGFENSTAKT();
  SICHANSDAT();
  const int32_t current = GetViewStoreState().recordNumber;
  error = GuardedFileCall(file, kWriteError, [&](CadFile& f) {
    const int32_t count = ViewStoreCount();
    f.WriteInt(kTag);
    f.WriteInt(count);
    f.WriteInt(current);
    for (int32_t slot = 0; slot < count; ++slot) {
      int32_t readError = 0;
      LESANSDAT(slot, readError);
      ANSFENSTHOL();
      WriteRecord(f, file, slot);
    }
    f.WriteInt(0);
  });
  // The view state as it was before.
  int32_t readError = 0;
  LESANSDAT(current, readError);
  ANSFENSTHOL();
  ZNGFENSTSICH();
  SETTIEF();
}

void LESANSBL(const int32_t& file, const int32_t& mode, int32_t& error) {
  error = kReadError;
  int32_t result = kReadError;
  const int32_t caught = GuardedFileCall(file, kReadError, [&](CadFile& f) { ReadBlock(f, file, mode, result); });
  error = caught != 0 ? caught : result;
}

void UEBANSBL(const int32_t& file, int32_t& error) {
  error = GuardedFileCall(file, kReadError, [&](CadFile& f) {
    const int32_t count = f.ReadInt();
    f.ReadInt();
    f.CheckCount(count, kMinRecordBytes);
    int32_t kind = 0;
    for (int32_t i = 0; i < count; ++i) {
      kind = ReadKind(f, kind);
      f.ReadInt();
      f.ReadInt();
      double skip[40];
      f.ReadDoubles(skip, 35);
      f.ReadDoubles(skip, 3);
      f.ReadInt();
      f.ReadDoubles(skip, 40);
      f.ReadInt();
      SkipExtra(f);
      if (f.Version() >= kBackgroundVersion) {
        int32_t message = 0;
        ANSIPARSKIP(file, message);
        Check(f, message);
      }
    }
    if (f.ReadInt() != 0) BinFile::ThrowError(f, BinFile::kDamaged, 0);
  });
}
