#include "model/attributes/BillOfQuantities.h"

#include <dlfcn.h>
#include <unistd.h>


#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "app/ErrorReport.h"
#include "app/SlotPaths.h"
#include "app/TextConv.h"
#include "kernel/object_table.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/KernelAccess.h"
#include "platform/codepage.h"
#include "platform/replacefile.h"
#include "platform/tempname.h"
#include "resources/StringTable.h"
#include "store/KernelText.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kMsgOpen = 10091;
constexpr int32_t kMsgWrite = 10090;
constexpr int32_t kStkReportMajor = 1;
void* g_reportWindow = nullptr;
constexpr std::size_t kMaxNamedGroups = 200;
constexpr std::u16string_view kSeparator = u"; ";

StkColumnChooser g_chooser = nullptr;

std::u16string Res(int32_t id) { return tirk::platform::Utf8ToUtf16(std::string(tirk::res::Text(id))); }
std::u16string TypeColumn() { return Res(13070); }

enum class Kind { Other, Bat, Text3D, Placed, Block };

Kind KindOf(int32_t obj) {
  if (obj < 1) return Kind::Other;
  const ObjEntry e = ReadObj(obj);
  if (e.rec < 1) return Kind::Other;
  if (e.cls == Ao::Bat::kObjClass && e.type == Ao::Bat::kTypeCode) return Kind::Bat;
  if (e.cls == Ao::ETxt::kObjClass && e.type == Ao::ETxt::kTypeCode) return Kind::Text3D;
  if (e.cls == Ao::BibQuad::kObjClass && e.type == Ao::BibQuad::kTypeCode) return Kind::Placed;
  if (e.cls == Ao::VBlock::kObjClass && (e.type == Ao::VBlock::kTypeCode || e.type == Ao::VBlock::kTypeOwned))
    return Kind::Block;
  return Kind::Other;
}

bool Active(int32_t obj) { return ReadObj(obj).act > 0; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  return tirk::platform::Utf16ToUpper(a) == tirk::platform::Utf16ToUpper(b);
}

// The type name of a block: that of the first type entry of its
// attributes; empty when it has none.
bool BlockTypeName(int32_t block, std::u16string& name) {
  Ao::ByObject<Ao::VBlock> b(block);
  for (const int32_t a : ListValues(b.object.attributes)) {
    if (KindOf(a) != Kind::Bat) continue;
    Ao::ByObject<Ao::Bat> bat(a);
    if (bat.object.first == 0) {
      name = MemGetString(bat.object.texts[0]);
      return true;
    }
  }
  return false;
}

std::u16string GroupName(int32_t group) {
  const std::vector<int32_t> objects = ListValues(group);
  if (objects.empty()) return u"NoName";
  const int32_t first = objects.front();
  switch (KindOf(first)) {
    case Kind::Placed: return Res(13071);
    case Kind::Block: {
      std::u16string name = Res(13072);
      Ao::ByObject<Ao::VBlock> b(first);
      if (!ListValues(b.object.attributes).empty()) BlockTypeName(first, name);
      return name;
    }
    default: return u"NoName";
  }
}

std::u16string FirstLineText(const Ao::ETxt& text) {
  const std::vector<int32_t> lines = ListValues(text.figureList);
  if (lines.empty()) return {};
  const ObjEntry e = ReadObj(lines.front());
  if (e.cls != Ao::Text::kObjClass || e.type != Ao::Text::kTypeCode) return {};
  Ao::ByObject<Ao::Text> line(lines.front());
  return line.object.String();
}

// The walks of one run: the columns of a group, then the cells of its rows.
class Bill {
 public:
  // The columns of a group, the last one met first.
  std::vector<std::u16string> Collect(int32_t group) {
    columns.clear();
    for (const int32_t obj : ListValues(group))
      if (Active(obj)) CollectOf(obj);
    return {columns.rbegin(), columns.rend()};
  }

  void Write(std::FILE* file, const std::u16string& name, const std::vector<std::u16string>& chosen, int32_t group) {
    header = {name};
    header.insert(header.end(), chosen.begin(), chosen.end());
    cells.assign(header.size(), std::u16string());
    Line(file, header);
    out = file;
    for (const int32_t obj : ListValues(group))
      if (Active(obj)) WriteOf(obj);
    out = nullptr;
  }

  bool failed = false;

 private:
  void AddColumn(const std::u16string& name) {
    for (const std::u16string& c : columns)
      if (EqualNoCase(c, name)) return;
    columns.push_back(name);
  }

