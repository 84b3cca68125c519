#pragma once

#include <cstdint>
#include <string>

class CadFile;

// The line-type table's numbers as the kernel, the model objects, the
// drawing files and the visitors use them. The table itself lives above
// them (styles/), which installs its implementation at start-up
// (InstallLineTypeTable); until then the base class stands in: it has the
// no patterns (every line type draws with its pen style), keeps use marks and renumbering
// values in a plain array, writes no line-type block and fails to read one.
//
// Line-type numbers: 1 to 32 the fixed slots, 33 to 256 further patterns in
// table order; 0 and below are the callers' special values (the layer's
// line type, say) and pass every mapping unchanged.
inline constexpr int32_t kLineTypeTableSize = 256;

class LineTypeServices {
 public:
  virtual ~LineTypeServices() = default;

  // Renumbering: 0 or less and 1 to 32 unchanged, 33 to 256 the map value of
  // their entry (1 when not positive), above 256 gives 1.
  virtual int32_t LTYPMAP(const int32_t& number);
  // Sets the use mark of line types 1 to the table's count.
  virtual void LTYPUSED(const int32_t& number);
  // The entry's flags for 1 to 256 (bit 0 the use mark), else 0.
  virtual int32_t LTypIsUsed(const int32_t& number);
  // Use marks cleared, the fixed slots mapped to themselves, others to 0.
  virtual void LTypTableReset();
  // The map value of line type number (1 to 256; others ignored).
  virtual void LTypTableSetMap(int32_t number, int32_t value);
  // The write numbering (mode 1 every pattern, others the used ones).
  virtual void LTYPNUMBER(const int32_t& mode);
  // Before a drawing is written (whole 1 the document, 0 a part of it):
  // the marks reset, the line types of the parameters, of the listed
  // objects and of the layers marked, and every pattern numbered for the file.
  virtual void MarkForWrite(int32_t list, int32_t whole);
  // The line-type block of a drawing file (sub-record 23); error 0, or 1
  // after a failure (2 for a block of an unknown version).
  virtual void LTYPWRITE(CadFile*& file, int32_t& error, int32_t& mode);
  virtual void LTypTableRead(CadFile* file, int32_t tag, int32_t& error);
  virtual void LTypTableMerge(CadFile* file, int32_t tag, int32_t& error);
  // The table at its built-in patterns, then the line-type file read.
  virtual void LTYPRELOAD();
  // Once, when the kernel's program data start.
  virtual void LTypTableInit();
  virtual int32_t GetLinienMusterCount();
  // The display name of line type n, empty outside 1 to the count.
  virtual std::u16string LTypGetName(int32_t number);
  // The number of entries of the table, and the table cut back to such a
  // number (the patterns added since go; the parameters' ranges follow):
  // what a symbol preview loads for itself is dropped again.
  virtual int32_t TableCheckpoint();
  virtual void TableRestore(int32_t count);

  LineTypeServices();

 private:
  // The default's marks and map values, entry n - 1 for line type n.
  uint8_t m_used[kLineTypeTableSize] = {};
  int32_t m_map[kLineTypeTableSize] = {};
};

// The installed services; never null.
LineTypeServices& LineTypes();
// Installs an implementation; null reinstalls the default. Returns the previous one.
LineTypeServices* SetLineTypeServices(LineTypeServices* services);

// The table's routines by their own names, through the installed services.
int32_t LTYPMAP(const int32_t& number);
void LTYPUSED(const int32_t& number);
int32_t LTypIsUsed(const int32_t& number);
void LTypTableReset();
void LTYPNUMBER(const int32_t& mode);
void LTYPWRITE(CadFile*& file, int32_t& error, int32_t& mode);
void LTypTableRead(CadFile* file, int32_t tag, int32_t& error);
void LTypTableMerge(CadFile* file, int32_t tag, int32_t& error);
void LTYPRELOAD();
void LTypTableInit();
int32_t GetLinienMusterCount();
