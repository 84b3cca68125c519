#include "commands/TextCommands.h"

#include "commands/CursorTrack.h"
#include "commands/DragImage.h"
#include "commands/GraphikInput.h"
#include "graphics/GraphikOutput.h"
#include "commands/SnapServices.h"
#include "commands/UndoCommands.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "commands/formattedtext/FormTextEditing.h"
#include "kernel/marker_lists.h"
#include "kernel/undo_journal.h"
#include "model/formattedtext/FormText3D.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "kernel/KernelServices.h"
#include "kernel/object_table.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/ObjRef.h"
#include "params/ParamRegistry.h"
#include "store/TextCodes.h"

#include <cerrno>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <utility>
#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "params/Parameter.h"
#include "graphics/TextInput.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kParamBar = 1221;
constexpr int32_t kUndoKind = 2;
constexpr int32_t kPromptStart = 13301;
constexpr int32_t kPromptPlace = 13302;
constexpr int32_t kMenuLayer = 5293;
constexpr int32_t kElevation = 5185;
constexpr std::size_t kMaxLine = 255;
constexpr int32_t kEditBar = 1224;
constexpr int32_t kPromptEdit = 13307;
// When on (2), plain texts are not edited.
constexpr int32_t kParNoPlainEdit = 5682;

constexpr int32_t kFileParamBar = 1222;
constexpr int32_t kPromptFileStart = 13303;
constexpr int32_t kParTextFile = 5192;
constexpr int kTextFileFolder = 18;
constexpr int32_t kMsgBadName = 10002;
constexpr int32_t kFileDialogTitle = 13054;
// Bytes of a file line kept at most.
constexpr std::size_t kMaxFileLine = 511;
// Text lines are kept up to the characters a text element holds; the user
// is told when a longer one was cut.
constexpr int32_t kMsgLineCut = 10103;
// A pick for editing that finds no text.
constexpr int32_t kMsgNoText = 10125;

bool IsBlank(char16_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

// Whether a line, as it goes to the text line (keepCodes as there), loses
// characters: more than a line takes, or more than an element holds once
// its codes are resolved. Trailing blanks are no loss.
bool LineIsCut(std::u16string_view raw, int32_t keepCodes) {
  std::u16string line(raw);
  while (!line.empty() && IsBlank(line.back())) line.pop_back();
  return line.size() > kMaxLine ||
         ResolveTextCodes(line, keepCodes).size() > static_cast<std::size_t>(Ao::Text::kMaxChars);
}

TextEditHost* g_host = nullptr;

}  // namespace

TextEditHost* SetTextEditHost(TextEditHost* host) { return std::exchange(g_host, host); }

TextEditHost* GetTextEditHost() { return g_host; }

int32_t PlaceTextLines(std::u16string_view text, double x, double y, int32_t& lineList, bool* cut) {
  double px = x, py = y;
  std::u16string line;
  bool dropped = false, anyCut = false;
  const auto flush = [&] {
    if (dropped || LineIsCut(line, 0)) anyCut = true;
    TEXTZEILE(lineList, line.c_str(), px, py);
    line.clear();
    dropped = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      flush();
    } else if (line.size() < kMaxLine) {
      line.push_back(c);
    } else if (!IsBlank(c)) {
      dropped = true;
    }
  }
  flush();
  int32_t obj = 0;
  TEXTGRUPPE(lineList, obj);
  if (cut) *cut = anyCut && obj > 0;
  return obj;
}

Cmd_TEXT_EING::Cmd_TEXT_EING() : Cmd_TEXT_EING(kParamBar, kPromptStart) {}

Cmd_TEXT_EING::Cmd_TEXT_EING(int32_t paramBar, int32_t startPrompt)
    : StepPointCommand(paramBar, kUndoKind, {startPrompt, kPromptPlace}) {
  cursorFlag = 1;
  menuLayerParam = kMenuLayer;
  heightParam1 = kElevation;
}

bool Cmd_TEXT_EING::Available() const { return g_host != nullptr; }

void Cmd_TEXT_EING::Begin() {
  lineList = 0;
  newObject = 0;
}

