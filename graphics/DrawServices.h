#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Box;
struct TextStyle;
struct Vektor2;
class CadFile;
class GraphikOutput;
class VisitorDraw;
class VisitorGraf;

// What the kernel's graphic services, the screen-drawing hooks and the
// drawing model object call of the parts that sit above the graphics library
// (the active drawing view and its saved windows, the current document's
// parameters, the application shell, the drawing-file reader and writer, the
// real-time 3D view, the text measurer) and of kernel
// routines whose module is not there yet. Each operation keeps the name and
// contract of the routine it stands for. The owners install an
// implementation (SetDrawServices): the GUI at start-up, tests a recorder.
//
// The base class is an empty program but for the parameters, which it reads
// and sets in the current document through the parameter registry, the
// posted commands, which go to the parameter view, and the message box,
// which the message service shows: no active view, nothing is drawn or
// read; the model's tables (layers, layer bundles, storeys, anonymous
// symbol numbers, the CAD fonts' added faces) are reset; the text measurer
// lays a text out one glyph axis per character.
class DrawServices {
 public:
  virtual ~DrawServices() = default;

  // The active drawing view (GetActiveView); the view operations below act
  // on it and do nothing without one.
  virtual bool HasActiveView();
  // The active view's graphics output; null without one.
  virtual GraphikOutput* ActiveViewOutput();
  // GraphikInput::SetSavedWindow (n 0..9).
  virtual void SetSavedWindow(int32_t n, const Box& box);
  // GraphikInput::GetSavedWindow: 0 when n is out of range or the slot is empty.
  virtual int32_t GetSavedWindow(int32_t n, Box& box);
  // GraphikInput::SelectSavedWindow: 0 for an invalid or unset n, else 1.
  virtual int32_t SelectSavedWindow(int32_t n, int32_t redraw);
  // The view's current saved-window number, -1 for none.
  virtual int32_t GetSavedWindowNumber();
  virtual void SetSavedWindowNumber(int32_t n);
  // The view's prompt (OrvEingabe::GetPrompt resolved to its text) and
  // GraphikInput::SetPrompt.
  virtual std::u16string GetPromptText();
  virtual void SetPromptText(std::u16string_view text);
  // Posts a menu command to the active view's window (handled later).
  virtual void PostViewCommand(int32_t id);
  // Redraws the active view completely, at once.
  virtual void RedrawActiveView();
  // The document of the active view becomes modified (ActiveViewNotify).
  virtual void SetDocumentModified();
  // A task-modal warning box with the caption and no owner window, through
  // the message service; it never beeps.
  virtual void ShowMessageBox(const std::string& text, const std::string& caption);
  // COrvApp::UpdateMenuStates.
  virtual void UpdateMenuStates();
  // The number of the left-toolbar set the main frame shows (0 without one).
  virtual int32_t MainFrameLeftToolbarSet();

  // Parameters of the current document by id (FindParameter): the integer
  // value, setting it (Parameter::SetInt), and the number of choices of a
  // toggle parameter (VarToggleParameter::SetChoiceCount).
  virtual int32_t GetParInt(int32_t id);
  virtual void SetParInt(int32_t id, int32_t value);
  virtual void SetChoiceCount(int32_t id, int32_t count);
  // SetRenderModeParams: 5157 := value, 6020 := 2 for value 4, else 1.
  virtual void SetRenderModeParams(int32_t value);

  // The drawing-file reader and writer (Zng3d on the file; the base reads
  // and writes the document; the insert of a new document takes the
  // settings of its prototype drawing).
  virtual void Zng3dRead(CadFile& file);
  virtual int32_t Zng3dInsert(CadFile& file);
  virtual void Zng3dWrite(CadFile& file);

  // The real-time 3D view (Ogl3D): whether it exists with a rendering
  // context, whether its picture exists, and its drawing operations.
  virtual bool Ogl3DReady();
  virtual int32_t Ogl3DPictureFlag();
  virtual void Ogl3DDrawIntoWindow(GraphikOutput& output, const Box& box);
  virtual void Ogl3DSetViewArea(const Box& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flag);
  virtual void Ogl3DRenderAndShow();

  // Resets of other modules done by the drawing model object.
  // ClearAttributeSource: the element the parameter take-over picked is
  // forgotten (the view services; the base has no commands).
  virtual void ClearAttributeSource();
  // LayerBuendelTabelle::Clear of the global table, which keeps only the
  // bundle of the layers switched on, as at start-up (the base does it).
  virtual void ClearLayerBundles();
  virtual void ResetCadFontTable(int32_t how);  // ResetCadFontTable
  virtual void ResetGroupNumbering();           // ResetSymbolNumbers (the base does it)
  virtual void ResetLayerTable();               // ALayerTabelle::Reset of the global table (the base does it)
  virtual void ResetStoreyTables();             // GESCHOSSINIT: one storey table, reset, and no storey view records (the base does it)

  // Layer colour and line type of the current layer table (EBENFARBE,
  // EBENLTYP): a hidden number ~n is accepted; 1 for a number outside the table.
  virtual int32_t LayerColour(int32_t layer);
  virtual int32_t LayerLineType(int32_t layer);

  // MeasureTextLine: the cap box and the extended box of one text line.
  virtual void MeasureTextLine(const Vektor2& position, int32_t mode, std::u16string_view text, const TextStyle& style,
                               Vektor2 caps[4], Vektor2 extended[4]);


  // The undo and redo journals emptied (the base: UNDOLEEREN, REDOLEEREN).
  virtual void UNDOLEER();
  virtual void REDOLEER();
  // Marker-list slots (the base: the kernel's): store a list head; take a
  // slot (redrawn unmarked, returns its head); redraw a slot (999 all)
  // highlighted (1) or normal.
  virtual void PUTMARKLIS(int32_t list, int32_t slot);
  virtual int32_t NIMMMARKLIS(int32_t slot);
  virtual void ZEIGMARKLIS(int32_t slot, int32_t flag);
  // The grid of the drawing window, and every foreground object drawn over
  // a rendered picture (VGRDALLEZEIG).
  virtual void ZEIGRASTER();
  virtual void ZEIGVGRD();
  // The control-plan point mark of a point with its label, through the
  // visitor (DrawPointNumberLabel).
  virtual void DrawControlPlanPointMark(VisitorDraw& visitor, int32_t point, int32_t label);
};

// The installed services; never null.
DrawServices& GetDrawServices();
// Installs an implementation; null reinstalls the base. Returns the previous one.
DrawServices* SetDrawServices(DrawServices* services);
// A parameter's integer value through the installed services.
inline int32_t DrawParInt(int32_t id) { return GetDrawServices().GetParInt(id); }
