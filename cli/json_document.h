#pragma once
// The one JSON document a command prints with --json (and apply writes as its
// JSON report). Every document starts with the same three fields:
//   {"schema": "pellmora-cli", "version": 1, "command": "write", ...}
// Later versions add fields; they never rename or remove one.
#include <nlohmann/json.hpp>
#include <string>

namespace cli {

using Json = nlohmann::ordered_json;

constexpr char kJsonSchema[] = "pellmora-cli";
constexpr int kJsonSchemaVersion = 1;

// The document's head for a command ("read", "write", ...).
Json JsonDocument(const std::string& command);

// Text that may hold any bytes (a value, a port name, a system message) put
// into object[key]. Valid UTF-8 stands as it is. Other bytes are written the
// way read prints a value (every byte outside printable ASCII as \xHH, a
// backslash as \\), and object[key + "_hex"] holds every byte in hex, so
// nothing is lost.
void PutText(Json& object, const std::string& key, const std::string& text);

// The document as printed: two-space indents, ASCII only, one final newline.
std::string DumpDocument(const Json& document);

}  // namespace cli
