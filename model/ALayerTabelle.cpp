#include "model/ALayerTabelle.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "kernel/undo_journal.h"
#include "model/LayerHost.h"
#include "model/LayerText.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

using tirk::model::EqualNoCase;
using tirk::model::LeadingNumber;
using tirk::model::NumberText;

ALayerTabelle g_LayerTable;
ALayerTabelle* g_CurLayerTable = &g_LayerTable;
int32_t g_LayerMap[ALayerTabelle::kLayerMapSize] = {};

ALayerTabelle::ALayerTabelle() { AddLayerZero(); }

ALayerTabelle::~ALayerTabelle() {
  for (int32_t k = m_blockCount - 1; k >= 0; --k) m_blocks[k].reset();
  m_blockCount = 0;
}

void ALayerTabelle::AddLayerZero() {
  ALayer zero;
  zero.name = u"0";
  zero.description = u"0";
  Add(zero);
}

void ALayerTabelle::Reset() {
  m_layerCount = 0;
  m_indexCount = 0;
  m_mappingMode = 0;
  m_sortMode = 1;
  AddLayerZero();
}

void ALayerTabelle::CopyFrom(const ALayerTabelle& source) {
  if (&source == this) return;
  Reset();
  for (int32_t i = 0; i < source.m_layerCount; ++i) {
    if (i < m_layerCount)
      Record(i) = source.Record(i);
    else
      Add(source.Record(i));
  }
  if (source.m_index) {
    if (!m_index) m_index = std::make_unique<int32_t[]>(static_cast<std::size_t>(m_blockCount) * kBlockSize);
    std::copy_n(source.m_index.get(), source.m_indexCount, m_index.get());
  } else {
    m_index.reset();
  }
  m_indexCount = source.m_indexCount;
}

int32_t ALayerTabelle::Add(const ALayer& layer) {
  const int32_t n = m_layerCount;
  if (n >= kMaxLayers) return 0;
  const int32_t b = n / kBlockSize;
  const int32_t s = n % kBlockSize;
  if (s == 0 && b >= m_blockCount) {
    m_blocks[b] = std::make_unique<ALayer[]>(kBlockSize);
    ++m_blockCount;
    if (m_index) {
      auto grown = std::make_unique<int32_t[]>(static_cast<std::size_t>(m_blockCount) * kBlockSize);
      std::copy_n(m_index.get(), m_indexCount, grown.get());
      m_index = std::move(grown);
    }
  }
  Record(n) = layer;
  if (m_index) m_index[m_indexCount] = n;
  ++m_layerCount;
  if (!(layer.flags & ALayer::kDeleted)) ++m_indexCount;
  return n;
}

ALayer* ALayerTabelle::GetLayer(int32_t n) { return InRange(n) ? &Record(n) : nullptr; }

const ALayer* ALayerTabelle::GetLayer(int32_t n) const { return InRange(n) ? &Record(n) : nullptr; }

int32_t ALayerTabelle::FindName(std::u16string_view text) const {
  for (int32_t i = 0; i < m_layerCount; ++i) {
    const ALayer& l = Record(i);
    if (!(l.flags & ALayer::kDeleted) && EqualNoCase(l.name, text)) return i;
  }
  return -1;
}

int32_t ALayerTabelle::FindNumber(int32_t number) const { return FindName(NumberText(number)); }

int32_t ALayerTabelle::FindDescription(std::u16string_view text) const {
  for (int32_t i = 0; i < m_layerCount; ++i) {
    const ALayer& l = Record(i);
    if (!(l.flags & ALayer::kDeleted) && EqualNoCase(l.description, text)) return i;
  }
  return -1;
}

namespace {

int32_t Visible(int32_t n) { return n < 0 ? -n - 1 : n; }

std::u16string& SharedName() {
  static std::u16string text;
  return text;
}

}  // namespace

int32_t ALayerTabelle::GetColour(int32_t n) const {
  n = Visible(n);
  return InRange(n) ? Record(n).colour : 1;
}

int32_t ALayerTabelle::GetLType(int32_t n) const {
  n = Visible(n);
  return InRange(n) ? Record(n).lineType : 1;
}

