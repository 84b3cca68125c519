#include "Thread/Semaphore.h"
#include "Vexa/Object.h"
#include "Vexa/Pointer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace dadozur;

namespace {

int g_deleted = 0;

class Probe : public virtual VexaObject {
public:
    VEXA_CLASS_NAME(Probe)
    ~Probe() override { ++g_deleted; }
};

template <class E, class Body> E* raised(Body body)
{
    try {
        body();
    } catch (E* e) {
        return e;
    }
    return nullptr;
}

} // namespace

TEST(VexaObject, LastReleaseDeletes)
{
    g_deleted = 0;
    auto* p = new Probe;
    EXPECT_EQ(p->getReferenceCount(), 0);
    p->addRef();
    p->release();
    EXPECT_EQ(g_deleted, 1);

    auto* q = new Probe;
    q->addRef();
    q->addRef();
    q->release();
    EXPECT_EQ(q->getReferenceCount(), 1);
    EXPECT_EQ(g_deleted, 1);
    q->release();
    EXPECT_EQ(g_deleted, 2);
}

TEST(VexaObject, ReleaseBelowZeroRaisesAndKeepsTheObject)
{
    g_deleted = 0;
    auto* p = new Probe;
    ExceptionPtr e(raised<InvalidOperationException>([&] { p->release(); }));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getLine(), 67);
    EXPECT_EQ(e->getSourceFile(), "Vexa/Object");
    EXPECT_EQ(p->getReferenceCount(), -1);
    EXPECT_EQ(g_deleted, 0);
    delete p;
}

TEST(VexaObject, UncountedObjectsAreNeverCountedOrDeleted)
{
    g_deleted = 0;
    auto* p = new Probe;
    p->makeUncounted();
    for (int i = 0; i < 3; ++i) {
        p->addRef();
        p->release();
        p->release();
        p->dropReference();
    }
    EXPECT_EQ(p->getReferenceCount(), VexaObject::kUncounted);
    EXPECT_EQ(g_deleted, 0);
    delete p;
}

TEST(VexaObject, DropReferenceNeverDeletes)
{
    g_deleted = 0;
    auto* p = new Probe;
    p->addRef();
    p->dropReference();
    EXPECT_EQ(p->getReferenceCount(), 0);
    EXPECT_EQ(g_deleted, 0);
    delete p;
}

TEST(VexaObject, ClassNameAndInternedKey)
{
    Probe p;
    EXPECT_STREQ(p.getClassName(), "Probe");
    EXPECT_STREQ(p.getClassKey(), "Probe");
    EXPECT_EQ(p.getClassKey(), internName("Probe"));
    VexaObject base;
    EXPECT_STREQ(base.getClassName(), "VexaObject");
}

TEST(VexaObject, CountsStayExactUnderConcurrentHolders)
{
    g_deleted = 0;
    auto* p = new Probe;
    {
        Pointer<Probe> keep(p);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([p] {
                for (int i = 0; i < 2000; ++i) {
                    Pointer<Probe> local(p);
                }
            });
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(p->getReferenceCount(), 1);
    }
    EXPECT_EQ(g_deleted, 1);
}

TEST(Pointer, AssignmentCountsBeforeReleasing)
{
    g_deleted = 0;
    auto* p = new Probe;
    Pointer<Probe> a(p);
    a = p; // same object: never drops to zero on the way
    EXPECT_EQ(p->getReferenceCount(), 1);
    EXPECT_EQ(g_deleted, 0);
    Pointer<Probe> b(a);
    EXPECT_EQ(p->getReferenceCount(), 2);
    a = nullptr;
    EXPECT_EQ(p->getReferenceCount(), 1);
    b = static_cast<Probe*>(nullptr);
    EXPECT_EQ(g_deleted, 1);
    Pointer<Probe> empty; // destroying it does nothing
}

TEST(Pointer, EmptyAccessRaisesNullPointer)
{
    Pointer<Probe> empty;
    EXPECT_EQ(empty.get(), nullptr);
    ExceptionPtr e1(raised<NullPointerException>([&] { empty->getClassName(); }));
    ExceptionPtr e2(raised<NullPointerException>([&] { (void)*empty; }));
    ExceptionPtr e3(raised<NullPointerException>([&] { empty.getOrThrow(); }));
    ASSERT_TRUE(e1 && e2 && e3);
    EXPECT_EQ(e1->getLine(), 81);
    EXPECT_EQ(e2->getLine(), 87);
    EXPECT_EQ(e3->getLine(), 69);
    EXPECT_EQ(e1->getSourceFile(), "Vexa/Pointer");
}

TEST(Semaphore, TimedWaitRaisesWithTheWaitersText)
{
    Semaphore s;
    s.wait(kSemaphoreInfinite, "");
    ExceptionPtr e(raised<SemaphoreTimeoutException>([&] { s.wait(50, "RenderingContext::RenderingContext(...)"); }));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getDetails(), "RenderingContext::RenderingContext(...)");
    EXPECT_EQ(e->getLine(), 54);
    // Any thread may give it back.
    std::thread([&] { s.release(); }).join();
    EXPECT_EQ(s.wait(50, "again"), kSemaphoreWaitOk);
    s.release();
}

TEST(Semaphore, LockReleasesOnceAndOnScopeExit)
{
    Semaphore s;
    {
        SemaphoreLock lock(&s);
        lock.acquire(kSemaphoreInfinite, "");
        lock.acquire(kSemaphoreInfinite, ""); // held: no second wait
        lock.release();
        lock.release(); // only once
    }
    s.wait(0, "free");
    // A second release would have let both waits through.
    ExceptionPtr e(raised<SemaphoreTimeoutException>([&] { s.wait(0, "held"); }));
    EXPECT_TRUE(e);
    s.release();
    try {
        SemaphoreLock lock(&s);
        lock.acquire(kSemaphoreInfinite, "");
        throw 1;
    } catch (int) {
    }
    s.wait(0, "given back by the guard");
    s.release();
    SemaphoreLock none(nullptr);
    none.acquire(0, "");
    EXPECT_FALSE(none.isHeld());
}
