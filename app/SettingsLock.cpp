#include "app/SettingsLock.h"

#include "app/SettingsFolder.h"
#include "app/SettingsKeys.h"
#include "platform/codepage.h"
#include "platform/profile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <vector>

namespace {

using settings_key::kAllgemein;
using settings_key::kLockIniFiles;

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kRounds = 100000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::string ToHex(const std::vector<unsigned char>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

bool FromHex(std::string_view text, std::vector<unsigned char>& out) {
  if (text.size() % 2 != 0) return false;
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<unsigned char>(hi * 16 + lo));
  }
  return true;
}

bool Derive(std::u16string_view password, const std::vector<unsigned char>& salt, int rounds,
            std::vector<unsigned char>& hash) {
  const std::string utf8 = tirk::platform::Utf16ToUtf8(password);
  hash.assign(kHashBytes, 0);
  return PKCS5_PBKDF2_HMAC(utf8.data(), static_cast<int>(utf8.size()), salt.data(), static_cast<int>(salt.size()),
                           rounds, EVP_sha256(), static_cast<int>(hash.size()), hash.data()) == 1;
}

// The fields of a stored lock, split at '$'.
std::vector<std::string_view> Fields(std::string_view value) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = value.find('$', from);
    out.push_back(value.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

}  // namespace

std::u16string SettingsLockUpper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    // Latin-1 letters à..þ without ÷.
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
      c = static_cast<char16_t>(c - 0x20);
  }
  return out;
}

bool SettingsLockStore(std::u16string_view password) {
  using tirk::platform::ProfileWriteString;
  if (password.empty()) return ProfileWriteString(SharedIniPath, kAllgemein, kLockIniFiles, "0");
  std::vector<unsigned char> salt(kSaltBytes), hash;
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return false;
  if (!Derive(password, salt, kRounds, hash)) return false;
  const std::string value =
      std::string(kScheme) + "$" + std::to_string(kRounds) + "$" + ToHex(salt) + "$" + ToHex(hash);
  return ProfileWriteString(SharedIniPath, kAllgemein, kLockIniFiles, value);
}

bool SettingsLockMatches(std::u16string_view entry) {
  const std::string value = tirk::platform::ProfileGetString(SharedIniPath, kAllgemein, kLockIniFiles, "0");
  const std::vector<std::string_view> f = Fields(value);
  if (f.size() != 4 || f[0] != kScheme) return false;
  int rounds = 0;
  for (char c : f[1]) {
    if (c < '0' || c > '9') return false;
    rounds = rounds * 10 + (c - '0');
    if (rounds > 1000000) return false;  // a damaged value must not keep the program busy
  }
  std::vector<unsigned char> salt, stored, hash;
  if (rounds < 1 || !FromHex(f[2], salt) || !FromHex(f[3], stored) || stored.size() != kHashBytes) return false;
  if (!Derive(entry, salt, rounds, hash)) return false;
  return CRYPTO_memcmp(hash.data(), stored.data(), hash.size()) == 0;
}
