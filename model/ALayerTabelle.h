#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ALayer.h"

class CadFile;
class BinFile;

// The layers of a drawing: up to 8192 records, numbered in the order they
// were added, kept in blocks of 1024 that never move (callers hold record
// pointers across Add). A deleted layer keeps its record and its number.
// Beside the records: the sorted index of the layers that are not deleted,
// the sort mode that orders it and the mapping mode that says where the
// remap targets of file layer numbers live while a drawing is read.
class ALayerTabelle {
 public:
  static constexpr int32_t kBlockSize = 1024;
  static constexpr int32_t kBlockCount = 8;
  static constexpr int32_t kMaxLayers = kBlockSize * kBlockCount;
  // File layer numbers 0 to 1000 have an entry of g_LayerMap.
  static constexpr int32_t kLayerMapSize = 1001;

  ALayerTabelle();
  ALayerTabelle(const ALayerTabelle&) = delete;
  ALayerTabelle& operator=(const ALayerTabelle&) = delete;
  virtual ~ALayerTabelle();

  // Back to layer "0" only; blocks and index array stay allocated.
  void Reset();
  // Makes this table a copy of the source: same layers under the same
  // numbers, the source's index order; sort mode 1, mapping mode 0.
  void CopyFrom(const ALayerTabelle& source);

  // Appends a copy of the record; the new number, or 0 with nothing changed
  // when the table is full.
  int32_t Add(const ALayer& layer);
  // Appends a layer named "%d" and described "Layer%d" by the number (no
  // test whether the name exists), re-sorts and records the undo step;
  // returns the new layer's index, 0 when the table is full.
  int32_t AddNumbered(int32_t number);
  ALayer* GetLayer(int32_t n);
  const ALayer* GetLayer(int32_t n) const;
  // First layer, not deleted, whose name equals the text without regard to case; -1 when none.
  int32_t FindName(std::u16string_view text) const;
  // The same for the name "%d" of the number, and for the description.
  int32_t FindNumber(int32_t number) const;
  int32_t FindDescription(std::u16string_view text) const;
  // Overwrites a record; 0 when the number is out of range. The sorted index is not touched.
  int SetLayer(int32_t n, const ALayer& layer);

  // Attributes by layer number, a hidden number ~n taken for its layer;
  // an unknown number answers colour 1, line type 1, factor 1.0, height 0.0.
  int32_t GetColour(int32_t n) const;
  int32_t GetLType(int32_t n) const;
  double GetFactor(int32_t n) const;
  double GetHeight(int32_t n) const;
  // The layer's name in one program-wide text that the next call refills;
  // an unknown (or hidden) number leaves the text as the last call left it.
  const std::u16string& GetName(int32_t n) const;
  // The layer's name read as "%d"; 0 for an unknown number.
  int32_t GetNumber(int32_t n) const;
  // The layer's factor becomes x (plain numbers only).
  void SetFactor(int32_t n, double x);

  int32_t GetLayerCount() const { return m_layerCount; }
  int32_t GetIndexCount() const { return m_indexCount; }
  int32_t GetBlockCount() const { return m_blockCount; }
  bool HasIndexArray() const { return m_index != nullptr; }
  int32_t GetIndexCapacity() const { return m_index ? m_blockCount * kBlockSize : 0; }
  int32_t GetSortMode() const { return m_sortMode; }
  int32_t GetMappingMode() const { return m_mappingMode; }

  // Sorting: 1 by the number in the name, any other mode by description.
  int SetSortMode(int32_t mode);
  void SortIndex();
  // Layer at a position of the sorted index; with listed set only layers
  // not hidden from lists count. -1 beyond the end.
  int32_t GetSortedIndex(int32_t position, int listed);
  void GetNumberRange(int32_t& low, int32_t& high) const;

