#pragma once

#include <cstdint>
#include <string>

class BinFile;

// One layer of a layer table: name and description, state bits, the colour
// and line type of elements drawn by layer, the values that become current
// with the layer, the layer factor, the height range of its elements and the
// number it maps to while a drawing is written or merged. The record does
// not hold its own number: that is its position in the table.
class ALayer {
 public:
  // Bits of flags.
  static constexpr int32_t kFrozen = 0x1;
  static constexpr int32_t kLocked = 0x2;
  static constexpr int32_t kDeleted = 0x4;
  static constexpr int32_t kOff = 0x8;
  static constexpr int32_t kMixed = 0x10;
  static constexpr int32_t kUsed = 0x20;
  static constexpr int32_t kUsedIndirectly = 0x40;
  static constexpr int32_t kAltOff = 0x80;
  static constexpr int32_t kTreeOff = 0x100;
  static constexpr int32_t kHidden = 0x200;
  static constexpr int32_t kMark = 0x400;
  static constexpr int32_t kVisibleMark = 0x800;

  ALayer() = default;
  ALayer(const ALayer&) = default;
  ALayer& operator=(const ALayer&) = default;
  virtual ~ALayer() = default;

  // A null or empty text empties the name.
  void SetName(const char16_t* text);

  int IsFrozen() const { return Bit(kFrozen); }
  int IsLocked() const { return Bit(kLocked); }
  int IsDeleted() const { return Bit(kDeleted); }
  int IsOff() const { return Bit(kOff); }
  int IsUsed() const { return Bit(kUsed); }
  int IsUsedIndirectly() const { return Bit(kUsedIndirectly); }
  int IsAltOff() const { return Bit(kAltOff); }
  int HasVisibleMark() const { return Bit(kVisibleMark); }
  // 1 when the bit changed, 0 when it already had the wanted value.
  int SetOff(int on) { return SetBit(kOff, on); }
  int SetUsed(int on) { return SetBit(kUsed, on); }
  int SetUsedIndirectly(int on) { return SetBit(kUsedIndirectly, on); }
  // Return the new flag word.
  int32_t SetListed(int listed);
  int32_t SetMarked(int on);

  // The flags a drawing stream carries: off only when no element of the
  // layer is switched on; frozen and locked when keepLocks is set.
  int32_t StreamFlags(bool keepLocks) const;

  // Appends the layer's stream form under the given number (frozen and
  // locked are not written).
  void Write(BinFile& file, int32_t number) const;
  // The same with the flags given.
  void WriteRecord(BinFile& file, int32_t number, int32_t streamFlags) const;

  // Takes a saved state (the layer undo's) back; a handle below 1 resets
  // the record to the defaults.
  void Load(int32_t handle);

  std::u16string name;
  int32_t flags = 0;
  int32_t mapping = -1;
  std::u16string description;
  double factor = 1.0;
  int32_t colour = 1;
  int32_t lineType = 1;
  int32_t defaultColour = 0;
  int32_t defaultLineType = 0;
  double zMin = 0.0;
  double zMax = 0.0;

 private:
  int Bit(int32_t mask) const { return (flags & mask) != 0 ? 1 : 0; }
  int SetBit(int32_t mask, int on);
};
