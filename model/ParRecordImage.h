#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "store/MemMem.h"

namespace AoPar {

// The record of a hatch or a macro record in the word store: one dispatch
// word (stored as 0, it means nothing there), then the fields at their byte
// offsets, little-endian. A record kind lists its fields once, for both
// directions, in `void Fields(ParImage& io)`, and has kSize, the bytes of
// its record; the loading, storing and rewriting below are the same for
// every such kind.
class ParImage {
 public:
  ParImage(bool saving, unsigned char* bytes) : saving_(saving), bytes_(bytes) {}

  template <int32_t kOffset, class T>
  void Field(T& value) {
    static_assert(std::is_arithmetic_v<T>, "record fields are numbers");
    static_assert(kOffset >= 4, "offset 0 is the dispatch word");
    if (saving_)
      std::memcpy(bytes_ + kOffset, &value, sizeof(T));
    else
      std::memcpy(&value, bytes_ + kOffset, sizeof(T));
  }

 private:
  bool saving_;
  unsigned char* bytes_;
};

// Copies the record over the record's fields (fields beyond a shorter
// record read 0); the bytes copied.
template <class Record>
int32_t LoadImage(Record& record, int32_t handle) {
  unsigned char image[Record::kSize] = {};
  const int32_t n = MemGetBytes(handle, image, Record::kSize);
  ParImage io(false, image);
  record.Fields(io);
  return n;
}

// The record's image: the dispatch word and any byte no field covers are 0.
template <class Record>
void SaveImage(Record& record, unsigned char (&image)[Record::kSize]) {
  std::memset(image, 0, Record::kSize);
  ParImage io(true, image);
  record.Fields(io);
}

// A new record of the image; its handle.
template <class Record>
int32_t StoreImage(Record& record) {
  unsigned char image[Record::kSize];
  SaveImage(record, image);
  return MemPutBytes(image, Record::kSize);
}

// Rewrites the record of the handle in place.
template <class Record>
void UpdateImage(Record& record, int32_t handle) {
  unsigned char image[Record::kSize];
  SaveImage(record, image);
  MemSetBytes(handle, image, Record::kSize);
}

// What a record kind (Record: its kSize and Fields) does the same way as
// every other: its size, and loading, storing and rewriting its image. The
// kind adds its fields, its Fields and its Delete.
template <class Record>
class ParRecord {
 public:
  virtual ~ParRecord() = default;

  virtual int32_t RecordSize() { return Record::kSize; }
  // Loads the record of the handle; the bytes read.
  virtual int32_t Load(int32_t* handle) { return LoadImage(Self(), *handle); }
  // A new record of the fields; its handle.
  virtual int32_t Store() { return StoreImage(Self()); }
  // Rewrites the record of the handle with the fields.
  virtual void Update(int32_t* handle) { UpdateImage(Self(), *handle); }
  // Frees what the record holds, then the record; the handle becomes 0.
  virtual void Delete(int32_t* handle) = 0;

 private:
  Record& Self() { return static_cast<Record&>(*this); }
};

}  // namespace AoPar
