#include "cli/json_document.h"

#include "cli/text.h"

namespace cli {

Json JsonDocument(const std::string& command) {
  return Json{{"schema", kJsonSchema}, {"version", kJsonSchemaVersion}, {"command", command}};
}

// nlohmann's strict output is the UTF-8 check: it refuses anything else.
bool IsUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

void PutText(Json& object, const std::string& key, const std::string& text) {
  if (IsUtf8(text)) {
    object[key] = text;
    return;
  }
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0x0F];
  }
  object[key] = EscapeToAscii(text);
  object[key + "_hex"] = hex;
}

bool FromHex(const std::string& hex, std::string* bytes) {
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return false;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
  }
  *bytes = out;
  return true;
}

std::string DumpDocument(const Json& document) { return document.dump(2, ' ', true) + "\n"; }

}  // namespace cli
