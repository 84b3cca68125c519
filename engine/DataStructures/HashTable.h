#pragma once

#include "Status/Exception.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>

// Chained hash table with prime bucket counts and multimap behaviour.
//
// Integer keys land in bucket (uint32 bit pattern) mod bucketCount. Pointer
// keys are kept and compared in full and their whole address takes part in
// the bucket choice, so two objects never share a key. Keys of type
// const char* are names: every operation interns them first, so equal names
// meet in one entry.
namespace dadozur {

const char* internName(const char* name);

namespace hashtable_detail {
extern const uint32_t kPrimes[29];
}

template <class K, class V> class HashTable {
public:
    struct Entry {
        K key;
        V value;
        Entry* next;
    };

    HashTable()
    {
        m_buckets = static_cast<Entry**>(std::calloc(13, sizeof(Entry*)));
        if (!m_buckets)
            throw new OutOfMemoryException(kSource, 77);
    }

    ~HashTable()
    {
        clear();
        std::free(m_buckets);
    }

    HashTable(const HashTable&) = delete;

    // Tables are not assignable.
    HashTable& operator=(const HashTable&) { throw new TodoException(kSource, 459); }

    uint32_t size() const { return m_entryCount; }
    uint32_t getBucketCount() const { return m_bucketCount; }
    uint32_t getThreshold() const { return m_threshold; }

    bool contains(K key) const { return find(key) != nullptr; }

    Entry* find(K key) const { return findNormalised(normalise(key)); }

    Entry* findNext(Entry* previous, K key) const
    {
        if (!previous)
            return find(key);
        key = normalise(key);
        for (Entry* e = previous->next; e; e = e->next)
            if (e->key == key)
                return e;
        return nullptr;
    }

    Entry* nextEntry(Entry* entry) const
    {
        uint32_t start = 0;
        if (entry) {
            if (entry->next)
                return entry->next;
            start = bucketOf(entry->key) + 1;
        }
        for (uint32_t b = start; b < m_bucketCount; ++b)
            if (m_buckets[b])
                return m_buckets[b];
        return nullptr;
    }

    V& operator[](K key)
    {
        key = normalise(key);
        if (Entry* e = findNormalised(key))
            return e->value;
        return link(newEntry(key, V(), 344))->value;
    }

    const V& get(K key) const
    {
        if (Entry* e = find(key))
            return e->value;
        throw new IndexOutOfRangeException(kSource, 366, indexOf(key));
    }

    V& insertUnique(K key, const V& value)
    {
        key = normalise(key);
        for (Entry* e = m_buckets[bucketOf(key)]; e; e = e->next)
            if (e->key == key && e->value == value)
                return e->value;
        return link(newEntry(key, value, 434))->value;
    }

    void insert(K key, const V& value) { link(newEntry(normalise(key), value, 470)); }

    void remove(K key)
    {
        key = normalise(key);
        unlinkFirst(bucketOf(key), [&](const Entry* e) { return e->key == key; });
    }

    void remove(K key, const V& value)
    {
        key = normalise(key);
        unlinkFirst(bucketOf(key), [&](const Entry* e) { return e->key == key && e->value == value; });
    }

    void clear()
    {
        for (uint32_t b = 0; b < m_bucketCount; ++b) {
            Entry* e = m_buckets[b];
            while (e) {
                Entry* next = e->next;
                delete e;
                e = next;
            }
            m_buckets[b] = nullptr;
        }
        m_entryCount = 0;
    }

private:
    static constexpr const char* kSource = "DataStructures/HashTable";

    static K normalise(K key)
    {
        if constexpr (std::is_same_v<K, const char*>)
            return internName(key);
        else
            return key;
    }

    static uint64_t keyBits(K key)
    {
        if constexpr (std::is_pointer_v<K>)
            return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        else if constexpr (std::is_enum_v<K>)
            return static_cast<uint32_t>(static_cast<std::underlying_type_t<K>>(key));
        else
            return static_cast<uint32_t>(key);
    }

    // The index carried by the "missing key" exception: the key itself for integer keys.
    static int32_t indexOf(K key)
    {
        if constexpr (std::is_pointer_v<K>)
            return -1;
        else
            return static_cast<int32_t>(keyBits(key));
    }

    uint32_t bucketOf(K key) const { return static_cast<uint32_t>(keyBits(key) % m_bucketCount); }

    Entry* newEntry(K key, const V& value, int line)
    {
        Entry* e = new (std::nothrow) Entry{key, value, nullptr};
        if (!e)
            throw new OutOfMemoryException(kSource, line);
        return e;
    }

    Entry* link(Entry* e)
    {
        const uint32_t b = bucketOf(e->key);
        e->next = m_buckets[b];
        m_buckets[b] = e;
        ++m_entryCount;
        if (m_entryCount >= m_threshold)
            grow();
        return e;
    }

    Entry* findNormalised(K key) const
    {
        for (Entry* e = m_buckets[bucketOf(key)]; e; e = e->next)
            if (e->key == key)
                return e;
        return nullptr;
    }

    template <class Match> void unlinkFirst(uint32_t bucket, Match match)
    {
        Entry* previous = nullptr;
        for (Entry* e = m_buckets[bucket]; e; previous = e, e = e->next) {
            if (match(e)) {
                (previous ? previous->next : m_buckets[bucket]) = e->next;
                --m_entryCount;
                delete e;
                return;
            }
        }
    }

    void grow()
    {
        Entry** oldBuckets = m_buckets;
        const uint32_t oldCount = m_bucketCount;
        const uint32_t oldThreshold = m_threshold;
        if (m_primeIndex + 1 >= 29 ||
            hashtable_detail::kPrimes[m_primeIndex + 1] > static_cast<uint32_t>(m_maxBucketCount))
            throw new HashTableCapacityException(kSource, 585);
        ++m_primeIndex;
        m_bucketCount = hashtable_detail::kPrimes[m_primeIndex];
        m_threshold = static_cast<uint32_t>(m_loadFactor * static_cast<float>(m_bucketCount));
        auto** buckets = static_cast<Entry**>(std::calloc(m_bucketCount, sizeof(Entry*)));
        if (!buckets) {
            --m_primeIndex;
            m_bucketCount = oldCount;
            m_threshold = oldThreshold;
            throw new OutOfMemoryException(kSource, 590);
        }
        for (uint32_t b = 0; b < oldCount; ++b) {
            Entry* e = oldBuckets[b];
            while (e) {
                Entry* next = e->next;
                const uint32_t nb = static_cast<uint32_t>(keyBits(e->key) % m_bucketCount);
                e->next = buckets[nb];
                buckets[nb] = e;
                e = next;
            }
        }
        m_buckets = buckets;
        std::free(oldBuckets);
    }

    uint32_t m_bucketCount = 13;
    int32_t m_maxBucketCount = 2147483647;
    uint32_t m_entryCount = 0;
    uint32_t m_threshold = 9;
    float m_loadFactor = 0.75f;
    Entry** m_buckets = nullptr;
    int32_t m_primeIndex = 1;
};

} // namespace dadozur
