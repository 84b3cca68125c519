#include "APIs/VlmContext.h"

#include "APIs/TirkPerContextData.h"
#include "PhotonMapping/PMLights.h"
#include "PhotonMapping/RttmManager.h"
#include "Texture/TextureManager.h"
#include "Xml/XmlNode.h"

#include <cstdio>

namespace dadozur {
namespace {

// The reporter's hook knows no object: the one per-context record holds the context.
int bridge(TirkReporter::ReportRecord& record)
{
    TirkPerContextData* data = findPerContextData();
    if (!data || !data->vlmContext)
        return 0x3104;
    return data->vlmContext->deliver(record);
}

void beep()
{
    // No sound device is assumed: the terminal bell stands for the short tone.
    std::fputc('\a', stderr);
}

} // namespace

VlmContext::VlmContext() : reporter(new TirkReporter())
{
    reporter->setHook(bridge);
    if (TextureManager* textures = TextureManager::instance())
        textures->getRttmManager()->setReporter(reporter);
}

VlmContext::~VlmContext()
{
    if (TextureManager* textures = TextureManager::instance())
        if (RttmManager* manager = textures->getRttmManager(); manager && manager->reporter() == reporter)
            manager->setReporter(nullptr);
    lights.clear();
    lightEnabled.clear();
    delete reporter;
}

int VlmContext::deliver(TirkReporter::ReportRecord& record)
{
    if (!callback)
        return 0x3104;
    progress = &record;
    struct Reset {
        const TirkReporter::ReportRecord*& field;
        ~Reset() { field = nullptr; }
    } reset{progress};
    double value = static_cast<double>(record.level3) * 0.99 + 0.01;
    return callback(record.phase, &value);
}

void VlmContext::save(SaveContext& context)
{
    // Written whatever the context's cancel flag says, and without a report.
    if (!context.file)
        return;
    File& file = *context.file;
    file.writeLine("<vlmcontext ");
    file.writeAttribute("paramTarget", paramTarget);
    file.writeAttribute("paramTargetKey", paramTargetKey);
    file.writeLine(">");
    file.writeLine("</vlmcontext>");
}

void VlmContext::initFromXml(SaveContext& context)
{
    XmlNode* element = context.node;
    if (!element || element->getName() != "vlmcontext")
        return;
    SaveContextNodeScope scope(context, element);
    paramTarget = element->getAttributeInt("paramTarget", 0);
    paramTargetKey = element->getAttributeInt("paramTargetKey", 0);
    XmlNode* table = element->getChild("lights");
    if (!table)
        return;
    for (int i = 0; i < table->getChildCount(); ++i) {
        auto* entry = dynamic_cast<XmlNode*>(table->getChildAt(i));
        if (!entry)
            continue;
        XmlNode* first = nullptr;
        for (int k = 0; k < entry->getChildCount() && !first; ++k)
            first = dynamic_cast<XmlNode*>(entry->getChildAt(k));
        if (!first) {
            beep();
            continue;
        }
        const int32_t id = entry->getAttributeInt("id", 0);
        const bool enabled =
            !entry->getAttribute("enabled") || entry->getAttributeString("enabled", "") == String("true");
        context.node = first;
        PMLightInterface* light = createLightFromElement(context);
        if (!light)
            continue;
        lights[id] = light;
        light->release(); // the factory's reference: the table holds its own
        lightEnabled[id] = enabled;
    }
}

void VlmContext::renderGL(RenderState& state)
{
    for (const auto& [id, light] : lights) {
        const auto enabled = lightEnabled.find(id);
        if (light && enabled != lightEnabled.end() && enabled->second)
            light->renderGL(state);
    }
    if (TextureManager* textures = TextureManager::instance())
        textures->getRttmManager()->render(state);
}

} // namespace dadozur
