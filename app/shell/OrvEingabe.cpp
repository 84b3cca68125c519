#include "app/shell/OrvEingabe.h"

#include "app/shell/DrawingFit.h"

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/ScreenColours.h"
#include "app/Settings.h"
#include "app/doc/OrvFile.h"
#include "app/shell/MouseSettings.h"
#include "commands/Cmd_PKons.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/CursorTrack.h"
#include "commands/MenuTree.h"
#include "commands/RegisterCommands.h"
#include "commands/WalkCommands.h"
#include "geom/Box.h"
#include "graphics/BG.h"
#include "graphics/DcOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/MPic32.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/ScreenDraw.h"
#include "io/Zng3d.h"
#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"
#include "model/SectionStore.h"
#include "model/StoreyServices.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/SwitchParameters.h"

#include <algorithm>
#include <cmath>

int32_t g_renderMenuActive = 0;

namespace {

OrvEingabe* g_activeView = nullptr;

constexpr int32_t kRenderGroup = 4;
constexpr int32_t kBackgroundPictureFolder = 47;  // working path slot of the background pictures
constexpr int32_t kWheelCommand = 1540;
constexpr int32_t kRepaintNotice = -2;

// Parameters the routing reads.
// The drawing limits as kernel parameters 40 and 41.
constexpr int32_t kParLimitLow = 40;
constexpr int32_t kParLimitHigh = 41;

double KernelParam(int32_t n) { return Services().GETPAR(n); }

Parameter* OwnerParameter(int32_t id) {
  if (!g_curDoc) return nullptr;
  const int32_t owner = GetParOwnerId(id);
  return FindParameter(owner != 0 ? owner : id);
}

bool ParDisabled(int32_t id) {
  const Parameter* p = g_curDoc ? FindParameter(id) : nullptr;
  return p && p->IsDisabled();
}

// The whole-drawing window z stretched to the proportions of the window w.
Box StretchedOverview(const Box& w, Box z) {
  const double a = (w.xmax - w.xmin) / (w.ymax - w.ymin);
  const double A = (z.xmax - z.xmin) / (z.ymax - z.ymin);
  if (a <= A) {
    z.ymax = z.ymin + A * (z.ymax - z.ymin) / a;
  } else {
    z.xmax = z.xmin + a * (z.xmax - z.xmin) / A;
  }
  return z;
}

double ClampShift(double d, double lo, double hi, double zlo, double zhi) {
  if (d > 0) {
    if (lo - d < zlo) d = std::max(0.0, lo - zlo);
  } else if (hi - d > zhi) {
    d = std::min(0.0, hi - zhi);
  }
  return d;
}

}  // namespace

OrvEingabe* OrvEingabe::Active() { return g_activeView; }

void OrvEingabe::SetActive(OrvEingabe* view) { g_activeView = view; }

OrvEingabe* GetActiveView() { return g_activeView; }

int32_t GetCurrentCommandId() {
  OrvEingabe* view = GetActiveView();
  if (!view) return 0;
  const int32_t id = view->Manager().FindActiveOfKind(kKindInput);
  view->Manager().EndBelowKind(*view, kKindMenu, 1);
  return id;
}

OrvEingabe::OrvEingabe() : m_printPicture(std::make_unique<MPic32>()) {
  RegisterCommands(*this);
  ApplyMouseButtonsToKeyTable(Keys());
}

OrvEingabe::~OrvEingabe() {
  if (g_activeView == this) g_activeView = nullptr;
  DestroyOutput();
}

// ---- command routing

