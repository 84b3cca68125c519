#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A counting semaphore (initial count 1, at most 200) used as a lock that any
// thread may give back.
namespace dadozur {

constexpr int32_t kSemaphoreInfinite = -1;
constexpr int32_t kSemaphoreWaitOk = 0;

class Semaphore {
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Waits at most milliseconds (kSemaphoreInfinite: no limit); a time-out
    // raises SemaphoreTimeoutException carrying text.
    int32_t wait(int32_t milliseconds, const char* text);
    void release();

private:
    std::mutex m_mutex;
    std::condition_variable m_available;
    int32_t m_count = 1;
};

// Scope guard: gives the semaphore back when the scope is left, also by an exception.
class SemaphoreLock {
public:
    explicit SemaphoreLock(Semaphore* semaphore) : m_semaphore(semaphore) {}
    ~SemaphoreLock() { release(); }
    SemaphoreLock(const SemaphoreLock&) = delete;
    SemaphoreLock& operator=(const SemaphoreLock&) = delete;

    void acquire(int32_t milliseconds, const char* text);
    void release();
    bool isHeld() const { return m_held; }

private:
    Semaphore* m_semaphore;
    bool m_held = false;
};

} // namespace dadozur