// While the new text is placed, the boxes of its lines follow the cursor.
void ShowDragOutline(GraphikInput& view, int32_t obj) {
  DragImageFromText(obj);
  ShowDragImage(view);
}

void Cmd_TEXT_EING::ShowPrompt(GraphikInput& view) {
  StepPointCommand::ShowPrompt(view);
  if (state == 1) ShowDragOutline(view, newObject);
}

void Cmd_TEXT_EING::Pick(double x, double y) {
  if (state == 1) {
    TEXTVERSCH(newObject, x, y);
    state = 0;
    return;
  }
  std::u16string text;
  if (!g_host) return;
  // The text cursor marks the start point while the dialog is open.
  TEXTKURSOR(x, y);
  const bool typed = g_host->EditText(text);
  TEXTKURSOR(x, y);
  if (!typed || text.empty()) return;
  lineList = 0;
  bool cut = false;
  newObject = PlaceTextLines(text, x, y, lineList, &cut);
  if (cut) ShowError(nullptr, kMsgLineCut, Ao::Text::kMaxChars);
  if (newObject <= 0) return;
  startX = x;
  startY = y;
  state = 1;
}

// ---------------------------------------------------------- from a file

bool PlaceFileLines(const std::string& path, double x, double y, int32_t& obj, bool* cut) {
  obj = 0;
  if (cut) *cut = false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  double px = x, py = y;
  int32_t lines = 0;
  std::string line;
  bool more = false, dropped = false, anyCut = false;
  const auto flush = [&] {
    const std::u16string text = tirk::platform::BytesToUtf16(line, tirk::platform::kAnsiCodePage);
    if (dropped || LineIsCut(text, 0)) anyCut = true;
    TEXTZEILE(lines, text.c_str(), px, py);
    line.clear();
    more = false;
    dropped = false;
  };
  for (int c = file.get(); c != std::char_traits<char>::eof(); c = file.get()) {
    if (c == '\r' || c == '\n') {
      if (c == '\r' && file.peek() == '\n') file.get();
      flush();
      continue;
    }
    more = true;
    if (line.size() < kMaxFileLine)
      line.push_back(static_cast<char>(static_cast<unsigned char>(c) < 32 ? ' ' : c));
    else if (c > 32)
      dropped = true;
  }
  if (more) flush();
  TEXTGRUPPE(lines, obj);
  if (cut) *cut = anyCut && obj > 0;
  return true;
}

Cmd_TEXT_ASCI::Cmd_TEXT_ASCI() : Cmd_TEXT_EING(kFileParamBar, kPromptFileStart) {}

void Cmd_TEXT_ASCI::Pick(double x, double y) {
  if (state == 1) {
    Cmd_TEXT_EING::Pick(x, y);
    return;
  }
  ClearPendingError();
  const Parameter* p = FindParameter(kParTextFile);
  const std::string name = p ? p->GetText(0) : std::string();
  const std::string folder = GetPfad(kTextFileFolder);
  if (name.empty() || folder.empty()) {
    SetPendingError(kMsgBadName, 0);
  } else {
    const std::string path = folder + "/" + name;
    errno = 0;
    bool cut = false;
    if (!PlaceFileLines(path, x, y, newObject, &cut)) {
      SetPendingError(kMsgFileOpen, errno, path);
    } else if (newObject > 0) {
      if (cut) SetPendingError(kMsgLineCut, Ao::Text::kMaxChars);
      startX = x;
      startY = y;
      state = 1;
    }
  }
  ShowPendingError();
}

Cmd_DLG_TEXT_ASCI::Cmd_DLG_TEXT_ASCI() {
  openMode = 1;
  fileParam = kParTextFile;
  pathSlot = kTextFileFolder;
  title = tirk::res::HasText(kFileDialogTitle) ? tirk::res::Text(kFileDialogTitle) : std::string();
  keepExtension = 1;
}

// ------------------------------------------------------------ editing

