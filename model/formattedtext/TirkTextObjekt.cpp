#include "model/formattedtext/TirkTextObjekt.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "store/MemMem.h"

namespace {

constexpr uint8_t kByteText = 1;
constexpr uint8_t kWideText = 2;
constexpr uint8_t kWideEscape = 255;
constexpr uint8_t kUniform = 1, kRaw = 2, kRuns = 3, kWithCount = 10;
constexpr uint8_t kCR = 13, kLF = 11;

// The one temporary array of the whole-text writers and readers: an int16
// per character (bytes for the effects).
struct Scratch {
  int16_t shorts[TirkEditDocument::kTextSlots];
  uint8_t bytes[TirkEditDocument::kTextSlots];
};
Scratch& Temp() {
  static const auto scratch = std::make_unique<Scratch>();
  return *scratch;
}

bool EndsLine(char16_t c) { return c == kCR || c == kLF; }

}  // namespace

void TirkEditStream::ResetStream() {
  m_position = 0;
  m_end = kCapacity;
}

void TirkEditStream::BeginRead(int32_t size) {
  m_position = 0;
  m_end = std::clamp(size, 0, kCapacity);
}

template <class T>
void TirkEditStream::Put(T value) {
  if (m_position + static_cast<int32_t>(sizeof(T)) > m_end) return;
  std::memcpy(m_buffer + m_position, &value, sizeof(T));
  m_position += static_cast<int32_t>(sizeof(T));
}

template <class T>
T TirkEditStream::Get() {
  if (m_position + static_cast<int32_t>(sizeof(T)) > m_end) return T{0};
  T value;
  std::memcpy(&value, m_buffer + m_position, sizeof(T));
  m_position += static_cast<int32_t>(sizeof(T));
  return value;
}

void TirkEditStream::PutByte(uint8_t value) { Put(value); }
void TirkEditStream::PutShort(int16_t value) { Put(value); }
void TirkEditStream::PutInt(int32_t value) { Put(value); }
uint8_t TirkEditStream::GetByte() { return Get<uint8_t>(); }
int16_t TirkEditStream::GetShort() { return Get<int16_t>(); }
int32_t TirkEditStream::GetInt() { return Get<int32_t>(); }

template <class T>
void TirkEditStream::PutArray(const T* values, int32_t count, bool withCount) {
  int32_t runs = count > 0 ? 1 : 0;
  for (int32_t i = 1; i < count; ++i)
    if (values[i] != values[i - 1]) ++runs;
  const uint8_t extra = withCount ? kWithCount : 0;
  if (runs <= 1) {
    Put(static_cast<uint8_t>(kUniform + extra));
    if (withCount) Put(static_cast<uint16_t>(count));
    Put(values[0]);
  } else if (count <= 2 * runs) {
    Put(static_cast<uint8_t>(kRaw + extra));
    if (withCount) Put(static_cast<uint16_t>(count));
    for (int32_t i = 0; i < count; ++i) Put(values[i]);
  } else {
    Put(static_cast<uint8_t>(kRuns + extra));
    if (withCount) Put(static_cast<uint16_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      if (i > 0 && values[i] == values[i - 1]) continue;
      Put(static_cast<int16_t>(i));
      Put(values[i]);
    }
    Put(int16_t{-1});
  }
}

