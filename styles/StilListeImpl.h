#pragma once

#include "styles/StilListe.h"

#include "store/FontNumbers.h"
#include "store/CadFile.h"

// The list operations, included by the file that instantiates a list.

template <class Record>
int32_t StilListe<Record>::Find(std::u16string_view name) const {
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (StyleNamesEqual(m_entries[i].name, name)) return static_cast<int32_t>(i);
  return -1;
}

template <class Record>
int32_t StilListe<Record>::Add(const Record& record) {
  m_entries.push_back(record);
  return Count();
}

template <class Record>
void StilListe<Record>::RemoveAt(int32_t i) {
  if (i < 0 || i >= Count()) return;
  m_entries.erase(m_entries.begin() + i);
}

template <class Record>
int32_t StilListe<Record>::Get(int32_t i, Record& record) const {
  if (i < 0 || i >= Count()) return 0;
  record = m_entries[static_cast<std::size_t>(i)];
  return 1;
}

template <class Record>
void StilListe<Record>::Set(int32_t i, const Record& record) {
  if (i < 0 || i >= Count()) return;
  m_entries[static_cast<std::size_t>(i)] = record;
}

template <class Record>
void StilListe<Record>::FromParameters() {
  if (m_entries.empty()) m_entries.emplace_back();
  Record& current = m_entries.front();
  current.name.assign(1, u'-');
  current.TakeParameters();
}

template <class Record>
int32_t StilListe<Record>::Read(CadFile& file, int32_t add) {
  for (int32_t word = file.ReadInt(); word != 0; word = file.ReadInt()) {
    Record record;
    if (!record.ReadBody(file, StyleRecordVersion(word))) return 1;
    if (add == 1) Add(record);
  }
  return 0;
}

template <class Record>
void StilListe<Record>::Write(CadFile& file) const {
  if (m_entries.empty()) return;
  file.WriteInt(Record::kTag);
  for (const Record& r : m_entries) {
    file.WriteInt(kStyleRecordVersion);
    r.WriteBody(file);
  }
  file.WriteInt(0);
}

template <class Record>
void StilListe<Record>::MarkFonts() const {
  for (const Record& r : m_entries) MarkFontUsed(r.Font());
}
