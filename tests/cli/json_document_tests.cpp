// The JSON document every command prints: valid UTF-8 whatever bytes it
// carries, and no byte lost.
#include <gtest/gtest.h>

#include "cli/json_document.h"
#include "device/secrets.h"
#include "tests/cli/text_files.h"

namespace {

using namespace cli;
using cli_tests::FromHex;

TEST(JsonDocument, TextOfAnyBytesParsesAndRestoresItsBytes) {
  const struct {
    std::string text;
    bool hex;  // given in hex too
  } cases[] = {
      {"plain", false},
      {"caf\xC3\xA9 \"quoted\" back\\slash", false},
      {std::string("nul\0and\ttab\n", 12), false},  // valid UTF-8: JSON escapes it
      {"/dev/tty\xFF", true},
      {"cut \xC3", true},      // half a character
      {"\xED\xA0\x80", true},  // a surrogate is no UTF-8
      {"\xC0\xAF", true},      // an overlong form neither
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Json doc = JsonDocument("read");
    PutText(doc, "value", c.text);
    const std::string printed = DumpDocument(doc);
    for (const char ch : printed) ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << printed;
    const Json back = Json::parse(printed);  // throws on anything invalid
    EXPECT_EQ(back["schema"], kJsonSchema);
    EXPECT_EQ(back["version"], kJsonSchemaVersion);
    EXPECT_EQ(back.contains("value_hex"), c.hex);
    std::string bytes = back["value"];
    if (c.hex) {
      ASSERT_TRUE(FromHex(back["value_hex"], &bytes));
    }
    EXPECT_EQ(bytes, c.text);
  }
}

TEST(JsonDocument, HexThatIsNotHexIsRefused) {
  std::string bytes = "kept";
  for (const char* bad : {"a", "zz", "0g"}) {
    EXPECT_FALSE(FromHex(bad, &bytes)) << bad;
    EXPECT_EQ(bytes, "kept");
  }
}

TEST(Secrets, TheSixSecretOptionsAndNoOthers) {
  for (const char* name : {"ModemPassword", "WPAPSK", "Key1Str", "Key2Str", "Key3Str", "Key4Str"})
    EXPECT_TRUE(Vandrel::IsSecretOption(name)) << name;
  for (const char* name : {"APN", "ModemUserName", "Key1Type", "Key5Str", "modempassword", ""})
    EXPECT_FALSE(Vandrel::IsSecretOption(name)) << name;
}

}  // namespace