template <class T>
int32_t TirkEditStream::GetArray(T* values, int32_t count, int32_t capacity) {
  const uint8_t kind = Get<uint8_t>();
  if (kind > kWithCount) count = Get<uint16_t>();
  const int32_t n = std::min(count, capacity);
  switch (kind % kWithCount) {
    case kUniform: {
      const T value = Get<T>();
      std::fill(values, values + std::max(n, 0), value);
      break;
    }
    case kRaw:
      for (int32_t i = 0; i < count; ++i) {
        const T value = Get<T>();
        if (i < n) values[i] = value;
      }
      break;
    case kRuns: {
      // Each run fills from its start to the end; a later run overwrites
      // what lies after its own start. Kept linear: the runs are read, then
      // filled from the last one back, each up to where a later one began.
      struct Run {
        int32_t start;
        T value;
      };
      static Run runs[TirkEditStream::kCapacity / 3];
      int32_t r = 0;
      while (r < int32_t(std::size(runs)) && m_end - m_position >= int32_t(sizeof(int16_t))) {
        const auto start = static_cast<uint16_t>(Get<int16_t>());
        if (start >= count || m_end - m_position < int32_t(sizeof(T))) break;
        runs[r++] = {start, Get<T>()};
      }
      int32_t bound = n;
      for (int32_t k = r - 1; k >= 0; --k) {
        if (runs[k].start >= bound) continue;
        std::fill(values + runs[k].start, values + bound, runs[k].value);
        bound = runs[k].start;
      }
      break;
    }
    default:
      break;
  }
  return count;
}

void TirkEditStream::PutShorts(const int16_t* values, int32_t count, bool withCount) {
  PutArray(values, count, withCount);
}
void TirkEditStream::PutBytes(const uint8_t* values, int32_t count, bool withCount) {
  PutArray(values, count, withCount);
}
int32_t TirkEditStream::GetShorts(int16_t* values, int32_t count, int32_t capacity) {
  return GetArray(values, count, capacity);
}
int32_t TirkEditStream::GetBytes(uint8_t* values, int32_t count, int32_t capacity) {
  return GetArray(values, count, capacity);
}

TirkEditStream& EditStream() {
  static const auto stream = std::make_unique<TirkEditStream>();
  return *stream;
}

// --- TirkTextObjekt ---------------------------------------------------------

void TirkTextObjekt::Store(TirkEditDocument& d) {
  hText = WriteText(d);
  hLineBreaks = WriteLineBreaks(d);
  hParagraphs = WriteParagraphs(d);
  hParagraphIndices = WriteParagraphIndices(d);
  hCharFormats = WriteCharFormats(d);
  hColours = WriteColours(d);
  hFormatIndices = WriteFormatIndices(d);
  hEffects = WriteEffects(d);
}

void TirkTextObjekt::Load(TirkEditDocument& d) {
  d.Clear();
  ReadText(d);
  ReadLineBreaks(d);
  ReadParagraphs(d);
  ReadParagraphIndices(d);
  ReadCharFormats(d);
  ReadColours(d);
  ReadFormatIndices(d);
  ReadEffects(d);
}

int32_t TirkTextObjekt::Finish() {
  TirkEditStream& s = EditStream();
  return WriteBlob(s.Buffer(), s.Position());
}

int32_t TirkTextObjekt::Fetch(int32_t handle) {
  TirkEditStream& s = EditStream();
  const int32_t size = handle != 0 ? ReadBlob(handle, s.Buffer(), TirkEditStream::kCapacity) : 0;
  s.BeginRead(size);
  return size;
}

int32_t TirkTextObjekt::WriteText(const TirkEditDocument& d) {
  TirkEditStream& s = EditStream();
  s.ResetStream();
  int32_t wide = 0;
  for (int32_t i = 0; i < d.length; ++i)
    if (d.text[i] >= kWideEscape) ++wide;
  if (2 * d.length < d.length + 2 * wide) {
    s.PutByte(kWideText);
    for (int32_t i = 0; i < d.length; ++i) s.PutShort(static_cast<int16_t>(d.text[i]));
    s.PutShort(0);
  } else {
    s.PutByte(kByteText);
    for (int32_t i = 0; i < d.length; ++i) {
      if (d.text[i] >= kWideEscape) {
        s.PutByte(kWideEscape);
        s.PutShort(static_cast<int16_t>(d.text[i]));
      } else {
        s.PutByte(static_cast<uint8_t>(d.text[i]));
      }
    }
    s.PutByte(0);
  }
  return Finish();
}