void OrvEingabe::OnCommand(int32_t id) {
  const intptr_t foreground = ForegroundWindow();
  if (id >= kCodeMoveCursor && id <= kCodeLastControl) {
    Manager().InputKey(*this, id);
  } else {
    CmdEnv env;
    if (Manager().Lookup(id, &env) && env.kind == kKindInput && env.command->Available()) {
      // An input command starts inside its group: the group of the main
      // menu's entry that lists it runs first unless it already does.
      int32_t entries[3 * kMaxMenuEntries];
      int32_t key = 0;
      const int32_t count = std::min(GetMenuEntries(MainFrameLeftGroup(), entries, &key), kMaxMenuEntries);
      bool listed = false;
      for (int32_t i = 0; i < count && !listed; ++i) listed = entries[3 * i] == id;
      for (int32_t i = 0; i < count && !listed; ++i) {
        int32_t sub[3 * kMaxMenuEntries];
        int32_t subKey = 0;
        const int32_t n = std::min(GetMenuEntries(entries[3 * i], sub, &subKey), kMaxMenuEntries);
        bool found = false;
        for (int32_t j = 0; j < n && !found; ++j) found = sub[3 * j] == id;
        if (!found) continue;
        const int32_t group = entries[3 * i];
        if (group > 0 && !Manager().IsActive(group)) Manager().Execute(*this, group, 0);
        break;
      }
    }
    Manager().Execute(*this, id, 0);
  }
  if (ForegroundWindow() == foreground) FocusView();
  ShowCanvas();
}

CommandUi OrvEingabe::OnUpdateCommand(int32_t id) {
  CommandUi ui;
  switch (id) {
    case 1060:
      ui.enabled = !ParDisabled(kParCoordinateAngle);
      break;
    case 1046:
      ui.enabled = !ParDisabled(kParCurrentLayer);
      break;
    case 1047:
      ui.enabled = !ParDisabled(kParCurrentColour);
      break;
    case 1048:
      ui.enabled = !ParDisabled(kParCurrentLineType);
      break;
    case 1803:
      // Offered while the point-construction menu opened over a line input.
      ui.enabled = PointConstructionLineInput() != 0;
      break;
    default:
      break;
  }
  // A command whose work is not in the program is shown disabled; control
  // codes go to the running command.
  if ((id < kCodeMoveCursor || id > kCodeLastControl) && !Manager().IsAvailable(id)) ui.enabled = false;
  ui.checked = Manager().IsActive(id) ? 1 : 0;
  return ui;
}

void OrvEingabe::OnParamCommand(int32_t id) {
  if (IsParamBarCreating() || !g_curDoc || WorkMissing(id)) return;
  Parameter* p = OwnerParameter(id);
  if (!p) return;
  switch (p->GetKind()) {
    case 9:
    case 21:
      p->SetInt(p->GetInt() == 1 ? 2 : 1);
      break;
    case 10:
      p->SetInt(p->GetOptionIndex(id));
      break;
    default:
      return;
  }
  p->NotifyChanged(nullptr);
}

CommandUi OrvEingabe::OnUpdateParamCommand(int32_t id) {
  CommandUi ui;
  Parameter* p = OwnerParameter(id);
  // An entry without its parameter, or whose switch has no work behind it
  // yet, changes nothing: it is shown disabled.
  if (!p || WorkMissing(id)) {
    ui.enabled = false;
    return ui;
  }
  if (id == kParObliqueView) {
    ui.enabled = !p->IsDisabled() && p->GetInt() != 3 && ParInt(kParRenderMode) != 4 && ParInt(kParViewKind) != 9;
  } else if (id == 8125 || id == kParRenderSwitch) {
    ui.enabled = Ogl3DReady() && ParInt(kParObliqueView) != 2;
  }
  switch (p->GetKind()) {
    case 9:
      ui.checked = static_cast<const CheckboxParameter*>(p)->IsChecked() ? 1 : 0;
      break;
    case 21:
      ui.checked = p->GetInt() == 2 ? 1 : 0;
      break;
    case 10:
      ui.checked = p->GetOptionIndex(id) == p->GetInt() ? 1 : 0;
      break;
    default:
      break;
  }
  if (p->IsDisabled()) ui.enabled = false;
  return ui;
}

