#include "model/FbAttrib.h"

#include "app/NumberFormat.h"
#include "kernel/KernelServices.h"
#include "platform/codepage.h"
#include "store/MemMem.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kCapacities[FbAttrib::kTexts] = {4, 4, 4, 4, 4, 4, 8, 4, 4, 4, 2, 16, 16, 8,
                                                    32, 32, 32, 32, 32, 32, 32, 32, 32, 32};
constexpr int32_t kLoadWords = 256;
constexpr uint8_t kDecimalsMark = 0xFD;

// The parameters of the texts in packed order.
constexpr int32_t kTextParams[FbAttrib::kTexts] = {5460, 5461, 5463, 5464, 5515, 5516, 5450, 5451,
                                                   5452, 5453, 5454, 5455, 5456, 5457, 5520, 5521,
                                                   5522, 5523, 5524, 5525, 5526, 5527, 5528, 5529};

bool IsFormatText(int32_t i) { return i <= 5 || i == 13; }

std::u16string ParamText(int32_t id, int32_t capacity) {
  std::u16string t = Services().GETPARTXT(id - 5000);
  if (static_cast<int32_t>(t.size()) > capacity) t.resize(static_cast<std::size_t>(capacity));
  return t;
}

}  // namespace

std::u16string& FbAttrib::Text(int32_t i) {
  std::u16string* fields[kTexts - 10] = {&areaPrefix, &areaUnit, &perimeterPrefix, &perimeterUnit, &volumePrefix,
                                         &volumeUnit, &roomNumber, &topNumber, &storey, &house, &use, &name,
                                         &construction, &roomNumberPrefix};
  return i < kTexts - 10 ? *fields[i] : extraTexts[i - (kTexts - 10)];
}

int32_t FbAttrib::Capacity(int32_t i) { return kCapacities[i]; }

void FbAttrib::Pack(int32_t* words, int32_t& count) const {
  std::vector<uint8_t> bytes(static_cast<std::size_t>(kMaxWords) * 4, 0);
  bytes[36] = kDecimalsMark;
  bytes[37] = static_cast<uint8_t>(areaDecimals & 0xFF);
  bytes[38] = static_cast<uint8_t>(perimeterDecimals & 0xFF);
  bytes[39] = static_cast<uint8_t>(volumeDecimals & 0xFF);
  std::memcpy(&bytes[40], &volumeFactor, sizeof(double));
  std::size_t at = 48;
  int32_t total = 0;
  for (int32_t i = 0; i < kTexts; ++i) {
    const std::u16string& t = Text(i);
    const int32_t n = std::clamp(static_cast<int32_t>(t.size()), 0, kCapacities[i]);
    bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(n);
    for (int32_t k = 0; k < n; ++k, at += 2) {
      bytes[at] = static_cast<uint8_t>(t[static_cast<std::size_t>(k)] & 0xFF);
      bytes[at + 1] = static_cast<uint8_t>(t[static_cast<std::size_t>(k)] >> 8);
    }
    total += n;
  }
  count = kHeaderWords + (total + 1) / 2;
  std::memcpy(words, bytes.data(), static_cast<std::size_t>(count) * 4);
}

namespace {

// Today's layout after its lengths: the decimals (only when asked for),
// the height factor, then from byte 48 on text i of the length at byte i,
// read by textAt(at, n); the texts of a non-positive length are empty.
template <class TextAt>
void UnpackLayout(FbAttrib& a, const uint8_t* bytes, bool decimals, std::size_t unitBytes, TextAt textAt) {
  if (decimals) {
    a.areaDecimals = static_cast<int8_t>(bytes[37]);
    a.perimeterDecimals = static_cast<int8_t>(bytes[38]);
    a.volumeDecimals = static_cast<int8_t>(bytes[39]);
  }
  std::memcpy(&a.volumeFactor, bytes + 40, sizeof(double));
  std::size_t at = 48;
  for (int32_t i = 0; i < FbAttrib::kTexts; ++i) {
    const int32_t n = static_cast<int8_t>(bytes[i]);
    std::u16string& t = a.Text(i);
    t.clear();
    if (n <= 0) continue;
    t = textAt(at, n);
    at += unitBytes * static_cast<std::size_t>(n);
  }
}

}  // namespace

void FbAttrib::Unpack(const int32_t* words) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(words);
  UnpackLayout(*this, bytes, true, 2, [bytes](std::size_t at, int32_t n) {
    std::u16string t;
    for (int32_t k = 0; k < n; ++k, at += 2) t.push_back(static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8)));
    TrimBlanks(t, kTrimTrailing);
    return t;
  });
}

namespace {

// An 8-bit text of the code page from n bytes at the position (cut at the
// end of the record and at a zero byte), without trailing blanks.
std::u16string EightBitText(const uint8_t* bytes, std::size_t size, std::size_t at, int32_t n, int codePage) {
  std::string raw;
  for (int32_t k = 0; k < n && at + static_cast<std::size_t>(k) < size; ++k) {
    const char c = static_cast<char>(bytes[at + static_cast<std::size_t>(k)]);
    if (c == '\0') break;
    raw += c;
  }
  std::u16string t = tirk::platform::BytesToUtf16(raw, codePage);
  TrimBlanks(t, kTrimTrailing);
  return t;
}

}  // namespace

