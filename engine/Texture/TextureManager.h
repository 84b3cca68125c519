#pragma once

// The engine's registry of textures. Every texture enters it when it is made
// and leaves it when it goes; each gets a non-negative handle, the number the
// exported interface hands the host in place of a texture address and the
// scene file uses in its texture references. The manager runs the per-frame
// update of all textures and writes and reads the element "textureManager".

#include "Vexa/Pointer.h"
#include "Xml/Storable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace dadozur {

class CoreTexture;
class XmlNode;
struct RenderState;

class RttmManager;

class TextureManager : public Storable {
public:
    // The one manager, made on the first call (null when it cannot be made).
    static TextureManager* instance();

    // The texture's handle, handing out the lowest free number from where the
    // last search ended when it has none; -1 for null.
    static int32_t getHandle(CoreTexture* texture);
    // The texture of a handle; 0, a negative number or one not in use gives
    // the runtime's default texture.
    static CoreTexture* getTexture(int64_t handle);

    // Called by every texture constructor; does nothing while a scene is read.
    void registerTexture(CoreTexture* texture);
    // Called by every texture destructor; the freed number is handed out next.
    void removeTexture(CoreTexture* texture);
    // Forgets every handle but the default texture's 0; the textures
    // themselves stay.
    void clear();
    // update(state) on every registered texture, in handle order.
    void prepareTextures(RenderState& state);
    // The texture one texture element describes (made, found or referred
    // to), or null for an unknown element.
    CoreTexture* asCoreTexture(XmlNode* node, SaveContext& context);
    // Whether the texture has a handle.
    bool isRegistered(const CoreTexture* texture) const { return m_handleOf.count(texture) != 0; }
    int32_t getTextureCount() const { return static_cast<int32_t>(m_textureOf.size()); }
    // Calls visit with every registered texture, in the order of the handles.
    template <class Visit> void forEachTexture(Visit visit) const
    {
        for (const auto& entry : m_textureOf)
            visit(entry.second);
    }

    void initFromXml(SaveContext& context) override;
    void save(SaveContext& context) override;

    // The light-map manager, made on the first call.
    RttmManager* getRttmManager();

private:
    TextureManager() = default;
    ~TextureManager();
    int32_t handleOf(CoreTexture* texture);
    CoreTexture* textureOf(int64_t handle) const;

    std::unordered_map<const CoreTexture*, int32_t> m_handleOf;
    std::map<int32_t, CoreTexture*> m_textureOf;
    int32_t m_nextHandle = 0;
    bool m_loading = false;
    // The textures a scene file made: nothing else may hold them (a
    // background picture is held by its handle only). Released by clear.
    std::vector<Pointer<CoreTexture>> m_loaded;
    std::unique_ptr<RttmManager> m_rttmManager;
};

} // namespace dadozur
