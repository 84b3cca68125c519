#pragma once

#include <cstdint>

// Root of every long-lived engine object: a class name, an interned class key
// and a reference count changed under one process-wide lock. The holder that
// drops the last reference deletes the object.
namespace dadozur {

class Semaphore;

class VexaObject {
public:
    // Objects that live as long as the engine is initialised carry this count
    // and are never counted or deleted by release().
    static constexpr int32_t kUncounted = -66666;

    VexaObject();
    VexaObject(const VexaObject&);
    VexaObject& operator=(const VexaObject&) { return *this; } // the count stays with the object
    virtual ~VexaObject();

    virtual const char* getClassName() const;
    virtual const char* getClassKey() const;

    void addRef();
    void release();
    // Drops one reference without ever deleting, even at 0.
    void dropReference();
    int32_t getReferenceCount() const { return m_referenceCount; }
    void makeUncounted();

    // The lock of all counts (created by the first object, never destroyed).
    static Semaphore* getObjectSemaphore();

private:
    int32_t m_referenceCount;
};

// Interns a class name once and keeps the pointer.
const char* internClassName(const char* name);

} // namespace dadozur

// Gives an engine class its class name and interned class key.
#define VEXA_CLASS_NAME(NAME)                                                      \
    const char* getClassName() const override { return #NAME; }                   \
    const char* getClassKey() const override                                      \
    {                                                                              \
        static const char* const key = ::dadozur::internClassName(#NAME);          \
        return key;                                                                \
    }
