#include "model/BemText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwctype>

#include "store/CadFile.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kNumberWords = 4;

std::u16string* Texts(BemText& t, int i) {
  std::u16string* texts[] = {&t.below, &t.above, &t.before, &t.after};
  return texts[i];
}
const std::u16string* Texts(const BemText& t, int i) { return Texts(const_cast<BemText&>(t), i); }

void PutDouble(int32_t* words, double v) { std::memcpy(words, &v, sizeof v); }
double GetDouble(const int32_t* words) {
  double v = 0;
  std::memcpy(&v, words, sizeof v);
  return v;
}

void TrimTrailingSpace(std::u16string& s) {
  while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.pop_back();
}

// Each `from` of the leading run, then of the trailing run (down to the
// second unit), becomes `to`.
void ReplaceEnds(std::u16string& s, char16_t from, char16_t to) {
  std::size_t i = 0;
  for (; i < s.size() && s[i] == from; ++i) s[i] = to;
  for (std::size_t j = s.size(); j > 1 && s[j - 1] == from; --j) s[j - 1] = to;
}

int32_t WordsOf(const std::u16string& s) { return static_cast<int32_t>((s.size() + 1) / 2); }

}  // namespace

void BemText::Clear() {
  along = across = 0;
  for (int i = 0; i < 4; ++i) Texts(*this, i)->clear();
}

bool BemText::Empty() const {
  // A NaN is not 0.
  if (!(along == 0) || !(across == 0)) return false;
  for (int i = 0; i < 4; ++i)
    if (!Texts(*this, i)->empty()) return false;
  return true;
}

void BemText::Load(const int32_t& handle, bool convert) {
  Clear();
  if (handle == 0) return;
  std::array<int32_t, kMaxWords> w{};
  int32_t n = 0;
  MEMGETI(handle, w.data(), kMaxWords, n);
  n = std::min(n, kMaxWords);
  if (n < kNumberWords) return;
  along = GetDouble(&w[0]);
  across = GetDouble(&w[2]);
  if (n <= kNumberWords) return;
  int32_t at = kNumberWords;
  for (int i = 0; i < 4 && at < n; ++i) {
    // A count that runs past the stored words takes what is there.
    const int32_t words = std::clamp(w[static_cast<std::size_t>(at)], 0, n - at - 1);
    std::u16string& s = *Texts(*this, i);
    for (int32_t k = 0; k < words; ++k) {
      const auto word = static_cast<uint32_t>(w[static_cast<std::size_t>(at + 1 + k)]);
      s.push_back(static_cast<char16_t>(word & 0xFFFF));
      s.push_back(static_cast<char16_t>(word >> 16));
    }
    const std::size_t nul = s.find(u'\0');
    if (nul != std::u16string::npos) s.resize(nul);
    TrimTrailingSpace(s);
    if (convert) ReplaceEnds(s, u'_', u' ');
    at += words + 1;
  }
}

int32_t BemText::Store() const {
  if (Empty()) return 0;
  std::array<int32_t, kMaxWords> w{};
  PutDouble(&w[0], along);
  PutDouble(&w[2], across);
  int32_t n = kNumberWords;
  bool anyText = false;
  for (int i = 0; i < 4; ++i) anyText = anyText || !Texts(*this, i)->empty();
  if (anyText) {
    for (int i = 0; i < 4; ++i) {
      const std::u16string& s = *Texts(*this, i);
      // Room for this text and the bare counts of the ones after it.
      const int32_t room = kMaxWords - n - 1 - (3 - i);
      const int32_t words = std::clamp(WordsOf(s), 0, std::max(room, 0));
      w[static_cast<std::size_t>(n++)] = words;
      for (int32_t k = 0; k < words; ++k) {
        const std::size_t u = static_cast<std::size_t>(2 * k);
        const uint32_t lo = s[u];
        const uint32_t hi = u + 1 < s.size() ? s[u + 1] : u' ';
        w[static_cast<std::size_t>(n++)] = static_cast<int32_t>(lo | (hi << 16));
      }
    }
  }
  int32_t handle = 0;
  MEMPUTI(handle, w.data(), n);
  return handle;
}

