/*
 * Turns text into rows of "1" and "0" through libqrencode functions looked up at run time. A
 * missing library, a missing symbol or a failed encoding all give an empty result.
 */
#include "qr_code.hpp"

#include <dlfcn.h>
#include <qrencode.h>

namespace pokira {

std::optional<std::vector<std::string>> qr_code_rows(const std::string& text) {
  // Opened on the first call and kept for the life of the process; a failure is remembered too, so
  // later calls do not try again.
  static void* const library = dlopen("libqrencode.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  using Encode = QRcode* (*)(const char*, int, QRecLevel, QRencodeMode, int);
  using Free = void (*)(QRcode*);
  const auto encode = reinterpret_cast<Encode>(dlsym(library, "QRcode_encodeString"));
  const auto release = reinterpret_cast<Free>(dlsym(library, "QRcode_free"));
  if (!encode || !release) return std::nullopt;

  // Version 0 lets the library pick the size that fits, and the final 1 keeps upper and lower case
  // apart.
  QRcode* code = encode(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  if (!code) return std::nullopt;
  std::vector<std::string> rows;
  for (int y = 0; y < code->width; ++y) {
    std::string row;
    // The lowest bit of a module's byte says dark or light; the other bits must be masked off.
    for (int x = 0; x < code->width; ++x) row.push_back((code->data[y * code->width + x] & 1) ? '1' : '0');
    rows.push_back(std::move(row));
  }
  release(code);
  return rows;
}

}  // namespace pokira
