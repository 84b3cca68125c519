#include "io/NamedViews.h"

#include "io/ForegroundBlock.h"

#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/view_background.h"
#include "kernel/view_state.h"
#include "kernel/view_store.h"
#include "kernel/views.h"
#include "kernel/zoom_fit.h"
#include "model/AnsiPar.h"
#include "model/SectionStore.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <vector>

namespace {

int32_t g_NamedViewList = 0;

constexpr int32_t kPerspective = 5;
constexpr int32_t kSection = 6;
// Block words: the name text, four int32, 40 + 16 + 16 + 3 + 3 doubles, three int32.
constexpr int32_t kBlockWords = 1 + 4 + 2 * (40 + 16 + 16 + 3 + 3) + 3;
// Kernel parameters: 5059 "mit Bibliotheken", 6024 the current perspective's name.
constexpr int32_t kParLibraries = 59;
constexpr int32_t kParPerspectiveName = 1024;

// Background block layout: 260 UTF-16 characters of a path, four doubles, three int32.
constexpr int kPathChars = 260;
constexpr int kValuesAt = 2 * kPathChars;
constexpr int kIntsAt = kValuesAt + 32;

constexpr std::size_t kNamedViewTextColumn = 13;

// The kind in the name list: the view's text, one blank for any other.
std::u16string KindText(int32_t kind) {
  static constexpr int kTexts[] = {13509, 13074, 13075, 13076, 13077, 13510, 0, 13511};
  const int id = kind >= 0 && kind < 8 ? kTexts[kind] : 0;
  return id != 0 ? tirk::platform::Utf8ToUtf16(tirk::res::Text(id)) : std::u16string(u" ");
}

int CompareNoCase(const std::u16string& a, const std::u16string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = std::towlower(static_cast<wint_t>(a[i]));
    const auto cb = std::towlower(static_cast<wint_t>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

class Words {
 public:
  explicit Words(int32_t* w) : m_w(w) {}
  void Int(int32_t& v, bool put) { put ? (void)(m_w[m_at] = v) : (void)(v = m_w[m_at]); ++m_at; }
  void Doubles(double* v, int n, bool put) {
    for (int i = 0; i < n; ++i, m_at += 2) {
      if (put)
        std::memcpy(m_w + m_at, v + i, 8);
      else
        std::memcpy(v + i, m_w + m_at, 8);
    }
  }

 private:
  int32_t* m_w;
  int m_at = 0;
};

void Transfer(AEmName& r, int32_t* words, int32_t& nameText, bool put) {
  Words w(words);
  w.Int(nameText, put);
  w.Int(r.slot, put);
  w.Int(r.kind, put);
  w.Int(r.projection, put);
  w.Int(r.window, put);
  w.Doubles(&r.windows[0][0], 40, put);
  w.Doubles(r.worldToView, 16, put);
  w.Doubles(r.viewToWorld, 16, put);
  w.Doubles(r.eye, 3, put);
  w.Doubles(&r.depthMin, 1, put);
  w.Doubles(&r.depthMax, 1, put);
  w.Doubles(&r.refHeight, 1, put);
  w.Int(r.depthMode, put);
  w.Int(r.libraries, put);
  w.Int(r.params, put);
}

int32_t NameText(int32_t block) {
  int32_t first = 0;
  MEMGETW(block, &first, 1);
  return first;
}

// Frees the block with its name text and background block.
void Free(int32_t block) {
  AEmName r;
  r.Load(block);
  int32_t text = NameText(block);
  MemFreeString(text);
  if (r.params > 0) MEMLOESB(r.params);
  MEMLOESW(block, kBlockWords);
}

// Pops every entry of the list onto the other one (reversing their order);
// the other list's new head.
int32_t PopAllOnto(int32_t list, int32_t onto) {
  while (list != 0) {
    int32_t block = 0;
    list = LISPOP(list, block);
    onto = LISPUSH(onto, block);
  }
  return onto;
}

std::u16string NameOf(int32_t block) {
  AEmName r;
  r.Load(block);
  return r.name;
}

// The background block in file form: path, four doubles, first, second,
// third integer.
void WriteBackground(CadFile& file, int32_t params) {
  if (params <= 0) {
    file.WriteInt(0);
    return;
  }
  uint8_t b[kViewBackgroundSize] = {};
  MEMGETB(params, b, kViewBackgroundSize);
  ViewBackground background;
  background.FromFixed(b);
  background.Write(file);
}

// Reads the file form; the handle of a stored block, 0 without one. With
// keep false the block is read and dropped.
int32_t ReadBackground(CadFile& file, bool keep) {
  if (file.ReadInt() != 1) return 0;
  const int32_t m = file.ReadInt();
  if (m < 0 || m > 32767) throw BinFile::Error{-10092, 0, m};
  std::u16string path;
  if (m > 0) file.ReadFixString(path, m);
  uint8_t b[kViewBackgroundSize] = {};
  const size_t kept = std::min<size_t>(path.size(), kPathChars - 1);
  std::memcpy(b, path.data(), kept * 2);
  double values[4];
  file.ReadDoubles(values, 4);
  std::memcpy(b + kValuesAt, values, sizeof values);
  int32_t ints[3];
  file.ReadInts(ints, 3);
  std::memcpy(b + kIntsAt, ints, sizeof ints);
  if (!keep) return 0;
  int32_t handle = 0;
  MEMPUTB(handle, b, kViewBackgroundSize);
  return handle;
}

}  // namespace

void AEmName::Load(int32_t block) {
  handle = block;
  int32_t words[kBlockWords];
  MEMGETW(block, words, kBlockWords);
  int32_t text = 0;
  Transfer(*this, words, text, false);
  char16_t buffer[kNamedViewNameLength + 1];
  const int n = MemGetWString(text, buffer, kNamedViewNameLength + 1);
  name.assign(buffer, static_cast<size_t>(n));
}

int32_t AEmName::Store() {
  int32_t text = 0;
  MemPutWString(text, name);
  int32_t words[kBlockWords];
  Transfer(*this, words, text, true);
  handle = 0;
  MEMPUTW(handle, words, kBlockWords);
  return handle;
}

void AEmName::Rewrite() {
  int32_t text = NameText(handle);
  MemFreeString(text);
  MemPutWString(text, name);
  int32_t words[kBlockWords];
  Transfer(*this, words, text, true);
  MEMSETW(handle, words, kBlockWords);
}

void AEmName::WriteTo(CadFile& file) const {
  const std::u16string n = name.substr(0, kNamedViewNameLength);
  file.WriteInt(static_cast<int32_t>(n.size()));
  file.WriteWChars(n.data(), static_cast<int>(n.size()));
  file.WriteInt(kind);
  file.WriteInt(projection);
  file.WriteInt(window);
  for (const auto& w : windows)
    for (double v : w) file.WriteDouble(v);
  file.WriteInt(slot);
  for (double v : worldToView) file.WriteDouble(v);
  for (double v : viewToWorld) file.WriteDouble(v);
  for (double v : eye) file.WriteDouble(v);
  file.WriteDouble(depthMin);
  file.WriteDouble(depthMax);
  file.WriteDouble(kind == kPerspective ? eye[2] : refHeight);
  file.WriteInt(depthMode);
  file.WriteInt(libraries);
  file.WriteInt(0);  // no extra values
  WriteBackground(file, params);
}

namespace {

// One record after its name length: into r (when given), by the version's rules.
void ReadRecord(CadFile& file, int32_t n, AEmName* r) {
  AEmName scratch;
  AEmName& x = r ? *r : scratch;
  if (n > 32767) throw BinFile::Error{-10092, 0, n};
  file.ReadFixString(x.name, n);
  if (x.name.size() > static_cast<size_t>(kNamedViewNameLength)) x.name.resize(kNamedViewNameLength);
  x.kind = file.ReadInt();
  x.projection = file.ReadInt();
  x.window = file.ReadInt();
  file.ReadDoubles(&x.windows[0][0], 40);
  x.slot = file.ReadInt();
  file.ReadDoubles(x.worldToView, 16);
  file.ReadDoubles(x.viewToWorld, 16);
  file.ReadDoubles(x.eye, 3);
  x.depthMin = file.ReadDouble();
  x.depthMax = file.ReadDouble();
  const int version = file.Version();
  if (version >= 409) {
    x.refHeight = file.ReadDouble();
    if (x.kind == kPerspective) x.refHeight = 0;
  } else {
    x.refHeight = x.kind == kSection ? x.depthMax : 0.0;
  }
  x.depthMode = file.ReadInt();
  x.libraries = file.ReadInt();
  if (version >= 2203) {
    const int32_t extra = file.ReadInt();
    file.CheckCount(extra, 8);
    for (int32_t i = 0; i < extra; ++i) file.ReadDouble();
  }
  x.params = version >= 1800 ? ReadBackground(file, r != nullptr) : 0;
}

}  // namespace

bool AEmName::ReadFrom(CadFile& file, int32_t n) {
  ReadRecord(file, n, this);
  // A name that reads empty or of blanks alone is kept empty and would be
  // written with the length 0 that ends the list: no record the program
  // writes.
  if (kind != kSection && name.find_first_not_of(u' ') == std::u16string::npos) {
    if (params > 0) MEMLOESB(params);
    params = 0;
    throw BinFile::Error{-10092, 0, n};
  }
  // Older files kept their sections among the named views: they move to
  // the section store.
  if (kind == kSection) {
    AddSectionFromNamedView(*this);
    if (params > 0) MEMLOESB(params);
    params = 0;
    return false;
  }
  Store();
  return true;
}

int32_t AddSectionFromNamedView(const AEmName& record) {
  ASchnitt s;
  s.name = record.name;
  while (!s.name.empty() && (s.name.back() == u' ' || s.name.back() == u'\t')) s.name.pop_back();
  if (s.name.size() > static_cast<size_t>(kSectionNameChars)) s.name.resize(kSectionNameChars);
  s.slot = record.slot;
  s.projection = record.projection;
  s.window = record.window;
  std::memcpy(s.windows, record.windows, sizeof s.windows);
  std::memcpy(s.worldToView, record.worldToView, sizeof s.worldToView);
  std::memcpy(s.viewToWorld, record.viewToWorld, sizeof s.viewToWorld);
  s.depthMin = record.depthMin;
  s.depthMax = record.depthMax;
  s.number = 0;  // numbered when the drawing's section block has been read
  if (record.params > 0) {
    // The named view keeps its display parameters as the view record's
    // fixed bytes, a section as a parameter block.
    uint8_t fixed[ViewBackground::kFixedBytes] = {};
    MEMGETB(record.params, fixed, ViewBackground::kFixedBytes);
    ViewBackground b;
    b.FromFixed(fixed);
    s.viewParams = AnsiPar::Of(b).Store();
  }
  const int32_t handle = s.StoreNew();
  if (handle >= 1) InsertSection(handle);
  return handle;
}

void EMNAMENINIT() { g_NamedViewList = 0; }

int32_t GetNamedViewList() { return g_NamedViewList; }

int32_t NamedViewCount() {
  int32_t count = 0;
  for (int32_t cursor = g_NamedViewList, v = 0; LISNEXT(cursor, v) != 0;) ++count;
  return count;
}

const std::u16string& GetNamedViewName(int32_t index) {
  static std::u16string name;
  int32_t i = 0;
  for (int32_t cursor = g_NamedViewList, block = 0; LISNEXT(cursor, block) != 0; ++i)
    if (i == index) {
      name = NameOf(block);
      break;
    }
  return name;
}

void SaveNamedView(const std::u16string& name) {
  if (name.empty()) return;  // an empty name cannot be written
  int32_t rest = g_NamedViewList;
  REVLIS(rest);
  int32_t out = 0;
  while (rest != 0) {
    int32_t block = 0;
    rest = LISPOP(rest, block);
    const int c = CompareNoCase(NameOf(block), name.substr(0, kNamedViewNameLength));
    if (c > 0) {
      out = LISPUSH(out, block);
    } else {
      if (c < 0)
        rest = LISPUSH(rest, block);
      else
        Free(block);
      break;
    }
  }
  AEmName r;
  r.name = name;
  Services().GETZOOMBOXES(r.window, r.windows);
  SICHANSDAT();
  GETANSZUST(r.kind, r.projection, r.slot, r.depthMode, r.worldToView, r.viewToWorld, r.eye, r.depthMin, r.depthMax,
             r.refHeight);
  r.libraries = Services().IGTPAR(kParLibraries);
  uint8_t background[kViewBackgroundSize];
  GetViewBackground(background);
  MEMPUTB(r.params, background, kViewBackgroundSize);
  out = LISPUSH(out, r.Store());
  g_NamedViewList = PopAllOnto(rest, out);
}

int32_t FirstNamedView() { return g_NamedViewList; }

int32_t NextNamedViewText(int32_t& cursor, std::u16string& text) {
  int32_t block = 0;
  if (LISNEXT(cursor, block) == 0) return 0;
  AEmName r;
  r.Load(block);
  text = r.name.substr(0, kNamedViewNameLength);
  if (text.size() < kNamedViewTextColumn) text.append(kNamedViewTextColumn - text.size(), u' ');
  text += u'(';
  text += KindText(r.kind);
  text += u')';
  return 1;
}

bool NamedViewExists(const std::u16string& name) {
  for (int32_t cursor = g_NamedViewList, block = 0; LISNEXT(cursor, block) != 0;)
    if (CompareNoCase(NameOf(block), name) == 0) return true;
  return false;
}

bool NamedViewNameTaken(const std::u16string& name, int32_t except) {
  std::u16string kept = name.substr(0, kNamedViewNameLength);
  while (!kept.empty() && kept.back() == u' ') kept.pop_back();
  int32_t i = 0;
  for (int32_t cursor = g_NamedViewList, block = 0; LISNEXT(cursor, block) != 0; ++i)
    if (i != except && CompareNoCase(NameOf(block), kept) == 0) return true;
  return false;
}

void StoreNamedView(const std::u16string& name) { SaveNamedView(name); }

void ActivateNamedView(int32_t n) {
  ANSSPEICH();
  if (n < 1) return;
  int32_t i = 0, found = 0;
  for (int32_t cursor = g_NamedViewList, block = 0; LISNEXT(cursor, block) != 0;)
    if (++i == n) {
      found = block;
      break;
    }
  if (found == 0) return;
  AEmName r;
  r.Load(found);
  SETANSZUST(r.kind, r.projection, r.slot, r.depthMode, r.worldToView, r.viewToWorld, r.eye, r.depthMin, r.depthMax,
             r.refHeight);
  Services().SETZOOMBOXES(r.window, r.windows);
  Services().PUTPAR(kParLibraries, r.libraries);
  if (r.params > 0) {
    uint8_t background[kViewBackgroundSize];
    MEMGETB(r.params, background, kViewBackgroundSize);
    SetViewBackground(background);
  }
  if (r.kind == kPerspective) Services().PUTPARTXT(kParPerspectiveName, r.name);
  GETZNGEXT(1);
  ANSNEU();
}

void RenameNamedView(const std::u16string& oldName, const std::u16string& newName) {
  int32_t temp = 0, aside = 0;
  for (int32_t list = g_NamedViewList; list != 0;) {
    int32_t block = 0;
    list = LISPOP(list, block);
    if (CompareNoCase(NameOf(block), oldName.substr(0, kNamedViewNameLength)) == 0) {
      if (aside != 0) temp = LISPUSH(temp, aside);
      aside = block;
    } else {
      temp = LISPUSH(temp, block);
    }
  }
  if (aside == 0) {
    REVLIS(temp);
    g_NamedViewList = temp;
    return;
  }
  int32_t out = 0;
  while (temp != 0) {
    int32_t block = 0;
    temp = LISPOP(temp, block);
    if (CompareNoCase(NameOf(block), newName) <= 0) {
      temp = LISPUSH(temp, block);
      break;
    }
    out = LISPUSH(out, block);
  }
  AEmName r;
  r.Load(aside);
  r.name = newName;
  r.Rewrite();
  out = LISPUSH(out, aside);
  g_NamedViewList = PopAllOnto(temp, out);
}

void DeleteNamedView(int32_t index) {
  int32_t out = 0, i = 0;
  for (int32_t list = g_NamedViewList; list != 0; ++i) {
    int32_t block = 0;
    list = LISPOP(list, block);
    if (i == index)
      Free(block);
    else
      out = LISPUSH(out, block);
  }
  REVLIS(out);
  g_NamedViewList = out;
}

void EMNAMENFIT() {
  for (int32_t cursor = g_NamedViewList, block = 0; LISNEXT(cursor, block) != 0;) {
    AEmName r;
    r.Load(block);
    Services().ANSFENSTPRUEF(r.windows);
    r.Rewrite();
  }
}

void EMNAMENVGRD(int32_t& count) {
  for (int32_t cursor = g_NamedViewList, block = 0; LISNEXT(cursor, block) != 0;) {
    AEmName r;
    r.Load(block);
    if (r.params <= 0) continue;
    uint8_t bytes[kViewBackgroundSize];
    MEMGETB(r.params, bytes, kViewBackgroundSize);
    ViewBackground background;
    background.FromFixed(bytes);
    VGRDMARK(background.number, count);
  }
}

void WriteNamedViews(CadFile& file, int32_t& error) {
  error = 0;
  if (g_NamedViewList == 0) return;
  error = 10092;
  file.WriteInt(9);
  for (int32_t cursor = g_NamedViewList, block = 0; LISNEXT(cursor, block) != 0;) {
    AEmName r;
    r.Load(block);
    r.WriteTo(file);
  }
  file.WriteInt(0);
  error = 0;
}

void ReadNamedViews(CadFile& file, int32_t& error) {
  error = 10092;
  int32_t list = 0;
  for (int32_t n = file.ReadInt(); n >= 1; n = file.ReadInt()) {
    AEmName r;
    if (r.ReadFrom(file, n)) list = LISPUSH(list, r.handle);
  }
  REVLIS(list);
  g_NamedViewList = list;
  error = 0;
}

void SkipNamedViews(CadFile& file, int32_t& error) {
  error = 10092;
  try {
    for (int32_t n = file.ReadInt(); n > 0; n = file.ReadInt()) ReadRecord(file, n, nullptr);
  } catch (const BinFile::Error&) {
    return;
  }
  error = 0;
}
