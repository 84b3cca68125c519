#pragma once

#include <cstdint>
#include <string>

class CadFile;

// A stored 2D drawing descriptor: what the save-new-2D-drawing command needs
// to make the same 2D drawing again (windows, the kernel's view state, the
// representation, the storey range). The kernel keeps each one as a byte
// blob of the word store, their handles in a list sorted by name, which the
// 3D drawing file carries in section 8.
struct ZngDescriptor {
  int32_t handle = 0;
  double windowBoxes[10][4] = {};
  double viewMatrixA[16] = {};
  double viewMatrixB[16] = {};
  double viewPoint[3] = {};
  double viewValue1 = 0, viewValue2 = 0, viewValue3 = 0;
  double storeyHeight1 = 0, storeyHeight2 = 0;
  double tableValue1 = 0, tableValue2 = 0;
  int32_t storeyIndex = 0;
  int32_t viewKind = 0;
  int32_t viewValue4 = 0;
  int32_t option5059 = 0;
  int32_t representation = 0;
  int32_t projectionKind = 0;
  int32_t windowIndex = 0;
  int32_t reserved = 0;
  int32_t layerOption5811 = 0, layerOption5809 = 0, layerOption5810 = 0;
  std::u16string name;  // at most 259 characters, upper case

  static constexpr int kNameCapacity = 260;

  void Clear() {
    handle = 0;
    reserved = 0;
  }
  // The blob of the handle into the record (field by field); false when the
  // handle holds no descriptor.
  bool Load(int32_t blob);
  // The record back over its blob; a new blob when it has none.
  void Store();
  void Free();
  const std::u16string& Name() const { return name; }
};

// One descriptor record of a drawing file into the record: false when its
// name length is below 1 (nothing more read). The name is upper-cased; a
// name that reads empty is a damaged record (BinFile::Error, as every
// stream failure, passes through).
bool ReadZngDescriptor(ZngDescriptor& d, CadFile& file);
// The current form of the file record: the name in UTF-16 and 12 extra words.
void WriteZngDescriptor(const ZngDescriptor& d, CadFile& file);

// Kernel-callable forms: handle of a new blob, 0 for none, -1 on a stream
// failure; status 1, 0 or -1; result 0 or 1 on a stream failure.
void CADREADZNG(const int32_t& file, int32_t& handle);
void CADSKIPZNG(const int32_t& file, int32_t& status);
int32_t CADWRITEZNG(const int32_t& file, const int32_t& handle);

// The kernel's list of descriptor handles, sorted by name.
int32_t GETZNGLIS();
void PUTZNGLIS(const int32_t& list);
// Empties the list (its blobs go with the word store of a new drawing).
void RESZNGLIS();
// Puts the descriptor into the list by its name (case-insensitive), freeing
// an entry of the same name, which it replaces.
void InsertZngDescriptor(int32_t& handle);
