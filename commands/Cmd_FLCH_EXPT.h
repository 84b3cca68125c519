#pragma once

#include <cstdint>
#include <string>

#include "commands/F1Command.h"
#include "graphics/Visitor3D.h"

class FbAttrib;

// Command 1238: on F1 the rooms of the drawing (the room areas that carry a
// room number) go into a tab-separated text file, one line each with house,
// storey, top number, room number, use, name, construction, the named
// additional texts, net area, perimeter and volume, sorted by house, storey
// and top number (in the order parameter 5824 chooses) and room number.
class Cmd_FLCH_EXPT : public F1Command {
 public:
  // Collects every room area (or those on visible layers) as pairs of its
  // object number and its attribute handle.
  class Visitor_FLCH_EXPT : public Visitor3D {
   public:
    int32_t IsLayerVisible(int32_t layer) override;
    void VisitFBVoll(Ao::FBVoll& object) override;

    int32_t allAreas = 1;
    int32_t areaPairs = 0;
  };

  Cmd_FLCH_EXPT();
  int32_t Execute(GraphikInput& view) override { return Export(view); }
  int32_t Export(GraphikInput& view);

  void WriteHeader();
  void WriteAreaLine(int32_t obj, int32_t attributes);
  // end: 0 nothing after it, 1 a tab, 2 carriage return and line feed.
  void WriteField(const std::u16string& text, int32_t end);
  void WriteFieldById(int32_t id, int32_t end);
  void WriteNumber(double value, int32_t decimals, int32_t end);

  // The list's bytes as they go into the file.
  std::string output;
  int32_t unicodeOutput = 0;
  int32_t decimalSeparatorOption = 2;
  int32_t sortOption = 1;
  int32_t areaPairs = 0;
  int32_t areaCount = 0;
  // Set when an ANSI field held a character the code page lacks ('?' in
  // the file).
  bool charactersReplaced = false;

 private:
  void WriteSortedKeys(const FbAttrib& a, int32_t end);
};

// The order of two rooms' attribute records by the sort option: the first
// of house, storey and top number (in the option's order) and room number
// that differs, compared code unit by code unit.
int32_t CompareAreaPairs(int32_t attributesA, int32_t attributesB, int32_t sortOption);
