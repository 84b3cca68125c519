#include "model/SectionStore.h"

#include <cstring>
#include <cwctype>

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/section_list.h"
#include "kernel/undo_journal.h"
#include "kernel/view_state.h"
#include "kernel/view_store.h"
#include "kernel/views.h"
#include "model/AnsiPar.h"
#include "store/KernelText.h"
#include "store/MemMem.h"

namespace {

std::function<void()>& ListChanged() {
  static std::function<void()> callback;
  return callback;
}


// Case-insensitive compare of two names: <0, 0, >0.
int CompareNames(const std::u16string& a, const std::u16string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = std::towlower(static_cast<wint_t>(a[i]));
    const auto cb = std::towlower(static_cast<wint_t>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::u16string NameOf(int32_t handle) {
  ASchnitt s;
  s.Load(handle);
  return s.name;
}

void DropTrailingBlanks(std::u16string& text) {
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.pop_back();
}

std::u16string Trimmed(const char16_t* name) {
  std::u16string text = name ? std::u16string(name) : std::u16string();
  DropTrailingBlanks(text);
  return text;
}

// The name as a section keeps it: its first 12 characters without trailing
// blanks (a longer name is stored whole but read back cut).
std::u16string Kept(const std::u16string& name) {
  std::u16string text = name.substr(0, kSectionNameChars);
  DropTrailingBlanks(text);
  return text;
}

// Steps 3-5 of the sorted insert over a reversed list: entries above the key
// go onto out, then the new handle (made by place), then the rest.
int32_t MergeReversed(int32_t reversed, const std::u16string& key, const std::function<int32_t()>& place) {
  int32_t out = 0;
  while (reversed > 0) {
    int32_t h = 0;
    reversed = LISPOP(reversed, h);
    if (CompareNames(NameOf(h), key) <= 0) {
      reversed = LISPUSH(reversed, h);
      break;
    }
    out = LISPUSH(out, h);
  }
  out = LISPUSH(out, place());
  while (reversed > 0) {
    int32_t h = 0;
    reversed = LISPOP(reversed, h);
    out = LISPUSH(out, h);
  }
  return out;
}

// The view-slot state of the section's number moved by delta (hidden -3).
void ShiftSlotState(int32_t handle, int32_t delta) {
  ASchnitt s;
  s.Load(handle);
  int32_t state = 0;
  GETANSFLAG(s.number, state);
  SETANSFLAG(s.number, state + delta);
}

void Words(const ASchnitt& s, int32_t nameHandle, int32_t words[kSectionWords]) {
  words[0] = nameHandle;
  words[1] = s.slot;
  words[2] = s.projection;
  words[3] = s.window;
  std::memcpy(words + 4, s.windows, sizeof s.windows);
  std::memcpy(words + 84, s.worldToView, sizeof s.worldToView);
  std::memcpy(words + 116, s.viewToWorld, sizeof s.viewToWorld);
  std::memcpy(words + 148, &s.depthMin, sizeof(double));
  std::memcpy(words + 150, &s.depthMax, sizeof(double));
  words[152] = s.number;
  words[153] = s.viewParams;
}

}  // namespace

void ASchnitt::Load(int32_t block) {
  int32_t words[kSectionWords] = {};
  MEMGETW(block, words, kSectionWords);
  slot = words[1];
  projection = words[2];
  window = words[3];
  std::memcpy(windows, words + 4, sizeof windows);
  std::memcpy(worldToView, words + 84, sizeof worldToView);
  std::memcpy(viewToWorld, words + 116, sizeof viewToWorld);
  std::memcpy(&depthMin, words + 148, sizeof(double));
  std::memcpy(&depthMax, words + 150, sizeof(double));
  number = words[152];
  viewParams = words[153];
  char16_t buffer[kSectionNameChars + 1] = {};
  MemGetWString(words[0], buffer, kSectionNameChars + 1);
  name = buffer;
  handle = block;
}

int32_t ASchnitt::StoreNew() {
  int32_t words[kSectionWords] = {};
  int32_t text = 0;
  MemPutWString(text, name);
  Words(*this, text, words);
  handle = 0;
  MEMPUTW(handle, words, kSectionWords);
  return handle;
}

void ASchnitt::Rewrite() {
  int32_t old[kSectionWords] = {};
  MEMGETW(handle, old, kSectionWords);
  MemFreeString(old[0]);
  int32_t text = 0;
  MemPutWString(text, name);
  int32_t words[kSectionWords] = {};
  Words(*this, text, words);
  MEMSETW(handle, words, kSectionWords);
}

int32_t GetSectionHandle(int32_t index, int32_t& handle) {
  handle = 0;
  int32_t cursor = g_SectionList;
  for (int32_t i = 0, h = 0; LISNEXT(cursor, h) != 0; ++i)
    if (i == index) {
      handle = h;
      return 1;
    }
  return 0;
}

void FindSection(const std::u16string& name, int32_t& handle) {
  handle = 0;
  const std::u16string key = Kept(name);
  int32_t cursor = g_SectionList;
  for (int32_t h = 0; LISNEXT(cursor, h) != 0;)
    if (CompareNames(NameOf(h), key) == 0) {
      handle = h;
      return;
    }
}

int32_t CreateSectionFromView(const char16_t* name) {
  ASchnitt s;
  s.name = Trimmed(name);
  Services().GETZOOMBOXES(s.window, s.windows);
  // Of the view state the kind, depth mode, eye and reference height are
  // not kept.
  int32_t kind = 0, depthMode = 0;
  double eye[3] = {};
  double refHeight = 0;
  GETANSZUST(kind, s.projection, s.slot, depthMode, s.worldToView, s.viewToWorld, eye, s.depthMin, s.depthMax,
             refHeight);
  s.viewParams = CurrentAnsiPar().Store();
  s.number = NEUANSCODE();
  g_CurSectionNo = s.number;
  return s.StoreNew();
}

void InsertSection(int32_t handle) {
  const std::u16string key = NameOf(handle);
  REVLIS(g_SectionList);
  g_SectionList = MergeReversed(g_SectionList, key, [handle] { return handle; });
}

void RenameSection(const std::u16string& oldName, const std::u16string& newName) {
  int32_t rest = 0;
  int32_t found = 0;
  const std::u16string key = Kept(oldName);
  while (g_SectionList > 0) {
    int32_t h = 0;
    g_SectionList = LISPOP(g_SectionList, h);
    if (found == 0 && CompareNames(NameOf(h), key) == 0)
      found = h;
    else
      rest = LISPUSH(rest, h);
  }
  if (found == 0) {
    REVLIS(rest);
    g_SectionList = rest;
    return;
  }
  g_SectionList = MergeReversed(rest, Kept(newName), [found, &newName] {
    ASchnitt s;
    s.Load(found);
    s.name = newName;
    s.Rewrite();
    return found;
  });
}

void DeleteSection(const std::u16string& name) {
  int32_t handle = 0;
  FindSection(name, handle);
  if (handle == 0) return;
  ASchnitt s;
  s.Load(handle);
  int32_t polylines = 0;
  int32_t cursor = GETOBJLIS();
  for (int32_t obj = 0; LISNEXT(cursor, obj) != 0;) {
    const ObjEntry e = ReadObj(obj);
    if (e.act <= 0 || e.cls != 2 || e.type != 5) continue;
    if (GETATT(obj, 5) != s.number) continue;
    Services().ZEIGELEM(obj, 0);
    AUSOBJ(obj);
    polylines = LISPUSH(polylines, obj);
  }
  UNDOANF();
  UNDOPUSH(kUndoViewDeleted, polylines, LISPUSH(0, handle));
  UNDOENDE();
  ShiftSlotState(handle, -3);
  REMLIS(g_SectionList, handle);
}

void SCHNITTAUS(const int32_t& handle) {
  if (handle >= 1) ShiftSlotState(handle, -3);
  int32_t h = handle;
  REMLIS(g_SectionList, h);
  SectionListChanged();
}

void SCHNITTEIN(const int32_t& handle) {
  if (handle >= 1) {
    ShiftSlotState(handle, 3);
    InsertSection(handle);
  }
  SectionListChanged();
}

void SCHNITTLOES(int32_t& handle) {
  if (handle < 1) return;
  int32_t words[kSectionWords] = {};
  MEMGETW(handle, words, kSectionWords);
  MemFreeString(words[0]);
  AnsiPar::Free(words[153]);
  MEMLOESW(handle, kSectionWords);
  handle = 0;
}

void SetSectionListChanged(std::function<void()> callback) { ListChanged() = std::move(callback); }

void SectionListChanged() {
  if (ListChanged()) ListChanged()();
}

int32_t NextSectionName(int32_t& cursor, std::u16string& name) {
  int32_t h = 0;
  if (LISNEXT(cursor, h) == 0) return 0;
  name = NameOf(h);
  return 1;
}

bool SectionNameTaken(const std::u16string& name, int32_t except) {
  const std::u16string key = Kept(name);
  int32_t cursor = g_SectionList;
  for (int32_t i = 0, h = 0; LISNEXT(cursor, h) != 0; ++i)
    if (i != except && CompareNames(NameOf(h), key) == 0) return true;
  return false;
}

int32_t CurrentSectionIndex() {
  int32_t cursor = g_SectionList;
  for (int32_t i = 0, h = 0; LISNEXT(cursor, h) != 0; ++i) {
    ASchnitt s;
    s.Load(h);
    if (s.number == g_CurSectionNo && g_CurSectionNo != 0) return i;
  }
  return -1;
}

void GetCurrentSectionName(std::u16string& name) {
  name.clear();
  int32_t handle = 0;
  const int32_t index = CurrentSectionIndex();
  if (index >= 0 && GetSectionHandle(index, handle) != 0) name = NameOf(handle);
}
