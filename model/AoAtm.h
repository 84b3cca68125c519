#pragma once

#include "model/ParRecordImage.h"

#include <cstdint>

class CadFile;

namespace AoPar {

// The macro record of a block that a macro run made: the run's number, the
// macro's name, the points it worked with, its values and its texts. The
// block keeps it and writes, reads, copies, moves and deletes it with itself;
// nothing here interprets the values. The record in the word store is the
// image of the fields after one dispatch word.
class Atm : public ParRecord<Atm> {
 public:
  // The record: a dispatch word (0), then the five fields.
  static constexpr int32_t kSize = 24;
  // A record holds at most this many points and values.
  static constexpr int32_t kMaxEntries = 512;
  // The presence word of a record in a block's file record.
  static constexpr int32_t kFileTag = 56;

  Atm() = default;
  explicit Atm(int32_t* handle) { Load(handle); }
  // Frees the name, the arrays and the texts (each point loses one
  // reference and one use), then the record; the handle becomes 0.
  void Delete(int32_t* handle) override;

  // The fields after the dispatch word, for both directions.
  void Fields(ParImage& io);

  // Gives every point of the record the tag (the block's marking of its points).
  void SetPointTags(int32_t value) const;

  // Reads past a record of a block's file record: its presence word first,
  // 0 for none. A count above kMaxEntries is a damaged record.
  static void Skip(CadFile& file);

  int32_t number = 0;
  int32_t name = 0;    // text handle
  int32_t points = 0;  // counted int array of point numbers
  int32_t values = 0;  // counted int array
  int32_t texts = 0;   // kernel list of text handles
};

}  // namespace AoPar

// Kernel-callable (every argument by reference): a new record, its handle
// also the result; the record's fields.
int32_t PUTATM(int32_t& handle, const int32_t& number, const int32_t& name, const int32_t& points,
               const int32_t& values, const int32_t& texts);
void GETATM(const int32_t& handle, int32_t& number, int32_t& name, int32_t& points, int32_t& values,
            int32_t& texts);
// Writes the record into the kernel's drawing file (point records through
// its point numbering); handle 0 writes the presence word 0 alone. 0, or -1
// when a write failed.
int32_t SICHATM(const int32_t& handle);

// The block module's work on a record (handle 0: nothing, result 0).
// Reads a record from the kernel's drawing file: its handle, 0 when the
// block has none, -1 on a failed or damaged read.
int32_t VBLKPARLES(int32_t& handle);
// A copy for the current copy operation: name, values and texts copied,
// each point replaced by its transformed copy.
int32_t VBLKPARKOP(const int32_t& handle);
// Each point gets its transformed replacement (the current manipulation).
void VBLKPARTRAF(const int32_t& handle);
// The points follow their replacements.
void VBLKPARERS(const int32_t& handle);
// 1 when any point has a replacement.
int32_t VBLKPARTEST(const int32_t& handle);
// 0 when every point has a replacement, else 2.
void VBLKPARVOLL(const int32_t& handle, int32_t& result);
// The use count of each point changes by the step (a block hidden or shown).
void VBLKPARUSE(const int32_t& handle, const int32_t& step);
// The record's point numbers (at most kMaxEntries).
int32_t AtmPoints(int32_t handle, int32_t* points);