bool TextPicker::Pick(double x, double y, TextPick& found) {
  VisitorSnap visitor;
  VisFilter1::TEXT_EDIT filter(&visitor);
  RunVisitorFiltered(visitor, &filter, Punkt3D(x, y, 0.0), ActiveWindowBox());
  if (visitor.foundFlag != 1) return false;
  for (int i = 0; i < 256; ++i) {
    const int32_t obj = visitor.snapInfo.GetPathElem(i);
    if (obj == 0) break;
    const ObjEntry e = ReadObj(obj);
    if (e.cls == 2 && (e.type == Ao::ETxt::kTypeCode || e.type == Ao::TxtB::kTypeCode)) {
      found.group = obj;
      found.line = visitor.snapInfo.GetLast2DFigure();
      return found.line > 0;
    }
    if (e.cls == FormText3D::kObjClass && e.type == FormText3D::kTypeCode) {
      found.group = obj;
      found.line = 0;
      return true;
    }
  }
  return false;
}

namespace {
TextPicker g_defaultPicker;
TextPicker* g_picker = nullptr;
}  // namespace

TextPicker& GetTextPicker() { return g_picker ? *g_picker : g_defaultPicker; }

TextPicker* SetTextPicker(TextPicker* picker) { return std::exchange(g_picker, picker); }

bool EditTextLine(int32_t line, TextEditHost& host) {
  const ObjEntry e = ReadObj(line);
  if (e.cls != Ao::Text::kObjClass || e.type != Ao::Text::kTypeCode) return false;
  std::u16string stored;
  {
    ObjRef r(line, 0);
    stored = Ao::Text(&r).String();
  }
  std::u16string text;
  TextCodesToEdit(stored, text);
  if (!host.EditLine(text)) return false;
  while (!text.empty() && std::iswspace(static_cast<wint_t>(text.back()))) text.pop_back();
  if (text.empty() || text == stored) return false;
  const bool cut = LineIsCut(text, 1);
  if (text.size() > kMaxLine) text.resize(kMaxLine);
  UndoBeginGroup();
  int32_t length = static_cast<int32_t>(text.size());
  TXTEDIT(line, text.c_str(), length);
  Services().ZEIGELEM(line, 1);
  UndoEndGroup();
  if (cut) ShowError(nullptr, kMsgLineCut, Ao::Text::kMaxChars);
  return true;
}

Cmd_TEXT_EDIT::Cmd_TEXT_EDIT() : Cmd_EinPunkt(kEditBar, kUndoKind) { cursorFlag = 1; }

bool Cmd_TEXT_EDIT::Available() const { return g_host != nullptr || GetTirkEditorHost() != nullptr; }

void Cmd_TEXT_EDIT::GetPrompt(std::u16string& text) { text = tirk::res::Text16(kPromptEdit); }

bool EditFormText(int32_t obj) {
  const ObjEntry e = ReadObj(obj);
  if (e.cls != FormText3D::kObjClass || e.type != FormText3D::kTypeCode) return false;
  int32_t marked = 0;
  MARKWAHLADD(marked, obj);
  int32_t record = 0;
  {
    ObjRef r(obj, 0);
    FormText3D text(&r);
    record = text.EditWithEditor(nullptr);
  }
  RESWAHL(marked);
  if (record <= 0) return false;
  Services().ZEIGELEM(obj, 0);
  IDXPUTDAT(obj, record);
  Services().ZEIGELEM(obj, 1);
  const int32_t list = LISPUSH(LISPUSH(0, e.rec), obj);
  UndoBeginGroup();
  UndoPushStep(kUndoTextRecord, list, 0);
  UndoEndGroup();
  return true;
}

void Cmd_TEXT_EDIT::AddPoint(double x, double y) {
  TextPick pick;
  if (!GetTextPicker().Pick(x, y, pick)) {
    ShowError(nullptr, kMsgNoText, 0);
    return;
  }
  if (pick.line == 0) {
    if (GetTirkEditorHost()) EditFormText(pick.group);
    return;
  }
  if (!g_host || ParInt(kParNoPlainEdit) == 2) return;
  EditTextLine(pick.line, *g_host);
}
