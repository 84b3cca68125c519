#pragma once

#include <cstdint>

#include "model/formattedtext/TirkEditDocument.h"

// The byte stream every blob of a stored text passes through: one buffer of
// 262136 bytes for the program, little-endian numbers without alignment. A
// put that does not fit before the end is dropped; a get that finds nothing
// gives 0 and does not move.
class TirkEditStream {
 public:
  static constexpr int32_t kCapacity = 262136;

  // Writing: position 0, end at the capacity.
  void ResetStream();
  // Reading the size bytes at the start of the buffer.
  void BeginRead(int32_t size);

  void PutByte(uint8_t value);
  void PutShort(int16_t value);
  void PutInt(int32_t value);
  uint8_t GetByte();
  int16_t GetShort();
  int32_t GetInt();

  // Arrays in the smallest of three forms: uniform (kind 1: the one
  // value), raw (kind 2: every element) or runs (kind 3: start and value of
  // each run, ended by -1); with withCount the kind is 11, 12 or 13 and the
  // element count follows it. An empty array is written uniform with the
  // value of values[0].
  void PutShorts(const int16_t* values, int32_t count, bool withCount);
  void PutBytes(const uint8_t* values, int32_t count, bool withCount);
  // Reads such an array of count elements (the stored count for kinds 11
  // to 13) into values, of which at most capacity are written; the element
  // count. An unknown kind leaves values as they are.
  int32_t GetShorts(int16_t* values, int32_t count, int32_t capacity);
  int32_t GetBytes(uint8_t* values, int32_t count, int32_t capacity);

  uint8_t* Buffer() { return m_buffer; }
  int32_t Position() const { return m_position; }

 private:
  template <class T>
  void Put(T value);
  template <class T>
  T Get();
  template <class T>
  void PutArray(const T* values, int32_t count, bool withCount);
  template <class T>
  int32_t GetArray(T* values, int32_t count, int32_t capacity);

  uint8_t m_buffer[kCapacity] = {};
  int32_t m_position = 0;
  int32_t m_end = kCapacity;
};

TirkEditStream& EditStream();

// A formatted text in storage: eight byte blobs, each addressed by a handle
// (0: no blob). Where the blobs are kept is the derived class's: it reads and
// writes a blob by handle. The object owns neither the document nor the
// blobs; freeing a handle set is its owner's task.
class TirkTextObjekt {
 public:
  TirkTextObjekt() = default;
  // Not virtual: releases nothing.
  ~TirkTextObjekt() = default;

  // Writes the eight blobs and keeps their handles; the handles held
  // before are overwritten, not freed.
  virtual void Store(TirkEditDocument& document);
  // Clears the document and reads the eight blobs into it.
  virtual void Load(TirkEditDocument& document);
  // A slot that does nothing.
  virtual void Reserved(int32_t) {}
  // At most capacity bytes of the blob into buffer; the count, 0 for handle 0.
  virtual int32_t ReadBlob(int32_t handle, uint8_t* buffer, int32_t capacity) = 0;
  // Stores length bytes; the new handle, 0 for a length of 0 or less.
  virtual int32_t WriteBlob(const uint8_t* buffer, int32_t length) = 0;

  // The writers, each on its own: encodes its part and returns the handle.
  int32_t WriteText(const TirkEditDocument& document);
  int32_t WriteLineBreaks(const TirkEditDocument& document);
  int32_t WriteParagraphs(const TirkEditDocument& document);
  int32_t WriteParagraphIndices(const TirkEditDocument& document);
  int32_t WriteCharFormats(const TirkEditDocument& document);
  int32_t WriteColours(const TirkEditDocument& document);
  int32_t WriteFormatIndices(const TirkEditDocument& document);
  int32_t WriteEffects(const TirkEditDocument& document);
  // The readers, each from its own handle; an empty blob leaves the
  // defaults ReadText gave (empty text, one default paragraph, no
  // character formats, paragraph 0, colour 1, format 0, no effects).
  void ReadText(TirkEditDocument& document);
  void ReadLineBreaks(TirkEditDocument& document);
  void ReadParagraphs(TirkEditDocument& document);
  void ReadParagraphIndices(TirkEditDocument& document);
  void ReadCharFormats(TirkEditDocument& document);
  void ReadColours(TirkEditDocument& document);
  void ReadFormatIndices(TirkEditDocument& document);
  void ReadEffects(TirkEditDocument& document);

  // Whether a blob is not what the writers make (a text without its end,
  // counts beyond the model, indices to formats or paragraphs the text
  // does not have, arrays of another length). Such a text is kept as it is
  // and not laid out.
  bool IsDamaged();

  // Word-store blobs: frees all eight (each handle becomes 0), or gives the
  // object a copy of each of the source's (0 copies to 0).
  void FreeBlobs();
  void CopyBlobs(const TirkTextObjekt& source);

  int32_t hText = 0;
  int32_t hLineBreaks = 0;
  int32_t hParagraphs = 0;
  int32_t hCharFormats = 0;
  int32_t hParagraphIndices = 0;
  int32_t hColours = 0;
  int32_t hFormatIndices = 0;
  int32_t hEffects = 0;

 protected:
  TirkTextObjekt(const TirkTextObjekt&) = default;
  TirkTextObjekt& operator=(const TirkTextObjekt&) = default;

 private:
  // Reads the blob of a handle into the stream; its size (0 or less: empty).
  int32_t Fetch(int32_t handle);
  int32_t Finish();
};

// A text object whose blobs live in the kernel's word store.
class WordStoreTextObjekt : public TirkTextObjekt {
 public:
  int32_t ReadBlob(int32_t handle, uint8_t* buffer, int32_t capacity) override;
  int32_t WriteBlob(const uint8_t* buffer, int32_t length) override;
};
