/*
 * Builds the JSON documents commands print. JsonDocument makes the shared head, PutText stores
 * text of any bytes so the later dump never throws on it, and DumpDocument renders the result.
 */
#include "cli/json_document.h"

#include "cli/text.h"

namespace cli {

Json JsonDocument(const std::string& command) {
  return Json{{"schema", kJsonSchema}, {"version", kJsonSchemaVersion}, {"command", command}};
}

namespace {

// nlohmann's strict output is the UTF-8 check: it refuses anything else.
bool IsUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

// Invalid UTF-8 is kept twice: once escaped to ASCII for reading, and once as two lowercase hex
// digits per byte, so "a\xff" gives "61ff".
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

std::string DumpDocument(const Json& document) { return document.dump(2, ' ', true) + "\n"; }

}  // namespace cli
