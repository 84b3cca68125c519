#include "model/LayerBundleFilter.h"

#include <string>

#include "model/ALayerTabelle.h"
#include "model/LayerText.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int kAllText = 12092;     // " Alle"
constexpr int kNewPrefixText = 13824;  // "Neu"

std::u16string Text(int id) { return tirk::platform::Utf8ToUtf16(tirk::res::Text(id)); }

}  // namespace

std::vector<std::u16string> BundleFilterEntries(const LayerBuendelTabelle& bundles) {
  std::vector<std::u16string> entries{Text(kAllText)};
  for (int32_t i = 0; i < bundles.GetCount(); ++i) entries.push_back(bundles.GetBundle(i)->name);
  return entries;
}

int32_t BundleFilterChoice(const LayerBuendelTabelle& bundles) {
  const LayerBuendel* current = bundles.GetBundle(bundles.GetCurrent());
  if (!current) return 0;
  const std::vector<std::u16string> entries = BundleFilterEntries(bundles);
  for (std::size_t k = 0; k < entries.size(); ++k)
    if (tirk::model::EqualNoCase(entries[k], current->name)) return static_cast<int32_t>(k);
  return 0;
}

void ApplyBundleFilter(LayerBuendelTabelle& bundles, int32_t choice, ALayerTabelle& layers) {
  const LayerBuendel* bundle = bundles.GetBundle(bundles.SetCurrent(choice - 1));
  const int32_t count = layers.GetLayerCount();
  std::vector<char> listed(static_cast<std::size_t>(count), bundle ? 0 : 1);
  if (bundle && bundle->IsShownBundle()) {
    for (int32_t n = 0; n < count; ++n) listed[static_cast<std::size_t>(n)] = !layers.IsOff(n);
  } else if (bundle) {
    for (int32_t j = 0; j < bundle->GetCount(); ++j) {
      const int32_t n = bundle->GetLayer(j);
      if (n >= 0 && n < count) listed[static_cast<std::size_t>(n)] = 1;
    }
  }
  for (int32_t n = 0; n < count; ++n) layers.SetListed(n, listed[static_cast<std::size_t>(n)]);
}

std::u16string CurrentBundleName(const LayerBuendelTabelle& bundles) {
  const LayerBuendel* current = bundles.GetBundle(bundles.GetCurrent());
  return current ? current->name : Text(kAllText);
}

std::u16string NewBundleName(const std::vector<std::u16string>& taken) {
  const std::u16string prefix = Text(kNewPrefixText);
  for (int n = 0;; ++n) {
    const std::u16string candidate = prefix + tirk::platform::Utf8ToUtf16(std::to_string(n));
    bool used = false;
    for (const std::u16string& t : taken) used = used || tirk::model::EqualNoCase(t, candidate);
    if (!used) return candidate;
  }
}
