#include "DataStructures/DynamicArray.h"
#include "DataStructures/DynamicArrayWithIds.h"
#include "DataStructures/HashTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dadozur;

namespace {

// Runs body, expects an engine exception of type E and hands it to check.
template <class E, class Body, class Check> void expectRaise(Body body, Check check)
{
    try {
        body();
        ADD_FAILURE() << "nothing raised";
    } catch (E* e) {
        ExceptionPtr owned(e);
        check(*e);
    }
}

} // namespace

TEST(DynamicArray, GrowsByAQuarterOnThePushThatFillsTheLastSlot)
{
    DynamicArray<int> a;
    std::vector<int> capacities{a.capacity()};
    for (int i = 0; i < 60; ++i) {
        a.push(i);
        if (a.capacity() != capacities.back())
            capacities.push_back(a.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 5, 6, 7, 8, 10, 12, 15, 18, 22, 27, 33, 41, 51, 63}));
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(a[i], i);

    DynamicArray<int> z(0), n(-3);
    EXPECT_EQ(z.capacity(), 1);
    EXPECT_EQ(n.capacity(), 1);
    z.push(1);
    EXPECT_EQ(z.capacity(), 2);

    DynamicArray<int> fixed;
    fixed.setIncrement(10);
    for (int i = 0; i < 4; ++i)
        fixed.push(i);
    EXPECT_EQ(fixed.capacity(), 14);
}

TEST(DynamicArray, GuardedAccessWritesALineAndRaises)
{
    DynamicArray<int> a;
    for (int i = 0; i < 5; ++i)
        a.push(i);
    testing::internal::CaptureStderr();
    expectRaise<IndexOutOfRangeException>([&] { a[5]; }, [](const IndexOutOfRangeException& e) {
        EXPECT_EQ(e.getIndex(), 5);
        EXPECT_EQ(e.getLine(), 386);
        EXPECT_EQ(e.getSourceFile(), "DataStructures/DynamicArray");
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "DynamicArray<T>::operator[](5/5) EXCEPTION\n");

    const DynamicArray<int>& ca = a;
    expectRaise<IndexOutOfRangeException>([&] { ca[-1]; },
                                          [](const IndexOutOfRangeException& e) { EXPECT_EQ(e.getLine(), 401); });

    DynamicArray<int> empty;
    testing::internal::CaptureStderr();
    expectRaise<IndexOutOfRangeException>([&] { empty.pop(); }, [](const IndexOutOfRangeException& e) {
        EXPECT_EQ(e.getIndex(), -1);
        EXPECT_EQ(e.getLine(), 344);
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "DynamicArray<T>::pop(0) EXCEPTION\n");
    testing::internal::CaptureStderr();
    expectRaise<IndexOutOfRangeException>([&] { empty.last(); },
                                          [](const IndexOutOfRangeException& e) { EXPECT_EQ(e.getLine(), 227); });
    expectRaise<IndexOutOfRangeException>([&] { empty.removeAndFillWithLast(0); },
                                          [](const IndexOutOfRangeException& e) { EXPECT_EQ(e.getLine(), 297); });
    testing::internal::GetCapturedStderr();
}

TEST(DynamicArray, RemovalReserveCompactTruncate)
{
    DynamicArray<char> a;
    for (char c : {'a', 'b', 'c'})
        a.push(c);
    a.removeAndFillWithLast(0);
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0], 'c');
    EXPECT_EQ(a[1], 'b');
    a.removeAndFillWithLast(1);
    EXPECT_EQ(a.size(), 1);

    DynamicArray<int> r;
    r.reserve(2);
    EXPECT_EQ(r.capacity(), 4);
    r.reserve(100);
    EXPECT_EQ(r.capacity(), 101);
    const int* block = r.getData();
    for (int i = 0; i < 100; ++i)
        r.push(i);
    EXPECT_EQ(r.getData(), block);

    DynamicArray<int> c;
    c.compact();
    EXPECT_EQ(c.capacity(), 1);
    for (int i = 0; i < 7; ++i)
        c.push(i);
    c.compact();
    EXPECT_EQ(c.capacity(), 8);
    c.truncate(10);
    EXPECT_EQ(c.size(), 7);
    c.truncate(2);
    EXPECT_EQ(c.size(), 2);
    c.clear();
    c.push(42);
    EXPECT_EQ(c[0], 42);
    EXPECT_EQ(c.capacity(), 8);
}