void TirkTextObjekt::ReadText(TirkEditDocument& d) {
  d.length = 0;
  d.text[0] = 0;
  if (Fetch(hText) <= 0) return;
  TirkEditStream& s = EditStream();
  const uint8_t kind = s.GetByte();
  if (kind != kByteText && kind != kWideText) return;
  char16_t previous = 0;
  while (d.length < TirkEditDocument::kMaxLength) {
    char16_t c = 0;
    if (kind == kWideText) {
      c = static_cast<char16_t>(s.GetShort());
    } else {
      c = s.GetByte();
      if (c == kWideEscape) c = static_cast<char16_t>(s.GetShort());
    }
    if (c == 0) break;
    TirkEditCharInfo& info = d.chars[d.length];
    info.format = 0;
    info.paragraph = 0;
    info.colour = 1;
    info.flags = 0;
    if (d.length > 0 && EndsLine(previous)) info.flags |= TirkEditCharInfo::kLineStart;
    if (d.length > 0 && previous == kCR) info.flags |= TirkEditCharInfo::kParagraphStart;
    d.text[d.length++] = c;
    previous = c;
  }
  d.text[d.length] = 0;
}

int32_t TirkTextObjekt::WriteLineBreaks(const TirkEditDocument& d) {
  TirkEditStream& s = EditStream();
  s.ResetStream();
  bool any = false;
  for (int32_t i = 1; i < d.length; ++i) {
    if ((d.chars[i].flags & TirkEditCharInfo::kLineStart) && !EndsLine(d.text[i - 1])) {
      s.PutShort(static_cast<int16_t>(i));
      any = true;
    }
  }
  if (any) s.PutShort(0);
  return Finish();
}

void TirkTextObjekt::ReadLineBreaks(TirkEditDocument& d) {
  if (Fetch(hLineBreaks) <= 0) return;
  TirkEditStream& s = EditStream();
  for (int16_t i = s.GetShort(); i != 0; i = s.GetShort())
    if (i > 0 && i < d.length) d.chars[i].flags |= TirkEditCharInfo::kLineStart;
}

int32_t TirkTextObjekt::WriteParagraphs(const TirkEditDocument& d) {
  TirkEditStream& s = EditStream();
  s.ResetStream();
  // One default paragraph (or none at all) is what an empty blob reads as.
  const bool plain = d.paragraphCount <= 0 || (d.paragraphCount == 1 && d.paragraphs[0].IsDefault());
  if (!plain) {
    const int32_t count = std::min(d.paragraphCount, TirkEditDocument::kMaxParagraphs);
    s.PutShort(static_cast<int16_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      const TirkEditParaFormat& p = d.paragraphs[i];
      s.PutShort(static_cast<int16_t>(p.flags));
      s.PutInt(p.startIndent);
      s.PutInt(p.rightIndent);
      s.PutInt(p.offset);
      s.PutInt(p.spaceBefore);
      s.PutInt(p.spaceAfter);
      s.PutInt(p.lineSpacing);
      const uint8_t tabs = std::min<uint8_t>(p.tabCount, TirkEditParaFormat::kMaxTabs);
      s.PutByte(tabs);
      for (int t = 0; t < tabs; ++t) s.PutInt(p.tabs[t]);
    }
  }
  return Finish();
}

void TirkTextObjekt::ReadParagraphs(TirkEditDocument& d) {
  if (Fetch(hParagraphs) <= 0) {
    d.paragraphCount = 1;
    d.paragraphs[0].Clear();
    return;
  }
  TirkEditStream& s = EditStream();
  const int32_t stored = static_cast<uint16_t>(s.GetShort());
  // Paragraphs beyond the table's capacity cannot come from the program's
  // own writer; they are left out.
  d.paragraphCount = std::min(stored, TirkEditDocument::kMaxParagraphs);
  for (int32_t i = 0; i < d.paragraphCount; ++i) {
    TirkEditParaFormat& p = d.paragraphs[i];
    p.Clear();
    p.flags = static_cast<uint16_t>(s.GetShort());
    p.startIndent = s.GetInt();
    p.rightIndent = s.GetInt();
    p.offset = s.GetInt();
    p.spaceBefore = s.GetInt();
    p.spaceAfter = s.GetInt();
    p.lineSpacing = s.GetInt();
    p.tabCount = std::min<uint8_t>(s.GetByte(), TirkEditParaFormat::kMaxTabs);
    for (int t = 0; t < p.tabCount; ++t) p.tabs[t] = s.GetInt();
  }
}

