// The light-map manager's element of the light-map scene file.

#include "Core/CoreXmlHelpers.h"
#include "PhotonMapping/RttmManager.h"
#include "Scene/RenderState.h"
#include "Texture/RttmTexture.h"
#include "Texture/TextureManager.h"
#include "Xml/Storable.h"
#include "Xml/XmlNode.h"

#include <algorithm>
#include <cmath>

namespace dadozur {
namespace {

const char* toneMappingName(int32_t type)
{
    switch (type) {
    case 0:
        return "exponential";
    case 1:
        return "adaptiveLog";
    default:
        return "unknown";
    }
}

XmlNode* firstElement(XmlNode* node)
{
    for (int i = 0; node && i < node->getChildCount(); ++i)
        if (auto* child = dynamic_cast<XmlNode*>(node->getChildAt(i)))
            return child;
    return nullptr;
}

bool readBool(const XmlNode& e, const char* name, bool current)
{
    return e.getAttribute(name) ? e.getAttributeString(name, "") == String("true") : current;
}

} // namespace

void RttmManager::save(SaveContext& context)
{
    if (context.cancelled || !context.file)
        return;
    File& f = *context.file;
    f.writeLine("<rttmManager>");
    f.write("<toneMappingParams ");
    f.writeAttribute("adaptiveLog_bias", m_adaptiveLogBias);
    f.writeAttribute("adaptiveLog_ldmax", m_adaptiveLogLdmax);
    f.writeAttribute("adaptiveLog_lwmax", m_adaptiveLogLwmax);
    f.writeAttribute("correctInterpolation", m_correctInterpolation);
    f.writeAttribute("exponential_exposure", m_exposure);
    f.writeAttribute("forceSoftwareFallback", m_forceSoftwareFallback);
    f.writeAttribute("toneMappingType", toneMappingName(m_toneMappingType));
    f.writeLine("/>");
    f.write("<rttmParamsDefault ");
    f.writeAttribute("floatTexture", false);
    f.writeAttribute("intensity", 1.0f);
    f.writeAttribute("packedTexture", false);
    f.writeLine("/>");
    f.write("<pmParamsDefault ");
    f.writeLine("/>");
    f.writeLine("<lights>");
    for (const auto& [id, light] : m_lights) {
        f.write("<light ");
        f.writeAttribute("id", id);
        f.writeLine(">");
        light->save(context);
        f.writeLine("</light>");
    }
    for (const auto& light : m_anonymousLights) {
        f.writeLine("<light>");
        light->save(context);
        f.writeLine("</light>");
    }
    f.writeLine("</lights>");
    f.writeLine("<rttmTextures>");
    for (const auto& texture : m_rttmTextures) {
        f.write("<texRef ");
        f.writeAttribute("id", static_cast<uint32_t>(TextureManager::getHandle(texture.get())));
        f.writeLine("/>");
    }
    f.writeLine("</rttmTextures>");
    f.writeLine("<lightMapper>");
    m_mapper->save(context);
    f.writeLine("</lightMapper>");
    f.writeLine("<lightGroups>");
    for (const auto& [id, group] : m_groups) {
        f.write("<lightGroup ");
        f.writeAttribute("id", id);
        f.writeAttribute("maxLuminance", group.maxLuminance);
        f.writeAttribute("dirty", group.dirty);
        f.writeAttribute("rendered", group.rendered);
        f.writeAttribute("ambientColorCache", group.ambientColor);
        f.writeLine(">");
        f.write("<rttmParams ");
        f.writeAttribute("floatTexture", group.floatTexture);
        f.writeAttribute("intensity", group.intensity);
        f.writeAttribute("packedTexture", group.packedTexture);
        f.writeLine("/>");
        f.write("<pmParams ");
        f.writeLine("/>");
        for (int32_t light : group.lights) {
            f.write("<lightID ");
            f.writeAttribute("id", light);
            f.writeLine("/>");
        }
        f.writeLine("</lightGroup>");
    }
    f.writeLine("</lightGroups>");
    f.writeLine("</rttmManager>");
}

void RttmManager::initFromXml(SaveContext& context)
{
    XmlNode* element = context.node;
    if (!element || element->getName() != "rttmManager")
        return;
    SaveContextNodeScope scope(context, element);
    reset();
    for (int i = 0; i < element->getChildCount(); ++i) {
        auto* child = dynamic_cast<XmlNode*>(element->getChildAt(i));
        if (!child)
            continue;
        const String name = child->getName();
        if (name == "toneMappingParams") {
            m_adaptiveLogBias = child->getAttributeFloat("adaptiveLog_bias", m_adaptiveLogBias);
            m_adaptiveLogLdmax = child->getAttributeFloat("adaptiveLog_ldmax", m_adaptiveLogLdmax);
            m_adaptiveLogLwmax = child->getAttributeFloat("adaptiveLog_lwmax", m_adaptiveLogLwmax);
            m_correctInterpolation = readBool(*child, "correctInterpolation", m_correctInterpolation);
            m_exposure = child->getAttributeFloat("exponential_exposure", m_exposure);
            m_forceSoftwareFallback = readBool(*child, "forceSoftwareFallback", m_forceSoftwareFallback);
            const String type = child->getAttributeString("toneMappingType", "");
            if (type == String("exponential"))
                m_toneMappingType = 0;
            else if (type == String("adaptiveLog"))
                m_toneMappingType = 1;
        } else if (name == "lights") {
            for (int k = 0; k < child->getChildCount(); ++k) {
                auto* entry = dynamic_cast<XmlNode*>(child->getChildAt(k));
                XmlNode* first = entry && entry->getName() == "light" ? firstElement(entry) : nullptr;
                if (!first)
                    continue;
                context.node = first;
                PMLightInterface* light = createLightFromElement(context);
                if (!light)
                    continue;
                addLight(entry->getAttributeInt("id", -1), light);
                light->release(); // the factory's reference
            }
        } else if (name == "rttmTextures") {
            // The light-mapped textures the texture manager read before.
            for (int k = 0; k < child->getChildCount(); ++k) {
                auto* texture = dynamic_cast<RttmTexture*>(readTexRef(dynamic_cast<XmlNode*>(child->getChildAt(k))));
                if (texture && std::find_if(m_rttmTextures.begin(), m_rttmTextures.end(), [&](const auto& known) {
                                   return known.get() == texture;
                               }) == m_rttmTextures.end())
                    m_rttmTextures.push_back(texture);
            }
        } else if (name == "lightMapper") {
            if (XmlNode* first = firstElement(child)) {
                context.node = first;
                m_mapper->initFromXml(context);
            }
        } else if (name == "lightGroups") {
            for (int k = 0; k < child->getChildCount(); ++k) {
                auto* entry = dynamic_cast<XmlNode*>(child->getChildAt(k));
                if (!entry || entry->getName() != "lightGroup")
                    continue;
                const int32_t id = entry->getAttributeInt("id", -1);
                if (!createLightGroup(id))
                    continue;
                LightGroup& group = m_groups[id];
                group.maxLuminance = entry->getAttributeFloat("maxLuminance", group.maxLuminance);
                group.dirty = readBool(*entry, "dirty", group.dirty);
                group.rendered = readBool(*entry, "rendered", group.rendered);
                group.ambientColor = entry->getAttributeColor3f("ambientColorCache", Color3f(0.0f, 0.0f, 0.0f));
                for (int j = 0; j < entry->getChildCount(); ++j) {
                    auto* item = dynamic_cast<XmlNode*>(entry->getChildAt(j));
                    if (!item)
                        continue;
                    if (item->getName() == "rttmParams") {
                        group.floatTexture = readBool(*item, "floatTexture", group.floatTexture);
                        group.intensity = item->getAttributeFloat("intensity", group.intensity);
                        group.packedTexture = readBool(*item, "packedTexture", group.packedTexture);
                    } else if (item->getName() == "lightID" && item->getAttribute("id")) {
                        const int32_t light = item->getAttributeInt("id", -1);
                        // -1 stands for every light; other ids must be known.
                        if (light == -1 || m_lights.count(light))
                            group.lights.insert(light);
                    }
                }
            }
        }
        // rttmParamsDefault, pmParamsDefault and unknown elements: nothing.
    }
    // The light-mapped textures read before this element get the switches.
    RttmTexture::setCorrectInterpolation(m_correctInterpolation);
    RttmTexture::setForceSoftwareFallback(m_forceSoftwareFallback);

    // Each group's light colour, as the computation found it from its lights.
    m_groupColours.clear();
    for (const auto& [id, group] : m_groups) {
        Color3f sum(0.0f, 0.0f, 0.0f);
        for (PMLightInterface* light : groupLights(group))
            if (light && light->isEnabled() && !(light->kindFlags() & PMLightInterface::kAmbient))
                sum += light->power();
        const float length = sum.length();
        m_groupColours[id] = length > 0.0f ? sum / length : Color3f(1.0f, 1.0f, 1.0f) / std::sqrt(3.0f);
    }
    // The registered textures take the groups' intensities, the ambient light
    // and the tone mapping, as a texture does when it joins the manager.
    applyLighting();
}

void RttmManager::render(RenderState& state) {
    for (const auto& [id, group] : m_groups) {
        if (!(group.intensity > 0.0f))
            continue;
        for (PMLightInterface* light : groupLights(group))
            if (light && light->isEnabled())
                light->renderGL(state);
    }
}

} // namespace dadozur
