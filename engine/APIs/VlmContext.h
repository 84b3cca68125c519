#pragma once

// The light-map side of the per-context state: the host's progress callback,
// the reporter through which the light mapper's reports reach it, the target
// of per-object parameters and the lights a loaded scene brought along. Its
// element "vlmcontext" is written inside the per-context element.

#include "APIs/TirkReporter.h"
#include "Core/RenderGLInterface.h"
#include "Vexa/Pointer.h"
#include "Xml/Storable.h"

#include <cstdint>
#include <map>

namespace dadozur {

class PMLightInterface;

class VlmContext : public Storable, public RenderGLInterface {
public:
    using HostCallback = int (*)(int phase, void* data);

    // Makes the reporter, hooks it to the bridge and registers it with the
    // light-map manager.
    VlmContext();
    ~VlmContext() override;
    VlmContext(const VlmContext&) = delete;
    VlmContext& operator=(const VlmContext&) = delete;

    void initFromXml(SaveContext& context) override;
    void save(SaveContext& context) override;
    // The enabled lights of the table, then the light-map manager's state.
    void renderGL(RenderState& state) override;

    // The bridge from the reporter to the host: 0x3104 without a callback,
    // else the host's answer to (phase, 0.01 + 0.99 x overall progress).
    int deliver(TirkReporter::ReportRecord& record);

    TirkReporter* reporter = nullptr;
    HostCallback callback = nullptr;
    // The record of the report being delivered; null outside the callback.
    const TirkReporter::ReportRecord* progress = nullptr;
    std::map<int32_t, Pointer<PMLightInterface>> lights;
    std::map<int32_t, bool> lightEnabled;
    // 2: per-object parameters go to the object paramTargetKey; else global.
    int32_t paramTarget = 3;
    int32_t paramTargetKey = 0;
};

} // namespace dadozur