CommandUi OrvEingabe::OnUpdateViewCommand(int32_t id) {
  CommandUi ui;
  const int32_t kind = CALLG.view.kind;
  if (id == 1116 || id == 1119 || (id >= 1161 && id <= 1199)) {
    ui.checked = 0;
  } else if (id >= 1121 && id <= 1159) {
    ui.checked = CurrentSectionIndex() == id - 1121 ? 1 : 0;
  } else if (id == 1118) {
    ui.checked = kind == 8 ? 1 : 0;
    // The floor plan needs a current storey.
    int32_t storey = 0;
    double bottom = 0.0, top = 0.0;
    if (kind != 8) CurrentStoreyBand(storey, bottom, top);
    if (kind != 8 && storey == 0) ui.enabled = false;
  } else {
    ui.checked = kind == id - 1110 ? 1 : 0;
  }
  if (ParDisabled(kParViewKind)) ui.enabled = false;
  // The dialogs and the sections, while their work is missing.
  if (!Manager().IsAvailable(id)) ui.enabled = false;
  return ui;
}

int32_t OrvEingabe::OnParamChanged(int32_t id) {
  const int32_t owner = IsOptionId(id) ? GetParOwnerId(id) : id;
  Manager().InputParameter(*this, owner);
  ShowCanvas();
  return 1;
}

int32_t OrvEingabe::NotifiedCommand(int32_t code) {
  switch (code) {
    case 1900: return 1036;
    case 1901: return 1038;
    case 1902: return 1032;
    case 1903: return 1037;
    default: break;
  }
  const bool passes =
      code == 1032 || (code >= 1036 && code <= 1038) || (code >= 1981 && code <= 1985) || (code >= 1991 && code <= 1999);
  return passes ? code : 0;
}

bool OrvEingabe::NotifiedCommandAvailable(int32_t code) {
  const int32_t id = NotifiedCommand(code);
  return id != 0 && Manager().IsAvailable(id);
}

int32_t OrvEingabe::OnCommandNotify(int32_t force, int32_t code) {
  if (const int32_t id = NotifiedCommand(code)) {
    Manager().Execute(*this, id, force);
    ShowCanvas();
  }
  return 1;
}

void OrvEingabe::RouteCommand(int32_t id) {
  if (id >= kFirstZoomLevel && id <= kLastZoomLevel) {
    OnZoomLevel(id);
  } else if (id >= kFirstViewCommand && id <= kLastViewCommand) {
    OnCommand(id);
  } else if (id >= kFirstParamCommand && id <= kLastParamCommand) {
    OnParamCommand(id);
  }
}

CommandUi OrvEingabe::RouteUpdate(int32_t id) {
  if (id >= kFirstZoomLevel && id <= kLastZoomLevel) return OnUpdateZoomLevel(id);
  if ((id >= 1110 && id <= 1119) || (id >= 1121 && id <= 1199)) return OnUpdateViewCommand(id);
  if (id >= kFirstViewCommand && id <= kLastViewCommand) return OnUpdateCommand(id);
  if (id >= kFirstParamCommand && id <= kLastParamCommand) return OnUpdateParamCommand(id);
  return {};
}

// ---- zoom levels

void OrvEingabe::OnZoomLevel(int32_t id) {
  const int32_t n = id - kFirstZoomLevel;
  if (n >= 0 && n < kSavedWindows) {
    SelectSavedWindow(n, 1);
    if (Parameter* p = g_curDoc ? FindParameter(kParZoomLevel) : nullptr) {
      p->SetInt(n + 1);
      p->RefreshInputs();
    }
    Manager().EndBelowKind(*this, kKindView, 1);
  }
  FocusView();
  ShowCanvas();
}

CommandUi OrvEingabe::OnUpdateZoomLevel(int32_t id) {
  CommandUi ui;
  Box box;
  const int32_t n = id - kFirstZoomLevel;
  ui.enabled = GetSavedWindow(n, box) != 0;
  ui.checked = ui.enabled && CurrentWindow() == n ? 1 : 0;
  return ui;
}

