// The modem settings shared by the window and the command line.
#include <gtest/gtest.h>

#include "device/modem.h"

namespace {

using namespace Vandrel;

TEST(DialNumber, BlankOnlyIsMissingUnlessTheModemIsOnASerialLine) {
  struct Case {
    const char* dial;
    int modemIndex;
    bool missing;
  };
  // Only whitespace or control characters count as missing. With kSerialModemIndex, even an empty
  // number is accepted.
  for (const Case& c :
       {Case{"", 2, true}, Case{" \t\r\n", 2, true}, Case{"\x01 ", 3, true},
        Case{" *99# ", 2, false}, Case{"0", 0, false}, Case{"", kSerialModemIndex, false}})
    EXPECT_EQ(DialNumberMissing(c.dial, c.modemIndex), c.missing)
        << '"' << c.dial << "\" " << c.modemIndex;
}

TEST(ModemLines, FiveLinesWithTheValuesAsGiven) {
  // The values go through untouched, spaces and '=' included; an empty APN still gives the line
  // "APN=".
  EXPECT_EQ(ModemOptionLines("", "u s", "p=w", " *99# "),
            (std::vector<std::string>{"~MODEM=2", "APN=", "ModemUserName=u s", "ModemPassword=p=w",
                                      "ModemDialNumber= *99# "}));
}

}  // namespace
