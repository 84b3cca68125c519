#pragma once

#include <cstdint>
#include <string>

// The room data and label format of a room area, kept by the area as a
// packed word array of the word store: 48 bytes of lengths, decimals and the
// height factor, then the texts' UTF-16 units one after the other.
class FbAttrib {
 public:
  static constexpr int32_t kTexts = 24;
  static constexpr int32_t kHeaderWords = 12;
  // A packed record holds at most 406 characters: 215 words.
  static constexpr int32_t kMaxWords = 215;

  FbAttrib() = default;
  virtual ~FbAttrib() = default;

  // Reads at most 256 words under the handle and unpacks them.
  void LoadFromHandle(int32_t handle);
  void Unpack(const int32_t* words);
  // The older packed forms of count words, with 8-bit texts: before 1200
  // (four fixed 4-byte format texts, then the lengths and the eight room
  // texts, OEM code page), 1200 to 1699 (today's layout, OEM, no decimals)
  // and 1700 to 1999 (today's layout, ANSI, decimals behind the marker).
  // Fields a form lacks keep their values; a text running past the words is
  // cut where they end.
  void UnpackBefore1200(const int32_t* words, int32_t count);
  void UnpackBefore1700(const int32_t* words, int32_t count);
  void UnpackBefore2000(const int32_t* words, int32_t count);
  // words must hold kMaxWords; count receives the word count.
  void Pack(int32_t* words, int32_t& count) const;

  void FormatFromParameters();
  void RoomDataFromParameters();
  // The record's label format (texts before, units, the number prefix and
  // the decimals) and its room data (texts and height factor) into the
  // current parameters.
  void FormatToParameters() const;
  void RoomDataToParameters() const;

  // Field i in the packed order (areaPrefix ... roomNumberPrefix, then the
  // ten additional texts) and its capacity in characters.
  std::u16string& Text(int32_t i);
  const std::u16string& Text(int32_t i) const { return const_cast<FbAttrib*>(this)->Text(i); }
  static int32_t Capacity(int32_t i);

  double volumeFactor = 1.0;
  int32_t areaDecimals = 2;
  int32_t perimeterDecimals = 2;
  int32_t volumeDecimals = 2;
  std::u16string areaPrefix, areaUnit, perimeterPrefix, perimeterUnit, volumePrefix, volumeUnit;
  std::u16string roomNumber, topNumber, storey, house, use, name, construction, roomNumberPrefix;
  std::u16string extraTexts[10];

 private:
  // Today's layout with 8-bit texts of the code page; the decimals only
  // when asked for and marked.
  void UnpackEightBit(const int32_t* words, int32_t count, int codePage, bool decimals);
};

// Kernel-callable (every argument by reference): a new record from the
// current parameters; mode 1 refills the format, any other the room data,
// into a new array whose handle replaces the given one (the old array stays).
void FBATTRNEU(int32_t& handle);
// A record read from a 3D drawing of the version brought to today's form
// in place: the older forms (before 1200, 1700, 2000) are unpacked and
// packed again, which sets count; from 2000 on nothing changes. words must
// hold kMaxWords; capacity is not consulted.
void FBATTRKONV(const int32_t& version, int32_t* words, const int32_t& capacity, int32_t& count);
void FBATTRSETPAR(int32_t& handle, const int32_t& mode);
