#include "commands/ClipboardCommands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "app/ErrorReport.h"
#include "app/SlotPaths.h"
#include "commands/CursorTrack.h"
#include "commands/CursorTrackMode.h"
#include "commands/GraphikInput.h"
#include "graphics/GraphikOutput.h"
#include "graphics/VisitorExtent.h"
#include "graphics/VisitorPktMark.h"
#include "io/DrawingFileIO.h"
#include "io/Zng2d.h"
#include "io/Zng3d.h"
#include "kernel/copy_move.h"
#include "kernel/marker_lists.h"
#include "kernel/marker_points.h"
#include "kernel/views.h"
#include "params/LayerParameter.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "resources/StringTable.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"
#include "styles/LTypChange.h"

namespace {

constexpr int32_t kCopyId = 1565;
constexpr int32_t kClipFilter = 57;
constexpr int32_t kHighlight = 4;
constexpr int32_t kPromptReference = 13646;
constexpr int32_t kPromptCopy = 13647;
constexpr int32_t kPromptInsertPoint = 13648;
constexpr int32_t kMsgOpen = 10091;
constexpr int32_t kMsgWrite = 10090;
constexpr int32_t kMsgNotTopView = 10062;
constexpr int32_t kKernelWriteFailed = 90;
constexpr int32_t kReadOperation = 1;

constexpr int32_t kOutlineKind = 5;

ClipboardHost* g_host = nullptr;

// The box of the clipboard's elements relative to their reference point,
// drawn at the cross-hair while the paste waits for its point.
double g_pasteBox[4] = {};

void DrawPasteOutline(GraphikOutput& output, CursorTrack& track, int32_t) {
  const double x = track.effectiveX, y = track.effectiveY;
  const double xs[4] = {x + g_pasteBox[0], x + g_pasteBox[2], x + g_pasteBox[2], x + g_pasteBox[0]};
  const double ys[4] = {y + g_pasteBox[1], y + g_pasteBox[1], y + g_pasteBox[3], y + g_pasteBox[3]};
  output.DrawClosedPolyline(xs, ys, 4);
}

void RemoveFile(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
}

}  // namespace

ClipboardHost* GetClipboardHost() { return g_host; }

ClipboardHost* SetClipboardHost(ClipboardHost* host) { return std::exchange(g_host, host); }

namespace {

std::string ClipFile(const char* name) {
  const std::string folder = tirk::platform::PrivateTempFolder();
  return folder.empty() ? std::string() : folder + "/" + name;
}

void DeleteClipFile(const std::string& path, const char* format) {
  if (path.empty()) return;
  std::string held;
  if (g_host && g_host->GetPath(format, held) && held == path) return;
  RemoveFile(path);
}

}  // namespace

std::string ClipFile3d() { return ClipFile("_3dclip.___"); }

std::string ClipFile2d() { return ClipFile("_2dclip.___"); }

const char* ClipboardDrawingFormat() {
  if (!g_host) return nullptr;
  if (g_host->HasFormat(kClipFormat2d)) return kClipFormat2d;
  if (g_host->HasFormat(kClipFormat3d)) return kClipFormat3d;
  return nullptr;
}

int ClipboardHasDrawing() { return ClipboardDrawingFormat() ? 1 : 0; }

void DeleteClipFiles() {
  DeleteClipFile(ClipFile2d(), kClipFormat2d);
  DeleteClipFile(ClipFile3d(), kClipFormat3d);
}

// ---------------------------------------------------------------- copy

Cmd_ClipBrdCopy::Cmd_ClipBrdCopy() : Cmd_Select(kCopyId, kParMoveSelectionMode, 1) {
  SetSelectionPrompts(13643, 13644, 13645);
  filterCode = kClipFilter;
}

int32_t Cmd_ClipBrdCopy::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  selection = 0;
  marker_ = 0;
  done_ = 0;
  previous_ = previous;
  if (Cmd_Select::Start(view, previous, restart) == 0) {
    End(view, 0);
    return 0;
  }
  return 1;
}

void Cmd_ClipBrdCopy::RemoveMarker() {
  if (marker_ > 0) MARKPKTLOES(marker_);
  marker_ = 0;
}

