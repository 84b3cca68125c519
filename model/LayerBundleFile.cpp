#include "model/LayerBundleFile.h"

#include "model/ALayerTabelle.h"
#include "store/BinFile.h"

#include <vector>

namespace {

constexpr int32_t kTag = 65;
constexpr int32_t kKindPlain = 1;
constexpr int kMaxName = 260;
constexpr int32_t kMaxNumber = 32767;  // counts and numbers are int16 in the file

// The records kind 2 and above carry after the layers.
bool SkipExtraRecords(BinFile& file) {
  std::u16string key;
  for (file.ReadCString(key, kMaxName); !key.empty(); file.ReadCString(key, kMaxName)) {
    const int32_t m = file.ReadInt();
    if (m < 0) return false;
    for (int32_t i = 0; i < m; ++i) file.ReadInt();
  }
  return true;
}

// One bundle after its kind; into the bundle when it is not null.
bool ReadBundle(BinFile& file, int32_t kind, LayerBuendel* bundle, const ALayerTabelle* layers) {
  std::u16string name;
  file.ReadCString(name, kMaxName);
  const int count = file.ReadShort();
  if (count < 0) return false;
  std::vector<int32_t> members;
  members.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int32_t number = file.ReadShort();
    const int32_t layer = layers ? layers->GetMapping(number) : number;
    if (layer >= 0) members.push_back(layer);
  }
  if (bundle) {
    bundle->name = name;
    bundle->Resize(static_cast<int32_t>(members.size()));
    for (std::size_t j = 0; j < members.size(); ++j) bundle->SetLayer(static_cast<int32_t>(j), members[j]);
  }
  return kind < 2 || SkipExtraRecords(file);
}

}  // namespace

void WriteLayerBundleSection(BinFile& file, const LayerBuendelTabelle& bundles, const ALayerTabelle* layers) {
  file.WriteInt(kTag);
  for (int32_t b = 0; layers && b < bundles.GetCount(); ++b) {
    const LayerBuendel& bundle = *bundles.GetBundle(b);
    std::vector<int32_t> numbers;
    for (int32_t j = 0; j < bundle.GetCount(); ++j) {
      const int32_t layer = bundle.GetLayer(j);
      if (layers->IsDeleted(layer)) continue;
      const int32_t number = layers->GetMapping(layer);
      if (number >= 0 && number <= kMaxNumber) numbers.push_back(number);
    }
    // The count is an int16 in the file.
    if (numbers.size() > static_cast<std::size_t>(kMaxNumber)) numbers.resize(static_cast<std::size_t>(kMaxNumber));
    file.WriteInt(kKindPlain);
    file.WriteString(bundle.name);
    file.WriteShort(static_cast<int>(numbers.size()));
    for (int32_t n : numbers) file.WriteShort(n);
  }
  file.WriteInt(0);
}

bool ReadLayerBundleSection(BinFile& file, LayerBuendelTabelle& bundles, const ALayerTabelle* layers) {
  bundles.Clear();
  for (int32_t kind = file.ReadInt(); kind > 0; kind = file.ReadInt())
    if (!ReadBundle(file, kind, bundles.AddNew(), layers)) return false;
  return true;
}

bool SkipLayerBundleSection(BinFile& file) {
  for (int32_t kind = file.ReadInt(); kind > 0; kind = file.ReadInt())
    if (!ReadBundle(file, kind, nullptr, nullptr)) return false;
  return true;
}
