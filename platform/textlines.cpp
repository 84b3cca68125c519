#include "platform/textlines.h"

#include "platform/codepage.h"

#include <cstring>
#include <string>

namespace {

// Drops the rest of a line after its room was filled.
void DropRest(std::FILE* stream) {
  for (;;) {
    const int c = std::getc(stream);
    if (c == EOF || c == '\n') return;
    if (c == '\r') {
      const int next = std::getc(stream);
      if (next != '\n' && next != EOF) std::ungetc(next, stream);
      return;
    }
  }
}

}  // namespace

int ReadTextLine(std::FILE* stream, char* buffer, int n) {
  buffer[0] = '\0';
  int count = 0;
  while (count < n - 1) {
    const int c = std::getc(stream);
    if (c == EOF) {
      if (count == 0) return -1;
      buffer[count] = '\0';
      return count;
    }
    if (c == '\n') {
      buffer[count] = '\0';
      return count;
    }
    if (c == '\r') {
      const int next = std::getc(stream);
      if (next != '\n' && next != EOF) std::ungetc(next, stream);
      buffer[count] = '\0';
      return count;
    }
    buffer[count++] = static_cast<char>(c);
  }
  buffer[count] = '\0';
  DropRest(stream);
  return count;
}

int ReadWideTextLine(std::FILE* stream, char16_t* buffer, int n) {
  const int m = n < 1024 ? n : 1024;
  if (n > 0) buffer[0] = u'\0';
  if (m < 2) {
    const int c = std::getc(stream);
    if (c == EOF) return -1;
    std::ungetc(c, stream);
    DropRest(stream);
    return 0;
  }
  char bytes[1024];
  const int count = ReadTextLine(stream, bytes, m);
  if (count < 0) return -1;
  if (count == 0) return 0;
  const std::u16string wide =
      tirk::platform::BytesToUtf16(std::string_view(bytes, static_cast<std::size_t>(count)), tirk::platform::kAnsiCodePage);
  if (static_cast<int>(wide.size()) + 1 > n) return 0;
  std::memcpy(buffer, wide.data(), wide.size() * sizeof(char16_t));
  buffer[wide.size()] = u'\0';
  return static_cast<int>(wide.size()) + 1;
}

const char16_t* NextToken(const char16_t* position, char16_t* token, int capacity) {
  while (*position == u' ') ++position;
  int stored = 0;
  auto put = [&](char16_t c) {
    if (stored < capacity - 1) token[stored++] = c;
  };
  if (*position == u'"') {
    ++position;
    while (*position != u'\0' && *position != u'"') put(*position++);
    if (*position == u'"') ++position;
  } else {
    while (*position != u'\0' && *position != u' ') put(*position++);
  }
  if (capacity > 0) token[stored] = u'\0';
  while (*position == u' ') ++position;
  return position;
}