double ALayerTabelle::GetFactor(int32_t n) const {
  n = Visible(n);
  return InRange(n) ? Record(n).factor : 1.0;
}

double ALayerTabelle::GetHeight(int32_t n) const {
  n = Visible(n);
  return InRange(n) ? Record(n).zMin : 0.0;
}

const std::u16string& ALayerTabelle::GetName(int32_t n) const {
  if (InRange(n)) SharedName() = Record(n).name;
  return SharedName();
}

int32_t ALayerTabelle::GetNumber(int32_t n) const {
  int32_t v = 0;
  if (InRange(n)) LeadingNumber(Record(n).name, v);
  return v;
}

void ALayerTabelle::SetFactor(int32_t n, double x) {
  if (!InRange(n)) return;
  ALayer& l = Record(n);
  if (!(l.factor == x)) l.factor = x;
}

int ALayerTabelle::SetLayer(int32_t n, const ALayer& layer) {
  if (!InRange(n)) return 0;
  Record(n) = layer;
  return 1;
}

int ALayerTabelle::SetSortMode(int32_t mode) {
  m_sortMode = mode;
  SortIndex();
  return 1;
}

void ALayerTabelle::SortIndex() {
  if (!m_index) m_index = std::make_unique<int32_t[]>(static_cast<std::size_t>(m_blockCount) * kBlockSize);
  int32_t k = 0;
  for (int32_t i = 0; i < m_layerCount; ++i)
    if (!(Record(i).flags & ALayer::kDeleted)) m_index[k++] = i;
  // The count follows what was filled: a record overwritten as deleted
  // (SetLayer) must not leave a stale entry behind the live ones.
  m_indexCount = k;
  g_SortLayerTable = this;
  auto compare = m_sortMode == 1 ? CompareLayersByNumber : CompareLayersByDescription;
  std::stable_sort(m_index.get(), m_index.get() + k,
                   [compare](const int32_t& a, const int32_t& b) { return compare(&a, &b) < 0; });
}

int32_t ALayerTabelle::GetSortedIndex(int32_t position, int listed) {
  if (!m_index) SortIndex();
  if (!listed) return position >= 0 && position < m_indexCount ? m_index[position] : -1;
  int32_t seen = 0;
  for (int32_t e = 0; e < m_indexCount; ++e) {
    const int32_t n = m_index[e];
    if (!InRange(n) || (Record(n).flags & ALayer::kHidden)) continue;
    if (seen == position) return n;
    ++seen;
  }
  return -1;
}

void ALayerTabelle::GetNumberRange(int32_t& low, int32_t& high) const {
  low = -99999;
  high = 99999;
}

int ALayerTabelle::Flag(int32_t n, int32_t mask) const { return InRange(n) && (Record(n).flags & mask) != 0 ? 1 : 0; }

int ALayerTabelle::IsDeleted(int32_t n) const { return InRange(n) ? Flag(n, ALayer::kDeleted) : 1; }

int ALayerTabelle::IsListed(int32_t n) const { return InRange(n) && !(Record(n).flags & ALayer::kHidden) ? 1 : 0; }

int ALayerTabelle::ChangeFlag(int32_t n, int32_t mask, int on) {
  if (!InRange(n)) return 0;
  int32_t& f = Record(n).flags;
  const bool want = on != 0;
  if (((f & mask) != 0) == want) return 0;
  f = want ? (f | mask) : (f & ~mask);
  return 1;
}

void ALayerTabelle::PutFlag(int32_t n, int32_t mask, int on) {
  if (!InRange(n)) return;
  int32_t& f = Record(n).flags;
  f = on != 0 ? (f | mask) : (f & ~mask);
}

int ALayerTabelle::SetFrozen(int32_t n, int on) {
  if (!ChangeFlag(n, ALayer::kFrozen, on)) return 0;
  int32_t& f = Record(n).flags;
  if ((f & ALayer::kFrozen) && !(f & ALayer::kOff)) f |= ALayer::kOff;
  return 1;
}

void ALayerTabelle::SetListed(int32_t n, int listed) { PutFlag(n, ALayer::kHidden, listed == 0); }

void ALayerTabelle::ClearUsedFlags() {
  for (int32_t i = 0; i < m_layerCount; ++i) Record(i).flags &= ~(ALayer::kUsed | ALayer::kUsedIndirectly);
}

