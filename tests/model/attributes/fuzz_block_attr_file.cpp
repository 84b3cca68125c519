// libFuzzer entry: arbitrary bytes as a block attribute definition file.
// The reader keeps at most 100 definitions, each text within its field.
#include "model/attributes/BlockAttrFile.h"
#include "model/attributes/BlockAttrTable.h"
#include "platform/codepage.h"
#include "tests/store/StreamDriver.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  streamdriver::Prepare();
  const std::filesystem::path input = streamdriver::InputFile(data, size);
  const int32_t read = ReadBlockAttrFile(tirk::platform::Utf8ToUtf16(input.string()));
  const int32_t count = BlockAttrCount();
  if (read == 0 ? count != -1 : (count < 0 || count > kBlockAttrMax)) std::abort();
  for (int32_t i = 0; i < count; ++i) {
    BlockAttrDef def;
    if (BlockAttrGet(i, def) != 1) std::abort();
    for (const char16_t* text : {def.name, def.prompt, def.value})
      if (std::u16string_view(text).size() >= BlockAttrDef::kTextUnits) std::abort();
    if (def.name[0] == u'\0' || def.prompt[0] == u'\0') std::abort();
  }
  return 0;
}
