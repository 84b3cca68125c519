#pragma once

#include <cstdint>

// Primes and the radical-inverse (Halton) sequence for quasi-random sampling.
namespace dadozur {

void initPrimeTable();
uint32_t primeAt(int32_t i);
double reciprocalPrimeAt(int32_t i);
void extendPrimeTable(int32_t i);
int32_t primeTableCapacity();
int32_t primeTableCount();

// The next element after value of the radical inverse in base 1/inverseBase.
double haltonNext(double inverseBase, double value);
double haltonNextForPrime(int32_t i, double value);

} // namespace dadozur