void Cmd_ClipBrdCopy::End(GraphikInput& view, int32_t by) {
  RemoveMarker();
  Cmd_Select::End(view, by);
  // The command that ran before the copy starts again.
  if (by == 0 && previous_ > 0) view.PostCommand(previous_);
}

int32_t Cmd_ClipBrdCopy::Key(GraphikInput& view, int32_t code) {
  done_ = 0;
  const int32_t answer = Cmd_Select::Key(view, code);
  if (done_ == 0) return answer;
  End(view, 0);
  return 0;
}

void Cmd_ClipBrdCopy::GetPrompt(std::u16string& text) {
  if (windowState == 2)
    text = tirk::res::Text16(kPromptReference);
  else if (windowState == 3)
    text = tirk::res::Text16(kPromptCopy);
  else
    Cmd_Select::GetPrompt(text);
}

void Cmd_ClipBrdCopy::AfterPoint(GraphikInput&, double x, double y) {
  if (windowState != 2) return;
  RemoveMarker();
  MARKPKTSETZ(x, y, 0.0, marker_);
  windowState = 3;
}

void Cmd_ClipBrdCopy::OnBackspaceState() {
  if (windowState == 2) {
    windowState = 0;
  } else if (windowState == 3) {
    RemoveMarker();
    windowState = 2;
  }
}

void Cmd_ClipBrdCopy::Finish() {
  switch (windowState) {
    case 0:
      // A dimension whose points reach outside the choice stays behind.
      if (selection != 0) CheckClipSelection(selection);
      if (selection != 0) windowState = 2;
      break;
    case 2:
      // Copying without a reference point of the user's.
      windowState = 3;
      [[fallthrough]];
    case 3:
      if (selection != 0) Copy();
      break;
    default:
      break;
  }
}

void Cmd_ClipBrdCopy::Copy() {
  int32_t list = 0;
  NIMMMARKLIS(list, kHighlight);
  if (list == 0) list = selection;
  selection = 0;
  // Openings, voids and blocks first, dimensions last.
  LOESLISORDNE(list, 0);
  double extent[6] = {};
  ObjListExtent(list, extent[0], extent[1], extent[2], extent[3], extent[4], extent[5]);
  // The reference point and the extent's far corner.
  double second[6] = {extent[0], extent[1], extent[2], extent[3], extent[4], extent[5]};
  int32_t point = 0;
  if (marker_ > 0) GETMARKPKT(marker_, point);
  if (point > 0) {
    double z = 0.0;
    PKTGET(point, second[0], second[1], z);
  }
  const std::string path = ClipFile3d();
  const int32_t result = path.empty() ? kMsgOpen : WriteBlockFile(path, list, extent, second);
  DELLIS(list);
  if (result == 0) {
    if (g_host) g_host->PutPath(kClipFormat3d, path);
  } else {
    ShowError(nullptr, result == kKernelWriteFailed ? kMsgWrite : result, 0, path);
  }
  windowState = 0;
  done_ = 1;
}

// --------------------------------------------------------------- paste

namespace {

// Copies the file into the open descriptor and closes it; false when
// anything could not be read or written.
bool CopyInto(const std::string& from, int fd) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  bool ok = in != nullptr;
  char buffer[1 << 16];
  while (ok) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    for (std::size_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(fd, buffer + done, n - done);
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += static_cast<std::size_t>(w);
    }
    if (n < sizeof buffer) {
      ok = ok && !std::ferror(in);
      break;
    }
  }
  if (in) std::fclose(in);
  return ::close(fd) == 0 && ok;
}

}  // namespace

bool Cmd_ClipBrdPaste::Available() const { return ClipboardHasDrawing() != 0; }