void OrvEingabe::SetWindowRedraw(const Box& box) {
  SetWindow(box);
  InvalidateView(true);
}

void OrvEingabe::ApplyViewParams(int32_t flags) {
  if (!(flags & 1)) {
    ForgetZoomLevel();
    SelectSavedWindow(ParInt(kParZoomLevel) - 1, 0);
  }
  const Parameter* angle = g_curDoc ? FindParameter(kParCoordinateAngle) : nullptr;
  Track().SetAxisAngle(*this, angle ? angle->GetDouble() : 0.0);
  Track().SetOrtho(*this, ParInt(kParOrthoMode) != 1 ? 1 : 0);
  const Parameter* scale = g_curDoc ? FindParameter(kParLineTypeScale) : nullptr;
  if (m_output && scale && scale->GetDouble() != 0) m_output->SetLineWidthMM(scale->GetDouble());
}

void OrvEingabe::DrawingReplaced(bool isNew) {
  // An opened drawing (and a saved one read back) shows the window set and
  // zoom level its file brought, which the kernel handed to the view while
  // it read the drawing. A new drawing, or an empty one that brought no
  // whole-drawing window with an area, starts at its limits: the kernel
  // hands that window set to the view's saved windows and the zoom-level
  // parameter, and fits the stored views' windows into it.
  Box whole;
  const bool fileWindow =
      !isNew && GetSavedWindow(0, whole) && whole.xmax > whole.xmin && whole.ymax > whole.ymin;
  // An opened drawing that brought no window of its own starts fitted to
  // its extent rather than lost in its limits.
  // A drawing just read brings its extent in its file.
  double fileExtent[6];
  const bool brought = TakeReadDrawingExtent(fileExtent);
  const Box extent = isNew || fileWindow ? Box()
                     : brought           ? ReadDrawingExtentInView(fileExtent)
                                         : DrawingExtentInView();
  const bool found = !extent.IsEmpty() && extent.xmin <= extent.xmax && extent.ymin <= extent.ymax;
  if (!fileWindow && found) {
    const Box fitted = FittedWindow(extent);
    const double box[4] = {fitted.xmin, fitted.ymin, fitted.xmax, fitted.ymax};
    SETZNGFENSTER(box);
  } else if (!fileWindow && KernelParam(kParLimitHigh) - KernelParam(kParLimitLow) > 1) {
    int32_t error = 0;
    SETZNGGRENZ(error);
  }
  ApplyViewParams(0);
  // An opened drawing is always found: a window that shows nothing of it
  // moves to its extent. The window the file brought is tested by a walk
  // that ends at the first element within it.
  Box missed;
  if (!isNew && fileWindow && m_output) {
    if (WindowShowsNothingOfDrawing(m_output->Window(), missed)) SetWindow(FittedWindow(missed));
  } else if (found && m_output && ShowsNothingOf(m_output->Window(), extent)) {
    SetWindow(FittedWindow(extent));
  }
  ApplyPalette(nullptr);
  InvalidateView(true);
}

std::u16string OrvEingabe::GetPrompt() { return Manager().Current().id != 0 ? Manager().GetCurrentPrompt() : u""; }

// ---- painting

void OrvEingabe::CreateOutput() {
  m_output = std::make_unique<OrvEingabeGO>();
  int32_t w = 0, h = 0;
  ClientSize(w, h);
  if (m_canvas.Width() != std::max(w, 1) || m_canvas.Height() != std::max(h, 1))
    m_canvas.Resize(std::max(w, 1), std::max(h, 1));
  // The view's lines are rasterised on a thread of their own while the
  // drawing is walked.
  m_canvas.SetDrawAhead(true);
  m_output->AttachDC(&m_canvas);
  m_output->SetDeviceSize(m_canvas.Width(), m_canvas.Height());
  SetOutput(m_output.get());
  if (GetDrawCache()) m_output->SetBatch(1);
  SetWindow(Box(0, 0, 100, 100));
  InitScreenDraw(m_output.get());
}

