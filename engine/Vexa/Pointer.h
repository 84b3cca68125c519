#pragma once

#include "Status/Exception.h"

#include <cstddef>
#include <type_traits>
#include <utility>

// Holds one counted reference to an engine object.
namespace dadozur {

template <class T> class Pointer {
public:
    Pointer() : m_object(nullptr) {}
    Pointer(std::nullptr_t) : m_object(nullptr) {}
    Pointer(T* object) : m_object(object)
    {
        if (m_object)
            m_object->addRef();
    }
    Pointer(const Pointer& other) : Pointer(other.m_object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Pointer(const Pointer<U>& other) : Pointer(static_cast<T*>(other.get()))
    {
    }
    Pointer(Pointer&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }

    ~Pointer()
    {
        if (m_object)
            m_object->release();
    }

    // The new object is counted before the old one is released, so assigning
    // the object already held never lets its count reach zero.
    Pointer& operator=(T* object)
    {
        T* old = m_object;
        m_object = object;
        if (m_object)
            m_object->addRef();
        if (old)
            old->release();
        return *this;
    }
    Pointer& operator=(const Pointer& other) { return *this = other.m_object; }
    Pointer& operator=(Pointer&& other)
    {
        if (this != &other) {
            T* old = m_object;
            m_object = other.m_object;
            other.m_object = nullptr;
            if (old)
                old->release();
        }
        return *this;
    }

    T* get() const { return m_object; }
    T* getOrThrow() const
    {
        if (!m_object)
            throw new NullPointerException("Vexa/Pointer", 69);
        return m_object;
    }
    T* operator->() const
    {
        if (!m_object)
            throw new NullPointerException("Vexa/Pointer", 81);
        return m_object;
    }
    T& operator*() const
    {
        if (!m_object)
            throw new NullPointerException("Vexa/Pointer", 87);
        return *m_object;
    }

    // Gives up the held reference without releasing it: the caller owns it now.
    T* detach()
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const Pointer& other) const { return m_object == other.m_object; }
    bool operator==(const T* object) const { return m_object == object; }

private:
    T* m_object;
};

} // namespace dadozur