  void CollectOf(int32_t obj) {
    switch (KindOf(obj)) {
      case Kind::Bat: {
        Ao::ByObject<Ao::Bat> bat(obj);
        if (bat.object.first == 0) {
          if (!MemGetString(bat.object.texts[0]).empty()) AddColumn(TypeColumn());
        } else {
          const std::u16string name = MemGetString(bat.object.texts[0]);
          if (!MemGetString(bat.object.texts[2]).empty() && !name.empty()) AddColumn(name);
        }
        break;
      }
      case Kind::Text3D: {
        Ao::ByObject<Ao::ETxt> text(obj);
        const std::u16string name = text.object.name > 0 ? MemGetString(text.object.name) : std::u16string();
        if (!name.empty()) AddColumn(name);
        break;
      }
      case Kind::Placed: {
        AddColumn(TypeColumn());
        Ao::ByObject<Ao::BibQuad> placed(obj);
        for (const int32_t a : ListValues(placed.object.attached))
          if (Active(a)) CollectOf(a);
        break;
      }
      case Kind::Block: {
        if (depth > 0) break;
        Ao::ByObject<Ao::VBlock> block(obj);
        for (const int32_t a : ListValues(block.object.attributes))
          if (Active(a)) CollectOf(a);
        ++depth;
        for (const int32_t m : ListValues(block.object.members))
          if (Active(m)) CollectOf(m);
        --depth;
        break;
      }
      case Kind::Other: break;
    }
  }

  // The cell of the first column from 1 on of the name.
  void Fill(const std::u16string& column, const std::u16string& value) {
    for (std::size_t i = 1; i < header.size(); ++i)
      if (EqualNoCase(header[i], column)) {
        cells[i] = value;
        return;
      }
  }

  void WriteOf(int32_t obj) {
    switch (KindOf(obj)) {
      case Kind::Bat: {
        Ao::ByObject<Ao::Bat> bat(obj);
        const bool type = bat.object.first == 0;
        const std::u16string value = MemGetString(bat.object.texts[type ? 0 : 2]);
        if (!value.empty()) Fill(type ? TypeColumn() : MemGetString(bat.object.texts[0]), value);
        break;
      }
      case Kind::Text3D: {
        Ao::ByObject<Ao::ETxt> text(obj);
        if (text.object.name < 1) break;
        if (ListValues(text.object.figureList).empty()) break;
        Fill(MemGetString(text.object.name), FirstLineText(text.object));
        break;
      }
      case Kind::Placed: {
        Ao::ByObject<Ao::BibQuad> placed(obj);
        std::u16string type;
        const std::u16string* second = nullptr;
        std::u16string description;
        if (placed.object.symbol > 0) {
          Ao::ByObject<Ao::BibSym> symbol(placed.object.symbol);
          type = MemGetString(symbol.object.name);
          description = MemGetString(symbol.object.description);
          second = &description;
        }
        StkJoinTypeName(type, second ? second->c_str() : nullptr);
        Fill(TypeColumn(), type);
        for (const int32_t a : ListValues(placed.object.attached))
          if (Active(a)) WriteOf(a);
        Row();
        break;
      }
      case Kind::Block: {
        if (depth > 0) break;
        Ao::ByObject<Ao::VBlock> block(obj);
        for (const int32_t a : ListValues(block.object.attributes))
          if (Active(a)) WriteOf(a);
        Row();
        ++depth;
        for (const int32_t m : ListValues(block.object.members))
          if (Active(m)) WriteOf(m);
        --depth;
        break;
      }
      case Kind::Other: break;
    }
  }

  void Row() {
    if (std::all_of(cells.begin(), cells.end(), [](const std::u16string& c) { return c.empty(); })) return;
    std::vector<std::u16string> row = cells;
    row[0] = u"#1";
    Line(out, row);
    std::fill(cells.begin(), cells.end(), std::u16string());
  }

  void Line(std::FILE* file, const std::vector<std::u16string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      std::u16string piece = items[i];
      piece += i + 1 < items.size() ? std::u16string(kSeparator) : std::u16string(u"\r\n");
      if (FPutAnsi(file, piece.c_str()) < 0) failed = true;
    }
  }

  std::vector<std::u16string> columns, header, cells;
  int32_t depth = 0;
  std::FILE* out = nullptr;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void StkJoinTypeName(std::u16string& text, const char16_t* second) {
  text += u' ';
  if (second) text += second;
  std::replace(text.begin(), text.end(), u' ', u'_');
}

StkColumnChooser SetStkColumnChooser(StkColumnChooser chooser) {
  const StkColumnChooser previous = g_chooser;
  g_chooser = chooser;
  return previous;
}

StkColumnChooser GetStkColumnChooser() { return g_chooser; }

