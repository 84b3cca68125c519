// Writes the line-type file the program ships from its readable source:
//   tirk_make_line_types SOURCE OUTPUT_FILE
// The source's form is described at its head (resources/linetypes).
#include "resources/SourceText.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The file's bytes, little-endian as the format has them.
struct Out {
  std::string bytes;
  void Byte(int v) { bytes.push_back(static_cast<char>(v & 0xFF)); }
  void Short(int v) {
    Byte(v);
    Byte(v >> 8);
  }
  void Int(int32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<int>(static_cast<uint32_t>(v) >> (8 * i)));
  }
  void Double(double v) {
    uint64_t u = 0;
    static_assert(sizeof u == sizeof v);
    std::memcpy(&u, &v, sizeof v);
    for (int i = 0; i < 8; ++i) Byte(static_cast<int>(u >> (8 * i)));
  }
  void Units(const std::u16string& s) {
    for (char16_t c : s) Short(c);
  }
};

// The source as a stream of words, comments and blank lines left out;
// quoted texts are one word.
class Words {
 public:
  explicit Words(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      const std::size_t hash = line.find('#');
      if (hash != std::string::npos) line.erase(hash);
      for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
          ++i;
        } else if (line[i] == '"') {
          const std::size_t end = line.find('"', i + 1);
          words_.push_back({line.substr(i + 1, end - i - 1), number});
          i = end == std::string::npos ? line.size() : end + 1;
        } else {
          std::size_t end = i;
          while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
          words_.push_back({line.substr(i, end - i), number});
          i = end;
        }
      }
    }
  }
  bool Done() const { return at_ >= words_.size(); }
  std::string Next() {
    if (Done()) throw std::runtime_error("unexpected end of the source");
    line_ = words_[at_].line;
    return words_[at_++].text;
  }
  double Number() {
    const std::string w = Next();
    std::size_t used = 0;
    const double v = std::stod(w, &used);
    if (used != w.size()) throw std::runtime_error("not a number: " + w);
    return v;
  }
  int Line() const { return line_; }

 private:
  struct Word {
    std::string text;
    int line;
  };
  std::vector<Word> words_;
  std::size_t at_ = 0;
  int line_ = 0;
};

void Points(Words& w, Out& out, int n) {
  for (int i = 0; i < 2 * n; ++i) out.Double(w.Number());
}

void Path(Words& w, Out& out) {
  out.Byte(10);
  Points(w, out, 1);
  for (std::string step = w.Next(); step != "end"; step = w.Next()) {
    if (step == "to") {
      out.Byte(1);
      Points(w, out, 1);
    } else if (step == "arcto" || step == "arccwto") {
      out.Byte(step == "arcto" ? 3 : 4);
      Points(w, out, 2);
    } else {
      throw std::runtime_error("unknown path step: " + step);
    }
  }
  out.Byte(0);
}

void Symbol(Words& w, Out& out) {
  for (std::string item = w.Next(); item != "end"; item = w.Next()) {
    if (item == "line") {
      out.Byte(1);
      Points(w, out, 2);
    } else if (item == "arc" || item == "arccw") {
      out.Byte(item == "arc" ? 3 : 4);
      Points(w, out, 3);
    } else if (item == "circle") {
      out.Byte(5);
      Points(w, out, 1);
      out.Double(w.Number());
    } else if (item == "path") {
      Path(w, out);
    } else if (item == "fill") {
      out.Byte(11);
      for (std::string part = w.Next(); part != "end"; part = w.Next()) {
        if (part == "path") {
          Path(w, out);
        } else if (part == "circle") {
          out.Byte(5);
          Points(w, out, 1);
          out.Double(w.Number());
        } else {
          throw std::runtime_error("a fill holds paths and circles: " + part);
        }
      }
      out.Byte(0);
    } else if (item == "text") {
      out.Byte(12);
      Points(w, out, 3);
      out.Byte(static_cast<int>(w.Number()));  // position
      out.Byte(static_cast<int>(w.Number()));  // flags
      out.Double(w.Number());                  // spacing
      const int font = static_cast<int>(w.Number());
      const std::u16string text = FromUtf8(w.Next());
      if (text.empty() || text.size() > 255) throw std::runtime_error("a text has 1 to 255 characters");
      if (font < 1 || font > 9) throw std::runtime_error("texts use the fonts 1 to 9");
      out.Byte(static_cast<int>(text.size()));
      out.Units(text);
      out.Short(font);
    } else {
      throw std::runtime_error("unknown symbol item: " + item);
    }
  }
  out.Byte(0);
}

void Pattern(Words& w, Out& out) {
  const std::u16string name = FromUtf8(w.Next());
  if (name.empty() || name.size() > 31) throw std::runtime_error("a name has 1 to 31 characters");
  Out elements;
  int count = 0;
  for (std::string e = w.Next(); e != "end"; e = w.Next()) {
    if (++count > 20) throw std::runtime_error("a pattern has at most 20 elements");
    if (e == "dash" || e == "gap") {
      elements.Byte(e == "dash" ? 1 : 0);
      elements.Double(w.Number());
    } else if (e == "dot") {
      elements.Byte(1);
      elements.Double(0.0);
    } else if (e == "symbol") {
      const std::string how = w.Next();
      if (how != "turned" && how != "upright") throw std::runtime_error("a symbol is turned or upright");
      elements.Byte(how == "turned" ? 2 : 3);
      Symbol(w, elements);
    } else {
      throw std::runtime_error("unknown element: " + e);
    }
  }
  out.Byte(1);
  out.Short(-2 * static_cast<int>(name.size()));
  out.Units(name);
  out.Short(count);
  out.bytes += elements.bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tirk_make_line_types SOURCE OUTPUT_FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Words words(text.str());
  Out out;
  out.bytes = "TirkLTP ";
  out.Int(3);
  try {
    while (!words.Done()) {
      const std::string w = words.Next();
      if (w != "pattern") throw std::runtime_error("expected \"pattern\", found " + w);
      Pattern(words, out);
    }
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ":" << words.Line() << ": " << e.what() << "\n";
    return 1;
  }
  out.Byte(0);
  const std::string temp = std::string(argv[2]) + ".new";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(out.bytes.data(), static_cast<std::streamsize>(out.bytes.size()));
    if (!file) {
      std::cerr << argv[2] << ": cannot be written\n";
      return 1;
    }
  }
  if (std::rename(temp.c_str(), argv[2]) != 0) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
