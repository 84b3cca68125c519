#pragma once

#include "graphics/LineTypeServices.h"
#include "kernel/line_types.h"

#include <cstdint>
#include <string>

// The line-type table as the layers below it reach it: its numbers, marks
// and drawing-file block (kernel/line_types.h) and its patterns and screen
// pens (graphics/LineTypeServices.h).
class LTypServices : public LineTypeServices, public LineTypeScreenServices {
 public:
  int32_t LTYPMAP(const int32_t& number) override;
  void LTYPUSED(const int32_t& number) override;
  int32_t LTypIsUsed(const int32_t& number) override;
  void LTypTableReset() override;
  void LTypTableSetMap(int32_t number, int32_t value) override;
  void LTYPNUMBER(const int32_t& mode) override;
  void LTYPWRITE(CadFile*& file, int32_t& error, int32_t& mode) override;
  void LTypTableRead(CadFile* file, int32_t tag, int32_t& error) override;
  void LTypTableMerge(CadFile* file, int32_t tag, int32_t& error) override;
  void LTYPRELOAD() override;
  void LTypTableInit() override;
  void MarkForWrite(int32_t list, int32_t whole) override;
  int32_t GetLinienMusterCount() override;
  std::u16string LTypGetName(int32_t number) override;
  void TableRestore(int32_t count) override;

  int GetScreenLineStyleMode() override;
  GraphikOutput::LinienMuster* GetLinienMuster(int n) override;
  std::unique_ptr<RasterCanvas::Pen> CreateLinePen(int number, int colour, int32_t& cachedNumber,
                                                   int32_t& cachedColour) override;
};

// Makes the table the one the program's layers reach (once; later calls
// do nothing). The table itself is filled by LTypTableInit.
void InstallLineTypeTable();

// The start-up with the line-type file at path.
void LTypTableStart(const std::string& path);

// The line types of the drawing's objects, the library symbol definitions,
// the layers and the running input's helper geometry marked as used (after
// the marks were reset), and the line type of every one of them renumbered
// through LTYPMAP.
void LTYPMARKALLE();
void LTYPREMAPALLE();