void OrvEingabe::DestroyOutput() {
  m_printPicture.reset();
  if (!m_output) return;
  if (g_curOutput == m_output.get()) g_curOutput = nullptr;
  SetOutput(nullptr);
  m_output->DetachDC();
  m_output.reset();
}

void OrvEingabe::PaintCanvas(const RasterCanvas::Rect& invalid) {
  if (!m_output) return;
  m_paintClip = invalid;
  // The feedback goes before and comes back after, on the whole canvas.
  CursorTrackGuard guard(*this);
  m_canvas.SelectClipRect(&invalid);
  OnEraseBackground();
  OnPaint();
  m_canvas.SelectClipRect(nullptr);
}

void OrvEingabe::OnDraw() {
  GraphikOutput* const savedOutput = g_curOutput;
  const int32_t savedRender = g_renderMenuActive;
  const RasterCanvas::Rect c = m_paintClip;
  if (m_output && !(c.left >= c.right && c.bottom >= c.top)) {
    g_curOutput = m_output.get();
    int32_t a[2] = {c.left - 1, c.top - 1};
    int32_t b[2] = {c.right + 1, c.bottom + 1};
    m_output->FlipY(a);
    m_output->FlipY(b);
    double wa[2], wb[2];
    m_output->WorldFromDevice(a, wa);
    m_output->WorldFromDevice(b, wb);
    const Box& w = m_output->Window();
    const Box clip(std::max(w.xmin, wa[0]), std::max(w.ymin, wb[1]), std::min(w.xmax, wb[0]), std::min(w.ymax, wa[1]));
    const Box previous = m_output->ClipBox();
    SetDrawClipBox(clip);
    g_renderMenuActive = MainFrameLeftGroup() == kRenderGroup ? 1 : 0;
    m_output->BeginPrimitive();
    if (g_curDoc) g_curDoc->DrawModel(g_curOutput, clip);
    m_output->EndPrimitive();
    SetDrawClipBox(previous);
    g_curOutput = savedOutput;
    g_renderMenuActive = savedRender;
  }
  Manager().InputParameter(*this, kRepaintNotice);
}

int32_t OrvEingabe::DrawPlanPicture(double factor) {
  constexpr int32_t kMsgOutOfMemory = 10093;
  if (!m_output || !m_printPicture || !(factor >= 1.0)) return kMsgOutOfMemory;
  const double wide = std::floor(m_canvas.Width() * factor), high = std::floor(m_canvas.Height() * factor);
  // No page beyond the print limit: the picture and its canvas take four
  // bytes a pixel each.
  if (wide * high > 50'000'000.0) return kMsgOutOfMemory;
  const int32_t w = std::max(1, static_cast<int32_t>(wide)), h = std::max(1, static_cast<int32_t>(high));
  if (!m_printPicture->Create(w, h)) return kMsgOutOfMemory;
  RasterCanvas canvas(w, h);
  OrvEingabeGO out;
  out.AttachDC(&canvas);
  out.SetDeviceSize(w, h);
  out.SetLineWidthMM(m_output->GetLineWidthMM());
  if (GetDrawCache()) out.SetBatch(1);
  // The screen's window at factor times its scale: every length on the page
  // in proportion to the screen's, patterns included.
  const Box& window = m_output->Window();
  const double origin[2] = {window.xmin, window.ymin};
  out.SetScale(m_output->GetScale() * factor, origin);
  out.EraseBackground();

  GraphikOutput* const savedOutput = g_curOutput;
  const int32_t savedRender = g_renderMenuActive;
  const Box previousClip = m_output->ClipBox();
  g_curOutput = &out;
  SetDrawClipBox(out.Window());
  g_renderMenuActive = MainFrameLeftGroup() == kRenderGroup ? 1 : 0;
  out.BeginPrimitive();
  if (g_curDoc) g_curDoc->DrawModel(&out, out.Window());
  out.EndPrimitive();
  out.FlushBatch();
  // The screen visitors draw on the view again.
  InitScreenDraw(m_output.get());
  SetDrawClipBox(previousClip);
  g_curOutput = savedOutput;
  g_renderMenuActive = savedRender;
  out.DetachDC();

  // Canvas rows run from the top, the picture's from the bottom; its pixels
  // are blue, green, red and an opaque alpha.
  uint8_t* bits = m_printPicture->Bits();
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* src = canvas.Pixels() + std::size_t(h - 1 - y) * std::size_t(w);
    uint8_t* dst = bits + std::size_t(y) * std::size_t(w) * 4;
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t c = src[x];
      dst[4 * x] = static_cast<uint8_t>(c);
      dst[4 * x + 1] = static_cast<uint8_t>(c >> 8);
      dst[4 * x + 2] = static_cast<uint8_t>(c >> 16);
      dst[4 * x + 3] = 0xFF;
    }
  }
  return 0;
}