int32_t TirkTextObjekt::WriteParagraphIndices(const TirkEditDocument& d) {
  TirkEditStream& s = EditStream();
  s.ResetStream();
  if (d.paragraphCount > 1) {
    int16_t* indices = Temp().shorts;
    int32_t n = 0;
    indices[n++] = d.chars[0].paragraph;
    for (int32_t i = 1; i < d.length; ++i)
      if (d.chars[i].flags & TirkEditCharInfo::kParagraphStart) indices[n++] = d.chars[i].paragraph;
    s.PutShorts(indices, n, true);
  }
  return Finish();
}

void TirkTextObjekt::ReadParagraphIndices(TirkEditDocument& d) {
  if (Fetch(hParagraphIndices) <= 0) return;
  int16_t* indices = Temp().shorts;
  indices[0] = 0;
  const int32_t n = std::min(EditStream().GetShorts(indices, 0, TirkEditDocument::kTextSlots),
                             TirkEditDocument::kTextSlots);
  int32_t next = 1;
  int16_t current = indices[0];
  for (int32_t i = 0; i < d.length; ++i) {
    if (i > 0 && (d.chars[i].flags & TirkEditCharInfo::kParagraphStart) && next < n) current = indices[next++];
    d.chars[i].paragraph = current;
  }
}

int32_t TirkTextObjekt::WriteCharFormats(const TirkEditDocument& d) {
  TirkEditStream& s = EditStream();
  s.ResetStream();
  const int32_t count = std::min(d.charFormatCount, TirkEditDocument::kMaxCharFormats);
  s.PutShort(static_cast<int16_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    s.PutShort(d.charFormats[i].font);
    s.PutShort(d.charFormats[i].height);
    s.PutByte(d.charFormats[i].style & 0x0F);
  }
  return Finish();
}

void TirkTextObjekt::ReadCharFormats(TirkEditDocument& d) {
  d.charFormatCount = 0;
  if (Fetch(hCharFormats) <= 0) return;
  TirkEditStream& s = EditStream();
  const int32_t stored = static_cast<uint16_t>(s.GetShort());
  d.charFormatCount = std::min(stored, TirkEditDocument::kMaxCharFormats);
  for (int32_t i = 0; i < d.charFormatCount; ++i) {
    TirkEditCharFormat& f = d.charFormats[i];
    f.font = s.GetShort();
    f.height = s.GetShort();
    f.style = static_cast<uint8_t>((f.style & 0xF0) | (s.GetByte() & 0x0F));
  }
}

int32_t TirkTextObjekt::WriteColours(const TirkEditDocument& d) {
  TirkEditStream& s = EditStream();
  s.ResetStream();
  int16_t* values = Temp().shorts;
  values[0] = d.chars[0].colour;
  for (int32_t i = 0; i < d.length; ++i) values[i] = d.chars[i].colour;
  s.PutShorts(values, d.length, false);
  return Finish();
}

void TirkTextObjekt::ReadColours(TirkEditDocument& d) {
  if (Fetch(hColours) <= 0) return;
  int16_t* values = Temp().shorts;
  for (int32_t i = 0; i < d.length; ++i) values[i] = d.chars[i].colour;
  EditStream().GetShorts(values, d.length, d.length);
  for (int32_t i = 0; i < d.length; ++i) d.chars[i].colour = values[i];
}

int32_t TirkTextObjekt::WriteFormatIndices(const TirkEditDocument& d) {
  TirkEditStream& s = EditStream();
  s.ResetStream();
  int16_t* values = Temp().shorts;
  values[0] = d.chars[0].format;
  for (int32_t i = 0; i < d.length; ++i) values[i] = d.chars[i].format;
  s.PutShorts(values, d.length, false);
  return Finish();
}

