#include "io/StoreyViews.h"

#include "app/ErrorReport.h"
#include "model/LayerText.h"
#include "kernel/kernel_state.h"
#include "store/CadFile.h"
#include "store/GuardedFileCall.h"

namespace {

constexpr int32_t kUtf16Version = 2000;
constexpr int32_t kExtraValuesVersion = 2202;  // files above it carry a count of extra values
constexpr int32_t kLowestSectionNumber = 6;

StoreyViews g_views;

void Damaged(CadFile& file, int32_t value) { BinFile::ThrowError(file, BinFile::kDamaged, value); }

void ReadRecord(CadFile& file, int32_t length, StoreyViewRecord& r) {
  file.CheckCount(length, file.Version() >= kUtf16Version ? 2 : 1);
  file.ReadFixString(r.name, length);
  tirk::model::TrimTrailingWhite(r.name);
  r.slot = file.ReadInt();
  r.projection = file.ReadInt();
  r.currentWindow = file.ReadInt();
  file.ReadDoubles(r.windows, 40);
  file.ReadDoubles(r.worldToView, 16);
  file.ReadDoubles(r.viewToWorld, 16);
  r.depthMin = file.ReadDouble();
  r.depthMax = file.ReadDouble();
  r.number = file.ReadInt();
  // A number names a view slot: none, or one of the slots of sections.
  if (r.number != 0 && (r.number < kLowestSectionNumber || r.number > kViewCodes)) Damaged(file, r.number);
  if (file.Version() > kExtraValuesVersion) {
    const int32_t extra = file.ReadInt();
    if (extra < 0) Damaged(file, extra);
    file.CheckCount(extra, 8);
    for (int32_t i = 0; i < extra; ++i) file.ReadDouble();
  }
  r.hasBackground = r.background.Read(file);
}

// The whole block into views; the stream's error passes.
void ReadBlock(CadFile& file, StoreyViews& views) {
  for (int32_t length = file.ReadInt(); length >= 1; length = file.ReadInt()) {
    StoreyViewRecord r;
    ReadRecord(file, length, r);
    views.records.push_back(std::move(r));
  }
  views.currentNumber = file.ReadInt();
  if (file.Version() < kUtf16Version) {
    std::u16string old;
    const int32_t m = file.ReadInt();
    if (m < 0) Damaged(file, m);
    file.CheckCount(m, 1);
    file.ReadFixString(old, m);
    file.ReadInt();
  }
}

}  // namespace

StoreyViews& DrawingStoreyViews() { return g_views; }

void ResetStoreyViews() { g_views = StoreyViews(); }

void WriteStoreyViews(CadFile& file) {
  for (const StoreyViewRecord& r : g_views.records) {
    file.WriteInt(static_cast<int32_t>(r.name.size()));
    if (!r.name.empty()) file.WriteWChars(r.name.data(), static_cast<int>(r.name.size()));
    file.WriteInt(r.slot);
    file.WriteInt(r.projection);
    file.WriteInt(r.currentWindow);
    file.WriteDoubles(r.windows, 40);
    file.WriteDoubles(r.worldToView, 16);
    file.WriteDoubles(r.viewToWorld, 16);
    file.WriteDouble(r.depthMin);
    file.WriteDouble(r.depthMax);
    file.WriteInt(r.number);
    file.WriteInt(0);  // no extra values
    if (r.hasBackground)
      r.background.Write(file);
    else
      file.WriteInt(0);
  }
  file.WriteInt(0);
  file.WriteInt(g_views.currentNumber);
}

void ReadStoreyViews(CadFile& file) {
  StoreyViews read;
  ReadBlock(file, read);
  g_views = std::move(read);
  for (const StoreyViewRecord& r : g_views.records)
    if (r.number != 0) CBEFEHL.viewFlags[r.number] = 0;
}

void SkipStoreyViews(CadFile& file) {
  StoreyViews dropped;
  ReadBlock(file, dropped);
}

void WriteStoreyViews(const int32_t& handle, int32_t& error) {
  error = GuardedFileCall(handle, kMsgFileWrite, [](CadFile& file) { WriteStoreyViews(file); });
}

void ReadStoreyViews(const int32_t& handle, int32_t& error) {
  error = GuardedFileCall(handle, kMsgFileRead, [](CadFile& file) { ReadStoreyViews(file); });
}

void SkipStoreyViews(const int32_t& handle, int32_t& error) {
  error = GuardedFileCall(handle, kMsgFileRead, [](CadFile& file) { SkipStoreyViews(file); });
}