int32_t OrvEingabe::CanEraseBackground() {
  const int32_t mode = ParInt(kParRenderMode);
  if (MainFrameLeftGroup() != kRenderGroup && mode != 4) return 1;
  // A background picture (kind 3) comes from the folder of background
  // pictures; a name that would leave it is not taken.
  const int32_t kind = ParInt(kParBackgroundKind);
  BG& background = CurrentBackground();
  if (kind == 3) {
    const Parameter* name = FindParameter(kParBackgroundFile);
    const std::string file = name ? name->GetText(0) : std::string();
    if (!file.empty() && IsPlainFileName(file)) {
      background.LoadPicture(MakePfadFileName(kBackgroundPictureFolder, file));
      ClearPendingError();
    } else {
      background.Reset();
    }
  }
  // The real-time picture paints everything itself.
  if (mode == 4) return 0;
  if (kind == 3) {
    background.Paint(m_output.get());
    return 0;
  }
  // The render menu's background: a colour of its own or the palette's
  // first colour.
  COLORREF colour = PALETTEINDEX(0);
  if (ParInt(kParBackgroundKind) == 2)
    colour = RGB(ParInt(kParBackgroundRed) & 0xFF, ParInt(kParBackgroundGreen) & 0xFF, ParInt(kParBackgroundBlue) & 0xFF);
  const RasterCanvas::Brush previous = m_canvas.SelectBrush({false, colour});
  const RasterCanvas::Rect r = m_canvas.GetClipBox();
  m_canvas.PatBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
  m_canvas.SelectBrush(previous);
  return 0;
}

void OrvEingabe::ApplyPalette(const RGBQUAD* entries) {
  RGBQUAD first{255, 255, 255, 0};
  if (entries) {
    for (int i = 0; i < 256; ++i)
      DcOutput::SetOutputPaletteEntry(i, RGB(entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue));
    first = entries[0];
  } else {
    // The default screen colours: the user's, over the built-in ones
    // ("Grundeinstellung").
    ScreenPalette palette;
    FillPalette(palette, 3);
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = palette.entries[static_cast<std::size_t>(i)];
      DcOutput::SetOutputPaletteEntry(i, RGB(e.red, e.green, e.blue));
    }
    first = {palette.entries[0].blue, palette.entries[0].green, palette.entries[0].red, 0};
  }
  if (m_output) m_output->RealizePalette();
  m_backgroundSign = first.rgbRed == 0 && first.rgbGreen == 0 && first.rgbBlue == 0 ? -1 : 1;
  ApplyCursorColour();
}

void OrvEingabe::ApplyCursorColour() {
  int32_t colour = -2;
  if (MainFrameLeftGroup() != kRenderGroup) {
    colour = ParInt(kParCursorColour);
    if (colour == 0) colour = -2;
  }
  m_cursorColour = colour;
  SetCrossHairColour(colour);
}