int32_t Cmd_ClipBrdPaste::Start(GraphikInput& view, int32_t previous, int32_t) {
  previous_ = previous;
  RemoveFile(local_);
  local_.clear();
  const char* format = ClipboardDrawingFormat();
  drawing2d_ = format == kClipFormat2d;
  std::string clip;
  if (!format || !g_host->GetPath(format, clip)) return 0;
  // The paste reads a copy of its own: another program may write the clip
  // file again meanwhile. Only a plain file is taken.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(clip, ec)) return 0;
  std::string local;
  int fd = -1;
  if (!MakeTempFile("CLP", local, fd)) return 0;
  local_ = local;
  // The copy goes into the file made, through its descriptor: a link put in
  // its name meanwhile is not written through.
  if (!CopyInto(clip, fd)) {
    End(view, 1);
    return 0;
  }
  bool header = false;
  if (drawing2d_) {
    header = ReadHeader2d();
  } else {
    CadFile file(local_, "rb");
    if (file.IsOpen()) {
      Zng3d reader(&file);
      header = reader.ReadHeader(extent_, reference_) != 0;
    }
  }
  if (!header) {
    End(view, 1);
    return 0;
  }
  g_pasteBox[0] = extent_[0] - reference_[0];
  g_pasteBox[1] = extent_[1] - reference_[1];
  g_pasteBox[2] = extent_[3] - reference_[0];
  g_pasteBox[3] = extent_[4] - reference_[1];
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  mode.kind = kOutlineKind;
  mode.colour = -1;
  mode.callback = DrawPasteOutline;
  view.Track().SetMode(view, mode, 1);
  view.SetPrompt(tirk::res::Text16(kPromptInsertPoint));
  return 1;
}

void Cmd_ClipBrdPaste::End(GraphikInput& view, int32_t by) {
  if (by == 0 && previous_ > 0) view.PostCommand(previous_);
  RemoveFile(local_);
  local_.clear();
}

bool Cmd_ClipBrdPaste::ReadHeader2d() {
  std::unique_ptr<CadFile> file = CadFileOpen(local_, 0);
  if (!file) return false;
  Zng2d reader(file.get());
  double extent[4] = {};
  if (!reader.ReadHeader(extent, nullptr)) return false;
  double window[4] = {};
  try {
    if (file->ReadInt() != 3 || file->ReadInt() != 1) return false;
    file->ReadDoubles(window, 4);
    if (file->ReadInt() != 2) return false;
    file->ReadDoubles(window, 4);
  } catch (const BinFile::Error&) {
    return false;
  }
  const double box[6] = {extent[0], extent[1], 0.0, extent[2], extent[3], 0.0};
  const double second[6] = {window[0], window[1], 0.0, window[2], window[3], 0.0};
  std::copy(box, box + 6, extent_);
  std::copy(second, second + 6, reference_);
  return true;
}

bool Cmd_ClipBrdPaste::Insert2d(double x, double y) {
  if (GETANSKD() != 0) {
    ShowError(nullptr, kMsgNotTopView, 0);
    return false;
  }
  std::unique_ptr<CadFile> file = CadFileOpen(local_, 0);
  if (!file) {
    ShowError(nullptr, kMsgOpen, 0, local_);
    return false;
  }
  Zng2d reader(file.get());
  // An import by layer names needs names the drawing's layers can serve by.
  if (reader.TestLTabZng() == 0) return false;
  if (reader.Read(x - reference_[0], y - reference_[1])) return true;
  if (reader.errorCode < 0) ShowError(nullptr, -reader.errorCode, reader.errorValue, local_);
  return false;
}

int32_t Cmd_ClipBrdPaste::Point(GraphikInput& view, double x, double y) {
  // The reference point lands on the point; heights stay as copied.
  int32_t result = 1;
  if (drawing2d_) {
    result = Insert2d(x, y) ? 0 : 1;
  } else {
    DrawingFileResult failure;
    result = InsertDrawingFile(local_, x - reference_[0], y - reference_[1], 0.0, failure);
    if (result < 0) ReportDrawingFileResult(kReadOperation, local_, failure);
  }
  if (result == 0) {
    // The drawing may have brought line types and layers: their controls
    // show them, and the current layer's settings follow.
    RefreshLineTypeParams(0, 0);
    RefreshLayerParameters();
    if (Parameter* layer = FindParameter(kParCurrentLayer)) ApplyCurrentLayer(*layer, 0);
  }
  End(view, 0);
  return 0;
}