void BemText::Write(CadFile& file) const {
  if (Empty()) {
    file.WriteInt(0);
    return;
  }
  bool anyText = false;
  int32_t n = 8;
  for (int i = 0; i < 4; ++i) {
    anyText = anyText || !Texts(*this, i)->empty();
    n += WordsOf(*Texts(*this, i));
  }
  file.WriteInt(anyText ? n : kNumberWords);
  file.WriteDouble(along);
  file.WriteDouble(across);
  if (!anyText) return;
  for (int i = 0; i < 4; ++i) {
    const std::u16string& s = *Texts(*this, i);
    const auto units = static_cast<int16_t>(std::min<std::size_t>(s.size(), 0x7FFF));
    file.WriteShort(units);
    if (units > 0) file.WriteWChars(s.data(), units);
  }
}

namespace {

// One text entry of the file's form.
void ReadTextEntry(CadFile& file, std::u16string* text) {
  std::u16string s;
  if (file.Version() > file.Utf16Above()) {
    const int units = static_cast<int16_t>(file.ReadShort());
    if (units > 0) {
      file.CheckCount(units, 2);
      s.resize(static_cast<std::size_t>(units));
      file.ReadWChars(s.data(), units);
    }
  } else {
    const int32_t words = file.ReadInt();
    if (words > 0) {
      file.CheckCount(words, 4);
      file.ReadFixString(s, 4 * words);
      TrimTrailingSpace(s);
    }
  }
  if (text) *text = std::move(s);
}

void ReadRecord(CadFile& file, BemText* t) {
  if (t) t->Clear();
  const int32_t n = file.ReadInt();
  if (n <= 0) return;
  const double along = file.ReadDouble();
  const double across = file.ReadDouble();
  if (t) {
    t->along = along;
    t->across = across;
  }
  if (n <= kNumberWords) return;
  for (int i = 0; i < 4; ++i) ReadTextEntry(file, t ? Texts(*t, i) : nullptr);
}

}  // namespace

void BemText::Read(CadFile& file) { ReadRecord(file, this); }

void BemText::Skip(CadFile& file) { ReadRecord(file, nullptr); }

int32_t BemText::Create(double along, double across, const char16_t* text, int32_t countBefore, int32_t countAfter,
                        const char16_t* below, const char16_t* above) {
  BemText t;
  t.along = along;
  t.across = across;
  if (below) t.below = below;
  if (above) t.above = above;
  const std::u16string whole = text ? text : u"";
  if (countBefore > 0) t.before = whole.substr(0, std::min<std::size_t>(whole.size(), countBefore));
  if (countAfter > 0) {
    const std::size_t n = std::min<std::size_t>(whole.size(), static_cast<std::size_t>(countAfter));
    t.after = whole.substr(whole.size() - n);
  }
  for (int i = 0; i < 4; ++i) ReplaceEnds(*Texts(t, i), u' ', u'_');
  return t.Store();
}

int32_t BEMTXTWRITE(const int32_t& file, const int32_t& record) {
  CadFile* f = CadFileFromHandle(file);
  if (!f) return 1;
  BemText t;
  t.Load(record, false);
  try {
    t.Write(*f);
  } catch (const BinFile::Error&) {
    return 1;
  }
  return 0;
}

void BEMTXTREAD(const int32_t& file, int32_t& record, int32_t& error) {
  record = 0;
  error = 1;
  CadFile* f = CadFileFromHandle(file);
  if (!f) return;
  BemText t;
  try {
    t.Read(*f);
  } catch (const BinFile::Error&) {
    return;
  }
  record = t.Store();
  error = 0;
}

void BEMTXTGETW(const int32_t& record, double& along, double& across) {
  BemText t;
  t.Load(record, false);
  along = t.along;
  across = t.across;
}

int32_t BEMTXTPUTW(const int32_t& record, const double& along, const double& across) {
  BemText t;
  t.Load(record, false);
  t.along = along;
  t.across = across;
  return t.Store();
}
