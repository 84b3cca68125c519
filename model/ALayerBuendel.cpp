#include "model/ALayerBuendel.h"

#include "model/LayerText.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int kShownBundleText = 12100;

const std::u16string& ShownBundleName() {
  static const std::u16string name = tirk::platform::Utf8ToUtf16(tirk::res::Text(kShownBundleText));
  return name;
}

}  // namespace

LayerBuendelTabelle g_LayerBundles;

bool LayerBuendel::IsShownBundle() const { return name == ShownBundleName(); }

void LayerBuendelTabelle::AddShownBundle() {
  if (LayerBuendel* b = AddNew()) b->name = ShownBundleName();
}

LayerBuendel* LayerBuendelTabelle::AddNew() {
  if (GetCount() >= kMaxBundles) return nullptr;
  m_bundles.push_back(std::make_unique<LayerBuendel>());
  return m_bundles.back().get();
}

void LayerBuendelTabelle::SelectByName(const std::u16string& name) {
  m_current = -1;
  for (int32_t i = 0; i < GetCount(); ++i)
    if (tirk::model::EqualNoCase(m_bundles[static_cast<std::size_t>(i)]->name, name)) {
      m_current = i;
      return;
    }
}
