#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

// The DXF export: the drawing's element list written as an ASCII DXF file
// in the style of the format's older releases (no handles, no subclass
// markers, no CLASSES or OBJECTS section). Set-up, pass 0 (the marks), the
// HEADER and TABLES sections, pass 1 (block definitions), pass 2 (the
// ENTITIES section), "EOF". Every entity goes through the group writers
// below. One export at a time, on the user-interface thread.

// Results of WriteDxf: the message numbers the save command shows.
inline constexpr int32_t kDxfWriteOk = 0;
inline constexpr int32_t kDxfWriteFailed = 90;   // "Fehler beim Schreiben auf Datei %s [%d] !"
inline constexpr int32_t kDxfOpenFailed = 91;    // "Fehler beim Öffnen der Datei %s [%d] !"

// Writes the whole file and closes it in every case (null: 91, nothing
// written). scope 1 the whole drawing, 2 only what lies on switched-on
// layers and belongs to the current view (parameter 5622). The export
// command hands on the value of parameter 5623 as option, which the export
// keeps in its state and which changes nothing of the file; format 1 is the
// older record form, the only one written (a later form asked for is
// written as the older one).
int32_t WriteDxf(std::FILE* file, int32_t elementList, int32_t scope, int32_t option = 1, int32_t format = 1);

// The export state, for the export's own parts and their tests.
struct DxfExportState {
  std::FILE* file = nullptr;
  int32_t scope = 1;
  int32_t option = 1;  // the export command's parameter 5623
  int32_t format = 1;
  int32_t pass = 0;
  bool blocksOpen = false;
  int32_t textMode = 0;  // 0 TEXT, 1 ATTDEF, 2 ATTRIB
  int32_t attributeLayer = 0, attributeColour = 0, attributeStyle = 0;
  double attributePosition[3] = {0, 0, 0};
  bool symbolContent = false;
  // The library symbols written in this pass, by object number.
  std::unordered_set<int32_t> visitedSymbols;
  // The block name of each library symbol written (by its object number)
  // and of each compound element (by its record), and every name given: no
  // two blocks share a name.
  std::map<int32_t, std::u16string> symbolBlockNames;
  std::map<int32_t, std::u16string> compoundBlockNames;
  std::set<std::u16string> blockNames;
  int16_t colourMap[256] = {};
  std::u16string styleNames[9];
  bool styleUsed[9] = {};
  int32_t layerCount = 0;
  // The export mark of each layer of the current table (0 unused, ±1 marked,
  // ±2 named by its own name, ±3 by its description).
  int32_t* layerMarks = nullptr;
  // Set when a text held a character the ANSI code page lacks ('?' in the
  // file).
  bool charactersReplaced = false;
};
DxfExportState& DxfState();

// Group writers (a failed write ends the export with result 90).
void DxfGroupText(int32_t code, std::u16string_view text);
void DxfGroupText(int32_t code, std::string_view ascii);
void DxfGroupInt(int32_t code, int32_t value);
void DxfGroupReal(int32_t code, double value);
void DxfStartEntity(std::string_view name);
void DxfStartTable(std::string_view name);
void DxfStartTableRecord(std::string_view type, std::u16string_view name);
void DxfStyleGroup(int32_t font);
void DxfLayerGroups(int32_t layer, int32_t colour, int32_t lineType);
std::u16string DxfLayerName(int32_t layer);
// The description name of a layer; verdict -1 none, 0 changed (characters
// replaced, a small number), 1 taken as it stands.
std::u16string DxfLayerDescriptionName(int32_t layer, int32_t& verdict);
// With layers named by their descriptions: every mark becomes ±3 (named by
// its description) or ±2 (by its own name); true when a name had to change or
// was repeated.
bool CheckDxfLayerNames();

// Kernel-callable forms (every argument by reference).
void DXFREAL(const int32_t& code, const double& value);
void DXFINT(const int32_t& code, const int32_t& value);
void DXFENTITY(const char* characters, const int32_t& length);
void DXFEBENE(const int32_t& layer, const int32_t& colour, const int32_t& lineType);
int32_t DXFEBENETEST(const int32_t& layer, const int32_t& colour);
int32_t DXFPASS();
void DXFFONTUSED(const int32_t& font);

// The walk of the passes.
void DxfMarkElement(int32_t obj);
void DxfWriteElement(int32_t obj);
void DxfMarkList(int32_t list);
void DxfWriteList(int32_t list);
bool IsDxfExported(int32_t layer, int32_t colour, int32_t viewCode);
void MarkDxfLayer(int32_t layer);
void MarkDxfLineType(int32_t lineType);
void MarkDxfFont(int32_t font);
void DXFFIGLIS(const int32_t& list);
void DXFPOLY(const int32_t& record);
void DXFTEXTMARK(const int32_t& obj);
void DXFTEXT(const int32_t& obj);
// One TEXT, ATTDEF or ATTRIB entity: u, v the base-line and height vectors,
// pts the cell corners 1 to 4 and the base-line points 1 and 2 (OCS x, y).
void DxfWriteText(int32_t textMode, const double u[2], const double v[2], const double pts[6][2], int32_t kind,
                  int32_t flags, std::u16string_view text, int32_t layer, int32_t colour, int32_t font,
                  double elevation, const double normal[3]);
void DxfWriteAttributeText(int32_t record);

// Placed library symbols: pass 0 marks, the block definition (pass 1, once
// per symbol) and the INSERT (pass 2).
void DxfMarkPlacedSymbol(int32_t record);
void DxfWriteSymbolBlock(int32_t symbol);
void DXFBIBQ(const int32_t& record);
// Compound elements (class 6, types 22 and 23): an anonymous block "*U" and
// the compound's number (or its DXFBLOCKNAME; a name another block has
// already gives way to one of its own) defined for each of them in pass 1,
// its INSERT at the members' lowest corner in pass 2.
void DxfMarkCompound(int32_t record);
void DxfWriteCompound(int32_t record);
// Attribute elements as ATTDEF (text mode 1) or ATTRIB (2); the attribute
// "DXFBLOCKNAME" names the block instead.
void DxfWriteAttribute(int32_t obj);
bool HasDxfAttributes(int32_t list);
bool FindDxfBlockName(int32_t list, std::u16string& name);

// Meshes of the 3D bodies. An export starts with DxfMeshStart: the bodies'
// triangulations are reused within one export only.
void DxfMeshStart();
void DXFPFACE(const int32_t& layer, const int32_t* edgeLists, const int32_t& edgeListCount, const int32_t* faceLists,
              const int32_t& faceListCount, const int32_t& areaList);
void DXFPROFIL(const int32_t& record);