void TirkTextObjekt::ReadFormatIndices(TirkEditDocument& d) {
  if (Fetch(hFormatIndices) <= 0) return;
  int16_t* values = Temp().shorts;
  for (int32_t i = 0; i < d.length; ++i) values[i] = d.chars[i].format;
  EditStream().GetShorts(values, d.length, d.length);
  for (int32_t i = 0; i < d.length; ++i) d.chars[i].format = values[i];
}

int32_t TirkTextObjekt::WriteEffects(const TirkEditDocument& d) {
  TirkEditStream& s = EditStream();
  s.ResetStream();
  uint8_t* values = Temp().bytes;
  values[0] = d.chars[0].flags & TirkEditCharInfo::kEffects;
  for (int32_t i = 0; i < d.length; ++i) values[i] = d.chars[i].flags & TirkEditCharInfo::kEffects;
  s.PutBytes(values, d.length, false);
  return Finish();
}

void TirkTextObjekt::ReadEffects(TirkEditDocument& d) {
  if (Fetch(hEffects) <= 0) return;
  uint8_t* values = Temp().bytes;
  std::fill(values, values + d.length, uint8_t{0});
  EditStream().GetBytes(values, d.length, d.length);
  for (int32_t i = 0; i < d.length; ++i) d.chars[i].flags |= values[i] & TirkEditCharInfo::kEffects;
}

namespace {

// Checks an array as PutShorts or PutBytes wrote it: its kind, its count
// (the stored one where it carries one), the values within [lo, hi] and
// nothing after it. The element count, or -1 when damaged.
int32_t CheckArray(TirkEditStream& s, int32_t size, int32_t count, int32_t elementSize, int32_t lo, int32_t hi) {
  auto get = [&]() -> int32_t {
    return elementSize == 2 ? s.GetShort() : static_cast<int32_t>(s.GetByte());
  };
  const uint8_t kind = s.GetByte();
  const int32_t headed = kind > kWithCount ? 3 : 1;
  if (kind > kWithCount) count = static_cast<uint16_t>(s.GetShort());
  if (count < 0 || count > TirkEditDocument::kTextSlots) return -1;
  auto inRange = [&](int32_t v) { return v >= lo && v <= hi; };
  switch (kind % kWithCount) {
    case kUniform:
      if (size != headed + elementSize || (count > 0 && !inRange(get()))) return -1;
      return count;
    case kRaw:
      if (size != headed + count * elementSize) return -1;
      for (int32_t i = 0; i < count; ++i)
        if (!inRange(get())) return -1;
      return count;
    case kRuns: {
      int32_t previous = -1, used = headed;
      for (;;) {
        used += 2;
        if (used > size) return -1;
        const int16_t start = s.GetShort();
        if (start == -1 && previous >= 0) break;
        // The runs start at 0 and go up.
        if (start < 0 || start >= count || (previous < 0 ? start != 0 : start <= previous)) return -1;
        used += elementSize;
        if (used > size || !inRange(get())) return -1;
        previous = start;
      }
      return used == size ? count : -1;
    }
    default:
      return -1;
  }
}

}  // namespace

