#include "app/ZipPacker.h"

#include <zip.h>

ZipPacker::~ZipPacker() {
  if (m_zip) zip_discard(m_zip);
}

int ZipPacker::Open(const std::string& zipPath) {
  if (m_zip) zip_discard(m_zip);
  m_zip = nullptr;
  int error = 0;
  m_zip = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!m_zip) return error != 0 ? error : ZIP_ER_OPEN;
  return 0;
}

int ZipPacker::AddFile(const std::string& path, const std::string& name) {
  if (!m_zip) return ZIP_ER_INVAL;
  zip_source_t* source = zip_source_file(m_zip, path.c_str(), 0, -1);
  if (!source) return zip_error_code_zip(zip_get_error(m_zip));
  if (zip_file_add(m_zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    zip_source_free(source);
    return zip_error_code_zip(zip_get_error(m_zip));
  }
  return 0;
}

int ZipPacker::Close() {
  if (!m_zip) return ZIP_ER_INVAL;
  int code = 0;
  if (zip_close(m_zip) != 0) {
    code = zip_error_code_zip(zip_get_error(m_zip));
    if (code == 0) code = ZIP_ER_WRITE;
    zip_discard(m_zip);
  }
  m_zip = nullptr;
  return code;
}
