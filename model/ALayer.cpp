#include "model/ALayer.h"

#include <algorithm>

#include "store/BinFile.h"

void ALayer::SetName(const char16_t* text) {
  if (text)
    name = text;
  else
    name.clear();
}

int ALayer::SetBit(int32_t mask, int on) {
  const bool want = on != 0;
  if (((flags & mask) != 0) == want) return 0;
  if (want)
    flags |= mask;
  else
    flags &= ~mask;
  return 1;
}

int32_t ALayer::SetListed(int listed) {
  if (listed != 0)
    flags &= ~kHidden;
  else
    flags |= kHidden;
  return flags;
}

int32_t ALayer::SetMarked(int on) {
  if (on != 0)
    flags |= kMark;
  else
    flags &= ~kMark;
  return flags;
}

int32_t ALayer::StreamFlags(bool keepLocks) const {
  int32_t out = 0;
  if ((flags & kOff) && !(flags & kVisibleMark)) out |= kOff;
  if (keepLocks) out |= flags & (kFrozen | kLocked);
  return out;
}

void ALayer::Write(BinFile& file, int32_t number) const { WriteRecord(file, number, StreamFlags(false)); }

namespace {

// The stream form keeps text lengths and the colour and line-type values in
// 16 bits: a longer text is cut and a value beyond the range is clamped, so
// that what is written always reads back as one record.
void WriteText(BinFile& file, const std::u16string& text) {
  const int n = static_cast<int>(std::min<std::size_t>(text.size(), 32767));
  file.WriteShort(n);
  if (n > 0) file.WriteWChars(text.data(), n);
}

int Short(int32_t value) { return std::clamp<int32_t>(value, -32768, 32767); }

}  // namespace

void ALayer::WriteRecord(BinFile& file, int32_t number, int32_t streamFlags) const {
  file.WriteInt(number);
  file.WriteInt(streamFlags);
  WriteText(file, name);
  file.WriteDouble(factor);
  file.WriteDouble(zMin);
  file.WriteDouble(zMax);
  WriteText(file, description);
  // Colours first, then the line types.
  file.WriteShort(Short(colour));
  file.WriteShort(Short(defaultColour));
  file.WriteShort(Short(lineType));
  file.WriteShort(Short(defaultLineType));
}
