#include "app/gui/CommandBars.h"

#include "app/gui/FixedBars.h"
#include "app/gui/OwnerControls.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/SceneMoveCommands.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/gui/ParamDialogBar.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

#include <set>
#include <vector>

namespace {

enum class Kind {
  Edit,          // a value field, after its label when it has one
  Combo,         // a choice of the parameter's options, after its label
  Check,         // a check box with its text
  RadioFirst,    // the first option of a radio group
  Radio,         // a further option of the group before it
  Button,        // a command button (its id is the command's)
  NamingButton,  // a command button that names the field after it ("Mat:"): the two wrap as one
  Pad,           // the camera's direction pad around its command button
  Piece,         // the rows of the piece the id names, in their place
  Empty,         // a bar without controls
};

// One control of a bar, in the bar's order: the bar (or piece), the kind,
// the control's id (a parameter's or an option's; a button's command) and
// its text.
struct Row {
  int bar;
  Kind kind;
  int id;
  const char* text;
};

constexpr int kEditWidth = 52;
constexpr int kFormLabel = 8009;
constexpr int kComboWidth = 96;

// A label and its field stay side by side: the pair wraps as one. The
// label is made first, so that it comes first in the tab order as well.
template <class MakeField>
wxSizer* Labelled(ParamDialogBar& bar, const char* text, MakeField makeField) {
  auto* pair = new wxBoxSizer(wxHORIZONTAL);
  if (text && *text)
    pair->Add(new wxStaticText(&bar, wxID_ANY, FromUtf8(text)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
  pair->Add(makeField(), 0, wxALIGN_CENTER_VERTICAL);
  return pair;
}

// A button runs its command as the menu entry of the same id does; it
// carries the command's id, so that the idle update enables it as it does
// that entry.
wxWindow* CommandButton(ParamDialogBar& bar, int id, const char* text) {
  auto* button = new wxButton(&bar, ToWxId(id), FromUtf8(text), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  button->Bind(wxEVT_BUTTON, [&bar, id](wxCommandEvent&) {
    if (wxWindow* top = wxGetTopLevelParent(&bar)) {
      wxCommandEvent command(wxEVT_MENU, ToWxId(id));
      wxPostEvent(top, command);
    }
  });
  return button;
}

// Four arrow spins in a pinwheel around the command button: each step of
// one moves the camera once, by the movement kind (5685), as the key of
// that direction does.
wxWindow* DirectionPad(ParamDialogBar& bar, int id, const char* text) {
  constexpr int kW = 18, kH = 16;
  auto* pad = new wxPanel(&bar, wxID_ANY, wxDefaultPosition, wxSize(3 * kW, 3 * kH));
  pad->SetMinSize(wxSize(3 * kW, 3 * kH));
  struct Spin {
    int id, style, first, second;
    wxRect place;
  };
  const Spin spins[4] = {{4461, COwnerSpinCtrl::kHorizontal, 4, 2, {0, 0, 2 * kW, kH}},
                         {4462, COwnerSpinCtrl::kVertical, 5, 1, {2 * kW, 0, kW, 2 * kH}},
                         {4463, COwnerSpinCtrl::kVertical, 0, 6, {0, kH, kW, 2 * kH}},
                         {4464, COwnerSpinCtrl::kHorizontal, 3, 7, {kW, 2 * kH, 2 * kW, kH}}};
  for (const Spin& s : spins) {
    auto* spin = new COwnerSpinCtrl(pad, ToWxId(s.id), s.place.GetPosition(), s.place.GetSize(), s.style);
    spin->SetArrowKinds(s.first, s.second);
    spin->SetPlacement(s.place.x, s.place.y, s.place.width, s.place.height);
    spin->SetLimitTracking(false);
    auto step = [&bar, spinId = s.id](wxSpinEvent& e) {
      const int32_t command = CameraPadCommand(spinId, e.GetEventType() == wxEVT_SPIN_DOWN ? -1 : 1, ParInt(5685, 2));
      wxWindow* top = wxGetTopLevelParent(&bar);
      if (command == 0 || !top) return;
      wxCommandEvent run(wxEVT_MENU, ToWxId(command));
      wxPostEvent(top, run);
    };
    spin->Bind(wxEVT_SPIN_UP, step);
    spin->Bind(wxEVT_SPIN_DOWN, step);
  }
  wxWindow* button = CommandButton(bar, id, text);
  button->Reparent(pad);
  button->SetSize(kW, kH, kW, kH);
  return pad;
}

// One item's controls, added to the sizer with the gap on their left.
void AddItem(ParamDialogBar& bar, const Row& item, wxSizer& into, int gap) {
  const int flags = wxALIGN_CENTER_VERTICAL | wxLEFT;
  switch (item.kind) {
    case Kind::Edit:
      if (item.id == kParRadius) {
        // The figure form's size: the radius or, for a circle by its
        // diameter, the diameter in the same place under a label of its
        // own (8009), which the polygon input names and shows (ParamBarControls).
        // The label and the radius keep their place while hidden, so that
        // the fields after them do not move with the form.
        auto* pair = new wxBoxSizer(wxHORIZONTAL);
        pair->Add(new wxStaticText(&bar, ToWxId(kFormLabel), FromUtf8(item.text)), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 2);
        for (const int id : {kParDiameter, kParRadius}) {
          auto* field = new wxTextCtrl(&bar, ToWxId(id), wxString(), wxDefaultPosition, wxSize(kEditWidth, -1),
                                       wxTE_PROCESS_ENTER);
          if (id == kParDiameter) field->Hide();
          pair->Add(field, 0, wxALIGN_CENTER_VERTICAL | (id == kParRadius ? wxRESERVE_SPACE_EVEN_IF_HIDDEN : 0));
        }
        into.Add(pair, 0, flags, gap);
        break;
      }
      into.Add(Labelled(bar, item.text,
                        [&] {
                          return new wxTextCtrl(&bar, ToWxId(item.id), wxString(), wxDefaultPosition,
                                                wxSize(kEditWidth, -1), wxTE_PROCESS_ENTER);
                        }),
               0, flags, gap);
      break;
    case Kind::Combo:
      into.Add(
          Labelled(bar, item.text,
                   [&] { return new wxChoice(&bar, ToWxId(item.id), wxDefaultPosition, wxSize(kComboWidth, -1)); }),
          0, flags, gap);
      break;
    case Kind::Check:
      into.Add(new wxCheckBox(&bar, ToWxId(item.id), FromUtf8(item.text)), 0, flags, gap);
      break;
    case Kind::RadioFirst:
    case Kind::Radio:
      into.Add(new wxRadioButton(&bar, ToWxId(item.id), FromUtf8(item.text), wxDefaultPosition, wxDefaultSize,
                                 item.kind == Kind::RadioFirst ? wxRB_GROUP : 0),
               0, flags, gap);
      break;
    case Kind::Button:
    case Kind::NamingButton:
      into.Add(CommandButton(bar, item.id, item.text), 0, flags, gap);
      break;
    case Kind::Pad:
      into.Add(DirectionPad(bar, item.id, item.text), 0, flags, gap);
      break;
    case Kind::Piece:
    case Kind::Empty:
      break;
  }
}

// The controls in one row, in their order; where the bar is too narrow for
// them they go on in further rows (the strip grows to hold them). The rows
// are centred in the bar's height.
ParamDialogBar::Template Layout(std::vector<Row> items) {
  return [items = std::move(items)](ParamDialogBar& bar) {
    auto* rows = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    wxBoxSizer* named = nullptr;  // a naming button's pair, waiting for its field
    for (const Row& item : items) {
      if (named) {
        AddItem(bar, item, *named, 2);
        named = nullptr;
      } else if (item.kind == Kind::NamingButton) {
        named = new wxBoxSizer(wxHORIZONTAL);
        AddItem(bar, item, *named, 0);
        rows->Add(named, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
      } else {
        AddItem(bar, item, *rows, 6);
      }
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddStretchSpacer();
    column->Add(rows, 0, wxEXPAND | wxRIGHT, 6);
    column->AddStretchSpacer();
    bar.SetSizer(column);
  };
}

// The pieces several bars share; a piece's id lies below every bar's.
constexpr int kFigureInput = 1;       // the figure form, the radius (or diameter, 5159) and the circle parts
constexpr int kGlobalLocal = 2;       // the pick on all shown layers or on the current one
constexpr int kAddOrTake = 3;         // marked elements added or taken away
constexpr int kMaterial = 4;          // the material behind the button of its dialog
constexpr int kGlobalLocalBlock = 5;  // the layers of the pick, and whether it takes the whole block
constexpr int kFirstBar = 100;

// Every bar's controls, one row each, in the bar's order; a bar's rows stand
// together. A new bar is its rows here.
constexpr Row kRows[] = {
    {kFigureInput, Kind::Combo, 5072, ""},
    {kFigureInput, Kind::Edit, 5160, "Rad:"},
    {kFigureInput, Kind::Edit, 5073, "Teile/Kreis:"},
    {kGlobalLocal, Kind::RadioFirst, 8015, "Glob"},
    {kGlobalLocal, Kind::Radio, 8016, "Lok"},
    {kAddOrTake, Kind::RadioFirst, 8013, "++"},
    {kAddOrTake, Kind::Radio, 8014, "--"},
    {kMaterial, Kind::NamingButton, 1660, "Mat:"},
    {kMaterial, Kind::Combo, 5016, ""},
    {kGlobalLocalBlock, Kind::Piece, kGlobalLocal, ""},
    {kGlobalLocalBlock, Kind::Check, 5158, "mit Block"},
    // Walls.
    {1203, Kind::Piece, kFigureInput, ""},
    {1203, Kind::Edit, 5062, "WS:"},
    {1203, Kind::Edit, 5012, "ZU:"},
    {1203, Kind::Edit, 5013, "ZO:"},
    {1203, Kind::Check, 5307, "abs"},
    {1203, Kind::Combo, 6021, ""},
    {1203, Kind::Piece, kMaterial, ""},
    {1203, Kind::Combo, 5063, ""},
    {1203, Kind::Combo, 5857, ""},
    {1203, Kind::Check, 5288, "E: "},
    // The wall command's thickness change.
    {1529, Kind::Edit, 6022, "WS:"},
    {1529, Kind::RadioFirst, 8239, "einzelne Wand"},
    {1529, Kind::Radio, 8240, "ganzer Zug"},
    {1529, Kind::Combo, 6021, ""},
    {1529, Kind::Piece, kGlobalLocal, ""},
    // Openings and niches.
    {1433, Kind::Edit, 5012, "ZU:"},
    {1433, Kind::Edit, 5013, "ZO:"},
    {1433, Kind::Check, 5307, "abs"},
    {1433, Kind::Combo, 5828, "Modus:"},
    {1433, Kind::Check, 5913, "E: "},
    {1434, Kind::Piece, kFigureInput, ""},
    {1434, Kind::Edit, 5012, "ZU:"},
    {1434, Kind::Edit, 5013, "ZO:"},
    {1434, Kind::Check, 5307, "abs"},
    {1434, Kind::Combo, 5828, "Modus:"},
    {1434, Kind::Check, 5913, "E: "},
    {1346, Kind::Piece, kFigureInput, ""},
    {1346, Kind::Edit, 5012, "ZU:"},
    {1346, Kind::Edit, 5013, "ZO:"},
    {1346, Kind::Check, 5307, "abs"},
    {1346, Kind::Combo, 5828, "Modus:"},
    {1346, Kind::Check, 5913, "E: "},
    // The area input and its deductions: by a drawn outline or a traced one.
    {1420, Kind::Piece, kFigureInput, ""},
    {1420, Kind::Edit, 5468, "W:"},
    {1420, Kind::Combo, 5508, "Modus:"},
    {1420, Kind::Edit, 5484, "Z:"},
    {1420, Kind::Check, 5307, "abs"},
    {1420, Kind::Check, 5485, "Ansicht"},
    {1420, Kind::Check, 5294, "E: "},
    {1420, Kind::Button, 1638, "Parameter ..."},
    {1421, Kind::Edit, 5468, "W:"},
    {1421, Kind::Combo, 5508, "Modus:"},
    {1421, Kind::Edit, 5484, "Z:"},
    {1421, Kind::Check, 5307, "abs"},
    {1421, Kind::Piece, kGlobalLocal, ""},
    {1421, Kind::Check, 5485, "Ansicht"},
    {1421, Kind::Check, 5294, "E: "},
    {1421, Kind::Button, 1638, "Parameter ..."},
    {1422, Kind::Piece, kFigureInput, ""},
    {1422, Kind::Combo, 5508, "Modus:"},
    {1422, Kind::Piece, kGlobalLocal, ""},
    {1423, Kind::Combo, 5508, "Modus:"},
    {1423, Kind::Piece, kGlobalLocal, ""},
    // Moving room labels: the picked one or the room's whole block.
    {1236, Kind::RadioFirst, 8050, "Einzeln"},
    {1236, Kind::Radio, 8051, "Ganzer Block"},
    {1236, Kind::Piece, kGlobalLocalBlock, ""},
    // New hatching of room areas: the selection, then the hatching it gets
    // (the hatch sheet's values).
    {1237, Kind::RadioFirst, 8047, "E"},
    {1237, Kind::Radio, 8048, "F"},
    {1237, Kind::Radio, 8049, "S"},
    {1237, Kind::Piece, kAddOrTake, ""},
    {1237, Kind::Button, 1637, "Schraffur ..."},
    {1237, Kind::Piece, kGlobalLocalBlock, ""},
    // New label parameters of room areas: the selection, the sheet of the
    // parameters they get, the labels' angle.
    {1234, Kind::RadioFirst, 8047, "E"},
    {1234, Kind::Radio, 8048, "F"},
    {1234, Kind::Radio, 8049, "S"},
    {1234, Kind::Piece, kAddOrTake, ""},
    {1234, Kind::Button, 1639, "Parameter ..."},
    {1234, Kind::Edit, 5468, "W:"},
    {1234, Kind::Piece, kGlobalLocalBlock, ""},
    // Editing a room's outline: the piece's figure form.
    {1233, Kind::Piece, kFigureInput, ""},
    {1233, Kind::Piece, kGlobalLocal, ""},
    // Editing a room's data: the pick's layers.
    {1235, Kind::Piece, kGlobalLocalBlock, ""},
    // Graphic points: set or constructed from two points and two distances.
    {1332, Kind::Combo, 5947, "Modus:"},
    {1332, Kind::Combo, 5826, "Punkttyp:"},
    {1332, Kind::Edit, 5827, "Größe:"},
    {1332, Kind::Edit, 5948, "A1:"},
    {1332, Kind::Edit, 5949, "A2:"},
    // The area list export.
    {1238, Kind::Combo, 5823, "zu exportierende Flächen: "},
    {1238, Kind::Combo, 5821, "Dezimaltrenner:"},
    {1238, Kind::Combo, 5824, "Sortierung: "},
    // The 2D drawing export.
    {1302, Kind::NamingButton, 1600, "Datei:"},
    {1302, Kind::Edit, 5021, ""},
    {1302, Kind::RadioFirst, 8108, "Hidden ohne 2D"},
    {1302, Kind::Radio, 8109, "Hidden mit 2D"},
    {1302, Kind::Radio, 8110, "Normal"},
    {1302, Kind::Check, 5811, "Ebenen"},
    {1302, Kind::Check, 5809, "Schraffur-Ebene"},
    {1302, Kind::Edit, 5810, "SE:"},
    // The control plan: the drawing's name and the size of the numbers.
    {1304, Kind::NamingButton, 1600, "Datei:"},
    {1304, Kind::Edit, 5021, ""},
    {1304, Kind::Edit, 5082, "Texthöhe (mm):"},
    {1304, Kind::Edit, 5083, "Ausdehnung:"},
    // The DXF export: the whole drawing or the layers shown, layers by number or by name.
    {1307, Kind::RadioFirst, 8111, "Alles"},
    {1307, Kind::Radio, 8112, "Ebenen"},
    {1307, Kind::RadioFirst, 8113, "Ebenennummer"},
    {1307, Kind::Radio, 8114, "Ebenennamen"},
    // The renewal of stored 2D drawings: the choice and the management.
    {1306, Kind::Button, 1633, "Auswahl ..."},
    {1306, Kind::Button, 1634, "Verwaltung ..."},
    // The point file of the quantities export.
    {1537, Kind::RadioFirst, 8115, "E"},
    {1537, Kind::Radio, 8116, "F"},
    {1537, Kind::Radio, 8117, "S"},
    {1537, Kind::Radio, 8118, "A"},
    {1537, Kind::Piece, kAddOrTake, ""},
    {1537, Kind::Piece, kGlobalLocal, ""},
    {1537, Kind::Check, 5629, "Bib-symbole"},
    {1537, Kind::Check, 5630, "Makros"},
    {1537, Kind::Check, 5631, "Verbunde"},
    {1537, Kind::Combo, 5154, ""},
    {1537, Kind::NamingButton, 1601, "Datei:"},
    {1537, Kind::Edit, 5221, ""},
    // The bill of quantities of the quantities export.
    {1538, Kind::RadioFirst, 8115, "E"},
    {1538, Kind::Radio, 8116, "F"},
    {1538, Kind::Radio, 8117, "S"},
    {1538, Kind::Radio, 8118, "A"},
    {1538, Kind::Piece, kAddOrTake, ""},
    {1538, Kind::Piece, kGlobalLocal, ""},
    {1538, Kind::Check, 5629, "Bib-symbole"},
    {1538, Kind::Check, 5630, "Makros"},
    {1538, Kind::Check, 5631, "Verbunde"},
    {1538, Kind::Combo, 5154, ""},
    {1538, Kind::NamingButton, 1602, "Datei:"},
    {1538, Kind::Edit, 5632, ""},
    // The dimension chain input.
    {1424, Kind::Button, 1623, "Stil ..."},
    {1424, Kind::RadioFirst, 8060, "Punkte"},
    {1424, Kind::Radio, 8061, "Linie"},
    {1424, Kind::Edit, 5325, "P:"},
    {1424, Kind::RadioFirst, 8062, "Frei"},
    {1424, Kind::Radio, 8063, "Abstand"},
    {1424, Kind::Edit, 5329, "Mk-Zng:"},
    {1424, Kind::Edit, 5330, "Mk-Mk:"},
    {1424, Kind::Combo, 5321, "Art:"},
    {1424, Kind::Combo, 5322, "Lage:"},
    {1424, Kind::Edit, 5332, "Z:"},
    {1424, Kind::Check, 5307, "abs"},
    {1424, Kind::Check, 5333, "Ansicht"},
    {1424, Kind::Edit, 5327, "W:"},
    {1424, Kind::Check, 5295, "E: "},
    // The angle dimension input.
    {1428, Kind::Button, 1625, "Stil ..."},
    {1428, Kind::Combo, 5321, "Art:"},
    {1428, Kind::Edit, 5332, "Z:"},
    {1428, Kind::Check, 5307, "abs"},
    {1428, Kind::Check, 5333, "Ansicht"},
    {1428, Kind::Check, 5295, "E: "},
    // The height mark input.
    {1427, Kind::Button, 1624, "Stil ..."},
    {1427, Kind::RadioFirst, 8064, "OK"},
    {1427, Kind::Radio, 8065, "UK"},
    {1427, Kind::Edit, 5335, "H:"},
    {1427, Kind::Combo, 5321, "Art:"},
    {1427, Kind::Combo, 5322, "Lage:"},
    {1427, Kind::Edit, 5332, "Z:"},
    {1427, Kind::Check, 5307, "abs"},
    {1427, Kind::Check, 5333, "Ansicht"},
    {1427, Kind::Edit, 5327, "W:"},
    {1427, Kind::Check, 5296, "E: "},
    // The arc dimension input.
    {1429, Kind::Button, 1623, "Stil ..."},
    {1429, Kind::RadioFirst, 8066, "Vor"},
    {1429, Kind::Radio, 8067, "Nach"},
    {1429, Kind::RadioFirst, 8062, "Frei"},
    {1429, Kind::Radio, 8063, "Abstand"},
    {1429, Kind::Edit, 5329, "Mk-Zng:"},
    {1429, Kind::Edit, 5330, "Mk-Mk:"},
    {1429, Kind::Combo, 5321, "Art:"},
    {1429, Kind::Edit, 5332, "Z:"},
    {1429, Kind::Check, 5307, "abs"},
    {1429, Kind::Check, 5333, "Ansicht"},
    {1429, Kind::Check, 5295, "E: "},
    // The window dimension input.
    {1430, Kind::Button, 1623, "Stil ..."},
    {1430, Kind::Combo, 5321, "Art:"},
    {1430, Kind::Edit, 5332, "Z:"},
    {1430, Kind::Check, 5307, "abs"},
    {1430, Kind::Check, 5333, "Ansicht"},
    {1430, Kind::Check, 5295, "E: "},
    // Inserting dimension points.
    {1242, Kind::Button, 1624, "Stil ..."},
    {1242, Kind::RadioFirst, 8064, "OK"},
    {1242, Kind::Radio, 8065, "UK"},
    {1242, Kind::RadioFirst, 8066, "Vor"},
    {1242, Kind::Radio, 8067, "Nach"},
    // Deleting dimension points, joining and dividing dimensions: no fields.
    {1243, Kind::Empty, 0, ""},
    {1246, Kind::Empty, 0, ""},
    {1247, Kind::Empty, 0, ""},
    // The object take-over (F12) waits for its pick under an empty bar.
    {101, Kind::Empty, 0, ""},
    // Moving a dimension text.
    {1244, Kind::Edit, 5979, "Delta-X:"},
    {1244, Kind::Edit, 5980, "Delta-Y:"},
    {1244, Kind::Piece, kGlobalLocalBlock, ""},
    // Additional texts of a dimension value.
    {1248, Kind::Edit, 5439, "Vor:"},
    {1248, Kind::Edit, 5438, "Ober:"},
    {1248, Kind::Edit, 5437, "Unter:"},
    {1248, Kind::Edit, 5440, "Nach:"},
    {1248, Kind::Piece, kGlobalLocalBlock, ""},
    // New parameters, projection angle and chain kind of marked dimensions.
    {1531, Kind::RadioFirst, 8068, "E"},
    {1531, Kind::Radio, 8069, "F"},
    {1531, Kind::Radio, 8070, "S"},
    {1531, Kind::Piece, kAddOrTake, ""},
    {1531, Kind::Button, 1626, "Stil ..."},
    {1531, Kind::Check, 5426, "Textpos. Neu"},
    {1531, Kind::Combo, 5418, "Art:"},
    {1531, Kind::Piece, kGlobalLocalBlock, ""},
    {1532, Kind::RadioFirst, 8068, "E"},
    {1532, Kind::Radio, 8069, "F"},
    {1532, Kind::Radio, 8070, "S"},
    {1532, Kind::Piece, kAddOrTake, ""},
    {1532, Kind::Button, 1627, "Stil ..."},
    {1532, Kind::Check, 5430, "Textpos. Neu"},
    {1532, Kind::Combo, 5418, "Art:"},
    {1532, Kind::Piece, kGlobalLocalBlock, ""},
    {1536, Kind::RadioFirst, 8068, "E"},
    {1536, Kind::Radio, 8069, "F"},
    {1536, Kind::Radio, 8070, "S"},
    {1536, Kind::Piece, kAddOrTake, ""},
    {1536, Kind::Button, 1628, "Stil ..."},
    {1536, Kind::Check, 5435, "Textpos. Neu"},
    {1536, Kind::Combo, 5418, "Art:"},
    {1536, Kind::Piece, kGlobalLocalBlock, ""},
    {1535, Kind::Edit, 5422, "H:"},
    {1535, Kind::Combo, 5418, "Art:"},
    {1535, Kind::Piece, kGlobalLocalBlock, ""},
    {1533, Kind::RadioFirst, 8068, "E"},
    {1533, Kind::Radio, 8069, "F"},
    {1533, Kind::Radio, 8070, "S"},
    {1533, Kind::Piece, kAddOrTake, ""},
    {1533, Kind::Combo, 5418, "Art:"},
    {1533, Kind::Piece, kGlobalLocalBlock, ""},
    {1533, Kind::Edit, 5421, "P:"},
    {1534, Kind::RadioFirst, 8068, "E"},
    {1534, Kind::Radio, 8069, "F"},
    {1534, Kind::Radio, 8070, "S"},
    {1534, Kind::Piece, kAddOrTake, ""},
    {1534, Kind::Combo, 5418, "Art:"},
    {1534, Kind::Piece, kGlobalLocalBlock, ""},
    {1534, Kind::Combo, 5331, "Typ:"},
    // General views and perspectives.
    {1211, Kind::RadioFirst, 8034, "Linie"},
    {1211, Kind::Radio, 8035, "3 Punkte"},
    {1211, Kind::Edit, 5036, "Trafo-Winkel:"},
    {1211, Kind::Edit, 5786, "ZS:"},
    {1211, Kind::Check, 5307, "abs"},
    {1212, Kind::Edit, 5037, "ZA:"},
    {1212, Kind::Edit, 5038, "ZE:"},
    {1212, Kind::Check, 5307, "abs"},
    {1212, Kind::Edit, 5960, "<:"},
    {1212, Kind::Edit, 5788, "Name:"},
    // The camera's orbit.
    {2217, Kind::Edit, 5717, "ZM:"},
    {2217, Kind::Edit, 5720, "ZA:"},
    {2217, Kind::Edit, 5960, "<:"},
    {2217, Kind::Check, 5307, "abs"},
    {2217, Kind::Edit, 5721, "Drehzeit:"},
    {2217, Kind::Edit, 5722, "m"},
    {2217, Kind::Check, 5723, "Im Uhrzeigersinn"},
    // Moving the real-time view's camera.
    {1216, Kind::RadioFirst, 8131, "&Drehen"},
    {1216, Kind::Radio, 8132, "Gehen"},
    {1216, Kind::Radio, 8133, "Verschieben"},
    {1216, Kind::Edit, 5683, "Winkel:"},
    {1216, Kind::Edit, 5684, "Schrittweite:"},
    {1216, Kind::Pad, 2175, "H"},
    // The walk-through's start.
    {2216, Kind::Edit, 5724, "ZA:"},
    {2216, Kind::Edit, 5960, "<:"},
    {2216, Kind::Check, 5307, "abs"},
    {2216, Kind::Edit, 5725, "Schrittweite:"},
    {2216, Kind::Check, 5726, "Schwerkraft"},
    {2216, Kind::Check, 5727, "Drehen nur horizontal"},
    // Named sections.
    {1213, Kind::RadioFirst, 8034, "Linie"},
    {1213, Kind::Radio, 8035, "3 Punkte"},
    {1213, Kind::Edit, 5787, "ZS:"},
    {1213, Kind::Check, 5307, "abs"},
    {1213, Kind::Edit, 5163, "Name:"},
    // Assigning elements to 2D views.
    {1215, Kind::RadioFirst, 8036, "E"},
    {1215, Kind::Radio, 8037, "F"},
    {1215, Kind::Radio, 8038, "S"},
    {1215, Kind::Radio, 8039, "A"},
    {1215, Kind::Piece, kAddOrTake, ""},
    {1215, Kind::Combo, 5161, "Sichtbar:"},
    {1215, Kind::Piece, kGlobalLocalBlock, ""},
    // Copying marked elements to the clipboard.
    {1565, Kind::RadioFirst, 8040, "E"},
    {1565, Kind::Radio, 8041, "F"},
    {1565, Kind::Radio, 8042, "S"},
    {1565, Kind::Piece, kAddOrTake, ""},
    {1565, Kind::Piece, kGlobalLocal, ""},
    // Deleting whole elements.
    {1251, Kind::RadioFirst, 8000, "E"},
    {1251, Kind::Radio, 8001, "F"},
    {1251, Kind::Radio, 8002, "S"},
    {1251, Kind::Piece, kAddOrTake, ""},
    {1251, Kind::Piece, kGlobalLocalBlock, ""},
    // Moving points.
    {1265, Kind::RadioFirst, 8043, "E"},
    {1265, Kind::Radio, 8044, "F"},
    {1265, Kind::Piece, kAddOrTake, ""},
    {1265, Kind::RadioFirst, 8046, "Ohne Text"},
    {1265, Kind::Radio, 8045, "Mit Text"},
    {1265, Kind::Piece, kGlobalLocalBlock, ""},
    // Moving, copying and mirroring marked elements: the kind of selection,
    // adding or taking away, the layer offset; for moving and copying also
    // the mirroring, the rotation and the scales.
    {1261, Kind::RadioFirst, 8040, "E"},
    {1261, Kind::Radio, 8041, "F"},
    {1261, Kind::Radio, 8042, "S"},
    {1261, Kind::Piece, kAddOrTake, ""},
    {1261, Kind::Edit, 5060, "E +/-"},
    {1261, Kind::RadioFirst, 8159, "--"},
    {1261, Kind::Radio, 8160, "X"},
    {1261, Kind::Radio, 8161, "Y"},
    {1261, Kind::Radio, 8162, "XY"},
    {1261, Kind::Edit, 5024, "DrWi:"},
    {1261, Kind::Edit, 5025, "Sk-X:"},
    {1261, Kind::Edit, 5026, "Sk-Y:"},
    {1261, Kind::Piece, kGlobalLocalBlock, ""},
    {1262, Kind::RadioFirst, 8040, "E"},
    {1262, Kind::Radio, 8041, "F"},
    {1262, Kind::Radio, 8042, "S"},
    {1262, Kind::Piece, kAddOrTake, ""},
    {1262, Kind::Edit, 5060, "E +/-"},
    {1262, Kind::RadioFirst, 8159, "--"},
    {1262, Kind::Radio, 8160, "X"},
    {1262, Kind::Radio, 8161, "Y"},
    {1262, Kind::Radio, 8162, "XY"},
    {1262, Kind::Edit, 5024, "DrWi:"},
    {1262, Kind::Edit, 5025, "Sk-X:"},
    {1262, Kind::Edit, 5026, "Sk-Y:"},
    {1262, Kind::Piece, kGlobalLocalBlock, ""},
    {1263, Kind::RadioFirst, 8040, "E"},
    {1263, Kind::Radio, 8041, "F"},
    {1263, Kind::Radio, 8042, "S"},
    {1263, Kind::Piece, kAddOrTake, ""},
    {1263, Kind::Edit, 5060, "E +/-"},
    {1263, Kind::Piece, kGlobalLocalBlock, ""},
    {1264, Kind::RadioFirst, 8040, "E"},
    {1264, Kind::Radio, 8041, "F"},
    {1264, Kind::Radio, 8042, "S"},
    {1264, Kind::Piece, kAddOrTake, ""},
    {1264, Kind::Edit, 5060, "E +/-"},
    {1264, Kind::Piece, kGlobalLocalBlock, ""},
    // Cutting off and splitting, and deleting the construction lines of a colour.
    {1252, Kind::Piece, kGlobalLocal, ""},
    {1253, Kind::Piece, kGlobalLocal, ""},
    {1256, Kind::Piece, kGlobalLocal, ""},
    {1257, Kind::Piece, kGlobalLocal, ""},
    {1254, Kind::Edit, 5085, "Hilfslinienfarbe:"},
    {1254, Kind::Piece, kGlobalLocal, ""},
    // Trimming, corners and wall ends.
    {1361, Kind::RadioFirst, 8230, "Einzeln"},
    {1361, Kind::Radio, 8231, "Schnittlinie"},
    {1361, Kind::Combo, 5738, "Verbindung:"},
    {1361, Kind::Piece, kGlobalLocal, ""},
    {1362, Kind::Edit, 5848, "Radius Rundung:"},
    {1362, Kind::Edit, 5073, "Teile/Kreis:"},
    {1362, Kind::Piece, kGlobalLocal, ""},
    {1541, Kind::Combo, 5072, ""},
    {1541, Kind::Edit, 5073, "Teile/Kreis:"},
    {1541, Kind::Combo, 5739, "Wandende:"},
    {1541, Kind::Piece, kGlobalLocal, ""},
    {1542, Kind::Combo, 5739, "Wandende:"},
    {1542, Kind::Piece, kGlobalLocal, ""},
    // Solids, voids and roofs: the figure input and the height switch, then
    // the heights and the command's own fields.
    {1201, Kind::Piece, kFigureInput, ""},
    {1201, Kind::Check, 5307, "abs"},
    {1201, Kind::Edit, 5012, "ZU:"},
    {1201, Kind::Edit, 5013, "ZO:"},
    {1201, Kind::Combo, 5519, "Modus:"},
    {1201, Kind::Piece, kMaterial, ""},
    {1201, Kind::Check, 5286, "E: "},
    {1202, Kind::Piece, kFigureInput, ""},
    {1202, Kind::Check, 5307, "abs"},
    {1202, Kind::Edit, 5012, "ZU:"},
    {1202, Kind::Edit, 5013, "ZO:"},
    {1202, Kind::Combo, 5519, "Modus:"},
    {1202, Kind::Piece, kGlobalLocal, ""},
    {1202, Kind::Check, 5287, "E: "},
    {1401, Kind::Piece, kFigureInput, ""},
    {1401, Kind::Check, 5307, "abs"},
    {1401, Kind::Edit, 5028, "ZU:"},
    {1401, Kind::Edit, 5033, "SF:"},
    {1401, Kind::Edit, 5034, "SL:"},
    {1401, Kind::Combo, 5519, "Modus:"},
    {1401, Kind::Piece, kMaterial, ""},
    {1401, Kind::Check, 5286, "E: "},
    {1402, Kind::Piece, kFigureInput, ""},
    {1402, Kind::Check, 5307, "abs"},
    {1402, Kind::Edit, 5028, "ZU:"},
    {1402, Kind::Edit, 5033, "SF:"},
    {1402, Kind::Edit, 5034, "SL:"},
    {1402, Kind::Combo, 5519, "Modus:"},
    {1402, Kind::Piece, kGlobalLocal, ""},
    {1402, Kind::Check, 5287, "E: "},
    {1204, Kind::Piece, kFigureInput, ""},
    {1204, Kind::Check, 5307, "abs"},
    {1204, Kind::Edit, 5488, "ZU:"},
    {1204, Kind::Edit, 5489, "ZO:"},
    {1204, Kind::Edit, 5441, "DS:"},
    {1204, Kind::Combo, 5443, "Modus:"},
    {1204, Kind::Combo, 5442, "Traufe:"},
    {1204, Kind::Piece, kMaterial, ""},
    {1204, Kind::Check, 5289, "E: "},
    {1403, Kind::Piece, kFigureInput, ""},
    {1403, Kind::Check, 5307, "abs"},
    {1403, Kind::Edit, 5488, "ZU:"},
    {1403, Kind::Edit, 5444, "< :"},
    {1403, Kind::Edit, 5441, "DS:"},
    {1403, Kind::Combo, 5443, "Modus:"},
    {1403, Kind::Combo, 5442, "Traufe:"},
    {1403, Kind::Piece, kMaterial, ""},
    {1403, Kind::Check, 5289, "E: "},
    // Plain or formatted text: the choice of 5784 leads the input's bars.
    // Text input: font, height, angle and alignment of the new text, its
    // elevation, capitals, view assignment and menu layer.
    {1221, Kind::RadioFirst, 8186, "einfacher Text"},
    {1221, Kind::Radio, 8187, "erweiterter Text"},
    {1221, Kind::Combo, 5174, ""},
    {1221, Kind::Edit, 5177, "H:"},
    {1221, Kind::Edit, 5176, "Wi:"},
    {1221, Kind::Combo, 5181, "A:"},
    {1221, Kind::Edit, 5185, "Z:"},
    {1221, Kind::Check, 5307, "abs"},
    {1221, Kind::RadioFirst, 8052, "GROSS"},
    {1221, Kind::Radio, 8053, "Klein"},
    {1221, Kind::Check, 5186, "Ansicht"},
    {1221, Kind::Check, 5293, "E: "},
    {1221, Kind::Button, 1621, "Stil ..."},
    // Formatted text: its scale, angle, alignments and elevation.
    {1226, Kind::RadioFirst, 8186, "einfacher Text"},
    {1226, Kind::Radio, 8187, "erweiterter Text"},
    {1226, Kind::Edit, 5175, "Ms 1:"},
    {1226, Kind::Button, 1621, "Stil ..."},
    {1226, Kind::Edit, 5176, "Wi:"},
    {1226, Kind::Combo, 5181, "A:"},
    {1226, Kind::Edit, 5185, "Z:"},
    {1226, Kind::Check, 5307, "abs"},
    {1226, Kind::RadioFirst, 8052, "GROSS"},
    {1226, Kind::Radio, 8053, "Klein"},
    {1226, Kind::Combo, 5782, ""},
    {1226, Kind::Combo, 5783, ""},
    {1226, Kind::Check, 5186, "Ansicht"},
    {1226, Kind::Check, 5293, "E: "},
    // New text parameters and dissolving text blocks: the kind of selection,
    // adding or taking away, and for the new parameters the style dialog.
    {1223, Kind::RadioFirst, 8054, "E"},
    {1223, Kind::Radio, 8055, "F"},
    {1223, Kind::Radio, 8056, "S"},
    {1223, Kind::Piece, kAddOrTake, ""},
    {1223, Kind::Button, 1629, "Stil ..."},
    {1223, Kind::Piece, kGlobalLocalBlock, ""},
    {1225, Kind::RadioFirst, 8057, "E"},
    {1225, Kind::Radio, 8058, "F"},
    {1225, Kind::Radio, 8059, "S"},
    {1225, Kind::Piece, kAddOrTake, ""},
    {1225, Kind::Piece, kGlobalLocal, ""},
    // The attribute commands: the kind of selection, adding or taking away,
    // the layers, and the new material, colour and line type or layer.
    {1271, Kind::RadioFirst, 8071, "E"},
    {1271, Kind::Radio, 8072, "F"},
    {1271, Kind::Radio, 8073, "S"},
    {1271, Kind::Radio, 8074, "G"},
    {1271, Kind::Piece, kAddOrTake, ""},
    {1271, Kind::Piece, kGlobalLocalBlock, ""},
    {1271, Kind::NamingButton, 1661, "Mat Neu:"},
    {1271, Kind::Combo, 5050, ""},
    {1272, Kind::RadioFirst, 8075, "E"},
    {1272, Kind::Radio, 8076, "F"},
    {1272, Kind::Radio, 8077, "S"},
    {1272, Kind::Radio, 8078, "GF"},
    {1272, Kind::Radio, 8079, "GL"},
    {1272, Kind::Radio, 8080, "GFL"},
    {1272, Kind::Piece, kAddOrTake, ""},
    {1272, Kind::Piece, kGlobalLocalBlock, ""},
    {1272, Kind::RadioFirst, 8081, "Figuren"},
    {1272, Kind::Radio, 8082, "Elemente"},
    {1272, Kind::Check, 5152, "Farbe Neu:"},
    {1272, Kind::Edit, 5053, ""},
    {1272, Kind::Check, 5153, "LTyp Neu:"},
    {1272, Kind::Edit, 5054, ""},
    {1273, Kind::RadioFirst, 8083, "E"},
    {1273, Kind::Radio, 8084, "F"},
    {1273, Kind::Radio, 8085, "S"},
    {1273, Kind::Radio, 8086, "G"},
    {1273, Kind::Piece, kAddOrTake, ""},
    {1273, Kind::Piece, kGlobalLocalBlock, ""},
    {1273, Kind::Edit, 5078, "EbNr Neu:"},
    // New colour and line type of the figures: whether each changes and to what.
    {1278, Kind::Check, 5932, "Farbe Neu:"},
    {1278, Kind::Edit, 5844, ""},
    {1278, Kind::Check, 5933, "LTyp Neu:"},
    {1278, Kind::Edit, 5845, ""},
    {1278, Kind::Piece, kGlobalLocal, ""},
    {1274, Kind::RadioFirst, 8000, "E"},
    {1274, Kind::Radio, 8001, "F"},
    {1274, Kind::Radio, 8002, "S"},
    {1274, Kind::Piece, kAddOrTake, ""},
    {1274, Kind::Piece, kGlobalLocal, ""},
    {1274, Kind::NamingButton, 1645, "Typ:"},
    {1274, Kind::Edit, 5600, ""},
    {1275, Kind::RadioFirst, 8000, "E"},
    {1275, Kind::Radio, 8001, "F"},
    {1275, Kind::Radio, 8002, "S"},
    {1275, Kind::Piece, kAddOrTake, ""},
    {1275, Kind::Piece, kGlobalLocal, ""},
    {1276, Kind::RadioFirst, 8000, "E"},
    {1276, Kind::Radio, 8001, "F"},
    {1276, Kind::Radio, 8002, "S"},
    {1276, Kind::Piece, kAddOrTake, ""},
    {1276, Kind::Piece, kGlobalLocal, ""},
    {1276, Kind::RadioFirst, 8087, "Nur Gleiche"},
    {1276, Kind::Radio, 8088, "Verschiedene"},
    {1277, Kind::RadioFirst, 8000, "E"},
    {1277, Kind::Radio, 8001, "F"},
    {1277, Kind::Radio, 8002, "S"},
    {1277, Kind::Piece, kAddOrTake, ""},
    {1277, Kind::Piece, kGlobalLocal, ""},
    // Text from a file: the file's button and name, then the text fields.
    {1222, Kind::NamingButton, 1604, "Datei:"},
    {1222, Kind::Edit, 5192, ""},
    {1222, Kind::Combo, 5174, ""},
    {1222, Kind::Edit, 5177, "H:"},
    {1222, Kind::Edit, 5176, "Wi:"},
    {1222, Kind::Combo, 5181, "A:"},
    {1222, Kind::Edit, 5185, "Z:"},
    {1222, Kind::Check, 5307, "abs"},
    {1222, Kind::RadioFirst, 8052, "GROSS"},
    {1222, Kind::Radio, 8053, "Klein"},
    {1222, Kind::Check, 5186, "Ansicht"},
    {1222, Kind::Check, 5293, "E: "},
    {1222, Kind::Button, 1621, "Stil ..."},
    // Editing a text: capitals or small letters, the pick's layers.
    {1224, Kind::RadioFirst, 8052, "GROSS"},
    {1224, Kind::Radio, 8053, "Klein"},
    {1224, Kind::Piece, kGlobalLocalBlock, ""},
    // Polygons: their height, view assignment and menu layer.
    {1205, Kind::Piece, kFigureInput, ""},
    {1205, Kind::Check, 5307, "abs"},
    {1205, Kind::Edit, 5029, "Z:"},
    {1205, Kind::Check, 5162, "Ansicht"},
    {1205, Kind::Check, 5290, "E: "},
    // A profile's path: the mode, the profile type and name, the height, the
    // material and the menu layer.
    {1405, Kind::Piece, kFigureInput, ""},
    {1405, Kind::Check, 5307, "abs"},
    {1405, Kind::Combo, 5568, "Modus:"},
    {1405, Kind::NamingButton, 1612, "Typ:"},
    {1405, Kind::Edit, 5574, ""},
    {1405, Kind::NamingButton, 1613, "Bez:"},
    {1405, Kind::Edit, 5567, ""},
    {1405, Kind::Edit, 5556, "ZU:"},
    {1405, Kind::Piece, kMaterial, ""},
    {1405, Kind::Check, 5291, "E: "},
    // Rebuilding and dissolving profiles: the mode, the selection, and for
    // rebuilding the profile type and name.
    {1409, Kind::Combo, 5568, "Modus:"},
    {1409, Kind::RadioFirst, 8017, "E"},
    {1409, Kind::Radio, 8018, "F"},
    {1409, Kind::Radio, 8019, "S"},
    {1409, Kind::Piece, kAddOrTake, ""},
    {1409, Kind::NamingButton, 1612, "Typ:"},
    {1409, Kind::Edit, 5574, ""},
    {1409, Kind::NamingButton, 1613, "Bez:"},
    {1409, Kind::Edit, 5567, ""},
    {1409, Kind::Piece, kGlobalLocal, ""},
    {1410, Kind::Combo, 5568, "Modus:"},
    {1410, Kind::RadioFirst, 8017, "E"},
    {1410, Kind::Radio, 8018, "F"},
    {1410, Kind::Radio, 8019, "S"},
    {1410, Kind::Piece, kAddOrTake, ""},
    {1410, Kind::Piece, kGlobalLocal, ""},
    // Points put into a profile or taken out of it: the mode.
    {1406, Kind::Combo, 5568, "Modus:"},
    {1406, Kind::Piece, kGlobalLocal, ""},
    {1407, Kind::Combo, 5568, "Modus:"},
    {1407, Kind::Piece, kGlobalLocal, ""},
    // A profile's new end closure: square or along a cut line.
    {1408, Kind::Combo, 5568, "Modus:"},
    {1408, Kind::RadioFirst, 8020, "Normal"},
    {1408, Kind::Radio, 8021, "Schnittlinie"},
    {1408, Kind::Piece, kGlobalLocal, ""},
    {1404, Kind::Combo, 5568, "Modus:"},
    {1404, Kind::RadioFirst, 8017, "E"},
    {1404, Kind::Radio, 8018, "F"},
    {1404, Kind::Radio, 8019, "S"},
    {1404, Kind::Piece, kAddOrTake, ""},
    {1404, Kind::NamingButton, 1610, "Typ:"},
    {1404, Kind::Edit, 5574, ""},
    {1404, Kind::NamingButton, 1611, "Bez:"},
    {1404, Kind::Edit, 5567, ""},
    {1404, Kind::Piece, kGlobalLocal, ""},
    // The terrain mesh from points or contour lines at one height.
    {1413, Kind::RadioFirst, 8027, "Punkte"},
    {1413, Kind::Radio, 8028, "Schichtenlinien"},
    {1413, Kind::Edit, 5552, "Z:"},
    {1413, Kind::Check, 5307, "abs"},
    {1413, Kind::Combo, 5449, "Modus:"},
    {1413, Kind::Check, 5292, "E: "},
    // The height change: selection, new heights, the defined elements' heights
    // and the kinds the pick takes.
    {1267, Kind::RadioFirst, 8241, "E"},
    {1267, Kind::Radio, 8242, "F"},
    {1267, Kind::Radio, 8243, "S"},
    {1267, Kind::Piece, kAddOrTake, ""},
    {1267, Kind::Edit, 6027, "ZU:"},
    {1267, Kind::Edit, 6028, "ZO:"},
    {1267, Kind::Check, 6030, "Höhen beim Definieren übernehmen"},
    {1267, Kind::Edit, 6031, ""},
    {1267, Kind::Edit, 6032, ""},
    {1267, Kind::Check, 6033, "Wand"},
    {1267, Kind::Check, 6034, "Leer"},
    {1267, Kind::Check, 6035, "3d-Obj"},
    {1267, Kind::Check, 6036, "2d-Obj"},
    {1267, Kind::Piece, kGlobalLocalBlock, ""},
    // Meshes triangulated anew or dissolved: the selection and the mode.
    {1417, Kind::RadioFirst, 8031, "E"},
    {1417, Kind::Radio, 8032, "F"},
    {1417, Kind::Radio, 8033, "S"},
    {1417, Kind::Piece, kAddOrTake, ""},
    {1417, Kind::Combo, 5449, "Modus:"},
    {1417, Kind::Piece, kGlobalLocal, ""},
    {1418, Kind::RadioFirst, 8031, "E"},
    {1418, Kind::Radio, 8032, "F"},
    {1418, Kind::Radio, 8033, "S"},
    {1418, Kind::Piece, kAddOrTake, ""},
    {1418, Kind::Combo, 5449, "Modus:"},
    {1418, Kind::Piece, kGlobalLocal, ""},
    // The hole in a mesh: its outline's figure form, height and the mode.
    {1419, Kind::Piece, kFigureInput, ""},
    {1419, Kind::Edit, 5552, "Z:"},
    {1419, Kind::Check, 5307, "abs"},
    {1419, Kind::Combo, 5449, "Modus:"},
    {1419, Kind::Piece, kGlobalLocal, ""},
    {1416, Kind::RadioFirst, 8029, "E"},
    {1416, Kind::Radio, 8030, "F"},
    {1416, Kind::Piece, kAddOrTake, ""},
    {1416, Kind::Combo, 5449, "Modus:"},
    {1416, Kind::Piece, kGlobalLocal, ""},
    {1415, Kind::RadioFirst, 8027, "Punkte"},
    {1415, Kind::Radio, 8028, "Schichtenlinien"},
    {1415, Kind::Edit, 5552, "Z:"},
    {1415, Kind::Check, 5307, "abs"},
    {1415, Kind::Combo, 5449, "Modus:"},
    {1415, Kind::Piece, kGlobalLocal, ""},
    {1414, Kind::Combo, 5449, "Modus:"},
    {1414, Kind::NamingButton, 1620, "Datei:"},
    {1414, Kind::Edit, 5550, ""},
    {1414, Kind::Check, 5292, "E: "},
    // The symbol library: the library and symbol names with their browser
    // buttons, the placement, the marking of placed symbols.
    {1282, Kind::NamingButton, 1605, "Bib:"},
    {1282, Kind::Edit, 5057, ""},
    {1282, Kind::NamingButton, 1606, "Sym:"},
    {1282, Kind::Edit, 5058, ""},
    {1282, Kind::Combo, 5986, ""},
    {1282, Kind::Edit, 5061, "W:"},
    {1282, Kind::Edit, 5014, "Z:"},
    {1282, Kind::Check, 5307, "abs"},
    {1282, Kind::Edit, 5319, "Sk:"},
    {1282, Kind::Check, 5959, "absetzen"},
    {1282, Kind::Check, 5297, "E: "},
    {1281, Kind::RadioFirst, 8089, "E"},
    {1281, Kind::Radio, 8090, "F"},
    {1281, Kind::Radio, 8091, "S"},
    {1281, Kind::Piece, kAddOrTake, ""},
    {1281, Kind::Edit, 5014, "Z:"},
    {1281, Kind::Check, 5307, "abs"},
    {1281, Kind::NamingButton, 1605, "Bib:"},
    {1281, Kind::Edit, 5057, ""},
    {1281, Kind::NamingButton, 1606, "Sym:"},
    {1281, Kind::Edit, 5058, ""},
    {1281, Kind::Check, 5605, "Attribute"},
    {1281, Kind::Piece, kGlobalLocal, ""},
    {1283, Kind::RadioFirst, 8092, "E"},
    {1283, Kind::Radio, 8093, "F"},
    {1283, Kind::Radio, 8094, "S"},
    {1283, Kind::Piece, kAddOrTake, ""},
    {1283, Kind::Piece, kGlobalLocal, ""},
    {1284, Kind::RadioFirst, 8092, "E"},
    {1284, Kind::Radio, 8093, "F"},
    {1284, Kind::Radio, 8094, "S"},
    {1284, Kind::Piece, kAddOrTake, ""},
    {1284, Kind::Piece, kGlobalLocal, ""},
    {1284, Kind::Check, 5447, "Mit Ebenen"},
    {1285, Kind::RadioFirst, 8095, "E"},
    {1285, Kind::Radio, 8096, "F"},
    {1285, Kind::Radio, 8097, "S"},
    {1285, Kind::Radio, 8098, "G"},
    {1285, Kind::Piece, kAddOrTake, ""},
    {1285, Kind::Piece, kGlobalLocal, ""},
    {1285, Kind::NamingButton, 1605, "Bib:"},
    {1285, Kind::Edit, 5057, ""},
    {1285, Kind::NamingButton, 1606, "Sym:"},
    {1285, Kind::Edit, 5058, ""},
    {1285, Kind::Combo, 5986, ""},
    // Reading a 3D drawing: the file, how it is placed and raised, its layers.
    {1287, Kind::NamingButton, 1607, "Datei:"},
    {1287, Kind::Edit, 5194, ""},
    {1287, Kind::RadioFirst, 8102, "Grenzen"},
    {1287, Kind::Radio, 8103, "Ausdehnung"},
    {1287, Kind::Radio, 8104, "0.0 --> 0.0"},
    {1287, Kind::Edit, 5193, "Z:"},
    {1287, Kind::Check, 5307, "abs"},
    {1287, Kind::Combo, 5986, ""},
    // Reading a DXF or DWG file: the file, the size factor, how it is placed,
    // the layers it may take and whether "by layer" stays.
    {1288, Kind::NamingButton, 1609, "Datei:"},
    {1288, Kind::Edit, 5620, ""},
    {1288, Kind::Edit, 5626, "Faktor:"},
    {1288, Kind::RadioFirst, 8105, "Relativ LU"},
    {1288, Kind::Radio, 8106, "Relativ 0.0"},
    {1288, Kind::Radio, 8107, "0.0 --> 0.0"},
    {1288, Kind::Edit, 5642, "Erste DXF-Ebene:"},
    {1288, Kind::Edit, 5643, "Letzte DXF-Ebene:"},
    {1288, Kind::Check, 5644, "\"Von Ebene\" beibehalten"},
    // Reading a 2D drawing: the file, how it is placed, how its layers match.
    {1286, Kind::NamingButton, 1608, "Datei:"},
    {1286, Kind::Edit, 5190, ""},
    {1286, Kind::RadioFirst, 8099, "Grenzen"},
    {1286, Kind::Radio, 8100, "Ausdehnung"},
    {1286, Kind::Radio, 8101, "0.0 --> 0.0"},
    {1286, Kind::Combo, 5986, ""},
    // Ray tracing with POV-Ray: the scene, what F1 does, the picture's size,
    // shadows and mirroring, the render parameters.
    {2201, Kind::NamingButton, 1690, "Datei:"},
    {2201, Kind::Edit, 5709, ""},
    {2201, Kind::Combo, 5686, "Aktion:"},
    {2201, Kind::Combo, 5713, "Aufl:"},
    {2201, Kind::Check, 5091, "Schatten"},
    {2201, Kind::Check, 5699, "Spiegelung"},
    {2201, Kind::Button, 1691, "Parameter ..."},
    // Light maps: the file, what F1 does, the light-map settings and the
    // groups' intensities.
    {2218, Kind::NamingButton, 1701, "Datei:"},
    {2218, Kind::Edit, 5754, ""},
    {2218, Kind::Combo, 5755, "Aktion:"},
    {2218, Kind::Button, 1700, "Beleuchtungsdaten ..."},
    {2218, Kind::Button, 1728, "Intensitäten ..."},
    // The render menu's bars. Putting lights in: the kind, height, inclination, the kind's dialog, the layer.
    {2303, Kind::RadioFirst, 8022, "Spot"},
    {2303, Kind::Radio, 8023, "Punkt"},
    {2303, Kind::Radio, 8171, "Fläche"},
    {2303, Kind::Edit, 5501, "Z:"},
    {2303, Kind::Edit, 5502, "<:"},
    {2303, Kind::Check, 5307, "abs"},
    {2303, Kind::Button, 1622, "Parameter ..."},
    {2303, Kind::Check, 5298, "E: "},
    {2304, Kind::RadioFirst, 8022, "Spot"},
    {2304, Kind::Radio, 8023, "Punkt"},
    {2304, Kind::Radio, 8171, "Fläche"},
    {2304, Kind::Edit, 5501, "Z:"},
    {2304, Kind::Edit, 5502, "<:"},
    {2304, Kind::Check, 5307, "abs"},
    {2304, Kind::Button, 1694, "Parameter ..."},
    {2304, Kind::Check, 5298, "E: "},
    {2305, Kind::RadioFirst, 8022, "Spot"},
    {2305, Kind::Radio, 8023, "Punkt"},
    {2305, Kind::Radio, 8171, "Fläche"},
    {2305, Kind::Edit, 5501, "Z:"},
    {2305, Kind::Edit, 5502, "<:"},
    {2305, Kind::Check, 5307, "abs"},
    {2305, Kind::Button, 1693, "Parameter ..."},
    {2305, Kind::Check, 5298, "E: "},
    // Changing lights: marking, the kind of lights to change and its dialog.
    {2316, Kind::RadioFirst, 8024, "E"},
    {2316, Kind::Radio, 8025, "F"},
    {2316, Kind::Radio, 8026, "S"},
    {2316, Kind::Piece, kAddOrTake, ""},
    {2316, Kind::Piece, kGlobalLocal, ""},
    {2316, Kind::Combo, 5737, ""},
    {2316, Kind::Button, 1695, "Parameter ..."},
    {2317, Kind::RadioFirst, 8024, "E"},
    {2317, Kind::Radio, 8025, "F"},
    {2317, Kind::Radio, 8026, "S"},
    {2317, Kind::Piece, kAddOrTake, ""},
    {2317, Kind::Piece, kGlobalLocal, ""},
    {2317, Kind::Combo, 5737, ""},
    {2317, Kind::Button, 1696, "Parameter ..."},
    {2318, Kind::RadioFirst, 8024, "E"},
    {2318, Kind::Radio, 8025, "F"},
    {2318, Kind::Radio, 8026, "S"},
    {2318, Kind::Piece, kAddOrTake, ""},
    {2318, Kind::Piece, kGlobalLocal, ""},
    {2318, Kind::Combo, 5737, ""},
    {2318, Kind::Button, 1697, "Parameter ..."},
    // The sun: its azimuth (shown only) and height, the geographic dialog.
    {2251, Kind::Edit, 5129, "Azimut:"},
    {2251, Kind::Edit, 5130, "Höhe:"},
    {2251, Kind::Button, 1679, "Geographisch ..."},
    // The background picture: inserted from its file, moved, fitted.
    {2309, Kind::NamingButton, 1689, "Datei:"},
    {2309, Kind::Edit, 5701, ""},
    {2309, Kind::Combo, 5700, ""},
    {2309, Kind::Check, 5703, "Pos. Absolut"},
    {2309, Kind::Button, 1708, "Einstellungen  Hintergrund ..."},
    {2310, Kind::Combo, 5700, "Hintergrund verschieben"},
    {2310, Kind::Check, 5703, "Pos. Absolut"},
    {2310, Kind::Button, 1708, "Einstellungen  Hintergrund ..."},
    {2311, Kind::Combo, 5700, "Hintergrund einpassen"},
    {2311, Kind::Button, 1708, "Einstellungen  Hintergrund ..."},
    // Foreground outlines: put in, edited, points moved, deleted.
    {2312, Kind::Piece, kFigureInput, ""},
    {2312, Kind::Combo, 5706, ""},
    {2313, Kind::Combo, 5706, ""},
    {2313, Kind::RadioFirst, 8157, "E"},
    {2313, Kind::Radio, 8158, "F"},
    {2313, Kind::Piece, kAddOrTake, ""},
    {2314, Kind::Combo, 5706, ""},
    {2314, Kind::RadioFirst, 8157, "E"},
    {2314, Kind::Radio, 8158, "F"},
    {2314, Kind::Piece, kAddOrTake, ""},
    {2315, Kind::Combo, 5706, ""},
    {2315, Kind::RadioFirst, 8154, "E"},
    {2315, Kind::Radio, 8155, "F"},
    {2315, Kind::Radio, 8156, "S"},
    {2315, Kind::Piece, kAddOrTake, ""},
    // The bitmap export: its file and resolution; the printing: quality and centring.
    {2242, Kind::NamingButton, 1707, "Datei:"},
    {2242, Kind::Edit, 5789, ""},
    {2242, Kind::Combo, 5790, "Aufl:"},
    {2243, Kind::Combo, 5791, "Druckqualität:"},
    {2243, Kind::Check, 5792, "Horizontal zentrieren"},
    {2243, Kind::Check, 5793, "Vertikal zentrieren"},
    // Surface colours and textures: single areas or whole elements, how they
    // are marked, added or taken away, and the dialog of the values.
    {2221, Kind::RadioFirst, 8134, "Fläche"},
    {2221, Kind::Radio, 8135, "Element"},
    {2221, Kind::RadioFirst, 8136, "E"},
    {2221, Kind::Radio, 8137, "F"},
    {2221, Kind::Radio, 8138, "S"},
    {2221, Kind::Radio, 8139, "M"},
    {2221, Kind::Piece, kAddOrTake, ""},
    {2221, Kind::Button, 1675, "Farbwahl ..."},
    {2222, Kind::RadioFirst, 8134, "Fläche"},
    {2222, Kind::Radio, 8135, "Element"},
    {2222, Kind::RadioFirst, 8136, "E"},
    {2222, Kind::Radio, 8137, "F"},
    {2222, Kind::Radio, 8138, "S"},
    {2222, Kind::Radio, 8139, "M"},
    {2222, Kind::Piece, kAddOrTake, ""},
    {2222, Kind::Button, 1676, "Textur ..."},
    // The camera path drawn in the plan: its name, its settings, its height.
    {2261, Kind::Edit, 5142, "Name:"},
    {2261, Kind::Button, 1683, "Bild-Parameter ..."},
    {2261, Kind::Button, 1684, "Pfad-Parameter ..."},
    {2261, Kind::Edit, 5581, "Z:"},
    {2261, Kind::Check, 5307, "abs"},
    // A camera of a camera path aimed anew: one or all, the target's height,
    // the camera values.
    {2263, Kind::RadioFirst, 8149, "Einzeln"},
    {2263, Kind::Radio, 8150, "Alle"},
    {2263, Kind::Edit, 5581, "Z:"},
    {2263, Kind::Check, 5307, "abs"},
    {2263, Kind::Button, 1685, "Kamera ..."},
    // The camera path edited: the modes' bars (insert and move, remove,
    // camera values, name and settings).
    {2306, Kind::Edit, 5581, "Z:"},
    {2306, Kind::Check, 5307, "abs"},
    {2306, Kind::Combo, 5591, "M:"},
    {2306, Kind::Check, 5778, "Kamera in Gehrichtung"},
    {2307, Kind::Combo, 5591, "M:"},
    {2307, Kind::Check, 5778, "Kamera in Gehrichtung"},
    {2319, Kind::Combo, 5591, "M:"},
    {2319, Kind::RadioFirst, 8172, "Einzeln"},
    {2319, Kind::Radio, 8173, "Alle"},
    {2319, Kind::Check, 5778, "Kamera in Gehrichtung"},
    {2320, Kind::Edit, 5142, "Name:"},
    {2320, Kind::Button, 1683, "Bild-Parameter ..."},
    {2320, Kind::Combo, 5591, "M:"},
    // Films cut together.
    {2265, Kind::Button, 1680, "AVI-Dateien Kombinieren..."},
    // The film of a camera path: its name, its settings, the renderer, the preview.
    {2264, Kind::Edit, 5142, "Name:"},
    {2264, Kind::Button, 1683, "Bild-Parameter ..."},
    {2264, Kind::RadioFirst, 8174, "mit OpenGL"},
    {2264, Kind::Radio, 8175, "mit PovRay"},
    {2264, Kind::Check, 5785, "Vorschau"},
    // Lights switched on or off.
    {2254, Kind::RadioFirst, 8024, "E"},
    {2254, Kind::Radio, 8025, "F"},
    {2254, Kind::Radio, 8026, "S"},
    {2254, Kind::Piece, kAddOrTake, ""},
    {2254, Kind::RadioFirst, 8140, "Einschalten"},
    {2254, Kind::Radio, 8141, "Ausschalten"},
    {2254, Kind::Piece, kGlobalLocal, ""},
};

// The rows of one bar or piece, the pieces' rows in their places.
void Collect(int bar, std::vector<Row>& into) {
  for (const Row& row : kRows) {
    if (row.bar != bar) continue;
    if (row.kind == Kind::Piece)
      Collect(row.id, into);
    else if (row.kind != Kind::Empty)
      into.push_back(row);
  }
}

}  // namespace

void RegisterCommandBarTemplates() {
  std::set<int> done;
  for (const Row& row : kRows) {
    if (row.bar < kFirstBar || !done.insert(row.bar).second) continue;
    std::vector<Row> rows;
    Collect(row.bar, rows);
    RegisterParamBarTemplate(row.bar, Layout(std::move(rows)));
  }
}