void FbAttrib::UnpackBefore1200(const int32_t* words, int32_t count) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(words);
  const std::size_t size = static_cast<std::size_t>(std::max(count, 0)) * 4;
  constexpr int32_t kFixed = 4, kRoomTexts = 8, kFirstRoomText = 6;
  for (int32_t i = 0; i < kFixed; ++i)
    Text(i) = EightBitText(bytes, size, static_cast<std::size_t>(4 * i), 4, tirk::platform::kOemCodePage);
  std::size_t at = 24;
  for (int32_t i = 0; i < kRoomTexts; ++i) {
    const std::size_t lengthAt = 16 + static_cast<std::size_t>(i);
    const int32_t n = lengthAt < size ? static_cast<int8_t>(bytes[lengthAt]) : 0;
    Text(kFirstRoomText + i).clear();
    if (n <= 0) continue;
    Text(kFirstRoomText + i) = EightBitText(bytes, size, at, n, tirk::platform::kOemCodePage);
    at += static_cast<std::size_t>(n);
  }
}

void FbAttrib::UnpackEightBit(const int32_t* words, int32_t count, int codePage, bool decimals) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(words);
  const std::size_t size = static_cast<std::size_t>(std::max(count, 0)) * 4;
  if (size < 48) return;
  UnpackLayout(*this, bytes, decimals && bytes[36] == kDecimalsMark, 1,
               [&](std::size_t at, int32_t n) { return EightBitText(bytes, size, at, n, codePage); });
}

void FbAttrib::UnpackBefore1700(const int32_t* words, int32_t count) {
  UnpackEightBit(words, count, tirk::platform::kOemCodePage, false);
}

void FbAttrib::UnpackBefore2000(const int32_t* words, int32_t count) {
  UnpackEightBit(words, count, tirk::platform::kAnsiCodePage, true);
}

void FbAttrib::LoadFromHandle(int32_t handle) {
  // Room for the largest lengths the header can claim.
  std::vector<int32_t> words(kLoadWords + 2048, 0);
  int32_t n = 0;
  if (handle > 0) MEMGETI(handle, words.data(), kLoadWords, n);
  if (n >= kHeaderWords) Unpack(words.data());
}

void FbAttrib::FormatFromParameters() {
  KernelServices& k = Services();
  for (int32_t i = 0; i < kTexts; ++i)
    if (IsFormatText(i)) Text(i) = ParamText(kTextParams[i], kCapacities[i]);
  areaDecimals = k.IGTPAR(299);
  perimeterDecimals = k.IGTPAR(300);
  volumeDecimals = k.IGTPAR(301);
}

void FbAttrib::RoomDataFromParameters() {
  for (int32_t i = 0; i < kTexts; ++i)
    if (!IsFormatText(i)) Text(i) = ParamText(kTextParams[i], kCapacities[i]);
  volumeFactor = Services().GETPAR(518);
}

void FbAttrib::FormatToParameters() const {
  KernelServices& k = Services();
  for (int32_t i = 0; i < kTexts; ++i)
    if (IsFormatText(i)) k.PUTPARTXT(kTextParams[i] - 5000, Text(i));
  k.PUTPAR(299, areaDecimals);
  k.PUTPAR(300, perimeterDecimals);
  k.PUTPAR(301, volumeDecimals);
}

void FbAttrib::RoomDataToParameters() const {
  KernelServices& k = Services();
  for (int32_t i = 0; i < kTexts; ++i)
    if (!IsFormatText(i)) k.PUTPARTXT(kTextParams[i] - 5000, Text(i));
  k.PUTPAR(518, volumeFactor);
}

namespace {

int32_t StorePacked(const FbAttrib& a) {
  std::vector<int32_t> words(512, 0);
  int32_t count = 0;
  a.Pack(words.data(), count);
  int32_t handle = 0;
  MEMPUTI(handle, words.data(), count);
  return handle;
}

}  // namespace

void FBATTRNEU(int32_t& handle) {
  FbAttrib a;
  a.FormatFromParameters();
  a.RoomDataFromParameters();
  handle = StorePacked(a);
}

void FBATTRSETPAR(int32_t& handle, const int32_t& mode) {
  FbAttrib a;
  a.LoadFromHandle(handle);
  if (mode == 1)
    a.FormatFromParameters();
  else
    a.RoomDataFromParameters();
  handle = StorePacked(a);
}

void FBATTRKONV(const int32_t& version, int32_t* words, const int32_t&, int32_t& count) {
  if (version >= 2000) return;
  FbAttrib record;
  if (version < 1200)
    record.UnpackBefore1200(words, count);
  else if (version < 1700)
    record.UnpackBefore1700(words, count);
  else
    record.UnpackBefore2000(words, count);
  record.Pack(words, count);
}
