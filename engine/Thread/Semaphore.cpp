#include "Thread/Semaphore.h"

#include "Status/Exception.h"

#include <chrono>

namespace dadozur {

namespace {
constexpr int32_t kMaximumCount = 200;
}

Semaphore::Semaphore() = default;
Semaphore::~Semaphore() = default;

int32_t Semaphore::wait(int32_t milliseconds, const char* text)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (milliseconds < 0) {
        m_available.wait(lock, [this] { return m_count > 0; });
    } else if (!m_available.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_count > 0; })) {
        lock.unlock();
        throw new SemaphoreTimeoutException("Thread/Semaphore", 54, text ? text : "");
    }
    --m_count;
    return kSemaphoreWaitOk;
}

void Semaphore::release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_count >= kMaximumCount)
            return;
        ++m_count;
    }
    m_available.notify_one();
}

void SemaphoreLock::acquire(int32_t milliseconds, const char* text)
{
    if (m_semaphore && !m_held) {
        m_semaphore->wait(milliseconds, text);
        m_held = true;
    }
}

void SemaphoreLock::release()
{
    if (m_semaphore && m_held) {
        m_semaphore->release();
        m_held = false;
    }
}

} // namespace dadozur
