#include "resources/Menus.h"

#include <array>
#include <cstddef>

namespace tirk::res {

namespace {

using K = MenuRowKind;

// The menu bars a row stands in: the construction menu (128), the render
// menu (5) or both.
enum In : uint8_t { kPlan = 1, kRender = 2, kBoth = kPlan | kRender };

struct Row {
  In in;
  uint8_t depth;
  MenuRowKind kind;
  int32_t id;
  const char* text;
};

// Both menu bars in one table, each row once; a menu's rows are the rows
// that stand in it, in their order.
constexpr Row kRows[] = {
    {kBoth, 0, K::Popup, 0, "&Datei"},
    {kBoth, 1, K::Item, 57600, "&Neu"},
    {kBoth, 1, K::Item, 57601, "Ö&ffnen..."},
    {kBoth, 1, K::Item, 57603, "&Speichern"},
    {kBoth, 1, K::Item, 57604, "Speichern &unter..."},
    {kBoth, 1, K::Item, 57612, "Speichern und Sen&den..."},
    {kBoth, 1, K::Separator, 0, nullptr},
    {kBoth, 1, K::Item, 1385, "&Archivieren"},
    {kBoth, 1, K::Separator, 0, nullptr},
    {kRender, 1, K::Item, 2243, "Druc&ken ..."},
    {kBoth, 1, K::Item, 57605, "Seite einrichten ..."},
    {kBoth, 1, K::Item, 57606, "Drucker&einrichtung..."},
    {kBoth, 1, K::Separator, 0, nullptr},
    {kBoth, 1, K::Item, 57616, "Zuletzt geöffnete Datei"},
    {kBoth, 1, K::Separator, 0, nullptr},
    {kBoth, 1, K::Item, 1018, "&Beenden"},
    {kBoth, 0, K::Popup, 0, "&Bearbeiten"},
    {kBoth, 1, K::Item, 1020, "&Rückgängig"},
    {kBoth, 1, K::Item, 1021, "&Wiederherstellen"},
    {kPlan, 1, K::Separator, 0, nullptr},
    {kPlan, 1, K::Item, 1565, "Ko&pieren"},
    {kPlan, 1, K::Item, 1564, "E&infügen"},
    {kPlan, 1, K::Separator, 0, nullptr},
    {kPlan, 1, K::Group, 1200, "&Eingabe"},
    {kPlan, 1, K::Group, 1210, "&Bildschirmtransformationen"},
    {kPlan, 1, K::Group, 1220, "&Text"},
    {kPlan, 1, K::Group, 1230, "&Flächenberechnung"},
    {kPlan, 1, K::Group, 1240, "Be&maßung"},
    {kPlan, 1, K::Group, 1250, "&Löschen"},
    {kPlan, 1, K::Group, 1260, "Ma&nipulieren"},
    {kPlan, 1, K::Group, 1360, "T&rimmen"},
    {kPlan, 1, K::Group, 1270, "&Attribute"},
    {kPlan, 1, K::Group, 1280, "Bibliothe&ksfunktionen"},
    {kPlan, 1, K::Group, 1300, "E&xport"},
    {kPlan, 1, K::Separator, 0, nullptr},
    {kPlan, 1, K::Item, 1390, "Ren&der-Menu"},
    {kRender, 1, K::Popup, 0, "&Lichtquellen"},
    {kRender, 2, K::Item, 2251, "&Sonne"},
    {kRender, 2, K::Item, 2252, "&Eingabe"},
    {kRender, 2, K::Item, 2253, "&Parameter Neu"},
    {kRender, 2, K::Item, 2254, "Ein-/&Ausschalten"},
    {kRender, 1, K::Popup, 0, "&Bildschirmtransformationen"},
    {kRender, 2, K::Item, 1212, "&Perspektive"},
    {kRender, 2, K::Item, 1211, "&Ansicht"},
    {kRender, 2, K::Item, 1216, "Vie&wer"},
    {kRender, 2, K::Item, 2216, "&Gehen"},
    {kRender, 2, K::Item, 2217, "&Drehen"},
    {kRender, 2, K::Item, 2214, "&Hintergrund"},
    {kRender, 2, K::Item, 2215, "&Vordergrund"},
    {kRender, 2, K::Item, 2218, "&Beleuchtungsdaten"},
    {kRender, 1, K::Popup, 0, "&Farbzuweisungen"},
    {kRender, 2, K::Item, 2221, "&Flächenfarbe"},
    {kRender, 2, K::Item, 2222, "&Textur"},
    {kRender, 1, K::Popup, 0, "F&ilm"},
    {kRender, 2, K::Item, 2261, "Pfad &Eingabe"},
    {kRender, 2, K::Item, 2262, "Pfad &Neu"},
    {kRender, 2, K::Item, 2263, "&Kamera Neu"},
    {kRender, 2, K::Item, 2264, "&Film Berechnen"},
    {kRender, 2, K::Item, 2265, "&AVI-Dateien Kombinieren"},
    {kRender, 1, K::Popup, 0, "E&xport"},
    {kRender, 2, K::Item, 2201, "&POV-Ray"},
    {kRender, 2, K::Item, 2242, "&Bitmap"},
    {kRender, 2, K::Item, 2243, "&Drucken"},
    {kRender, 1, K::Item, 1389, "&3D-Menu"},
    {kBoth, 0, K::Popup, 0, "&Ansicht"},
    {kBoth, 1, K::Item, 1015, "&Zoom"},
    {kBoth, 1, K::Item, 1016, "Zoom &verschieben"},
    {kBoth, 1, K::Popup, 0, "Zoom&stufen"},
    {kBoth, 2, K::Check, 1100, "Zoomstufe &1"},
    {kBoth, 2, K::Check, 1101, "Zoomstufe &2"},
    {kBoth, 2, K::Check, 1102, "Zoomstufe &3"},
    {kBoth, 2, K::Check, 1103, "Zoomstufe &4"},
    {kBoth, 2, K::Check, 1104, "Zoomstufe &5"},
    {kBoth, 2, K::Check, 1105, "Zoomstufe &6"},
    {kBoth, 2, K::Check, 1106, "Zoomstufe &7"},
    {kBoth, 2, K::Check, 1107, "Zoomstufe &8"},
    {kBoth, 2, K::Check, 1108, "Zoomstufe &9"},
    {kBoth, 2, K::Check, 1109, "Zoomstufe 1&0"},
    {kBoth, 1, K::Item, 1017, "&Neuzeichnen"},
    {kBoth, 1, K::Separator, 0, nullptr},
    {kRender, 1, K::Check, 8012, "&Drahtgittermodell"},
    {kRender, 1, K::Check, 8010, "Hidden-Line &Ohne 2D"},
    {kRender, 1, K::Check, 8011, "Hidden-Line &Mit 2D"},
    {kRender, 1, K::Check, 8125, "&Rendern"},
    {kRender, 1, K::Separator, 0, nullptr},
    {kRender, 1, K::Item, 1699, "Render &Parameter ..."},
    {kRender, 1, K::Separator, 0, nullptr},
    {kBoth, 1, K::Check, 59393, "Status&leiste"},
    {kBoth, 0, K::Popup, 0, "&Transformation:"},
    {kBoth, 1, K::Check, 1110, "&Drauf"},
    {kBoth, 1, K::Check, 1111, "&Links"},
    {kBoth, 1, K::Check, 1112, "&Rechts"},
    {kBoth, 1, K::Check, 1113, "&Hinten"},
    {kBoth, 1, K::Check, 1114, "&Vorne"},
    {kBoth, 1, K::Check, 1115, "&Perspektive"},
    {kBoth, 1, K::Popup, 0, "&Schnitte"},
    {kBoth, 2, K::Check, 1116, "&Schnitte ..."},
    {kBoth, 1, K::Check, 1117, "&Ansicht"},
    {kBoth, 1, K::Check, 1118, "Grundriss"},
    {kBoth, 1, K::Popup, 0, "&Namen"},
    {kBoth, 2, K::Item, 1119, "&Namen ..."},
    {kBoth, 1, K::Separator, 0, nullptr},
    {kPlan, 1, K::Check, 5309, "AXO-Ansicht"},
    {kPlan, 1, K::Separator, 0, nullptr},
    {kBoth, 1, K::Check, 5032, "S&chrägriss"},
    {kBoth, 0, K::Popup, 0, "Geschoss:"},
    {kBoth, 1, K::Item, 1095, "Geschoss &wählen ..."},
    {kBoth, 0, K::Popup, 0, "Hilfs&funktionen"},
    {kPlan, 1, K::Item, 1040, "&Makro"},
    {kBoth, 1, K::Item, 1031, "&Distanzmessen"},
    {kBoth, 1, K::Item, 1044, "&Winkelmessen"},
    {kBoth, 1, K::Item, 1043, "&Info"},
    {kBoth, 1, K::Item, 1060, "&Cursorwinkel ..."},
    {kBoth, 0, K::Popup, 0, "&Einstellungen"},
    {kBoth, 1, K::Item, 1050, "&Bildschirmanzeigen ..."},
    {kBoth, 1, K::Item, 1045, "&Raster ..."},
    {kBoth, 1, K::Item, 1096, "&Geschosse ..."},
    {kPlan, 1, K::Item, 1098, "Gr&undriss ..."},
    {kBoth, 1, K::Item, 1059, "&Nullpunkt ..."},
    {kBoth, 1, K::Item, 1049, "Bil&dgrenzen ..."},
    {kBoth, 1, K::Item, 1054, "&Optionen ..."},
    {kBoth, 1, K::Item, 1046, "&Ebenen ..."},
    {kPlan, 1, K::Item, 1047, "&Farben ..."},
    {kPlan, 1, K::Item, 1048, "&Linientypen ..."},
    {kRender, 1, K::Item, 1688, "&Hintergrund ..."},
    {kBoth, 0, K::Popup, 0, "&Hilfe"},
    {kBoth, 1, K::Item, 408, "&Hilfe..."},
    {kBoth, 1, K::Item, 57666, "&Inhalt..."},
    {kBoth, 1, K::Item, 57668, "Hilfe &benutzen..."},
    {kBoth, 1, K::Separator, 0, nullptr},
    {kBoth, 1, K::Item, 1075, "Im Internet nach &Updates suchen"},
    {kBoth, 1, K::Item, 57664, "&Info über Tirk3d..."},
};

constexpr size_t RowsIn(In menu) {
  size_t n = 0;
  for (const Row& row : kRows) n += (row.in & menu) != 0;
  return n;
}

template <In kMenu, int32_t kId>
constexpr std::array<MenuRow, RowsIn(kMenu)> MenuOf() {
  std::array<MenuRow, RowsIn(kMenu)> rows{};
  size_t n = 0;
  for (const Row& row : kRows)
    if (row.in & kMenu) rows[n++] = {kId, row.depth, row.kind, row.id, row.text};
  return rows;
}

constexpr auto kMenu128 = MenuOf<kPlan, 128>();
constexpr auto kMenu5 = MenuOf<kRender, 5>();

}  // namespace

std::span<const MenuRow> MenuRows(int32_t menu) {
  if (menu == 128) return kMenu128;
  if (menu == 5) return kMenu5;
  return {};
}

}  // namespace tirk::res
