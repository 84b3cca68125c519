#include "Vexa/Object.h"

#include "DataStructures/String.h"
#include "Status/Exception.h"
#include "Thread/Semaphore.h"

#include <atomic>
#include <new>

namespace dadozur {

namespace {

std::atomic<Semaphore*> g_objectSemaphore{nullptr};

Semaphore* objectSemaphore()
{
    Semaphore* s = g_objectSemaphore.load(std::memory_order_acquire);
    if (s)
        return s;
    auto* created = new (std::nothrow) Semaphore();
    if (!created)
        throw new OutOfMemoryException("Vexa/Object", 25);
    // Two first objects on two threads: only one semaphore may win.
    Semaphore* expected = nullptr;
    if (!g_objectSemaphore.compare_exchange_strong(expected, created)) {
        delete created;
        return expected;
    }
    return created;
}

} // namespace

Semaphore* VexaObject::getObjectSemaphore() { return objectSemaphore(); }

VexaObject::VexaObject() : m_referenceCount(0)
{
    Semaphore* s = objectSemaphore();
    s->wait(kSemaphoreInfinite, "");
    m_referenceCount = 0;
    s->release();
}

VexaObject::VexaObject(const VexaObject&) : VexaObject() {}

VexaObject::~VexaObject() = default;

// The base answers its own name; every engine class answers its own through
// VEXA_CLASS_NAME.
const char* VexaObject::getClassName() const { return "VexaObject"; }

const char* VexaObject::getClassKey() const
{
    static const char* const key = internClassName("VexaObject");
    return key;
}

void VexaObject::addRef()
{
    Semaphore* s = objectSemaphore();
    s->wait(kSemaphoreInfinite, "");
    if (m_referenceCount != kUncounted)
        ++m_referenceCount;
    s->release();
}

void VexaObject::release()
{
    Semaphore* s = objectSemaphore();
    s->wait(kSemaphoreInfinite, "");
    if (m_referenceCount != kUncounted)
        --m_referenceCount;
    const int32_t count = m_referenceCount;
    s->release();
    if (count == kUncounted)
        return;
    if (count == 0) {
        delete this;
        return;
    }
    if (count < 0)
        throw new InvalidOperationException("Vexa/Object", 67);
}

void VexaObject::dropReference()
{
    Semaphore* s = objectSemaphore();
    s->wait(kSemaphoreInfinite, "");
    if (m_referenceCount != kUncounted)
        --m_referenceCount;
    s->release();
}

void VexaObject::makeUncounted() { m_referenceCount = kUncounted; }

const char* internClassName(const char* name) { return internName(name); }

} // namespace dadozur
