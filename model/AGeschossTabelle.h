#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/AGeschoss.h"

// One named storey table: entry 0 ("Alles") and the storeys 1 to count - 1,
// a higher index a higher storey; one current entry and the height band of
// the current storey with its shown neighbours.
class AGeschossTabelle {
 public:
  // The storage grows by its own size, at least by this many records, so
  // that filling a large table costs time in proportion to its size.
  static constexpr int32_t kGrowth = 32;

  AGeschossTabelle();
  AGeschossTabelle(const AGeschossTabelle& other);
  AGeschossTabelle& operator=(const AGeschossTabelle& source);
  virtual ~AGeschossTabelle();

  // Adds one entry: append mode puts it last, insert mode directly above
  // entry 0 (current moves up with the storeys). Without a source the entry
  // keeps what its storage slot holds.
  void Add(const AGeschoss* source, bool append);

  // The entry at the index clamped to 0 .. count - 1.
  AGeschoss* GetGeschoss(int32_t index);
  const AGeschoss* GetGeschoss(int32_t index) const;
  int32_t GetCount() const { return m_count; }
  int32_t GetCurrent() const { return m_current; }
  int32_t GetCapacity() const { return m_capacity; }
  // Makes the entry current and recomputes the height band; an index outside
  // the table changes nothing.
  void SetCurrent(int32_t index);
  void GetReferenceRange(double& bottom, double& top) const;

  const char16_t* GetName() const { return m_name.c_str(); }
  const std::u16string& Name() const { return m_name; }
  void SetName(const char16_t* text);
  // Display name: "Alles" for entry 0, else the storey's name. Points into
  // one program-wide buffer that the next call overwrites.
  const char16_t* GetStoreyName(int32_t index) const;
  int32_t GetNumber(int32_t index) const;
  bool IsShown(int32_t index) const;
  void SetShown(int32_t index);
  void ClearFlags(int32_t index);

  // Storey management. Restack renumbers and restacks every storey but
  // entry 0 around the anchor (1 .. count - 1), which keeps its floor level
  // and number; with moveHeights the section height and the 2D and 3D limits
  // keep their distance to the floor.
  void Restack(int32_t anchor, int moveHeights);
  // Removes storey 1 .. count - 1 and closes the gap; entry 0 stays.
  void DeleteStorey(int32_t index);
  // Copies the storey into entry min(index, count - 1) when that is 1 or more.
  void SetGeschoss(int32_t index, const AGeschoss& storey);
  // The storey a typed text names: 0 for the first letter of "Alles", else
  // the first storey whose number is the text's leading integer; -1 none.
  // A null text throws std::invalid_argument.
  int32_t FindByText(const char16_t* text) const;

  // Back to entry 0 only, named "-", in fresh storage; the band stays.
  void Reset();

  // Rebuilds this table from the storeys of an old file's unnamed table:
  // ordered by section height, floor levels, wall heights and numbers derived.
  void CopySorted(AGeschossTabelle& source);

  // Drops every entry (entry 0 included); only the file reader uses it,
  // right before it appends a table's entries.
  void ClearEntries() { m_count = 0; }
  // Notes the current entry without touching flags or band: the file reader
  // marks the storey its records flag while it still collects them.
  void NoteCurrent(int32_t index) { m_current = index; }

 private:
  int32_t Clamp(int32_t index) const;

  std::unique_ptr<AGeschoss[]> m_storeys;
  int32_t m_capacity = 0;
  int32_t m_count = 0;
  int32_t m_current = 0;
  double m_rangeBottom = 0.0;
  double m_rangeTop = 0.0;
  std::u16string m_name = u"-";
};