TEST(DynamicArray, CopiesAreDeepAndKeepTheCapacity)
{
    DynamicArray<std::string> a;
    a.push("x");
    a.push("y");
    DynamicArray<std::string> b(a);
    b[0] = "z";
    EXPECT_EQ(a[0], "x");
    EXPECT_EQ(b.capacity(), a.capacity());
    DynamicArray<std::string> c;
    c = b;
    EXPECT_EQ(c[0], "z");
    EXPECT_EQ(c.size(), 2);
}

TEST(DynamicArray, OversizedBlockIsOutOfMemory)
{
    struct Big {
        char bytes[1 << 20];
    };
    expectRaise<OutOfMemoryException>([] { DynamicArray<Big> a(5000); }, [](const OutOfMemoryException& e) {
        EXPECT_EQ(e.getLine(), 79);
    });
}

TEST(HashTable, GrowthFollowsThePrimeList)
{
    HashTable<int32_t, int32_t> t;
    EXPECT_EQ(t.getBucketCount(), 13u);
    for (int i = 0; i < 8; ++i)
        t.insert(i, i);
    EXPECT_EQ(t.getBucketCount(), 13u);
    t.insert(8, 8);
    EXPECT_EQ(t.getBucketCount(), 31u);
    EXPECT_EQ(t.getThreshold(), 23u);
    for (int i = 9; i < 23; ++i)
        t.insert(i, i);
    EXPECT_EQ(t.getBucketCount(), 61u);
    t.clear();
    EXPECT_EQ(t.getBucketCount(), 61u);
    EXPECT_EQ(t.getThreshold(), 45u);
    EXPECT_EQ(t.size(), 0u);
}

TEST(HashTable, NegativeKeysUseTheirUnsignedBitPattern)
{
    HashTable<int32_t, int32_t> t;
    t.insert(-1, 7);
    // 4294967295 mod 13 = 8: the only non-empty bucket is the ninth.
    auto* first = t.nextEntry(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->key, -1);
    EXPECT_EQ(4294967295u % 13u, 8u);
    EXPECT_EQ(t.get(-1), 7);
}

TEST(HashTable, MultimapOrderAndRemoval)
{
    HashTable<int32_t, int32_t> t;
    t.insert(5, 1);
    t.insert(5, 2);
    auto* e = t.find(5);
    EXPECT_EQ(e->value, 2);
    e = t.findNext(e, 5);
    EXPECT_EQ(e->value, 1);
    EXPECT_EQ(t.findNext(e, 5), nullptr);
    for (int i = 100; i < 107; ++i)
        t.insert(i, i); // the ninth entry re-buckets
    e = t.find(5);
    EXPECT_EQ(e->value, 1);
    EXPECT_EQ(t.findNext(e, 5)->value, 2);

    HashTable<int32_t, int32_t> three;
    three.insert(1, 10);
    three.insert(1, 20);
    three.insert(1, 30);
    three.remove(1);
    EXPECT_EQ(three.size(), 2u);
    EXPECT_EQ(three.find(1)->value, 20);
    three.remove(1, 10);
    EXPECT_EQ(three.size(), 1u);
    three.remove(2);
    EXPECT_EQ(three.size(), 1u);
    EXPECT_EQ(three.insertUnique(1, 20), 20);
    EXPECT_EQ(three.size(), 1u);
    three.insertUnique(1, 21);
    EXPECT_EQ(three.size(), 2u);
}

TEST(HashTable, MissingKeysGetAndIndex)
{
    HashTable<uint32_t, std::string> t;
    expectRaise<IndexOutOfRangeException>([&] { t.get(77); }, [](const IndexOutOfRangeException& e) {
        EXPECT_EQ(e.getIndex(), 77);
        EXPECT_EQ(e.getLine(), 366);
    });
    EXPECT_EQ(t[77], "");
    EXPECT_EQ(t.size(), 1u);
    t[77] = "x";
    EXPECT_EQ(t.get(77), "x");

    HashTable<uint32_t, std::string> other;
    expectRaise<TodoException>([&] { other = t; }, [](const TodoException& e) { EXPECT_EQ(e.getLine(), 459); });
    EXPECT_EQ(other.size(), 0u);
    EXPECT_EQ(t.size(), 1u);
}