void ALayerTabelle::ClearMarks() {
  for (int32_t i = 0; i < m_layerCount; ++i) Record(i).flags &= ~ALayer::kMark;
}

void ALayerTabelle::UpdateUsedFlags() {
  ClearUsedFlags();
  GetLayerHost().MarkUsedLayers(*this);
}

void ALayerTabelle::ApplyOnOffChanges(const ALayerTabelle& snapshot) {
  std::vector<int32_t> wentOff;
  std::vector<int32_t> cameOn;
  for (int32_t i = 0; i < m_layerCount; ++i) {
    const int32_t now = Record(i).flags;
    if (now & ALayer::kDeleted) continue;
    const ALayer* before = snapshot.GetLayer(i);
    if (now & ALayer::kOff) {
      // Off now: it was on, is new, or its last switched-on element went off.
      if (!before || !(before->flags & ALayer::kOff) ||
          ((before->flags & ALayer::kVisibleMark) && !(now & ALayer::kVisibleMark)))
        wentOff.push_back(i);
    } else if (before && (before->flags & ALayer::kOff)) {
      cameOn.push_back(i);
    }
  }
  if (wentOff.empty() && cameOn.empty()) return;
  LayerHost& host = GetLayerHost();
  host.SwitchLayerElements(*this, wentOff, cameOn);
  host.ClearScene();
  host.RedrawActiveView();
}

void ALayerTabelle::SetMappingMode(int32_t mode) {
  m_mappingMode = mode;
  if (mode != 0) {
    std::fill_n(g_LayerMap, kLayerMapSize, -1);
  } else {
    for (int32_t i = 0; i < m_layerCount; ++i) Record(i).mapping = 0;
  }
}

void ALayerTabelle::SetMapping(int32_t n, int32_t target) {
  if (m_mappingMode != 0) {
    if (n >= 0 && n < kLayerMapSize) g_LayerMap[n] = target;
  } else if (InRange(n)) {
    Record(n).mapping = target;
  }
}

int32_t ALayerTabelle::GetMapping(int32_t n) const {
  if (n < 0) n = ~n;
  if (m_mappingMode == 0) return InRange(n) ? Record(n).mapping : -1;
  return n < kLayerMapSize ? g_LayerMap[n] : -1;
}

void ALayerTabelle::DeleteLayer(int32_t n) {
  if (!InRange(n)) return;
  // The index count follows only a real change: deleting a deleted layer
  // again must not make the sorted index lose a live layer.
  ALayer& layer = Record(n);
  if (layer.flags & ALayer::kDeleted) return;
  layer.flags |= ALayer::kDeleted;
  layer.mapping = 0;
  --m_indexCount;
}

void ALayerTabelle::RestoreLayer(int32_t n) {
  if (!InRange(n)) return;
  ALayer& layer = Record(n);
  if (!(layer.flags & ALayer::kDeleted)) return;
  layer.flags &= ~ALayer::kDeleted;
  ++m_indexCount;
}

void ALayerTabelle::DropLastLayer() {
  // Layer 0 is never dropped.
  if (m_layerCount > 1) --m_layerCount;
}

void MapLayerList(int32_t holder, const ALayerTabelle& table) {
  int32_t words[3] = {};
  MEMGETW(holder, words, 3);
  int32_t old = words[2];
  words[2] = 0;
  MEMSETW(holder, words, 3);
  int32_t mapped = 0;
  while (old > 0) {
    int32_t v = 0;
    old = LISPOP(old, v);
    const int32_t t = table.GetMapping(v);
    if (t >= 0) mapped = LISPUSH(mapped, t);
  }
  REVLIS(mapped);
  words[2] = mapped;
  MEMSETW(holder, words, 3);
}

int32_t ALayerTabelle::AddNumbered(int32_t number) {
  ALayer layer;
  layer.name = NumberText(number);
  layer.description = u"Layer" + NumberText(number);
  const int32_t n = Add(layer);
  if (n < 1) return 0;
  SortIndex();
  UNDOPUSH(kUndoLayerTable, LISPUSH(LISPUSH(0, 0), n), 0);
  return n;
}
