#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CadFile;

// Font numbers of drawing files. Texts refer to fonts by number: 1 to 9 are
// the vector fonts every installation has, 10 and up TrueType faces. A
// drawing carries a font table naming its fonts from 10 on; a reader maps
// each file font number to a program font (found by name, among the
// installed faces, or added), a writer numbers the fonts in use from 10
// upwards. The tables are indexed by file font number 1..2048.
inline constexpr int32_t kFileFontNumbers = 2048;
inline constexpr int32_t kFileFontNameUnits = 32;

// What the mapping needs of the CAD font table; the graphics layer installs
// the table's own answers, tests a table of their own.
class FontTableServices {
 public:
  virtual ~FontTableServices() = default;
  // Fonts in the table, and how many of them are there from the start.
  virtual int32_t Count() = 0;
  virtual int32_t PermanentCount() = 0;
  virtual std::u16string Name(int32_t font) = 0;
  // True for a TrueType face (whose face information answers 0).
  virtual bool IsTrueType(int32_t font) = 0;
  virtual int32_t Charset(int32_t font) = 0;
  // The style value of the face information (pitch and family).
  virtual int32_t Style(int32_t font) = 0;
  // Appends a TrueType face; its number, 2048 when the table is full.
  virtual int32_t AddTrueType(std::u16string_view name, int32_t charset, int32_t style) = 0;
  // The full names of the installed faces of a family.
  virtual std::vector<std::u16string> InstalledFullNames(std::u16string_view family) = 0;
  // The character set of the vector-font file.
  virtual int32_t VectorCharset() = 0;
  // The code page of a character set (0 for the symbol set).
  virtual int32_t CodePageOfCharset(int32_t charset) = 0;
};

// The answers used while none is installed: the nine vector fonts alone.
FontTableServices& FontTable();
// Installs the table's answers (nullptr: the vector fonts alone again).
void SetFontTableServices(FontTableServices* services);

// The dialog "Schriftart nicht gefunden": the chosen font for a face that
// is not found, 0 when the user chose none. Installed by the program's
// windows; without it the answer is font 1.
using FontMappingAsker = int32_t (*)(std::u16string_view face);
void SetFontMappingAsker(FontMappingAsker asker);
FontMappingAsker GetFontMappingAsker();

// Marks the line types and fonts the objects of a list use (LTYPUSED,
// MarkFontUsed), placed symbols' definitions once; installed by the layer
// that walks objects' references, nothing until then.
using ObjectTableMarker = void (*)(int32_t list);
void SetObjectTableMarker(ObjectTableMarker marker);
void MarkObjectTables(int32_t list);

// Tables.
void ResetFontNrTable();
void ClearFontMarks();
void MarkFontUsed(int32_t n);
// While reading, the program font of file font n (0 none); while writing
// after WriteFontTable, the file number of program font n. n outside
// 1..font count comes back unchanged.
int32_t MapFontNr(int32_t n);
int16_t MAPFONTNR(const int32_t& n);
// As MapFontNr for a font number read from a file, never 0: 1 for a number
// without a program font. Sets the current text code page from the file
// font's character set first.
int32_t MapFontNrCp(int32_t n);
int32_t MAPFONTNRCP(const int32_t& n);
int32_t GetFileFontCharset(int32_t n);
int32_t GetFileFontFlag(int32_t n);
int32_t FontCount();
// The first font whose name equals the name without regard to case; 1 when none.
int32_t FindFontByName(std::u16string_view name);
std::u16string GetFontName(int32_t n);
void SetAddMissingFonts(const int32_t& value);

// For its life, MapFontNr gives every font of the program the first font
// of its name (without regard to case), the vector fonts themselves: what
// is written then names the faces, whatever the file numbers a read or a
// write under way has given them. The numbers are as before afterwards.
class FontNumbersByName {
 public:
  FontNumbersByName();
  ~FontNumbersByName();
  FontNumbersByName(const FontNumbersByName&) = delete;
  FontNumbersByName& operator=(const FontNumbersByName&) = delete;

 private:
  std::vector<int16_t> m_saved;
};

// The drawing file's font table (tag 1 of the tables section): the reader
// is called after the tag, the writer writes the tag itself and nothing at
// all while no font from 10 on is marked.
void ReadFontTable(CadFile& file);
void WriteFontTable(CadFile& file);
// Kernel-callable: WriteFontTable on the file behind the handle.
void FONTTABSCHREIB(const int32_t& file, int32_t& error);

// The character set that the settings section "FontSubstitutes" gives for
// the face and character set ("Name,204=Name,0"), else the one given.
int32_t GetSubstituteCharset(std::u16string_view name, int32_t charset);
// A program font for a drawing's face: found by name, through the full
// names of the installed faces, added, or asked for; added tells whether
// it was added.
int32_t FindOrAddFont(std::u16string_view name, int32_t charset, int32_t style, bool ask, int32_t* added);
int32_t AskFontMapping(std::u16string_view name);
