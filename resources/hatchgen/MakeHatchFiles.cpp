// Writes the three hatch pattern files the program ships from their
// readable source:
//   tirk_make_hatch_files SOURCE OUTPUT_FOLDER
// The source's form is described at its head (resources/hatches).
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kLineCount = 41;
constexpr int kHighestPath = 80;
constexpr int kHighestTile = 105;
constexpr std::size_t kLineRecord = 92;
constexpr std::size_t kPathRecord = 113;
constexpr std::size_t kTileRecord = 540;

// Little-endian writes into a record of fixed size.
struct Record {
  std::string bytes;
  explicit Record(std::size_t size) : bytes(size, '\0') {}
  void Int(std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  }
  void Double(std::size_t at, double v) {
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof v);
    for (int i = 0; i < 8; ++i) bytes.at(at + i) = static_cast<char>(u >> (8 * i));
  }
  void Float(std::size_t at, double v) {
    const float f = static_cast<float>(v);
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof f);
    Int(at, static_cast<int32_t>(u));
  }
};

struct Family {
  double angle = 0, x0 = 0, y0 = 0, dx = 0, dy = 0;
  std::vector<double> dashes;
};
struct Path {
  std::vector<int> commands;
  std::vector<std::pair<double, double>> points;
};
struct Tile {
  std::vector<std::pair<int, std::pair<double, double>>> items;
};

struct Source {
  std::map<int, std::vector<Family>> lines;
  std::map<int, Path> paths;
  std::map<int, Tile> tiles;
};

[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

Source Parse(std::istream& in) {
  Source src;
  std::string text;
  int lineNo = 0;
  std::string kind;
  int number = 0;
  while (std::getline(in, text)) {
    ++lineNo;
    const std::size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::string word;
    if (!(words >> word)) continue;
    if (word == "end") {
      if (kind.empty()) Fail(lineNo, "end without a pattern");
      kind.clear();
    } else if (word == "lines" || word == "path" || word == "tile") {
      if (!kind.empty()) Fail(lineNo, "pattern inside a pattern");
      if (!(words >> number)) Fail(lineNo, "pattern number missing");
      kind = word;
      const bool ok = word == "lines"  ? number >= 1 && number <= kLineCount
                      : word == "path" ? number > 50 && number <= kHighestPath
                                       : number > 100 && number <= kHighestTile;
      if (!ok) Fail(lineNo, "pattern number out of its range");
      if (word == "lines") src.lines[number];
      if (word == "path") src.paths[number];
      if (word == "tile") src.tiles[number];
    } else if (word == "family" && kind == "lines") {
      Family f;
      if (!(words >> f.angle >> f.x0 >> f.y0 >> f.dx >> f.dy)) Fail(lineNo, "family needs five numbers");
      for (double d; words >> d;) f.dashes.push_back(d);
      if (f.dashes.size() > 6) Fail(lineNo, "more than six dashes");
      if (src.lines[number].size() >= 32) Fail(lineNo, "more than 32 families");
      src.lines[number].push_back(f);
    } else if (word == "commands" && kind == "path") {
      for (int c; words >> c;) src.paths[number].commands.push_back(c);
      if (src.paths[number].commands.size() > 9) Fail(lineNo, "more than nine commands");
    } else if (word == "point" && kind == "path") {
      double x = 0, y = 0;
      if (!(words >> x >> y) || x < 0) Fail(lineNo, "point needs x >= 0 and y");
      if (src.paths[number].points.size() >= 13) Fail(lineNo, "more than 13 points");
      src.paths[number].points.push_back({x, y});
    } else if ((word == "move" || word == "stroke") && kind == "tile") {
      double x = 0, y = 0;
      if (!(words >> x >> y)) Fail(lineNo, word + " needs x and y");
      if (src.tiles[number].items.size() >= 60) Fail(lineNo, "more than 60 points");
      src.tiles[number].items.push_back({word == "move" ? 4 : 1, {x, y}});
    } else {
      Fail(lineNo, "unknown word " + word);
    }
  }
  if (!kind.empty()) Fail(lineNo, "last pattern has no end");
  return src;
}

std::string LineFile(const Source& src) {
  // Header, three index records, then per pattern its header and families.
  std::vector<Record> records(4, Record(kLineRecord));
  records[0].Int(0, 1);
  records[0].Int(4, kLineCount);
  for (int n = 1; n <= kLineCount; ++n) {
    const auto it = src.lines.find(n);
    const std::vector<Family> none;
    const std::vector<Family>& families = it == src.lines.end() ? none : it->second;
    const int32_t header = static_cast<int32_t>(records.size()) + 1;
    records[1 + (n - 1) / 20].Int(4 * ((n - 1) % 20), header);
    Record head(kLineRecord);
    head.Int(0, n);
    head.Int(4, static_cast<int32_t>(families.size()));
    records.push_back(head);
    for (const Family& f : families) {
      Record r(kLineRecord);
      r.Double(0, f.angle);
      r.Double(8, f.x0);
      r.Double(16, f.y0);
      r.Double(24, f.dx);
      r.Double(32, f.dy);
      r.Int(40, static_cast<int32_t>(f.dashes.size()));
      for (std::size_t k = 0; k < f.dashes.size(); ++k) r.Double(44 + 8 * k, f.dashes[k]);
      records.push_back(r);
    }
  }
  std::string out;
  for (const Record& r : records) out += r.bytes;
  return out;
}

// A file of numbered records of one size after a header record (its magic,
// 1, the highest number); fill(n, r) writes the record of number n.
template <class Fill>
std::string NumberedFile(std::size_t size, const char magic[4], int first, int highest, Fill fill) {
  Record head(size);
  std::memcpy(head.bytes.data(), magic, 4);
  head.Int(4, 1);
  head.Int(8, highest);
  std::string out = head.bytes;
  for (int n = first; n <= highest; ++n) {
    Record r(size);
    fill(n, r);
    out += r.bytes;
  }
  return out;
}

std::string PathFile(const Source& src) {
  return NumberedFile(kPathRecord, "SC1 ", 51, kHighestPath, [&](int n, Record& r) {
    const auto it = src.paths.find(n);
    if (it == src.paths.end()) {
      r.Float(9, -1.0);
      return;
    }
    for (std::size_t k = 0; k < it->second.commands.size(); ++k)
      r.bytes[k] = static_cast<char>(it->second.commands[k]);
    for (std::size_t k = 0; k < 13; ++k) {
      const bool used = k < it->second.points.size();
      r.Float(9 + 8 * k, used ? it->second.points[k].first : -1.0);
      r.Float(13 + 8 * k, used ? it->second.points[k].second : 0.0);
    }
  });
}

std::string TileFile(const Source& src) {
  return NumberedFile(kTileRecord, "SC2 ", 101, kHighestTile, [&](int n, Record& r) {
    const auto it = src.tiles.find(n);
    if (it == src.tiles.end()) return;
    for (std::size_t k = 0; k < it->second.items.size(); ++k) {
      r.bytes[k] = static_cast<char>(it->second.items[k].first);
      r.Float(60 + 8 * k, it->second.items[k].second.first);
      r.Float(64 + 8 * k, it->second.items[k].second.second);
    }
  });
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tirk_make_hatch_files SOURCE OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const Source src = Parse(in);
    const std::string folder = argv[2];
    Write(folder + "/VOVU2D.SCR", LineFile(src));
    Write(folder + "/VOVU2D.SC1", PathFile(src));
    Write(folder + "/VOVU2D.SC2", TileFile(src));
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