bool TirkTextObjekt::IsDamaged() {
  TirkEditStream& s = EditStream();
  // The text: its kind, its characters up to the end mark.
  int32_t length = 0;
  std::vector<char16_t> text;
  int32_t size = Fetch(hText);
  if (size > 0) {
    const uint8_t kind = s.GetByte();
    if (kind != kByteText && kind != kWideText) return true;
    int32_t used = 1;
    for (;;) {
      char16_t c = 0;
      if (kind == kWideText) {
        used += 2;
        c = static_cast<char16_t>(s.GetShort());
      } else {
        used += 1;
        c = s.GetByte();
        if (c == kWideEscape) {
          used += 2;
          c = static_cast<char16_t>(s.GetShort());
        }
      }
      if (used > size) return true;
      if (c == 0) break;
      text.push_back(c);
      if (++length > TirkEditDocument::kMaxLength) return true;
    }
    if (used != size) return true;
  }
  // Automatic line starts: ascending positions inside the text, then 0.
  size = Fetch(hLineBreaks);
  if (size > 0) {
    if (size % 2 != 0) return true;
    int16_t previous = 0;
    for (int32_t k = 0; k < size / 2; ++k) {
      const int16_t i = s.GetShort();
      if (k == size / 2 - 1) {
        if (i != 0) return true;
      } else if (i <= previous || i >= length) {
        return true;
      }
      previous = i;
    }
  }
  int32_t paragraphs = 1;
  size = Fetch(hParagraphs);
  if (size > 0) {
    paragraphs = static_cast<uint16_t>(s.GetShort());
    if (paragraphs < 1 || paragraphs > TirkEditDocument::kMaxParagraphs) return true;
    int32_t used = 2;
    for (int32_t i = 0; i < paragraphs; ++i) {
      used += 2 + 6 * 4 + 1;
      if (used > size) return true;
      for (int k = 0; k < 2 + 6 * 4; ++k) s.GetByte();
      const uint8_t tabs = s.GetByte();
      if (tabs > TirkEditParaFormat::kMaxTabs) return true;
      used += 4 * tabs;
      for (int t = 0; t < tabs; ++t) s.GetInt();
    }
    if (used != size) return true;
  }
  int32_t formats = 0;
  size = Fetch(hCharFormats);
  if (size > 0) {
    formats = static_cast<uint16_t>(s.GetShort());
    if (formats > TirkEditDocument::kMaxCharFormats || size != 2 + 5 * formats) return true;
  }
  int32_t paragraphStarts = 1;
  for (int32_t i = 1; i < length; ++i)
    if (text[static_cast<std::size_t>(i - 1)] == kCR) ++paragraphStarts;
  size = Fetch(hParagraphIndices);
  if (size > 0) {
    const int32_t n = CheckArray(s, size, 0, 2, 0, paragraphs - 1);
    if (n < 1 || (n != paragraphStarts && length > 0)) return true;
  }
  if ((size = Fetch(hColours)) > 0 && CheckArray(s, size, length, 2, INT16_MIN, INT16_MAX) != length) return true;
  if ((size = Fetch(hFormatIndices)) > 0 &&
      CheckArray(s, size, length, 2, length > 0 ? 0 : INT16_MIN, length > 0 ? formats - 1 : INT16_MAX) != length)
    return true;
  // Without the blob every character takes format 0, which the table must hold.
  if (size <= 0 && length > 0 && formats == 0) return true;
  if ((size = Fetch(hEffects)) > 0 && CheckArray(s, size, length, 1, 0, 255) != length) return true;
  return false;
}

void TirkTextObjekt::FreeBlobs() {
  for (int32_t* h : {&hText, &hLineBreaks, &hParagraphs, &hCharFormats, &hParagraphIndices, &hColours,
                     &hFormatIndices, &hEffects})
    MEMLOESB(*h);
}

void TirkTextObjekt::CopyBlobs(const TirkTextObjekt& source) {
  hText = MEMCOPYB(source.hText);
  hLineBreaks = MEMCOPYB(source.hLineBreaks);
  hParagraphs = MEMCOPYB(source.hParagraphs);
  hCharFormats = MEMCOPYB(source.hCharFormats);
  hParagraphIndices = MEMCOPYB(source.hParagraphIndices);
  hColours = MEMCOPYB(source.hColours);
  hFormatIndices = MEMCOPYB(source.hFormatIndices);
  hEffects = MEMCOPYB(source.hEffects);
}

int32_t WordStoreTextObjekt::ReadBlob(int32_t handle, uint8_t* buffer, int32_t capacity) {
  return handle > 0 ? MEMGETB(handle, buffer, capacity) : 0;
}

int32_t WordStoreTextObjekt::WriteBlob(const uint8_t* buffer, int32_t length) {
  int32_t handle = 0;
  if (length > 0) MEMPUTB(handle, buffer, length);
  return handle;
}