  // Flags by layer number. Out of range: getters answer 0 (IsDeleted 1),
  // setters change nothing (and answer 0).
  int IsFrozen(int32_t n) const { return Flag(n, ALayer::kFrozen); }
  int IsLocked(int32_t n) const { return Flag(n, ALayer::kLocked); }
  int IsDeleted(int32_t n) const;
  int IsOff(int32_t n) const { return Flag(n, ALayer::kOff); }
  int IsMixed(int32_t n) const { return Flag(n, ALayer::kMixed); }
  int IsUsed(int32_t n) const { return Flag(n, ALayer::kUsed); }
  int IsUsedIndirectly(int32_t n) const { return Flag(n, ALayer::kUsedIndirectly); }
  int IsTreeOff(int32_t n) const { return Flag(n, ALayer::kTreeOff); }
  int IsListed(int32_t n) const;
  int IsMarked(int32_t n) const { return Flag(n, ALayer::kMark); }
  int HasVisibleMark(int32_t n) const { return Flag(n, ALayer::kVisibleMark); }
  // Freezing also switches the layer off.
  int SetFrozen(int32_t n, int on);
  int SetLocked(int32_t n, int on) { return ChangeFlag(n, ALayer::kLocked, on); }
  int SetOff(int32_t n, int on) { return ChangeFlag(n, ALayer::kOff, on); }
  int SetMixed(int32_t n, int on) { return ChangeFlag(n, ALayer::kMixed, on); }
  int SetUsed(int32_t n, int on) { return ChangeFlag(n, ALayer::kUsed, on); }
  int SetUsedIndirectly(int32_t n, int on) { return ChangeFlag(n, ALayer::kUsedIndirectly, on); }
  int SetTreeOff(int32_t n, int on) { return ChangeFlag(n, ALayer::kTreeOff, on); }
  void SetListed(int32_t n, int listed);
  void SetMarked(int32_t n, int on) { PutFlag(n, ALayer::kMark, on); }
  void SetVisibleMark(int32_t n, int on) { PutFlag(n, ALayer::kVisibleMark, on); }
  void ClearUsedFlags();
  void ClearMarks();
  // Clears the used bits and lets the used-layer visitor set them again.
  void UpdateUsedFlags();
  // Switches the drawing's elements after layers went off or came on since
  // the snapshot was taken (one undo step); nothing when none changed.
  void ApplyOnOffChanges(const ALayerTabelle& snapshot);

  // Remap targets of file layer numbers.
  void SetMappingMode(int32_t mode);
  void SetMapping(int32_t n, int32_t target);
  // A complemented number is taken for its layer.
  int32_t GetMapping(int32_t n) const;

  // Deleting keeps the record (deleted bit, mapping 0) and lowers the index
  // count; restoring clears the bit and raises it.
  void DeleteLayer(int32_t n);
  void RestoreLayer(int32_t n);

  // Layer undo lists: applies the list and leaves in it the list that
  // reverses the application; frees a list that will not be applied again.
  void SwapUndoList(int32_t* list);
  void FreeUndoList(int32_t* list);
  // Releases a layer set kept in the word store (a library symbol's stored
  // table): the header {count, array handle} and its array of saved layer
  // records (0 for an empty entry), each with its texts. Nothing for a
  // handle below 1; the table itself is not used.
  void FreeSnapshot(int32_t handle);

  // The layer-table section of drawing files.
  void Write(BinFile& file, int usedOnly);
  void Read(CadFile& file, int overwrite, int importMode);
  static void Skip(CadFile& file);
  // The layer section of a 2D drawing: matchMode 0 appends every record, 1
  // looks a record up by name, 2 by description; overwrite 1 lets a found
  // layer take the record. File numbers map to the layers they landed on.
  void Read2D(CadFile* file, int overwrite, int matchMode);
  // The layer section of a 2D drawing: tag 4, layer 0 as number 0, the
  // chosen layers renumbered 1, 2, ... in table order, -1. Mode 0 every
  // layer not deleted, 2 the used ones written with factor 1.0, 3 the used
  // ones and the hatch layer (parameter 5810) when parameter 5809 is 2
  // (hatchLayer, -1 for none). Afterwards every layer maps to its number in
  // the drawing, 0 when it was not written.
  void Write2D(BinFile& file, int32_t mode, int32_t hatchLayer = -1);
  // The layer's name becomes the decimal text of a number no layer of the
  // table uses (0 to 99999, wrapping); a changed number must be free in
  // other too. Only the given layer changes.
  static ALayer& MakeUniqueNumber(ALayer& layer, const ALayerTabelle& table, const ALayerTabelle* other);
  void PrepareOldFile(const CadFile& file);
  void FinishRead(const CadFile& file);
  // Merges the source's layers into this table; each source layer's mapping
  // becomes its layer here. Undo entries go onto the list when one is given.
  void Merge(ALayerTabelle& source, int importMode, int32_t* undoList);
  // Merges the layers of a 2D drawing: matched by name (importKind 1) or
  // description, the rule (0 to 3) choosing whose attributes win; each
  // source layer's mapping becomes its layer here (-1 when neither matched
  // nor added). Undo pairs go onto the list when one is given.
  void ImportLayers(const ALayerTabelle& source, int importKind, int mergeRule, int32_t* undoList);
  // Before a drawing is read by layer names: a warning listing empty and
  // repeated descriptions (at most ten lines); 1 when there were any.
  int CheckNames(const std::u16string& fileName) const;

