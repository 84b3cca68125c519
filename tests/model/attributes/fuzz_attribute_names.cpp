// libFuzzer entry: arbitrary bytes as an attribute-name list file. What it
// names is chosen only among the names the group offers, within the limit.
#include "model/attributes/AttributeNameChoice.h"
#include "tests/store/StreamDriver.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  streamdriver::Prepare();
  const std::filesystem::path input = streamdriver::InputFile(data, size);
  AttributeNameChoice choice({{u"Gruppe", {u"TYP", u"Breite", u"Hersteller"}}}, 2);
  if (choice.Load(input.string()) != 1) std::abort();
  if (choice.Chosen().size() > 2 || choice.Chosen().size() + choice.Available().size() != 3) std::abort();
  return 0;
}
