#include "OrbelOld/Basics/Primes.h"

#include <vector>

namespace dadozur {

namespace {

// Grown without a lock: the photon mapper fills it before sampling starts.
struct PrimeTable {
    std::vector<uint32_t> primes;
    std::vector<double> reciprocals;
    int32_t capacity = 0;
    int32_t count = 0;
    uint32_t candidate = 5;
    uint32_t step = 2;
    uint32_t r = 3;
    uint64_t r2 = 9;
};

PrimeTable& table()
{
    static PrimeTable t;
    return t;
}

} // namespace

void initPrimeTable()
{
    PrimeTable& t = table();
    if (t.capacity > 0)
        return;
    t.capacity = 256;
    t.primes.assign(256, 0);
    t.reciprocals.assign(256, 0.0);
    t.primes[0] = 2;
    t.primes[1] = 3;
    t.primes[2] = 5;
    t.reciprocals[0] = 0.5;
    t.reciprocals[1] = 1.0 / 3.0;
    t.reciprocals[2] = 0.2;
    t.count = 3;
}

void extendPrimeTable(int32_t i)
{
    initPrimeTable();
    PrimeTable& t = table();
    if (i >= t.capacity) {
        int32_t cap = t.capacity;
        while (cap <= i)
            cap *= 2;
        t.primes.resize(cap);
        t.reciprocals.resize(cap);
        t.capacity = cap;
    }
    while (t.count <= i) {
        t.candidate += t.step;
        t.step = 6 - t.step;
        if (t.candidate > t.r2) {
            ++t.r;
            t.r2 = uint64_t(t.r) * t.r;
        }
        bool composite = false;
        for (int32_t k = 2; k < t.count && t.primes[k] <= t.r; ++k) {
            if (t.candidate % t.primes[k] == 0) {
                composite = true;
                break;
            }
        }
        if (composite)
            continue;
        t.primes[t.count] = t.candidate;
        t.reciprocals[t.count] = 1.0 / t.candidate;
        ++t.count;
    }
}

uint32_t primeAt(int32_t i)
{
    initPrimeTable();
    if (i >= table().count)
        extendPrimeTable(i);
    return table().primes[i];
}

double reciprocalPrimeAt(int32_t i)
{
    initPrimeTable();
    if (i >= table().count)
        extendPrimeTable(i);
    return table().reciprocals[i];
}

int32_t primeTableCapacity() { return table().capacity; }
int32_t primeTableCount() { return table().count; }

double haltonNext(double inverseBase, double value)
{
    const double r = 1.0 - value - 1e-10;
    if (inverseBase < r)
        return value + inverseBase;
    double h = inverseBase;
    double hh = inverseBase * inverseBase;
    while (hh >= r) {
        h = hh;
        hh *= inverseBase;
    }
    return value + h + hh - 1.0;
}

double haltonNextForPrime(int32_t i, double value)
{
    return haltonNext(reciprocalPrimeAt(i), value);
}

} // namespace dadozur