void StkBuildGroups(int32_t selection, int32_t& groups) {
  groups = 0;
  std::vector<int32_t> symbols, plainBlocks;
  std::vector<std::pair<std::u16string, std::vector<int32_t>>> named;
  for (const int32_t obj : ListValues(selection)) {
    const Kind kind = KindOf(obj);
    if (kind == Kind::Placed) {
      symbols.insert(symbols.begin(), obj);
    } else if (kind == Kind::Block) {
      Ao::ByObject<Ao::VBlock> block(obj);
      if (ListValues(block.object.attributes).empty()) {
        plainBlocks.insert(plainBlocks.begin(), obj);
        continue;
      }
      std::u16string key = Res(13072);
      BlockTypeName(obj, key);
      auto it = std::find_if(named.begin(), named.end(), [&](const auto& g) { return g.first == key; });
      if (it == named.end()) {
        if (named.size() < kMaxNamedGroups) {
          named.emplace_back(key, std::vector<int32_t>());
          it = named.end() - 1;
        } else {
          it = named.end() - 1;
        }
      }
      it->second.insert(it->second.begin(), obj);
    }
  }
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int32_t> lists;
  for (const auto& [key, objects] : named) lists.push_back(NewList(objects));
  if (!plainBlocks.empty()) lists.push_back(NewList(plainBlocks));
  if (!symbols.empty()) lists.push_back(NewList(symbols));
  groups = NewList(lists);
}

void StkFreeGroups(int32_t& groups) {
  for (int32_t group : ListValues(groups)) DELLIS(group);
  DELLIS(groups);
}

void StkWriteList(const std::u16string& path, int32_t groups, int32_t& result) {
  result = 1;
  const std::vector<int32_t> lists = ListValues(groups);
  Bill bill;
  std::vector<StkGroupColumns> choice;
  for (const int32_t group : lists) choice.push_back({GroupName(group), bill.Collect(group)});
  if (!g_chooser || !g_chooser(choice)) return;
  ClearPendingError();
  const std::string target = tirk::platform::Utf16ToUtf8(path);
  const std::filesystem::path place(target);
  const std::string folder = place.has_parent_path() ? place.parent_path().string() : std::string(".");
  // A read-only list is not replaced.
  if (tirk::platform::IsWriteProtected(target)) {
    ShowError(nullptr, kMsgOpen, 0, target);
    return;
  }
  const std::optional<tirk::platform::UniqueTempFile> temp = tirk::platform::OpenUniqueTempFile(folder, "stk");
  std::unique_ptr<std::FILE, FileCloser> file(temp ? tirk::platform::TempFileStream(*temp, "wb") : nullptr);
  if (!file) {
    if (temp) ::unlink(temp->path.c_str());
    ShowError(nullptr, kMsgOpen, 0, target);
    return;
  }
  tirk::platform::TakePermissions(::fileno(file.get()), target);
  errno = 0;
  for (std::size_t g = 0; g < lists.size() && g < choice.size(); ++g) {
    if (choice[g].columns.empty()) continue;
    bill.Write(file.get(), GroupName(lists[g]), choice[g].columns, lists[g]);
  }
  bool written = !bill.failed && std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0;
  // A list cut short (a full disk) is told as a failed write, with the
  // system's error number.
  int error = written ? 0 : (errno != 0 ? errno : EIO);
  if (std::fclose(file.release()) != 0 && written) {
    written = false;
    error = errno != 0 ? errno : EIO;
  }
  if (!written) {
    ::unlink(temp->path.c_str());
    ShowError(nullptr, kMsgWrite, error, target);
    return;
  }
  if (std::rename(temp->path.c_str(), target.c_str()) != 0) {
    ::unlink(temp->path.c_str());
    ShowError(nullptr, kMsgOpen, 0, target);
    return;
  }
  tirk::platform::SyncFolderOf(target);
  result = 0;
  StkCallReportGenerator(path);
  ShowPendingError();
}

void SetStkReportWindow(void* window) { g_reportWindow = window; }

bool StkCallReportGenerator(const std::u16string& listPath) {
  // The report generator is an optional component: without it the written
  // list is all there is, and nothing is reported.
  void* module = LoadProgramLibrary(kStkReportLibrary);
  if (!module) return false;
  using ReportFn = void (*)(void* window, const char16_t* path);
  const auto* version = static_cast<const int32_t*>(::dlsym(module, "FileVersion"));
  const auto report = reinterpret_cast<ReportFn>(::dlsym(module, "StkReportW"));
  const bool called = version && version[0] == kStkReportMajor && report;
  if (called) report(g_reportWindow, listPath.c_str());
  ::dlclose(module);
  return called;
}
