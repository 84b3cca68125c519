#include "commands/Cmd_FLCH_EXPT.h"

#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "app/NumberFormat.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/SlotPaths.h"
#include "commands/Cmd_SelFile.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "model/AoFBVoll.h"
#include "model/AreaLabels.h"
#include "model/FbAttrib.h"
#include "model/ObjRef.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "platform/replacefile.h"
#include "platform/tempname.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/ZusatzTextNames.h"
#include "store/kernel_lists.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kPrompt = 13651;
constexpr int32_t kTitle = 13649;
constexpr int32_t kFilter = 13650;
constexpr int32_t kHouse = 13652, kStorey = 13653, kTopNumber = 13654, kUse = 13655;
constexpr int32_t kRoomNumber = 13220, kName = 13221, kConstruction = 13222;
constexpr int32_t kArea = 13223, kPerimeter = 13224, kVolume = 13226;
constexpr int32_t kParFileName = 5820, kParSeparator = 5821, kParFileType = 5822, kParWhich = 5823,
                  kParSort = 5824;
// The folder of lists and bills of quantities.
constexpr int32_t kListSlot = 10;
constexpr int32_t kErrWrite = 10090, kErrOpen = 10091;
// The list was written, but with '?' for characters ANSI lacks.
constexpr int32_t kWarnReplaced = 10100;
constexpr int kAnsiCodePage = 1252;

int32_t ParamOr(int32_t id, int32_t fallback) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetInt() : fallback;
}

double LayerFactorOf(int32_t layer) { return g_CurLayerTable ? g_CurLayerTable->GetFactor(layer) : 1.0; }

// An additional text gets a column while the drawing's table of room-text
// names gives it a name; the heading is that name.
bool HasExtraTextName(int32_t i) { return HasZusatzTextName(i) != 0; }
std::u16string ExtraTextName(int32_t i) { return GetZusatzTextLabel(i); }

// The three keys in the sort option's order.
std::vector<const std::u16string*> SortedKeys(const FbAttrib& a, int32_t option) {
  switch (option) {
    case 2: return {&a.house, &a.topNumber, &a.storey};
    case 3: return {&a.topNumber, &a.house, &a.storey};
    default: return {&a.house, &a.storey, &a.topNumber};
  }
}

std::vector<int32_t> SortedHeadings(int32_t option) {
  switch (option) {
    case 2: return {kHouse, kTopNumber, kStorey};
    case 3: return {kTopNumber, kHouse, kStorey};
    default: return {kHouse, kStorey, kTopNumber};
  }
}

// Writes the bytes to a new file beside the target and renames it over the
// target, so that a failed write leaves any earlier list as it was. 0, or
// the message id with the system's error number.
int32_t WriteListFile(const std::string& path, const std::string& bytes, int32_t& error) {
  const std::filesystem::path target(path);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  // A read-only file is not replaced.
  if (tirk::platform::IsWriteProtected(path)) {
    error = EACCES;
    return kErrOpen;
  }
  const std::optional<tirk::platform::UniqueTempFile> temp = tirk::platform::OpenUniqueTempFile(folder, "fls");
  if (!temp) {
    error = errno != 0 ? errno : EACCES;
    return kErrOpen;
  }
  const int fd = temp->fd;
  tirk::platform::TakePermissions(fd, path);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const int writeError = done == bytes.size() ? 0 : (errno != 0 ? errno : EIO);
  const bool synced = writeError == 0 && ::fsync(fd) == 0;
  const int syncError = synced ? 0 : errno;
  const bool closed = ::close(fd) == 0;
  if (writeError != 0 || !synced || !closed || std::rename(temp->path.c_str(), path.c_str()) != 0) {
    error = writeError != 0 ? writeError : syncError != 0 ? syncError : (errno != 0 ? errno : EIO);
    ::unlink(temp->path.c_str());
    return kErrWrite;
  }
  tirk::platform::SyncFolderOf(path);
  return 0;
}

// The save dialog for the list; the chosen name keeps its extension.
class ListFileChooser : public Cmd_SelFile {
 public:
  ListFileChooser() { keepExtension = 1; }
};

}  // namespace

int32_t Cmd_FLCH_EXPT::Visitor_FLCH_EXPT::IsLayerVisible(int32_t layer) {
  return allAreas != 0 ? 1 : Visitor3D::IsLayerVisible(layer);
}

void Cmd_FLCH_EXPT::Visitor_FLCH_EXPT::VisitFBVoll(Ao::FBVoll& object) {
  if (object.ref == nullptr) return;
  areaPairs = LISPUSH(areaPairs, object.attributes);
  areaPairs = LISPUSH(areaPairs, object.ref->objectNumber);
}

