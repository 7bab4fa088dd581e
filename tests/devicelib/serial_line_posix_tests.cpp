/*
 * Checks that BaudConstant maps only exact supported rates to their termios constants and gives a
 * false value for anything else.
 */
#include <gtest/gtest.h>

#include "protocol/serial_line.h"

namespace {

TEST(BaudConstant, OnlyExactRates) {
  EXPECT_EQ(protocol::BaudConstant(115200), B115200);
  EXPECT_EQ(protocol::BaudConstant(9600), B9600);
  EXPECT_EQ(protocol::BaudConstant(2000000), B2000000);
  for (int rate : {0, -9600, 12345, 115201, 100000}) EXPECT_FALSE(protocol::BaudConstant(rate));
}

}  // namespace
