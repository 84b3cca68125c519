#include "app/gui/CommandBars.h"

#include "app/gui/FixedBars.h"
#include "app/gui/OwnerControls.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/SceneMoveCommands.h"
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

#include <initializer_list>
#include <vector>

namespace {

enum class Kind {
  Edit,    // a value field, after its label when it has one
  Combo,   // a choice of the parameter's options, after its label
  Check,   // a check box with its text
  Radio,   // one option of a radio pair (the first starts the group)
  Button,  // a command button (its id is the command's)
  Pad,     // the camera's direction pad around its command button
};

struct Item {
  Kind kind;
  int id;
  const char* text;
  bool groupStart = false;
  // A button that names the field after it ("Mat:"): the two wrap as one.
  bool labelsNext = false;
};

constexpr int kEditWidth = 52;
constexpr int kParRadiusField = 5160;
constexpr int kParDiameterField = 5159;
constexpr int kFormLabel = 8009;
constexpr int kComboWidth = 96;

// A label and its field stay side by side: the pair wraps as one. The
// label is made first, so that it comes first in the tab order as well.
template <class MakeField>
wxSizer* Labelled(ParamDialogBar& bar, const char* text, MakeField makeField) {
  auto* pair = new wxBoxSizer(wxHORIZONTAL);
  if (text && *text) pair->Add(new wxStaticText(&bar, wxID_ANY, FromUtf8(text)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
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
void AddItem(ParamDialogBar& bar, const Item& item, wxSizer& into, int gap) {
  const int flags = wxALIGN_CENTER_VERTICAL | wxLEFT;
  switch (item.kind) {
    case Kind::Edit:
      if (item.id == kParRadiusField) {
        // The figure form's size: the radius or, for a circle by its
        // diameter, the diameter in the same place under a label of its
        // own (8009), which the polygon input names and shows (ParamBarControls).
        // The label and the radius keep their place while hidden, so that
        // the fields after them do not move with the form.
        auto* pair = new wxBoxSizer(wxHORIZONTAL);
        pair->Add(new wxStaticText(&bar, ToWxId(kFormLabel), FromUtf8(item.text)), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 2);
        for (const int id : {kParDiameterField, kParRadiusField}) {
          auto* field = new wxTextCtrl(&bar, ToWxId(id), wxString(), wxDefaultPosition, wxSize(kEditWidth, -1),
                                       wxTE_PROCESS_ENTER);
          if (id == kParDiameterField) field->Hide();
          pair->Add(field, 0, wxALIGN_CENTER_VERTICAL | (id == kParRadiusField ? wxRESERVE_SPACE_EVEN_IF_HIDDEN : 0));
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
      into.Add(Labelled(bar, item.text,
                        [&] { return new wxChoice(&bar, ToWxId(item.id), wxDefaultPosition, wxSize(kComboWidth, -1)); }),
               0, flags, gap);
      break;
    case Kind::Check:
      into.Add(new wxCheckBox(&bar, ToWxId(item.id), FromUtf8(item.text)), 0, flags, gap);
      break;
    case Kind::Radio:
      into.Add(new wxRadioButton(&bar, ToWxId(item.id), FromUtf8(item.text), wxDefaultPosition, wxDefaultSize,
                                 item.groupStart ? wxRB_GROUP : 0),
               0, flags, gap);
      break;
    case Kind::Button:
      into.Add(CommandButton(bar, item.id, item.text), 0, flags, gap);
      break;
    case Kind::Pad:
      into.Add(DirectionPad(bar, item.id, item.text), 0, flags, gap);
      break;
  }
}

// The controls in one row, in their order; where the bar is too narrow for
// them they go on in further rows (the strip grows to hold them). The rows
// are centred in the bar's height.
ParamDialogBar::Template Layout(std::vector<Item> items) {
  return [items = std::move(items)](ParamDialogBar& bar) {
    auto* rows = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    wxBoxSizer* named = nullptr;  // a naming button's pair, waiting for its field
    for (const Item& item : items) {
      if (named) {
        AddItem(bar, item, *named, 2);
        named = nullptr;
      } else if (item.kind == Kind::Button && item.labelsNext) {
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

// The figure form, the radius field and the circle parts, which every
// figure-input bar shows first. The radius and the diameter (5159) share
// one place; the bar shows the radius.
std::vector<Item> FigureInput(std::initializer_list<Item> rest) {
  std::vector<Item> items{{Kind::Combo, 5072, ""}, {Kind::Edit, 5160, "Rad:"}, {Kind::Edit, 5073, "Teile/Kreis:"}};
  items.insert(items.end(), rest.begin(), rest.end());
  return items;
}

using Items = std::vector<Item>;

Items Join(std::initializer_list<Items> parts) {
  Items items;
  for (const Items& part : parts) items.insert(items.end(), part.begin(), part.end());
  return items;
}

const Items kMaterial{{Kind::Button, 1660, "Mat:", false, true}, {Kind::Combo, 5016, ""}};
const Items kGlobalLocal{{Kind::Radio, 8015, "Glob", true}, {Kind::Radio, 8016, "Lok"}};

// The bars of the body commands: the figure input and the height switch,
// then the heights and the command's own fields.
ParamDialogBar::Template BodyBar(std::initializer_list<Items> rest) {
  return Layout(Join({FigureInput({{Kind::Check, 5307, "abs"}}), Join(rest)}));
}

// The bars of the render menu.
void RegisterRenderBarTemplates() {
  // Putting lights in: the kind, height, inclination, the kind's dialog, the layer.
  const auto lightInput = [](int dialog) {
    return Layout({{Kind::Radio, 8022, "Spot", true},
                   {Kind::Radio, 8023, "Punkt"},
                   {Kind::Radio, 8171, "Fläche"},
                   {Kind::Edit, 5501, "Z:"},
                   {Kind::Edit, 5502, "<:"},
                   {Kind::Check, 5307, "abs"},
                   {Kind::Button, dialog, "Parameter ..."},
                   {Kind::Check, 5298, "E: "}});
  };
  RegisterParamBarTemplate(2303, lightInput(1622));
  RegisterParamBarTemplate(2304, lightInput(1694));
  RegisterParamBarTemplate(2305, lightInput(1693));
  const Items marking{{Kind::Radio, 8024, "E", true}, {Kind::Radio, 8025, "F"}, {Kind::Radio, 8026, "S"},
                      {Kind::Radio, 8013, "++", true}, {Kind::Radio, 8014, "--"}};
  // Changing lights: marking, the kind of lights to change and its dialog.
  const auto lightChange = [&](int dialog) {
    return Layout(Join({marking, kGlobalLocal, {{Kind::Combo, 5737, ""}, {Kind::Button, dialog, "Parameter ..."}}}));
  };
  RegisterParamBarTemplate(2316, lightChange(1695));
  RegisterParamBarTemplate(2317, lightChange(1696));
  RegisterParamBarTemplate(2318, lightChange(1697));
  // The sun: its azimuth (shown only) and height, the geographic dialog.
  RegisterParamBarTemplate(2251, Layout({{Kind::Edit, 5129, "Azimut:"},
                                         {Kind::Edit, 5130, "Höhe:"},
                                         {Kind::Button, 1679, "Geographisch ..."}}));
  // The background picture: inserted from its file, moved, fitted.
  RegisterParamBarTemplate(2309, Layout({{Kind::Button, 1689, "Datei:", false, true},
                                         {Kind::Edit, 5701, ""},
                                         {Kind::Combo, 5700, ""},
                                         {Kind::Check, 5703, "Pos. Absolut"},
                                         {Kind::Button, 1708, "Einstellungen  Hintergrund ..."}}));
  RegisterParamBarTemplate(2310, Layout({{Kind::Combo, 5700, "Hintergrund verschieben"},
                                         {Kind::Check, 5703, "Pos. Absolut"},
                                         {Kind::Button, 1708, "Einstellungen  Hintergrund ..."}}));
  RegisterParamBarTemplate(2311, Layout({{Kind::Combo, 5700, "Hintergrund einpassen"},
                                         {Kind::Button, 1708, "Einstellungen  Hintergrund ..."}}));
  // Foreground outlines: put in, edited, points moved, deleted.
  RegisterParamBarTemplate(2312, Layout(FigureInput({{Kind::Combo, 5706, ""}})));
  const Items twoModes{{Kind::Radio, 8157, "E", true}, {Kind::Radio, 8158, "F"}, {Kind::Radio, 8013, "++", true},
                       {Kind::Radio, 8014, "--"}};
  RegisterParamBarTemplate(2313, Layout(Join({{{Kind::Combo, 5706, ""}}, twoModes})));
  RegisterParamBarTemplate(2314, Layout(Join({{{Kind::Combo, 5706, ""}}, twoModes})));
  RegisterParamBarTemplate(2315, Layout(Join({{{Kind::Combo, 5706, ""},
                                               {Kind::Radio, 8154, "E", true},
                                               {Kind::Radio, 8155, "F"},
                                               {Kind::Radio, 8156, "S"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"}}})));
  // Surface colours and textures: single areas or whole elements, how they
  // are marked, added or taken away, and the dialog of the values.
  const auto surfaces = [](int dialog, const char* label) {
    return Layout({{Kind::Radio, 8134, "Fläche", true},
                   {Kind::Radio, 8135, "Element"},
                   {Kind::Radio, 8136, "E", true},
                   {Kind::Radio, 8137, "F"},
                   {Kind::Radio, 8138, "S"},
                   {Kind::Radio, 8139, "M"},
                   {Kind::Radio, 8013, "++", true},
                   {Kind::Radio, 8014, "--"},
                   {Kind::Button, dialog, label}});
  };
  // The bitmap export: its file and resolution; the printing: quality and centring.
  RegisterParamBarTemplate(2242, Layout({{Kind::Button, 1707, "Datei:", false, true},
                                         {Kind::Edit, 5789, ""},
                                         {Kind::Combo, 5790, "Aufl:"}}));
  RegisterParamBarTemplate(2243, Layout({{Kind::Combo, 5791, "Druckqualität:"},
                                         {Kind::Check, 5792, "Horizontal zentrieren"},
                                         {Kind::Check, 5793, "Vertikal zentrieren"}}));
  RegisterParamBarTemplate(2221, surfaces(1675, "Farbwahl ..."));
  RegisterParamBarTemplate(2222, surfaces(1676, "Textur ..."));
  // The camera path drawn in the plan: its name, its settings, its height.
  RegisterParamBarTemplate(2261, Layout({{Kind::Edit, 5142, "Name:"},
                                         {Kind::Button, 1683, "Bild-Parameter ..."},
                                         {Kind::Button, 1684, "Pfad-Parameter ..."},
                                         {Kind::Edit, 5581, "Z:"},
                                         {Kind::Check, 5307, "abs"}}));
  // A camera of a camera path aimed anew: one or all, the target's height,
  // the camera values.
  RegisterParamBarTemplate(2263, Layout({{Kind::Radio, 8149, "Einzeln", true},
                                         {Kind::Radio, 8150, "Alle"},
                                         {Kind::Edit, 5581, "Z:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Button, 1685, "Kamera ..."}}));
  // The camera path edited: the modes' bars (insert and move, remove,
  // camera values, name and settings).
  RegisterParamBarTemplate(2306, Layout({{Kind::Edit, 5581, "Z:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Combo, 5591, "M:"},
                                         {Kind::Check, 5778, "Kamera in Gehrichtung"}}));
  RegisterParamBarTemplate(2307, Layout({{Kind::Combo, 5591, "M:"},
                                         {Kind::Check, 5778, "Kamera in Gehrichtung"}}));
  RegisterParamBarTemplate(2319, Layout({{Kind::Combo, 5591, "M:"},
                                         {Kind::Radio, 8172, "Einzeln", true},
                                         {Kind::Radio, 8173, "Alle"},
                                         {Kind::Check, 5778, "Kamera in Gehrichtung"}}));
  RegisterParamBarTemplate(2320, Layout({{Kind::Edit, 5142, "Name:"},
                                         {Kind::Button, 1683, "Bild-Parameter ..."},
                                         {Kind::Combo, 5591, "M:"}}));
  // Films cut together.
  RegisterParamBarTemplate(2265, Layout({{Kind::Button, 1680, "AVI-Dateien Kombinieren..."}}));
  // The film of a camera path: its name, its settings, the renderer, the preview.
  RegisterParamBarTemplate(2264, Layout({{Kind::Edit, 5142, "Name:"},
                                         {Kind::Button, 1683, "Bild-Parameter ..."},
                                         {Kind::Radio, 8174, "mit OpenGL", true},
                                         {Kind::Radio, 8175, "mit PovRay"},
                                         {Kind::Check, 5785, "Vorschau"}}));
  RegisterParamBarTemplate(2254, Layout(Join({marking,
                                              {{Kind::Radio, 8140, "Einschalten", true},
                                               {Kind::Radio, 8141, "Ausschalten"}},
                                              kGlobalLocal})));
}

}  // namespace

void RegisterCommandBarTemplates() {
  // Walls.
  RegisterParamBarTemplate(1203, Layout(FigureInput({{Kind::Edit, 5062, "WS:"},
                                                      {Kind::Edit, 5012, "ZU:"},
                                                      {Kind::Edit, 5013, "ZO:"},
                                                      {Kind::Check, 5307, "abs"},
                                                      {Kind::Combo, 6021, ""},
                                                      {Kind::Button, 1660, "Mat:", false, true},
                                                      {Kind::Combo, 5016, ""},
                                                      {Kind::Combo, 5063, ""},
                                                      {Kind::Combo, 5857, ""},
                                                      {Kind::Check, 5288, "E: "}})));
  // The wall command's thickness change.
  RegisterParamBarTemplate(1529, Layout(Join({{{Kind::Edit, 6022, "WS:"},
                                               {Kind::Radio, 8239, "einzelne Wand", true},
                                               {Kind::Radio, 8240, "ganzer Zug"},
                                               {Kind::Combo, 6021, ""}},
                                              kGlobalLocal})));
  // Openings and niches.
  const std::initializer_list<Item> opening{{Kind::Edit, 5012, "ZU:"},
                                            {Kind::Edit, 5013, "ZO:"},
                                            {Kind::Check, 5307, "abs"},
                                            {Kind::Combo, 5828, "Modus:"},
                                            {Kind::Check, 5913, "E: "}};
  RegisterParamBarTemplate(1433, Layout(std::vector<Item>(opening)));
  RegisterParamBarTemplate(1434, Layout(FigureInput(opening)));
  RegisterParamBarTemplate(1346, Layout(FigureInput(opening)));
  // The area input and its deductions: by a drawn outline or a traced one.
  RegisterParamBarTemplate(1420, Layout(FigureInput({{Kind::Edit, 5468, "W:"},
                                                      {Kind::Combo, 5508, "Modus:"},
                                                      {Kind::Edit, 5484, "Z:"},
                                                      {Kind::Check, 5307, "abs"},
                                                      {Kind::Check, 5485, "Ansicht"},
                                                      {Kind::Check, 5294, "E: "},
                                                      {Kind::Button, 1638, "Parameter ..."}})));
  RegisterParamBarTemplate(1421, Layout(Join({{{Kind::Edit, 5468, "W:"},
                                               {Kind::Combo, 5508, "Modus:"},
                                               {Kind::Edit, 5484, "Z:"},
                                               {Kind::Check, 5307, "abs"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5485, "Ansicht"},
                                               {Kind::Check, 5294, "E: "},
                                               {Kind::Button, 1638, "Parameter ..."}}})));
  RegisterParamBarTemplate(1422, Layout(Join({FigureInput({{Kind::Combo, 5508, "Modus:"}}), kGlobalLocal})));
  RegisterParamBarTemplate(1423, Layout(Join({{{Kind::Combo, 5508, "Modus:"}}, kGlobalLocal})));
  // Moving room labels: the picked one or the room's whole block.
  RegisterParamBarTemplate(1236, Layout(Join({{{Kind::Radio, 8050, "Einzeln", true},
                                               {Kind::Radio, 8051, "Ganzer Block"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  // New hatching of room areas: the selection, then the hatching it gets
  // (the hatch sheet's values).
  RegisterParamBarTemplate(1237, Layout(Join({{{Kind::Radio, 8047, "E", true},
                                               {Kind::Radio, 8048, "F"},
                                               {Kind::Radio, 8049, "S"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"},
                                               {Kind::Button, 1637, "Schraffur ..."}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  // New label parameters of room areas: the selection, the sheet of the
  // parameters they get, the labels' angle.
  RegisterParamBarTemplate(1234, Layout(Join({{{Kind::Radio, 8047, "E", true},
                                               {Kind::Radio, 8048, "F"},
                                               {Kind::Radio, 8049, "S"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"},
                                               {Kind::Button, 1639, "Parameter ..."},
                                               {Kind::Edit, 5468, "W:"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  // Editing a room's outline: the piece's figure form.
  RegisterParamBarTemplate(1233, Layout(Join({FigureInput({}), kGlobalLocal})));
  // Editing a room's data: the pick's layers.
  RegisterParamBarTemplate(1235, Layout(Join({kGlobalLocal, {{Kind::Check, 5158, "mit Block"}}})));
  // Graphic points: set or constructed from two points and two distances.
  RegisterParamBarTemplate(1332, Layout({{Kind::Combo, 5947, "Modus:"},
                                         {Kind::Combo, 5826, "Punkttyp:"},
                                         {Kind::Edit, 5827, "Größe:"},
                                         {Kind::Edit, 5948, "A1:"},
                                         {Kind::Edit, 5949, "A2:"}}));
  // The area list export.
  RegisterParamBarTemplate(1238, Layout({{Kind::Combo, 5823, "zu exportierende Flächen: "},
                                         {Kind::Combo, 5821, "Dezimaltrenner:"},
                                         {Kind::Combo, 5824, "Sortierung: "}}));
  // The 2D drawing export.
  RegisterParamBarTemplate(1302, Layout({{Kind::Button, 1600, "Datei:", false, true},
                                         {Kind::Edit, 5021, ""},
                                         {Kind::Radio, 8108, "Hidden ohne 2D", true},
                                         {Kind::Radio, 8109, "Hidden mit 2D"},
                                         {Kind::Radio, 8110, "Normal"},
                                         {Kind::Check, 5811, "Ebenen"},
                                         {Kind::Check, 5809, "Schraffur-Ebene"},
                                         {Kind::Edit, 5810, "SE:"}}));
  // The control plan: the drawing's name and the size of the numbers.
  RegisterParamBarTemplate(1304, Layout({{Kind::Button, 1600, "Datei:", false, true},
                                         {Kind::Edit, 5021, ""},
                                         {Kind::Edit, 5082, "Texthöhe (mm):"},
                                         {Kind::Edit, 5083, "Ausdehnung:"}}));
  // The DXF export: the whole drawing or the layers shown, layers by number or by name.
  RegisterParamBarTemplate(1307, Layout({{Kind::Radio, 8111, "Alles", true},
                                         {Kind::Radio, 8112, "Ebenen"},
                                         {Kind::Radio, 8113, "Ebenennummer", true},
                                         {Kind::Radio, 8114, "Ebenennamen"}}));
  // The renewal of stored 2D drawings: the choice and the management.
  RegisterParamBarTemplate(1306, Layout({{Kind::Button, 1633, "Auswahl ..."},
                                         {Kind::Button, 1634, "Verwaltung ..."}}));
  // The point file of the quantities export.
  RegisterParamBarTemplate(1537, Layout(Join({{{Kind::Radio, 8115, "E", true},
                                               {Kind::Radio, 8116, "F"},
                                               {Kind::Radio, 8117, "S"},
                                               {Kind::Radio, 8118, "A"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5629, "Bib-symbole"},
                                               {Kind::Check, 5630, "Makros"},
                                               {Kind::Check, 5631, "Verbunde"},
                                               {Kind::Combo, 5154, ""},
                                               {Kind::Button, 1601, "Datei:", false, true},
                                               {Kind::Edit, 5221, ""}}})));
  // The bill of quantities of the quantities export.
  RegisterParamBarTemplate(1538, Layout(Join({{{Kind::Radio, 8115, "E", true},
                                               {Kind::Radio, 8116, "F"},
                                               {Kind::Radio, 8117, "S"},
                                               {Kind::Radio, 8118, "A"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5629, "Bib-symbole"},
                                               {Kind::Check, 5630, "Makros"},
                                               {Kind::Check, 5631, "Verbunde"},
                                               {Kind::Combo, 5154, ""},
                                               {Kind::Button, 1602, "Datei:", false, true},
                                               {Kind::Edit, 5632, ""}}})));
  // The dimension chain input.
  RegisterParamBarTemplate(1424, Layout({{Kind::Button, 1623, "Stil ..."},
                                         {Kind::Radio, 8060, "Punkte", true},
                                         {Kind::Radio, 8061, "Linie"},
                                         {Kind::Edit, 5325, "P:"},
                                         {Kind::Radio, 8062, "Frei", true},
                                         {Kind::Radio, 8063, "Abstand"},
                                         {Kind::Edit, 5329, "Mk-Zng:"},
                                         {Kind::Edit, 5330, "Mk-Mk:"},
                                         {Kind::Combo, 5321, "Art:"},
                                         {Kind::Combo, 5322, "Lage:"},
                                         {Kind::Edit, 5332, "Z:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Check, 5333, "Ansicht"},
                                         {Kind::Edit, 5327, "W:"},
                                         {Kind::Check, 5295, "E: "}}));
  // The angle dimension input.
  RegisterParamBarTemplate(1428, Layout({{Kind::Button, 1625, "Stil ..."},
                                         {Kind::Combo, 5321, "Art:"},
                                         {Kind::Edit, 5332, "Z:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Check, 5333, "Ansicht"},
                                         {Kind::Check, 5295, "E: "}}));
  // The height mark input.
  RegisterParamBarTemplate(1427, Layout({{Kind::Button, 1624, "Stil ..."},
                                         {Kind::Radio, 8064, "OK", true},
                                         {Kind::Radio, 8065, "UK"},
                                         {Kind::Edit, 5335, "H:"},
                                         {Kind::Combo, 5321, "Art:"},
                                         {Kind::Combo, 5322, "Lage:"},
                                         {Kind::Edit, 5332, "Z:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Check, 5333, "Ansicht"},
                                         {Kind::Edit, 5327, "W:"},
                                         {Kind::Check, 5296, "E: "}}));
  // The arc dimension input.
  RegisterParamBarTemplate(1429, Layout({{Kind::Button, 1623, "Stil ..."},
                                         {Kind::Radio, 8066, "Vor", true},
                                         {Kind::Radio, 8067, "Nach"},
                                         {Kind::Radio, 8062, "Frei", true},
                                         {Kind::Radio, 8063, "Abstand"},
                                         {Kind::Edit, 5329, "Mk-Zng:"},
                                         {Kind::Edit, 5330, "Mk-Mk:"},
                                         {Kind::Combo, 5321, "Art:"},
                                         {Kind::Edit, 5332, "Z:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Check, 5333, "Ansicht"},
                                         {Kind::Check, 5295, "E: "}}));
  // The window dimension input.
  RegisterParamBarTemplate(1430, Layout({{Kind::Button, 1623, "Stil ..."},
                                         {Kind::Combo, 5321, "Art:"},
                                         {Kind::Edit, 5332, "Z:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Check, 5333, "Ansicht"},
                                         {Kind::Check, 5295, "E: "}}));
  // Inserting dimension points.
  RegisterParamBarTemplate(1242, Layout({{Kind::Button, 1624, "Stil ..."},
                                         {Kind::Radio, 8064, "OK", true},
                                         {Kind::Radio, 8065, "UK"},
                                         {Kind::Radio, 8066, "Vor", true},
                                         {Kind::Radio, 8067, "Nach"}}));
  // Deleting dimension points, joining and dividing dimensions: no fields.
  for (const int id : {1243, 1246, 1247}) RegisterParamBarTemplate(id, Layout({}));
  // The object take-over (F12) waits for its pick under an empty bar.
  RegisterParamBarTemplate(101, Layout({}));
  // Moving a dimension text.
  RegisterParamBarTemplate(1244, Layout(Join({{{Kind::Edit, 5979, "Delta-X:"}, {Kind::Edit, 5980, "Delta-Y:"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  // Additional texts of a dimension value.
  RegisterParamBarTemplate(1248, Layout(Join({{{Kind::Edit, 5439, "Vor:"},
                                               {Kind::Edit, 5438, "Ober:"},
                                               {Kind::Edit, 5437, "Unter:"},
                                               {Kind::Edit, 5440, "Nach:"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  // New parameters, projection angle and chain kind of marked dimensions.
  const Items kChangeSelection{{Kind::Radio, 8068, "E", true},
                               {Kind::Radio, 8069, "F"},
                               {Kind::Radio, 8070, "S"},
                               {Kind::Radio, 8013, "++", true},
                               {Kind::Radio, 8014, "--"}};
  const Items kChangeTail{{Kind::Combo, 5418, "Art:"}, kGlobalLocal[0], kGlobalLocal[1],
                          {Kind::Check, 5158, "mit Block"}};
  RegisterParamBarTemplate(1531, Layout(Join({kChangeSelection,
                                              {{Kind::Button, 1626, "Stil ..."},
                                               {Kind::Check, 5426, "Textpos. Neu"}},
                                              kChangeTail})));
  RegisterParamBarTemplate(1532, Layout(Join({kChangeSelection,
                                              {{Kind::Button, 1627, "Stil ..."},
                                               {Kind::Check, 5430, "Textpos. Neu"}},
                                              kChangeTail})));
  RegisterParamBarTemplate(1536, Layout(Join({kChangeSelection,
                                              {{Kind::Button, 1628, "Stil ..."},
                                               {Kind::Check, 5435, "Textpos. Neu"}},
                                              kChangeTail})));
  RegisterParamBarTemplate(1535, Layout(Join({{{Kind::Edit, 5422, "H:"}}, kChangeTail})));
  RegisterParamBarTemplate(1533, Layout(Join({kChangeSelection, kChangeTail, {{Kind::Edit, 5421, "P:"}}})));
  RegisterParamBarTemplate(1534, Layout(Join({kChangeSelection, kChangeTail, {{Kind::Combo, 5331, "Typ:"}}})));
  // General views and perspectives.
  RegisterParamBarTemplate(1211, Layout({{Kind::Radio, 8034, "Linie", true},
                                         {Kind::Radio, 8035, "3 Punkte"},
                                         {Kind::Edit, 5036, "Trafo-Winkel:"},
                                         {Kind::Edit, 5786, "ZS:"},
                                         {Kind::Check, 5307, "abs"}}));
  RegisterParamBarTemplate(1212, Layout({{Kind::Edit, 5037, "ZA:"},
                                         {Kind::Edit, 5038, "ZE:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Edit, 5960, "<:"},
                                         {Kind::Edit, 5788, "Name:"}}));
  // The camera's orbit.
  RegisterParamBarTemplate(2217, Layout({{Kind::Edit, 5717, "ZM:"},
                                         {Kind::Edit, 5720, "ZA:"},
                                         {Kind::Edit, 5960, "<:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Edit, 5721, "Drehzeit:"},
                                         {Kind::Edit, 5722, "m"},
                                         {Kind::Check, 5723, "Im Uhrzeigersinn"}}));
  // Moving the real-time view's camera.
  RegisterParamBarTemplate(1216, Layout({{Kind::Radio, 8131, "&Drehen", true},
                                         {Kind::Radio, 8132, "Gehen"},
                                         {Kind::Radio, 8133, "Verschieben"},
                                         {Kind::Edit, 5683, "Winkel:"},
                                         {Kind::Edit, 5684, "Schrittweite:"},
                                         {Kind::Pad, 2175, "H"}}));
  // The walk-through's start.
  RegisterParamBarTemplate(2216, Layout({{Kind::Edit, 5724, "ZA:"},
                                         {Kind::Edit, 5960, "<:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Edit, 5725, "Schrittweite:"},
                                         {Kind::Check, 5726, "Schwerkraft"},
                                         {Kind::Check, 5727, "Drehen nur horizontal"}}));
  // Named sections.
  RegisterParamBarTemplate(1213, Layout({{Kind::Radio, 8034, "Linie", true},
                                         {Kind::Radio, 8035, "3 Punkte"},
                                         {Kind::Edit, 5787, "ZS:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Edit, 5163, "Name:"}}));
  // Assigning elements to 2D views.
  RegisterParamBarTemplate(1215, Layout(Join({{{Kind::Radio, 8036, "E", true},
                                               {Kind::Radio, 8037, "F"},
                                               {Kind::Radio, 8038, "S"},
                                               {Kind::Radio, 8039, "A"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"},
                                               {Kind::Combo, 5161, "Sichtbar:"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  // Copying marked elements to the clipboard.
  RegisterParamBarTemplate(1565, Layout(Join({{{Kind::Radio, 8040, "E", true},
                                               {Kind::Radio, 8041, "F"},
                                               {Kind::Radio, 8042, "S"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"}},
                                              kGlobalLocal})));
  // Deleting whole elements.
  RegisterParamBarTemplate(1251, Layout(Join({{{Kind::Radio, 8000, "E", true},
                                               {Kind::Radio, 8001, "F"},
                                               {Kind::Radio, 8002, "S"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  // Moving points.
  RegisterParamBarTemplate(1265, Layout(Join({{{Kind::Radio, 8043, "E", true},
                                               {Kind::Radio, 8044, "F"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"},
                                               {Kind::Radio, 8046, "Ohne Text", true},
                                               {Kind::Radio, 8045, "Mit Text"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  // Moving, copying and mirroring marked elements: the kind of selection,
  // adding or taking away, the layer offset; for moving and copying also
  // the mirroring, the rotation and the scales.
  const Items manipulationSelection{{Kind::Radio, 8040, "E", true}, {Kind::Radio, 8041, "F"},
                                    {Kind::Radio, 8042, "S"},       {Kind::Radio, 8013, "++", true},
                                    {Kind::Radio, 8014, "--"},      {Kind::Edit, 5060, "E +/-"}};
  for (const int32_t bar : {1261, 1262})
    RegisterParamBarTemplate(bar, Layout(Join({manipulationSelection,
                                               {{Kind::Radio, 8159, "--", true},
                                                {Kind::Radio, 8160, "X"},
                                                {Kind::Radio, 8161, "Y"},
                                                {Kind::Radio, 8162, "XY"},
                                                {Kind::Edit, 5024, "DrWi:"},
                                                {Kind::Edit, 5025, "Sk-X:"},
                                                {Kind::Edit, 5026, "Sk-Y:"}},
                                               kGlobalLocal,
                                               {{Kind::Check, 5158, "mit Block"}}})));
  for (const int32_t bar : {1263, 1264})
    RegisterParamBarTemplate(
        bar, Layout(Join({manipulationSelection, kGlobalLocal, {{Kind::Check, 5158, "mit Block"}}})));
  // Cutting off and splitting, and deleting the construction lines of a colour.
  for (const int32_t bar : {1252, 1253, 1256, 1257}) RegisterParamBarTemplate(bar, Layout(kGlobalLocal));
  RegisterParamBarTemplate(1254, Layout(Join({{{Kind::Edit, 5085, "Hilfslinienfarbe:"}}, kGlobalLocal})));
  // Trimming, corners and wall ends.
  RegisterParamBarTemplate(1361, Layout(Join({{{Kind::Radio, 8230, "Einzeln", true},
                                               {Kind::Radio, 8231, "Schnittlinie"},
                                               {Kind::Combo, 5738, "Verbindung:"}},
                                              kGlobalLocal})));
  RegisterParamBarTemplate(1362, Layout(Join({{{Kind::Edit, 5848, "Radius Rundung:"},
                                               {Kind::Edit, 5073, "Teile/Kreis:"}},
                                              kGlobalLocal})));
  RegisterParamBarTemplate(1541, Layout(Join({{{Kind::Combo, 5072, ""},
                                               {Kind::Edit, 5073, "Teile/Kreis:"},
                                               {Kind::Combo, 5739, "Wandende:"}},
                                              kGlobalLocal})));
  RegisterParamBarTemplate(1542, Layout(Join({{{Kind::Combo, 5739, "Wandende:"}}, kGlobalLocal})));
  // Solids, voids, roofs and polygons.
  const Items solidMode{{Kind::Combo, 5519, "Modus:"}};
  const Items roofFields{{Kind::Edit, 5441, "DS:"}, {Kind::Combo, 5443, "Modus:"}, {Kind::Combo, 5442, "Traufe:"}};
  const Items layerSolid{{Kind::Check, 5286, "E: "}}, layerVoid{{Kind::Check, 5287, "E: "}};
  const Items layerRoof{{Kind::Check, 5289, "E: "}};
  const Items baseTop{{Kind::Edit, 5012, "ZU:"}, {Kind::Edit, 5013, "ZO:"}};
  const Items layered{{Kind::Edit, 5028, "ZU:"}, {Kind::Edit, 5033, "SF:"}, {Kind::Edit, 5034, "SL:"}};
  RegisterParamBarTemplate(1201, BodyBar({baseTop, solidMode, kMaterial, layerSolid}));
  RegisterParamBarTemplate(1202, BodyBar({baseTop, solidMode, kGlobalLocal, layerVoid}));
  RegisterParamBarTemplate(1401, BodyBar({layered, solidMode, kMaterial, layerSolid}));
  RegisterParamBarTemplate(1402, BodyBar({layered, solidMode, kGlobalLocal, layerVoid}));
  RegisterParamBarTemplate(
      1204, BodyBar({{{Kind::Edit, 5488, "ZU:"}, {Kind::Edit, 5489, "ZO:"}}, roofFields, kMaterial, layerRoof}));
  RegisterParamBarTemplate(
      1403, BodyBar({{{Kind::Edit, 5488, "ZU:"}, {Kind::Edit, 5444, "< :"}}, roofFields, kMaterial, layerRoof}));
  // Text input: font, height, angle and alignment of the new text, its
  // elevation, capitals, view assignment and menu layer.
  const Items textFields{{Kind::Combo, 5174, ""},
                         {Kind::Edit, 5177, "H:"},
                         {Kind::Edit, 5176, "Wi:"},
                         {Kind::Combo, 5181, "A:"},
                         {Kind::Edit, 5185, "Z:"},
                         {Kind::Check, 5307, "abs"},
                         {Kind::Radio, 8052, "GROSS", true},
                         {Kind::Radio, 8053, "Klein"},
                         {Kind::Check, 5186, "Ansicht"},
                         {Kind::Check, 5293, "E: "},
                         {Kind::Button, 1621, "Stil ..."}};
  // Plain or formatted text: the choice of 5784 leads the input's bars.
  const Items textKind{{Kind::Radio, 8186, "einfacher Text", true}, {Kind::Radio, 8187, "erweiterter Text"}};
  RegisterParamBarTemplate(1221, Layout(Join({textKind, textFields})));
  // Formatted text: its scale, angle, alignments and elevation.
  RegisterParamBarTemplate(1226, Layout(Join({textKind,
                                              {{Kind::Edit, 5175, "Ms 1:"},
                                               {Kind::Button, 1621, "Stil ..."},
                                               {Kind::Edit, 5176, "Wi:"},
                                               {Kind::Combo, 5181, "A:"},
                                               {Kind::Edit, 5185, "Z:"},
                                               {Kind::Check, 5307, "abs"},
                                               {Kind::Radio, 8052, "GROSS", true},
                                               {Kind::Radio, 8053, "Klein"},
                                               {Kind::Combo, 5782, ""},
                                               {Kind::Combo, 5783, ""},
                                               {Kind::Check, 5186, "Ansicht"},
                                               {Kind::Check, 5293, "E: "}}})));
  // New text parameters and dissolving text blocks: the kind of selection,
  // adding or taking away, and for the new parameters the style dialog.
  RegisterParamBarTemplate(1223, Layout(Join({{{Kind::Radio, 8054, "E", true},
                                               {Kind::Radio, 8055, "F"},
                                               {Kind::Radio, 8056, "S"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"},
                                               {Kind::Button, 1629, "Stil ..."}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  RegisterParamBarTemplate(1225, Layout(Join({{{Kind::Radio, 8057, "E", true},
                                               {Kind::Radio, 8058, "F"},
                                               {Kind::Radio, 8059, "S"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"}},
                                              kGlobalLocal})));
  // The attribute commands: the kind of selection, adding or taking away,
  // the layers, and the new material, colour and line type or layer.
  RegisterParamBarTemplate(1271, Layout(Join({{{Kind::Radio, 8071, "E", true},
                                               {Kind::Radio, 8072, "F"},
                                               {Kind::Radio, 8073, "S"},
                                               {Kind::Radio, 8074, "G"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"},
                                               {Kind::Button, 1661, "Mat Neu:", false, true},
                                               {Kind::Combo, 5050, ""}}})));
  RegisterParamBarTemplate(1272, Layout(Join({{{Kind::Radio, 8075, "E", true},
                                               {Kind::Radio, 8076, "F"},
                                               {Kind::Radio, 8077, "S"},
                                               {Kind::Radio, 8078, "GF"},
                                               {Kind::Radio, 8079, "GL"},
                                               {Kind::Radio, 8080, "GFL"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"},
                                               {Kind::Radio, 8081, "Figuren", true},
                                               {Kind::Radio, 8082, "Elemente"},
                                               {Kind::Check, 5152, "Farbe Neu:"},
                                               {Kind::Edit, 5053, ""},
                                               {Kind::Check, 5153, "LTyp Neu:"},
                                               {Kind::Edit, 5054, ""}}})));
  RegisterParamBarTemplate(1273, Layout(Join({{{Kind::Radio, 8083, "E", true},
                                               {Kind::Radio, 8084, "F"},
                                               {Kind::Radio, 8085, "S"},
                                               {Kind::Radio, 8086, "G"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}, {Kind::Edit, 5078, "EbNr Neu:"}}})));
  RegisterParamBarTemplate(1278, Layout(Join({{{Kind::Check, 5932, "Farbe Neu:"},
                                               {Kind::Edit, 5844, ""},
                                               {Kind::Check, 5933, "LTyp Neu:"},
                                               {Kind::Edit, 5845, ""}},
                                              kGlobalLocal})));
  for (const int32_t bar : {1274, 1275, 1276, 1277})
    RegisterParamBarTemplate(bar, Layout(Join({{{Kind::Radio, 8000, "E", true},
                                                {Kind::Radio, 8001, "F"},
                                                {Kind::Radio, 8002, "S"},
                                                {Kind::Radio, 8013, "++", true},
                                                {Kind::Radio, 8014, "--"}},
                                               kGlobalLocal,
                                               bar == 1274   ? Items{{Kind::Button, 1645, "Typ:", false, true},
                                                                     {Kind::Edit, 5600, ""}}
                                               : bar == 1276 ? Items{{Kind::Radio, 8087, "Nur Gleiche", true},
                                                                     {Kind::Radio, 8088, "Verschiedene"}}
                                                             : Items{}})));
  // Text from a file: the file's button and name, then the text fields.
  RegisterParamBarTemplate(
      1222, Layout(Join({{{Kind::Button, 1604, "Datei:", false, true}, {Kind::Edit, 5192, ""}}, textFields})));
  RegisterParamBarTemplate(1224, Layout(Join({{{Kind::Radio, 8052, "GROSS", true}, {Kind::Radio, 8053, "Klein"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  RegisterParamBarTemplate(
      1205, BodyBar({{{Kind::Edit, 5029, "Z:"}, {Kind::Check, 5162, "Ansicht"}, {Kind::Check, 5290, "E: "}}}));
  // A profile's path: the mode, the profile type and name, the height, the
  // material and the menu layer.
  RegisterParamBarTemplate(1405, BodyBar({{{Kind::Combo, 5568, "Modus:"},
                                           {Kind::Button, 1612, "Typ:", false, true},
                                           {Kind::Edit, 5574, ""},
                                           {Kind::Button, 1613, "Bez:", false, true},
                                           {Kind::Edit, 5567, ""},
                                           {Kind::Edit, 5556, "ZU:"}},
                                          kMaterial,
                                          {{Kind::Check, 5291, "E: "}}}));
  // Rebuilding and dissolving profiles: the mode, the selection, and for
  // rebuilding the profile type and name.
  const Items profileSelection{{Kind::Combo, 5568, "Modus:"}, {Kind::Radio, 8017, "E", true},
                               {Kind::Radio, 8018, "F"},       {Kind::Radio, 8019, "S"},
                               {Kind::Radio, 8013, "++", true}, {Kind::Radio, 8014, "--"}};
  // The profile type and name, each behind the button of its dialog.
  auto profileType = [](int32_t typeButton, int32_t nameButton) {
    return Items{{Kind::Button, typeButton, "Typ:", false, true},
                 {Kind::Edit, 5574, ""},
                 {Kind::Button, nameButton, "Bez:", false, true},
                 {Kind::Edit, 5567, ""}};
  };
  RegisterParamBarTemplate(1409, Layout(Join({profileSelection, profileType(1612, 1613), kGlobalLocal})));
  RegisterParamBarTemplate(1410, Layout(Join({profileSelection, kGlobalLocal})));
  RegisterParamBarTemplate(1406, Layout(Join({{{Kind::Combo, 5568, "Modus:"}}, kGlobalLocal})));
  RegisterParamBarTemplate(1407, Layout(Join({{{Kind::Combo, 5568, "Modus:"}}, kGlobalLocal})));
  // A profile's new end closure: square or along a cut line.
  RegisterParamBarTemplate(1408, Layout(Join({{{Kind::Combo, 5568, "Modus:"},
                                               {Kind::Radio, 8020, "Normal", true},
                                               {Kind::Radio, 8021, "Schnittlinie"}},
                                              kGlobalLocal})));
  RegisterParamBarTemplate(1404, Layout(Join({profileSelection, profileType(1610, 1611), kGlobalLocal})));
  // The terrain mesh from points or contour lines at one height.
  RegisterParamBarTemplate(1413, Layout({{Kind::Radio, 8027, "Punkte", true},
                                         {Kind::Radio, 8028, "Schichtenlinien"},
                                         {Kind::Edit, 5552, "Z:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Combo, 5449, "Modus:"},
                                         {Kind::Check, 5292, "E: "}}));
  // The height change: selection, new heights, the defined elements' heights
  // and the kinds the pick takes.
  RegisterParamBarTemplate(1267, Layout(Join({{{Kind::Radio, 8241, "E", true},
                                               {Kind::Radio, 8242, "F"},
                                               {Kind::Radio, 8243, "S"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"},
                                               {Kind::Edit, 6027, "ZU:"},
                                               {Kind::Edit, 6028, "ZO:"},
                                               {Kind::Check, 6030, "Höhen beim Definieren übernehmen"},
                                               {Kind::Edit, 6031, ""},
                                               {Kind::Edit, 6032, ""},
                                               {Kind::Check, 6033, "Wand"},
                                               {Kind::Check, 6034, "Leer"},
                                               {Kind::Check, 6035, "3d-Obj"},
                                               {Kind::Check, 6036, "2d-Obj"}},
                                              kGlobalLocal,
                                              {{Kind::Check, 5158, "mit Block"}}})));
  // Meshes triangulated anew or dissolved: the selection and the mode.
  const Items meshSelection{{Kind::Radio, 8031, "E", true}, {Kind::Radio, 8032, "F"},
                            {Kind::Radio, 8033, "S"},       {Kind::Radio, 8013, "++", true},
                            {Kind::Radio, 8014, "--"},      {Kind::Combo, 5449, "Modus:"}};
  RegisterParamBarTemplate(1417, Layout(Join({meshSelection, kGlobalLocal})));
  RegisterParamBarTemplate(1418, Layout(Join({meshSelection, kGlobalLocal})));
  // The hole in a mesh: its outline's figure form, height and the mode.
  RegisterParamBarTemplate(1419, Layout(Join({FigureInput({{Kind::Edit, 5552, "Z:"},
                                                           {Kind::Check, 5307, "abs"},
                                                           {Kind::Combo, 5449, "Modus:"}}),
                                              kGlobalLocal})));
  RegisterParamBarTemplate(1416, Layout(Join({{{Kind::Radio, 8029, "E", true},
                                               {Kind::Radio, 8030, "F"},
                                               {Kind::Radio, 8013, "++", true},
                                               {Kind::Radio, 8014, "--"},
                                               {Kind::Combo, 5449, "Modus:"}},
                                              kGlobalLocal})));
  RegisterParamBarTemplate(1415, Layout(Join({{{Kind::Radio, 8027, "Punkte", true},
                                               {Kind::Radio, 8028, "Schichtenlinien"},
                                               {Kind::Edit, 5552, "Z:"},
                                               {Kind::Check, 5307, "abs"},
                                               {Kind::Combo, 5449, "Modus:"}},
                                              kGlobalLocal})));
  RegisterParamBarTemplate(1414, Layout({{Kind::Combo, 5449, "Modus:"},
                                         {Kind::Button, 1620, "Datei:", false, true},
                                         {Kind::Edit, 5550, ""},
                                         {Kind::Check, 5292, "E: "}}));
  // The symbol library: the library and symbol names with their browser
  // buttons, the placement, the marking of placed symbols.
  const Items libraryNames{{Kind::Button, 1605, "Bib:", true, true},
                           {Kind::Edit, 5057, ""},
                           {Kind::Button, 1606, "Sym:", false, true},
                           {Kind::Edit, 5058, ""}};
  const Items marking{{Kind::Radio, 8013, "++", true}, {Kind::Radio, 8014, "--"}};
  RegisterParamBarTemplate(1282, Layout(Join({libraryNames,
                                               {{Kind::Combo, 5986, ""},
                                                {Kind::Edit, 5061, "W:"},
                                                {Kind::Edit, 5014, "Z:"},
                                                {Kind::Check, 5307, "abs"},
                                                {Kind::Edit, 5319, "Sk:"},
                                                {Kind::Check, 5959, "absetzen"},
                                                {Kind::Check, 5297, "E: "}}})));
  RegisterParamBarTemplate(1281, Layout(Join({{{Kind::Radio, 8089, "E", true},
                                               {Kind::Radio, 8090, "F"},
                                               {Kind::Radio, 8091, "S"}},
                                              marking,
                                              {{Kind::Edit, 5014, "Z:"}, {Kind::Check, 5307, "abs"}},
                                              libraryNames,
                                              {{Kind::Check, 5605, "Attribute"}},
                                              kGlobalLocal})));
  const Items placedMarking{{Kind::Radio, 8092, "E", true}, {Kind::Radio, 8093, "F"}, {Kind::Radio, 8094, "S"}};
  RegisterParamBarTemplate(1283, Layout(Join({placedMarking, marking, kGlobalLocal})));
  RegisterParamBarTemplate(1284,
                           Layout(Join({placedMarking, marking, kGlobalLocal, {{Kind::Check, 5447, "Mit Ebenen"}}})));
  RegisterParamBarTemplate(1285, Layout(Join({{{Kind::Radio, 8095, "E", true},
                                               {Kind::Radio, 8096, "F"},
                                               {Kind::Radio, 8097, "S"},
                                               {Kind::Radio, 8098, "G"}},
                                              marking,
                                              kGlobalLocal,
                                              libraryNames,
                                              {{Kind::Combo, 5986, ""}}})));
  // Reading a 3D drawing: the file, how it is placed and raised, its layers.
  RegisterParamBarTemplate(1287, Layout({{Kind::Button, 1607, "Datei:", false, true},
                                         {Kind::Edit, 5194, ""},
                                         {Kind::Radio, 8102, "Grenzen", true},
                                         {Kind::Radio, 8103, "Ausdehnung"},
                                         {Kind::Radio, 8104, "0.0 --> 0.0"},
                                         {Kind::Edit, 5193, "Z:"},
                                         {Kind::Check, 5307, "abs"},
                                         {Kind::Combo, 5986, ""}}));
  // Reading a DXF or DWG file: the file, the size factor, how it is placed,
  // the layers it may take and whether "by layer" stays.
  RegisterParamBarTemplate(1288, Layout({{Kind::Button, 1609, "Datei:", false, true},
                                         {Kind::Edit, 5620, ""},
                                         {Kind::Edit, 5626, "Faktor:"},
                                         {Kind::Radio, 8105, "Relativ LU", true},
                                         {Kind::Radio, 8106, "Relativ 0.0"},
                                         {Kind::Radio, 8107, "0.0 --> 0.0"},
                                         {Kind::Edit, 5642, "Erste DXF-Ebene:"},
                                         {Kind::Edit, 5643, "Letzte DXF-Ebene:"},
                                         {Kind::Check, 5644, "\"Von Ebene\" beibehalten"}}));
  // Reading a 2D drawing: the file, how it is placed, how its layers match.
  RegisterParamBarTemplate(1286, Layout({{Kind::Button, 1608, "Datei:", false, true},
                                         {Kind::Edit, 5190, ""},
                                         {Kind::Radio, 8099, "Grenzen", true},
                                         {Kind::Radio, 8100, "Ausdehnung"},
                                         {Kind::Radio, 8101, "0.0 --> 0.0"},
                                         {Kind::Combo, 5986, ""}}));
  // Ray tracing with POV-Ray: the scene, what F1 does, the picture's size,
  // shadows and mirroring, the render parameters.
  RegisterParamBarTemplate(2201, Layout({{Kind::Button, 1690, "Datei:", false, true},
                                         {Kind::Edit, 5709, ""},
                                         {Kind::Combo, 5686, "Aktion:"},
                                         {Kind::Combo, 5713, "Aufl:"},
                                         {Kind::Check, 5091, "Schatten"},
                                         {Kind::Check, 5699, "Spiegelung"},
                                         {Kind::Button, 1691, "Parameter ..."}}));
  // Light maps: the file, what F1 does, the light-map settings and the
  // groups' intensities.
  RegisterParamBarTemplate(2218, Layout({{Kind::Button, 1701, "Datei:", false, true},
                                         {Kind::Edit, 5754, ""},
                                         {Kind::Combo, 5755, "Aktion:"},
                                         {Kind::Button, 1700, "Beleuchtungsdaten ..."},
                                         {Kind::Button, 1728, "Intensitäten ..."}}));
  RegisterRenderBarTemplates();
}