TEST(HashTable, PointerKeysAreComparedInFull)
{
    // Two addresses equal in their low 32 bits are different keys.
    auto* a = reinterpret_cast<int*>(uintptr_t(0x100000010ull));
    auto* b = reinterpret_cast<int*>(uintptr_t(0x200000010ull));
    HashTable<int*, int> t;
    t[a] = 1;
    t[b] = 2;
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.get(a), 1);
    EXPECT_EQ(t.get(b), 2);
}

TEST(HashTable, NameKeysAreInterned)
{
    HashTable<const char*, int> t;
    std::string name = "width";
    t[name.c_str()] = 800;
    std::string again = "wid";
    again += "th";
    EXPECT_TRUE(t.contains(again.c_str()));
    EXPECT_EQ(t.get(again.c_str()), 800);
    EXPECT_EQ(t.size(), 1u);
}

TEST(HashTable, IterationVisitsEveryEntryOnce)
{
    HashTable<int32_t, int32_t> t;
    for (int i = 0; i < 100; ++i)
        t.insert(i * 7, i);
    int count = 0;
    long sum = 0;
    for (auto* e = t.nextEntry(nullptr); e; e = t.nextEntry(e)) {
        ++count;
        sum += e->value;
    }
    EXPECT_EQ(count, 100);
    EXPECT_EQ(sum, 4950);
}

namespace {
std::vector<std::pair<int, int>> pairsOf(const DynamicArrayWithIds<char>& a)
{
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < a.size(); ++i)
        for (int32_t idx : a.getIndices(a.getId(i)))
            if (idx == i)
                pairs.emplace_back(a.getId(i), i);
    return pairs;
}
} // namespace

TEST(DynamicArrayWithIds, RemoveIdFillsHolesFromTheEnd)
{
    DynamicArrayWithIds<char> a;
    const int ids[] = {1, 2, 1, 3, 1};
    for (int i = 0; i < 5; ++i)
        a.add(static_cast<char>('a' + i), ids[i]);
    a.removeId(1);
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a.get(0), 'd');
    EXPECT_EQ(a.getId(0), 3);
    EXPECT_EQ(a.get(1), 'b');
    EXPECT_EQ(a.getId(1), 2);
    EXPECT_EQ(pairsOf(a), (std::vector<std::pair<int, int>>{{3, 0}, {2, 1}}));
    EXPECT_FALSE(a.hasId(1));
    EXPECT_EQ(a.getIndices(1).size(), 0);
    a.removeId(99);
    EXPECT_EQ(a.size(), 2);
}

TEST(DynamicArrayWithIds, RemoveAtPopAndClear)
{
    DynamicArrayWithIds<char> a;
    a.add('a', 10);
    a.add('b', 20);
    a.add('c', 30);
    a.removeAt(0);
    EXPECT_EQ(a.get(0), 'c');
    ASSERT_EQ(a.getIndices(30).size(), 1);
    EXPECT_EQ(a.getIndices(30)[0], 0);
    a.removeAt(a.size() - 1);
    EXPECT_EQ(a.size(), 1);
    EXPECT_FALSE(a.hasId(20));
    EXPECT_EQ(a.lastId(), 30);
    EXPECT_EQ(a.pop(), 'c');
    EXPECT_FALSE(a.hasId(30));
    testing::internal::CaptureStderr();
    expectRaise<IndexOutOfRangeException>([&] { a.pop(); }, [](const IndexOutOfRangeException&) {});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "DynamicArray<T>::last() EXCEPTION\n");
    a.add('x', 5);
    a.clear();
    EXPECT_FALSE(a.hasId(5));
    a.add('y', 6);
    EXPECT_EQ(a.getIndices(6)[0], 0);
}

TEST(DynamicArrayWithIds, IndexStaysConsistentUnderRandomEdits)
{
    DynamicArrayWithIds<int> a;
    unsigned seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int step = 0; step < 3000; ++step) {
        const unsigned op = next() % 4;
        if (op < 2 || a.size() == 0) {
            const int id = static_cast<int>(next() % 20);
            a.add(id * 100000 + step, id);
        } else if (op == 2) {
            a.removeAt(static_cast<int>(next() % static_cast<unsigned>(a.size())));
        } else {
            a.removeId(static_cast<int>(next() % 20));
        }
        if (step % 100 == 0) {
            int total = 0;
            for (int id = 0; id < 20; ++id) {
                for (int32_t idx : a.getIndices(id)) {
                    ASSERT_EQ(a.getId(idx), id);
                    ASSERT_EQ(a.get(idx) / 100000, id);
                    ++total;
                }
            }
            ASSERT_EQ(total, a.size());
        }
    }
}