int32_t CompareAreaPairs(int32_t attributesA, int32_t attributesB, int32_t sortOption) {
  FbAttrib a, b;
  a.LoadFromHandle(attributesA);
  b.LoadFromHandle(attributesB);
  const std::vector<const std::u16string*> ka = SortedKeys(a, sortOption), kb = SortedKeys(b, sortOption);
  for (std::size_t i = 0; i < ka.size(); ++i) {
    const int c = ka[i]->compare(*kb[i]);
    if (c != 0) return c < 0 ? -1 : 1;
  }
  const int c = a.roomNumber.compare(b.roomNumber);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

Cmd_FLCH_EXPT::Cmd_FLCH_EXPT() : F1Command(1238, kPrompt) {}

void Cmd_FLCH_EXPT::WriteField(const std::u16string& text, int32_t end) {
  std::u16string field = text;
  if (end == 1) field += u'\t';
  if (end == 2) field += u"\r\n";
  if (unicodeOutput) {
    for (const char16_t c : field) {
      output.push_back(static_cast<char>(c & 0xFF));
      output.push_back(static_cast<char>(c >> 8));
    }
  } else {
    const std::string bytes = tirk::platform::Utf16ToBytes(field, kAnsiCodePage);
    // A character the code page lacks does not come back the same.
    if (!charactersReplaced && tirk::platform::BytesToUtf16(bytes, kAnsiCodePage) != field) charactersReplaced = true;
    output += bytes;
  }
}

void Cmd_FLCH_EXPT::WriteFieldById(int32_t id, int32_t end) { WriteField(tirk::res::Text16(id), end); }

void Cmd_FLCH_EXPT::WriteNumber(double value, int32_t decimals, int32_t end) {
  const int32_t n = std::clamp(decimals, 0, 15);
  const double rounded = RoundToDecimals(&value, n);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", n, rounded);
  std::string s(text);
  if (decimalSeparatorOption == 2) std::replace(s.begin(), s.end(), '.', ',');
  WriteField(tirk::platform::Utf8ToUtf16(s), end);
}

void Cmd_FLCH_EXPT::WriteHeader() {
  if (unicodeOutput) output += "\xFF\xFE";
  for (const int32_t id : SortedHeadings(sortOption)) WriteFieldById(id, 1);
  for (const int32_t id : {kRoomNumber, kUse, kName, kConstruction}) WriteFieldById(id, 1);
  for (int32_t i = 0; i < 10; ++i)
    if (HasExtraTextName(i)) WriteField(ExtraTextName(i), 1);
  WriteFieldById(kArea, 1);
  WriteFieldById(kPerimeter, 1);
  WriteFieldById(kVolume, 2);
}

void Cmd_FLCH_EXPT::WriteSortedKeys(const FbAttrib& a, int32_t end) {
  for (const std::u16string* key : SortedKeys(a, sortOption)) WriteField(*key, end);
}

void Cmd_FLCH_EXPT::WriteAreaLine(int32_t obj, int32_t attributes) {
  ObjRef reference(obj, 0);
  const Ao::FBVoll area(&reference);
  FbAttrib a;
  a.LoadFromHandle(attributes);
  if (a.roomNumber.empty()) return;
  double net = 0.0, perimeter = 0.0;
  FLCHNETTO(area.figureList, area.deductionList, net, perimeter);
  const double f = LayerFactorOf(area.layer);
  net /= f * f;
  perimeter /= f;
  WriteSortedKeys(a, 1);
  for (const std::u16string* text : {&a.roomNumber, &a.use, &a.name, &a.construction}) WriteField(*text, 1);
  for (int32_t i = 0; i < 10; ++i)
    if (HasExtraTextName(i)) WriteField(ExpandAreaText(a.extraTexts[i], a), 1);
  WriteNumber(net, a.areaDecimals, 1);
  WriteNumber(perimeter, a.perimeterDecimals, 1);
  WriteNumber(net * a.volumeFactor, a.volumeDecimals, 2);
}

int32_t Cmd_FLCH_EXPT::Export(GraphikInput&) {
  decimalSeparatorOption = ParamOr(kParSeparator, 2);
  sortOption = ParamOr(kParSort, 1);

  Visitor_FLCH_EXPT visitor;
  visitor.allAreas = ParamOr(kParWhich, 1) == 2 ? 0 : 1;
  visitor.VisitList(GETOBJLIS(), 0);
  areaPairs = visitor.areaPairs;
  // The pairs in list order (the visitor pushed them), sorted in an array.
  std::vector<std::pair<int32_t, int32_t>> pairs;
  while (areaPairs > 0) {
    int32_t obj = 0, attributes = 0;
    areaPairs = LISPOP(areaPairs, obj);
    if (areaPairs <= 0) break;
    areaPairs = LISPOP(areaPairs, attributes);
    pairs.emplace_back(obj, attributes);
  }
  DELLIS(areaPairs);
  areaPairs = 0;
  // Rooms equal in all four keys stay in the drawing's order.
  std::reverse(pairs.begin(), pairs.end());
  areaCount = static_cast<int32_t>(pairs.size());
  std::stable_sort(pairs.begin(), pairs.end(), [this](const auto& l, const auto& r) {
    return CompareAreaPairs(l.second, r.second, sortOption) < 0;
  });

  int32_t fileType = ParamOr(kParFileType, 1);
  ListFileChooser chooser;
  if (chooser.ChooseFile(0, kParFileName, kListSlot, std::string(tirk::res::Text(kTitle)), "txt",
                         std::string(tirk::res::Text(kFilter)),
                         fileType, nullptr) < 1)
    return 1;
  if (Parameter* p = FindParameter(kParFileType)) p->SetInt(fileType);
  const std::string path = MakePfadPathFromParam(kListSlot, kParFileName, "");
  if (path.empty()) return 1;

  unicodeOutput = fileType == 2 ? 1 : 0;
  output.clear();
  charactersReplaced = false;
  WriteHeader();
  for (const auto& [obj, attributes] : pairs) WriteAreaLine(obj, attributes);
  int32_t error = 0;
  const int32_t failure = WriteListFile(path, output, error);
  output.clear();
  if (failure != 0)
    ShowError(nullptr, failure, error, path);
  else if (charactersReplaced)
    ShowError(nullptr, kWarnReplaced, 0, path);
  return 1;
}
