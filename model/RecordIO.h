#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Ao {

// The attribute code by which GetPar and SetPar reach a field, given beside
// the field in the kind's field list. A read-only code reads the field and
// never writes it.
struct Att {
  int32_t code;
  bool readOnly = false;
};

// What one attribute pass asks and finds: the code, and the value read or
// to be written.
struct AttributeAccess {
  int32_t code;
  bool write;
  int32_t value = 0;
  bool reached = false;  // a field (or fixed value) of the code was read or written
};

// One pass over a model object's fields in either direction: saving writes
// each field into the record image at its byte offset, loading reads it back
// from there. The image keeps the 32-bit layout of the stored record: two
// header words (offsets 0 and 4), then the kind's fields at the offsets its
// record gives, little-endian. No object is ever copied as raw memory; each
// kind names its fields one by one, so a 64-bit object keeps its 32-bit
// record. A third kind of pass touches no image: it looks for one attribute
// code among the fields and reads or writes that field alone.
class RecordIO {
 public:
  static constexpr int32_t kMaxRecord = 512;
  static_assert(std::endian::native == std::endian::little, "records are little-endian");

  // bytes holds size bytes: the whole image when saving, the bytes loaded
  // (perhaps fewer than the kind's size) when loading.
  // checkOverlap: a save also notes every byte it writes, so that two
  // fields on one byte show as a layout fault (the kinds' layout check);
  // plain saves leave that work out.
  RecordIO(bool saving, uint8_t* bytes, int32_t size, bool checkOverlap = false)
      : saving_(saving), checkOverlap_(checkOverlap), bytes_(bytes), size_(size) {
    if (checkOverlap_) std::memset(used_, 0, sizeof used_);
  }

  // An attribute pass: every field is passed over but the one of the code.
  explicit RecordIO(AttributeAccess& access)
      : saving_(false), checkOverlap_(false), bytes_(nullptr), size_(0), access_(&access) {}

  bool Saving() const { return saving_; }

  // A field at its offset. Loading a field that lies beyond the bytes read
  // leaves it as it is; saving it beyond the image is a layout fault.
  template <int32_t kOffset, class T>
  void Field(T& value) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "record fields are numbers");
    static_assert(kOffset >= 8, "offsets 0 and 4 are the header words");
    static_assert(kOffset % sizeof(T) == 0, "fields lie on their natural alignment");
    static_assert(kOffset + sizeof(T) <= kMaxRecord);
    Bytes(kOffset, &value, sizeof(T));
  }

  // A field with its attribute code.
  template <int32_t kOffset, class T>
  void Field(T& value, Att att) {
    static_assert(std::is_integral_v<T>, "attribute fields are whole numbers");
    Field<kOffset>(value);
    if (!access_ || access_->code != att.code) return;
    if (!access_->write) {
      access_->value = static_cast<int32_t>(value);
      access_->reached = true;
    } else if (!att.readOnly) {
      value = static_cast<T>(access_->value);
      access_->reached = true;
    }
  }

  // An attribute code without a field: it reads as value and writes nothing.
  void Fixed(Att att, int32_t value) {
    if (!access_ || access_->write || access_->code != att.code) return;
    access_->value = value;
    access_->reached = true;
  }

  // An attribute code without a field whose value is worked out (value())
  // only when the code is read; it writes nothing.
  template <class F>
  void Derived(Att att, F value) {
    if (!access_ || access_->write || access_->code != att.code) return;
    access_->value = value();
    access_->reached = true;
  }

  // An array of fields from its offset on.
  template <int32_t kOffset, class T, std::size_t N>
  void Array(T (&values)[N]) {
    static_assert(std::is_arithmetic_v<T>, "record fields are numbers");
    static_assert(kOffset >= 8 && kOffset % sizeof(T) == 0);
    static_assert(kOffset + sizeof(T) * N <= kMaxRecord);
    // A whole array within the bytes goes in one copy, as the fields one by
    // one would (a save that notes its bytes takes them one by one).
    constexpr int32_t kEnd = static_cast<int32_t>(kOffset + sizeof(T) * N);
    if (kEnd <= size_ && !checkOverlap_) {
      if (saving_)
        std::memcpy(bytes_ + kOffset, values, sizeof(T) * N);
      else
        std::memcpy(values, bytes_ + kOffset, sizeof(T) * N);
      return;
    }
    for (std::size_t i = 0; i < N; ++i) Bytes(static_cast<int32_t>(kOffset + i * sizeof(T)), &values[i], sizeof(T));
  }

  // Faults found while saving: a field beyond the image or two fields on one byte.
  bool LayoutFault() const { return fault_; }

 private:
  // In line: every field of every record loaded comes here, and its size
  // is known where it is named.
  [[gnu::always_inline]] void Bytes(int32_t offset, void* value, std::size_t n) {
    if (offset + static_cast<int32_t>(n) > size_) {
      if (saving_) fault_ = true;
      return;
    }
    if (saving_) {
      for (std::size_t i = 0; checkOverlap_ && i < n; ++i) {
        const int32_t b = offset + static_cast<int32_t>(i);
        if (used_[b / 8] & (1u << (b % 8))) fault_ = true;
        used_[b / 8] |= static_cast<uint8_t>(1u << (b % 8));
      }
      std::memcpy(bytes_ + offset, value, n);
    } else {
      std::memcpy(value, bytes_ + offset, n);
    }
  }

  bool saving_;
  bool checkOverlap_;
  bool fault_ = false;
  uint8_t* bytes_;
  int32_t size_;
  AttributeAccess* access_ = nullptr;
  uint8_t used_[kMaxRecord / 8];
};

}  // namespace Ao