void OrvEingabe::Redraw() { InvalidateView(true); }

int32_t OrvEingabe::GetMenuEntries(int32_t menu, int32_t* entries, int32_t* key) {
  MenuEntry found[kMaxMenuEntries];
  int32_t k = 0;
  const int32_t n = GetMenuGroup(menu, found, &k);
  for (int32_t i = 0; i < n; ++i) {
    entries[3 * i] = found[i].id;
    entries[3 * i + 1] = found[i].style;
    entries[3 * i + 2] = found[i].image;
  }
  if (key) *key = k;
  return n;
}

// ---- mouse

int32_t OrvEingabe::OnMouseWheel(int32_t flags, int32_t delta, int32_t x, int32_t y) {
  if (!GetMouseWheel() || CurrentWindow() == 0) return 0;
  const int32_t notches = TakeWheelNotches(delta);
  if (notches == 0) return 1;
  int32_t modifier = 0;
  if (flags & kMouseShift) {
    if (!IsShiftDown()) return 1;
    modifier = 1;
  } else if (flags & kMouseCtrl) {
    if (!IsCtrlDown()) return 1;
    modifier = 2;
  }
  SetWheelEvent(modifier, notches, x, y);
  OnCommand(kWheelCommand);
  return 1;
}

void OrvEingabe::WalkMouseMove(int32_t x, int32_t y) { WalkMouseStep(*this, x, y); }

void OrvEingabe::OnMouseMoveFlags(int32_t flags, int32_t x, int32_t y) {
  const int32_t buttons = flags & (kMouseLeft | kMouseRight | kMouseMiddle | kMouseShift | kMouseCtrl);
  if (!g_walkInactive || WalkModeOn()) {
    int32_t w = 0, h = 0;
    ClientSize(w, h);
    if (IsTracking() && HasKeyboardFocus() && (std::abs(x - w / 2) > 1 || std::abs(y - h / 2) > 1)) {
      WalkMouseMove(x, y);
      SetMousePosition(w / 2, h / 2);
      return;
    }
    OnMouseMove(x, y);
    ShowCanvas();
    return;
  }
  const bool pan = CurrentWindow() > 0 && IsTracking() && HasKeyboardFocus() && Output() &&
                   ((buttons == kMouseMiddle && MiddleButtonPans()) || (buttons == kMouseRight && RightButtonPans()));
  if (!pan) {
    OnMouseMove(x, y);
    ShowCanvas();
    return;
  }
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  GetRawPoint(x0, y0);
  OnMouseMove(x, y);
  GetRawPoint(x1, y1);
  double dx = x1 - x0, dy = y1 - y0;
  const Box w = Output()->Window();
  Box z;
  if (!GetSavedWindow(0, z) || !(w.ymax > w.ymin) || !(z.ymax > z.ymin)) {
    ShowCanvas();
    return;
  }
  z = StretchedOverview(w, z);
  dx = ClampShift(dx, w.xmin, w.xmax, z.xmin, z.xmax);
  dy = ClampShift(dy, w.ymin, w.ymax, z.ymin, z.ymax);
  if (std::fabs(dx) >= 1e-6 || std::fabs(dy) >= 1e-6) GraphikInput::PanTo(dx, dy);
  ShowCanvas();
}

void OrvEingabe::OnMButtonDownPan(int32_t x, int32_t y, int32_t flags) {
  if (MiddleButtonPans()) {
    FocusView();
    return;
  }
  OnMButtonDown(x, y, flags);
  ShowCanvas();
}

void OrvEingabe::OnRButtonDownPan(int32_t x, int32_t y, int32_t flags) {
  if (RightButtonPans()) {
    FocusView();
    return;
  }
  OnRButtonDown(x, y, flags);
  ShowCanvas();
}

void OrvEingabe::ApplyMouseButtons() { ApplyMouseButtonsToKeyTable(Keys()); }