  // Texts for messages and lists: the description alone, and the name
  // right-aligned in four places followed by " [description]" when there is
  // one. Both live in program-wide texts that the next call refills; an
  // unknown number repeats what the last calls left.
  const std::u16string& GetDescription(int32_t n) const;
  const std::u16string& GetDisplayName(int32_t n) const;

  // Switching one layer (the plain form bit 3, the alternative form the tree
  // pages' second off mark, bit 8); 1 when a flag changed. A frozen layer is
  // not switched on: with the setting LayerErrorFrozenOn at 2 the refusal is
  // appended to messages (five lines, then "...") and counted.
  int SwitchOff(int32_t n, int& counter, std::string& messages, int alternative);
  int SwitchOn(int32_t n, int& counter, std::string& messages, int alternative);

  // This table takes over every layer of the source; list receives the
  // layer undo pairs that take it back (its own on/off states are kept).
  // 2 when a layer that was not locked here is locked in the source.
  int AssignWithUndo(const ALayerTabelle& source, int32_t& list);
  // Removes the deleted layers at positions from .. count - 1, moving the
  // later ones down; the new count. The caller re-sorts.
  int32_t RemoveDeleted(int32_t from);

  // Drops layers from the end of the table for good (the undo's discarding
  // of layers that were added and taken back).
  void DropLastLayer();

 private:
  int Flag(int32_t n, int32_t mask) const;
  int ChangeFlag(int32_t n, int32_t mask, int on);
  void PutFlag(int32_t n, int32_t mask, int on);
  ALayer& Record(int32_t n) { return m_blocks[n / kBlockSize][n % kBlockSize]; }
  const ALayer& Record(int32_t n) const { return m_blocks[n / kBlockSize][n % kBlockSize]; }
  void AddLayerZero();
  bool InRange(int32_t n) const { return n >= 0 && n < m_layerCount; }

  int32_t m_indexCount = 0;
  int32_t m_layerCount = 0;
  int32_t m_blockCount = 0;
  int32_t m_mappingMode = 0;
  int32_t m_sortMode = 1;
  std::array<std::unique_ptr<ALayer[]>, kBlockCount> m_blocks;
  std::unique_ptr<int32_t[]> m_index;
};

// Rewrites the layer list whose head is the third word of the holder
// record through the table's mapping: numbers without a target are dropped,
// a hidden number gives its layer's target; the order stays.
void MapLayerList(int32_t holder, const ALayerTabelle& table);

// Frees a three-word saved record and the byte record its third word names.
void FreeSavedTriple(int32_t handle);

// Layer-name rules: 1 strict (31 characters of A-Z, a-z, 0-9, $, -, _),
// 2 loose (no control characters and none of "*,/:;<=>?\`|), 0 the rule of
// parameter 5988. The message id of the first violation, 0 for a good name.
int CheckLayerName(std::u16string_view name, int mode);
// -1 below the range of numeric layer names, 0 inside, 1 above.
int ClassifyLayerNumber(int32_t value);

// The compare functions of the sorted index and of layer trees, on the
// table that g_SortLayerTable names: -1, 0, 1.
extern const ALayerTabelle* g_SortLayerTable;
int CompareLayersByNumber(const void* a, const void* b);
int CompareLayersByDescription(const void* a, const void* b);
int CompareTreeLayers(int32_t a, int32_t b);

// The drawing's table for the whole run, and the table the program works on.
extern ALayerTabelle g_LayerTable;
extern ALayerTabelle* g_CurLayerTable;
// The table the program works on: the current one, else the drawing's.
inline ALayerTabelle& LayerTableInUse() { return g_CurLayerTable ? *g_CurLayerTable : g_LayerTable; }
// Remap targets of file layer numbers 0 to 1000 for a table in mapping mode.
extern int32_t g_LayerMap[ALayerTabelle::kLayerMapSize];

// Makes a table current for the length of a scope.
class CurrentLayerTableScope {
 public:
  explicit CurrentLayerTableScope(ALayerTabelle* table) : m_previous(g_CurLayerTable) { g_CurLayerTable = table; }
  ~CurrentLayerTableScope() { g_CurLayerTable = m_previous; }
  CurrentLayerTableScope(const CurrentLayerTableScope&) = delete;
  CurrentLayerTableScope& operator=(const CurrentLayerTableScope&) = delete;

 private:
  ALayerTabelle* m_previous;
};
