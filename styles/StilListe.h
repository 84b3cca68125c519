#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CadFile;

// One process-wide list of named styles of one kind (text styles, the
// styles of dimension chains, height marks and angle dimensions). The list
// belongs to the current drawing: emptied with it, filled when a drawing is
// loaded, extended when one is inserted, written with it. Entry 0 becomes
// the current-settings entry "-" once a style dialog has been opened: the
// dialog refills it from the document's parameters each time. Names are
// compared without regard to case and are not forced to be unique here
// (an inserted drawing brings its own "-").
//
// Record is the style record: a name of at most kStyleNameChars characters,
// kTag its sub-record tag, ReadBody and WriteBody its file body,
// TakeParameters its fields from the document's parameters, Font its
// program font number.
inline constexpr int32_t kStyleNameChars = 31;
inline constexpr int32_t kStyleRecordVersion = 3;

// The record version a file's version word stands for: 0 ends the list,
// another value below 2 is 1, above 3 is 3.
int32_t StyleRecordVersion(int32_t word);

template <class Record>
class StilListe {
 public:
  // The index of the first entry whose name equals the text without regard
  // to case; -1 when none.
  int32_t Find(std::u16string_view name) const;
  // Appends a copy; the new count.
  int32_t Add(const Record& record);
  void RemoveAt(int32_t i);
  // 1 and the entry, or 0 with the record untouched for an index outside the list.
  int32_t Get(int32_t i, Record& record) const;
  void Set(int32_t i, const Record& record);
  void Reset() { m_entries.clear(); }
  // Entry 0 becomes "-" with the document's current values.
  void FromParameters();
  // Records until the end mark (the file positioned behind the tag); add 1
  // appends them, 0 reads past them. 0, or 1 when a record holds a value
  // no style can take (the records before it stay). Stream errors pass
  // through as the stream's exceptions.
  int32_t Read(CadFile& file, int32_t add);
  // The tag, every entry and the end mark; nothing for an empty list.
  void Write(CadFile& file) const;
  void MarkFonts() const;
  int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }

 private:
  std::vector<Record> m_entries;
};

// Case-insensitive comparison of style names.
bool StyleNamesEqual(std::u16string_view a, std::u16string_view b);
