#include "Texture/TextureManager.h"

#include "Core/CoreRuntime.h"

#include <mutex>
#include <unordered_map>

namespace dadozur {

namespace {
struct Handles {
    std::mutex lock;
    uint32_t counter = 0;
    std::unordered_map<const CoreTexture*, uint32_t> byTexture;
    std::unordered_map<uint32_t, CoreTexture*> byHandle;
};

Handles& handles()
{
    static Handles* h = new Handles; // outlives every texture
    return *h;
}
} // namespace

uint32_t TextureManager::getHandle(CoreTexture* texture)
{
    if (!texture)
        return 0;
    Handles& h = handles();
    std::lock_guard<std::mutex> guard(h.lock);
    auto it = h.byTexture.find(texture);
    if (it != h.byTexture.end())
        return it->second;
    const uint32_t handle = ++h.counter;
    h.byTexture.emplace(texture, handle);
    h.byHandle.emplace(handle, texture);
    return handle;
}

CoreTexture* TextureManager::getTexture(uint32_t handle)
{
    Handles& h = handles();
    {
        std::lock_guard<std::mutex> guard(h.lock);
        auto it = h.byHandle.find(handle);
        if (handle != 0 && it != h.byHandle.end())
            return it->second;
    }
    return coreDefaultTexture();
}

void TextureManager::forget(CoreTexture* texture)
{
    Handles& h = handles();
    std::lock_guard<std::mutex> guard(h.lock);
    auto it = h.byTexture.find(texture);
    if (it == h.byTexture.end())
        return;
    h.byHandle.erase(it->second);
    h.byTexture.erase(it);
}

} // namespace dadozur
