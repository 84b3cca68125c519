#pragma once

#include <cstdint>

// The per-context state of the exported interface, as far as saving and
// loading need it: the host's progress callback.
namespace dadozur {

// Called with (phase code, address of the progress 0..1); the answer
// kProgressCancel asks the engine to stop.
using ProgressCallback = int (*)(int32_t phase, double* progress);
constexpr int kProgressCancel = 0x3105;

class TirkPerContextData {
public:
    TirkPerContextData() = default;
    virtual ~TirkPerContextData() = default;

    ProgressCallback getProgressCallback() const { return m_progressCallback; }
    void setProgressCallback(ProgressCallback callback) { m_progressCallback = callback; }

private:
    ProgressCallback m_progressCallback = nullptr;
};

} // namespace dadozur
