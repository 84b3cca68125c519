#pragma once

#include "DataStructures/DynamicArray.h"
#include "DataStructures/HashTable.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

// A growable array whose elements are filed under object ids, with an index
// from id to positions so all elements of one object are found and removed
// without a scan. Removal fills holes from the end.
namespace dadozur {

template <class T> class DynamicArrayWithIds {
public:
    DynamicArrayWithIds() = default;

    void add(const T& element, int32_t id)
    {
        const int32_t n = m_elements.size();
        m_idMap.insert(id, n);
        try {
            m_elements.push(element);
            try {
                m_ids.push(id);
            } catch (...) {
                m_elements.truncate(n);
                throw;
            }
        } catch (...) {
            m_idMap.remove(id, n);
            throw;
        }
    }

    T& get(int32_t index) { return m_elements[index]; }
    const T& get(int32_t index) const { return m_elements[index]; }
    int32_t size() const { return m_elements.size(); }
    int32_t getId(int32_t index) const { return m_ids[index]; }

    void reserve(int32_t n)
    {
        m_elements.reserve(n);
        m_ids.reserve(n);
    }

    int32_t lastId() const { return m_ids.last(); }
    bool hasId(int32_t id) const { return m_idMap.contains(id); }

    DynamicArray<int32_t> getIndices(int32_t id) const
    {
        DynamicArray<int32_t> result;
        for (auto* e = m_idMap.find(id); e; e = m_idMap.findNext(e, id))
            result.push(e->value);
        return result;
    }

    void removeAt(int32_t index)
    {
        const int32_t n = m_elements.size();
        const int32_t id = m_ids[index];
        m_idMap.remove(id, index);
        if (index < n - 1) {
            const int32_t lastId = m_ids[n - 1];
            for (auto* e = m_idMap.find(lastId); e; e = m_idMap.findNext(e, lastId)) {
                if (e->value == n - 1) {
                    e->value = index;
                    break;
                }
            }
        }
        m_elements.removeAndFillWithLast(index);
        m_ids.removeAndFillWithLast(index);
    }

    void removeId(int32_t id)
    {
        if (!m_idMap.contains(id))
            return;
        // Holes are filled from the largest index down, so an element moved into
        // a hole never belongs to the id being removed.
        DynamicArray<int32_t> order = getIndices(id);
        std::sort(order.begin(), order.end());
        for (int32_t k = order.size() - 1; k >= 0; --k) {
            const int32_t d = order[k];
            const int32_t last = m_elements.size() - 1;
            m_idMap.remove(id, d);
            if (last != d) {
                m_idMap.insertUnique(m_ids[last], last) = d;
                m_elements[d] = m_elements[last];
                m_ids[d] = m_ids[last];
            }
            m_elements.truncate(last);
            m_ids.truncate(last);
        }
    }

    T pop()
    {
        const int32_t id = m_ids.last();
        const int32_t n = m_elements.size();
        m_idMap.remove(id, n - 1);
        m_ids.pop();
        return m_elements.pop();
    }

    void clear()
    {
        m_elements.clear();
        m_ids.clear();
        m_idMap.clear();
    }

    // Read access for savers and drawers.
    const DynamicArray<T>& getElements() const { return m_elements; }
    const DynamicArray<int32_t>& getIds() const { return m_ids; }

private:
    DynamicArray<T> m_elements;
    DynamicArray<int32_t> m_ids;
    HashTable<int32_t, int32_t> m_idMap;
};

} // namespace dadozur
