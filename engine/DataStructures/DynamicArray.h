#pragma once

#include "Status/Exception.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <new>
#include <type_traits>
#include <utility>

// Growable array with guarded access. Grows by a quarter (at least one slot)
// or by a fixed increment and always keeps one free slot.
namespace dadozur {

template <class T> class DynamicArray {
public:
    DynamicArray() : m_capacity(0), m_count(0), m_increment(0), m_items(allocateSlots(4, 64)) { m_capacity = 4; }

    explicit DynamicArray(int32_t initialCapacity)
        : m_capacity(0), m_count(0), m_increment(0), m_items(allocateSlots(initialCapacity > 0 ? initialCapacity : 1, 79))
    {
        m_capacity = initialCapacity > 0 ? initialCapacity : 1;
    }

    DynamicArray(const DynamicArray& other)
        : m_capacity(0), m_count(0), m_increment(other.m_increment), m_items(allocateSlots(slotsFor(other), 109))
    {
        m_capacity = slotsFor(other);
        copyElements(m_items, other.m_items, other.m_count);
        m_count = other.m_count;
    }

    DynamicArray(DynamicArray&& other) noexcept
        : m_capacity(other.m_capacity), m_count(other.m_count), m_increment(other.m_increment), m_items(other.m_items)
    {
        other.m_capacity = 0;
        other.m_count = 0;
        other.m_items = nullptr;
    }

    ~DynamicArray() { delete[] m_items; }

    DynamicArray& operator=(const DynamicArray& other)
    {
        if (this == &other)
            return *this;
        delete[] m_items;
        m_items = nullptr;
        m_capacity = 0;
        m_count = 0;
        T* block = allocateSlots(slotsFor(other), 418);
        copyElements(block, other.m_items, other.m_count);
        m_items = block;
        m_capacity = slotsFor(other);
        m_count = other.m_count;
        m_increment = other.m_increment;
        return *this;
    }

    DynamicArray& operator=(DynamicArray&& other) noexcept
    {
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_count, other.m_count);
        std::swap(m_increment, other.m_increment);
        std::swap(m_items, other.m_items);
        return *this;
    }

    int32_t size() const { return m_count; }
    int32_t capacity() const { return m_capacity; }
    int32_t getIncrement() const { return m_increment; }
    void setIncrement(int32_t increment) { m_increment = increment > 0 ? increment : 0; }
    T* getData() { return m_items; }
    const T* getData() const { return m_items; }
    T* begin() { return m_items; }
    T* end() { return m_items + m_count; }
    const T* begin() const { return m_items; }
    const T* end() const { return m_items + m_count; }

    void clear() { m_count = 0; }

    void push(const T& value)
    {
        // A failed growth can leave the array without a free slot; grow before
        // storing so nothing is written past the block.
        if (m_count >= m_capacity) {
            const T copy(value);
            grow();
            m_items[m_count++] = copy;
        } else {
            m_items[m_count++] = value;
        }
        if (m_count == m_capacity)
            grow();
    }

    T pop()
    {
        if (m_count <= 0) {
            std::cerr << "DynamicArray<T>::pop(" << m_count << ") EXCEPTION" << std::endl;
            throw new IndexOutOfRangeException(kSource, 344, -1);
        }
        --m_count;
        return m_items[m_count];
    }

    T last()
    {
        if (m_count <= 0) {
            std::cerr << "DynamicArray<T>::last() EXCEPTION" << std::endl;
            throw new IndexOutOfRangeException(kSource, 227, 0);
        }
        return m_items[m_count - 1];
    }

    T last() const
    {
        if (m_count <= 0) {
            std::cerr << "DynamicArray<T>::last() EXCEPTION" << std::endl;
            throw new IndexOutOfRangeException(kSource, 241, 0);
        }
        return m_items[m_count - 1];
    }

    T& operator[](int32_t index)
    {
        if (index < 0 || index >= m_count)
            indexError(index, 386);
        return m_items[index];
    }

    const T& operator[](int32_t index) const
    {
        if (index < 0 || index >= m_count)
            indexError(index, 401);
        return m_items[index];
    }

    void removeAndFillWithLast(int32_t index)
    {
        if (index < 0 || index >= m_count) {
            std::cerr << "DynamicArray<T>::removeAndFillWithLast(" << index << "/" << m_count << ") EXCEPTION"
                      << std::endl;
            throw new IndexOutOfRangeException(kSource, 297, index);
        }
        --m_count;
        if (index != m_count)
            m_items[index] = m_items[m_count];
    }

    void reserve(int32_t index)
    {
        if (index < m_capacity)
            return;
        if (index <= grownCapacity()) {
            grow(172);
            return;
        }
        if (index == INT32_MAX)
            throw new OutOfMemoryException(kSource, 172);
        replaceBlock(index + 1, 172);
    }

    void compact() { replaceBlock(m_count + 1, 369); }

    void truncate(int32_t n)
    {
        if (n >= 0 && n < m_count)
            m_count = n;
    }

    // Arrays of engine-object pointers: every element gives back its reference.
    void releaseAll()
        requires std::is_pointer_v<T>
    {
        for (int32_t i = 0; i < m_count; ++i) {
            if (m_items[i]) {
                auto* object = m_items[i];
                m_items[i] = nullptr;
                object->release();
            }
        }
    }

    // Arrays of owned object pointers: every element is destroyed.
    void deleteAll()
        requires std::is_pointer_v<T>
    {
        for (int32_t i = 0; i < m_count; ++i) {
            if (m_items[i]) {
                auto* object = m_items[i];
                m_items[i] = nullptr;
                delete object;
            }
        }
    }

private:
    static constexpr const char* kSource = "DataStructures/DynamicArray";

    static int32_t slotsFor(const DynamicArray& other) { return other.m_capacity > 0 ? other.m_capacity : 1; }

    // A block whose byte size does not fit 32 bits is refused like a failed allocation.
    static T* allocateSlots(int32_t n, int line)
    {
        if (n <= 0 || static_cast<uint64_t>(n) * sizeof(T) > 0xFFFFFFFFull)
            throw new OutOfMemoryException(kSource, line);
        T* p = new (std::nothrow) T[static_cast<size_t>(n)];
        if (!p)
            throw new OutOfMemoryException(kSource, line);
        return p;
    }

    static void copyElements(T* to, const T* from, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            to[i] = from[i];
    }

    [[noreturn]] void indexError(int32_t index, int line) const
    {
        std::cerr << "DynamicArray<T>::operator[](" << index << "/" << m_count << ") EXCEPTION" << std::endl;
        throw new IndexOutOfRangeException(kSource, line, index);
    }

    int32_t grownCapacity() const
    {
        if (m_increment != 0)
            return static_cast<int32_t>(std::min<int64_t>(int64_t(m_capacity) + m_increment, INT32_MAX));
        const int64_t c = static_cast<int64_t>(m_capacity * 1.25);
        return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(c, int64_t(m_capacity) + 1), INT32_MAX));
    }

    void grow(int line = 448)
    {
        if (m_capacity == INT32_MAX)
            throw new OutOfMemoryException(kSource, line);
        replaceBlock(grownCapacity(), line);
    }

    void replaceBlock(int32_t newCapacity, int line)
    {
        T* block = allocateSlots(newCapacity, line);
        for (int32_t i = 0; i < m_count; ++i)
            block[i] = std::move(m_items[i]);
        delete[] m_items;
        m_items = block;
        m_capacity = newCapacity;
    }

    int32_t m_capacity;
    int32_t m_count;
    int32_t m_increment;
    T* m_items;
};

} // namespace dadozur
