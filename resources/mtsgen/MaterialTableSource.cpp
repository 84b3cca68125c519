#include "resources/mtsgen/MaterialTableSource.h"

#include "resources/SourceText.h"

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBlock = 1024;
constexpr std::size_t kNameUnits = 12;

// Twelve UTF-16 units padded with blanks, two to a word.
void PutText(std::vector<int32_t>& words, const std::string& utf8) {
  const std::u16string text = FromUtf8(utf8);
  if (text.size() > kNameUnits) throw std::runtime_error("longer than 12 characters: " + utf8);
  for (std::size_t i = 0; i < kNameUnits; i += 2) {
    const uint32_t lo = i < text.size() ? text[i] : u' ';
    const uint32_t hi = i + 1 < text.size() ? text[i + 1] : u' ';
    words.push_back(static_cast<int32_t>(lo | (hi << 16)));
  }
}

std::string Quoted(std::istringstream& in) {
  std::string word;
  in >> std::ws;
  if (in.peek() != '"') throw std::runtime_error("a quoted text is missing");
  in.get();
  std::getline(in, word, '"');
  return word;
}

std::vector<int32_t> Record(std::istringstream& in) {
  std::vector<int32_t> words;
  PutText(words, Quoted(in));
  for (int32_t code = 0; in >> code;) {
    int values = 0;
    bool text = false;
    if (code == 1) {
      values = 4, text = true;
    } else if (code == 2 || code == 4) {
      values = 6, text = true;
    } else if (code == 3 || code == 5) {
      values = 3;
    } else {
      throw std::runtime_error("unknown token code " + std::to_string(code));
    }
    words.push_back(code);
    for (int v = 0; v < values; ++v) {
      int32_t value = 0;
      if (!(in >> value)) throw std::runtime_error("a token lacks its values");
      words.push_back(value);
    }
    if (text) PutText(words, Quoted(in));
  }
  words.push_back(0);
  return words;
}

void PutInt(std::string& bytes, std::size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
}

}  // namespace

namespace tirk::mtsgen {

bool MaterialTableFromSource(std::string_view source, std::string& bytes, std::string& error) {
  bytes.clear();
  error.clear();
  try {
    std::istringstream lines{std::string(source)};
    std::vector<std::vector<int32_t>> records;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream in(line);
      std::string word;
      if (!(in >> word) || word[0] == '#') continue;
      if (word != "material") throw std::runtime_error("not a material: " + line);
      records.push_back(Record(in));
      if (records.back().size() + 1 > kBlock / 4) throw std::runtime_error("a record is longer than its block");
    }
    std::string out((records.size() + 1) * kBlock, '\0');
    out.replace(0, 4, "MTS ");
    PutInt(out, 4, 2);
    PutInt(out, 8, static_cast<int32_t>(records.size()));
    for (std::size_t k = 0; k < records.size(); ++k) {
      const std::size_t at = (k + 1) * kBlock;
      PutInt(out, at, static_cast<int32_t>(records[k].size()));
      for (std::size_t w = 0; w < records[k].size(); ++w) PutInt(out, at + 4 + 4 * w, records[k][w]);
    }
    bytes = std::move(out);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace tirk::mtsgen
