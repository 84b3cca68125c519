#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

// The reflected CRC-32 (polynomial 0xEDB88320) behind every hash value of the
// engine and the name table.
namespace dadozur {

extern const uint32_t crc32_1bit_table[2];
extern const uint32_t crc32_2bit_table[4];
extern const uint32_t crc32_4bit_table[16];
extern const uint32_t crc32_8bit_table[256];

uint32_t crc32(const void* data, size_t length);
uint32_t crc32Text(const char* text);

// Plain register steps: k input bits through the k-bit table.
uint32_t crc32Step1(uint32_t reg, uint32_t input);
uint32_t crc32Step2(uint32_t reg, uint32_t input);
uint32_t crc32Step4(uint32_t reg, uint32_t input);
uint32_t crc32Step8(uint32_t reg, uint32_t input);
uint32_t crc32Step16(uint32_t reg, uint16_t value); // two bytes, low first
uint32_t crc32Step32(uint32_t reg, uint32_t value); // four bytes, low first

class Crc32 {
public:
    Crc32() = default;
    void reset() { m_register = 0xFFFFFFFFu; }
    uint32_t value() const { return ~m_register; }
    uint32_t getRegister() const { return m_register; }

    void update1(uint32_t input) { m_register = crc32Step1(m_register, input); }
    void update2(uint32_t input) { m_register = crc32Step2(m_register, input); }
    void update4(uint32_t input) { m_register = crc32Step4(m_register, input); }
    void update8(uint32_t input) { m_register = crc32Step8(m_register, input); }
    void update16(uint16_t v) { m_register = crc32Step16(m_register, v); }
    void update32(uint32_t v) { m_register = crc32Step32(m_register, v); }
    void update(const void* data, size_t length);
    void update(const char* text);

    // The register itself (not its complement), low byte first.
    void writeLittleEndian(std::ostream& out) const;

private:
    uint32_t m_register = 0xFFFFFFFFu;
};

// Cross-checks the tables; on a mismatch reports through "Crc32_errors" and
// ends the process.
void checkCrc32Tables();

} // namespace dadozur
