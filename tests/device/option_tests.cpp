// Single-option read and write against the recording library.
#include <gtest/gtest.h>

#include "device/Vandrel.h"
#include "tests/support/recording_library.h"

using test_support::FakeLibraryScope;
using Vandrel::CMD_READ_OPTION;
using Vandrel::CMD_WRITE_OPTION;

namespace {

// One WriteOption scenario: the line, whether hidden lines are encoded, the seed the generator
// returns, what the device holds for the name, whether a read should come first, and the exact
// text expected on the wire.
struct WriteCase {
  const char* label;
  std::string line;
  bool encode;
  int seed;
  std::optional<std::string> deviceValue;  // nullopt: the read is answered with an error
  bool readExpected;
  std::optional<std::string> sent;  // nullopt: nothing written
};

class WriteOptionTable : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteOptionTable, SendsWhatTheDeviceLacks) {
  const WriteCase& c = GetParam();
  FakeLibraryScope fake;
  // The generator returns the case's seed every time, so the encoded text is fixed.
  Vandrel::ScopedEnvironment seeds(
      [seed = c.seed](Vandrel::Environment& e) { e.seedGenerator = [seed] { return seed; }; });
  // The name is everything before the first '='. With no '=', find gives npos and substr takes the
  // whole line; a leading '=' gives an empty name.
  const std::string name = c.line.substr(0, c.line.find('='));
  if (c.deviceValue)
    fake->options[name] = *c.deviceValue;
  else
    fake->replyFor = [](const test_support::Command& cmd) {
      return cmd.code == CMD_READ_OPTION ? std::uint16_t{4} : Vandrel::REPLY_OK;
    };

  // WriteOption returns true in every case here, including those where no write is sent because
  // the device already holds the value.
  EXPECT_TRUE(Vandrel::WriteOption(9, c.line, c.encode));

  std::size_t next = 0;
  if (c.readExpected) {
    ASSERT_GT(fake->commands.size(), next);
    // The read comes first, in a 200-byte buffer whose used length is the name plus its NUL, with
    // a 1000 ms timeout.
    const auto& read = fake->commands[next++];
    EXPECT_EQ(read.code, CMD_READ_OPTION);
    EXPECT_EQ(read.handle, 9);
    EXPECT_EQ(read.size, 200);
    EXPECT_EQ(read.length, static_cast<int>(name.size()) + 1);
    EXPECT_EQ(read.timeoutMs, 1000);
    EXPECT_EQ(read.request, name + '\0');
  }
  if (c.sent) {
    // Exactly one write follows whatever read was made.
    ASSERT_EQ(fake->commands.size(), next + 1);
    const auto& write = fake->commands[next];
    EXPECT_EQ(write.code, CMD_WRITE_OPTION);
    // The write declares size 100 whatever the text's length, and waits up to 2000 ms.
    EXPECT_EQ(write.size, 100);
    EXPECT_EQ(write.length, static_cast<int>(c.sent->size()) + 1);
    EXPECT_EQ(write.timeoutMs, 2000);
    EXPECT_EQ(write.request, *c.sent + '\0');
  } else {
    EXPECT_EQ(fake->commands.size(), next);
  }
}

// For HiddenEncoded, seed 192 is 0xC0, giving C0, and 0xC0 ^ '2' (0x32) = 0xF2, so C0F2. Seed 0
// gives the same text. HiddenUnchanged compares the plain value "2" with the held value, so
// nothing is sent. Lines with no name are written without a read. An empty value is not sent,
// whether the read finds empty or fails.
INSTANTIATE_TEST_SUITE_P(
    Lines, WriteOptionTable,
    ::testing::Values(
        WriteCase{"HiddenEncoded", "~MODEM=2", true, 192, "", true, "~MODEM=C0F2"},
        WriteCase{"SeedZeroBecomes192", "~MODEM=2", true, 0, "", true, "~MODEM=C0F2"},
        WriteCase{"HiddenInClear", "~MODEM=2", false, 192, "", true, "~MODEM=2"},
        WriteCase{"HiddenUnchanged", "~MODEM=2", true, 192, "2", true, std::nullopt},
        WriteCase{"EmptyValueHeldEmpty", "APN=", false, 1, "", true, std::nullopt},
        WriteCase{"EmptyValueReadFails", "APN=", false, 1, std::nullopt, true, std::nullopt},
        WriteCase{"ReadFailsValueSent", "APN=web", false, 1, std::nullopt, true, "APN=web"},
        WriteCase{"LeadingEqualsNoRead", "=abc", true, 1, std::nullopt, false, "=abc"},
        WriteCase{"NoEqualsNoRead", "REBOOT", true, 1, std::nullopt, false, "REBOOT"},
        WriteCase{"CaseSensitive", "APN=Internet", false, 1, "internet", true, "APN=Internet"},
        // 0x10, 0x10^'a'=0x71, 0x71^'='=0x4C, 0x4C^'b'=0x2E
        WriteCase{"EqualsInsideValueChained", "~K=a=b", true, 0x10, "x", true, "~K=10714C2E"},
        WriteCase{"EqualsInsideValueCompared", "K=a=b", false, 1, "a=b", true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// A write reply of 1, not REPLY_OK, makes WriteOption return false.
TEST(WriteOption, ReportsTheWriteReply) {
  FakeLibraryScope fake;
  fake->replyFor = [](const test_support::Command& c) {
    return c.code == CMD_WRITE_OPTION ? std::uint16_t{1} : Vandrel::REPLY_OK;
  };
  EXPECT_FALSE(Vandrel::WriteOption(1, "APN=x", false));
}

TEST(WriteOption, LongLineGetsABufferOfItsOwnLength) {
  FakeLibraryScope fake;
  // A 300-byte value encodes to 600 hex characters, far beyond the declared buffer size.
  const std::string line = "~NAME=" + std::string(300, 'v');
  EXPECT_TRUE(Vandrel::WriteOption(1, line, true));
  const auto& write = fake->commands.back();
  EXPECT_EQ(write.size, 100);
  // 6 for "~NAME=", 2 hex digits for the seed, 600 for the value and 1 for the NUL make 609. The
  // declared size stays 100.
  EXPECT_EQ(write.length, 6 + 2 + 600 + 1);
}

TEST(ReadOption, ValueFollowsTheNameAndItsNul) {
  FakeLibraryScope fake;
  fake->options["~OS"] = "NONE";
  EXPECT_EQ(Vandrel::ReadOption(1, "~OS"), "NONE");
  // With reply 0 the value is ignored and the read gives an empty string.
  fake->replyFor = [](const auto&) { return std::uint16_t{0}; };
  EXPECT_EQ(Vandrel::ReadOption(1, "~OS"), "");
}

TEST(ReadOption, ValueRunningToTheBufferEndStopsThere) {
  FakeLibraryScope fake;
  fake->options["N"] = std::string(500, 'z');  // the fake copies at most the declared size
  // "N" and its NUL take 2 of the 200 bytes, leaving 198 bytes of value with no room for a NUL, so
  // the read stops at the buffer's end.
  EXPECT_EQ(Vandrel::ReadOption(1, "N"), std::string(198, 'z'));
}

// value is what ReadOptionReply returns, nullopt for a non-OK code; filled says the value reached
// the buffer's last byte.
struct ReplyCase {
  const char* label;
  std::size_t length;  // of the value the device holds
  std::uint16_t code;  // the reply
  std::optional<std::string> value;
  bool filled;
};

class ReadOptionReplyTable : public ::testing::TestWithParam<ReplyCase> {};

// "N", NUL, 197 bytes and NUL take the 200-byte buffer exactly; one byte more
// and the value runs to the buffer's end.
TEST_P(ReadOptionReplyTable, TellsAWholeValueFromOneThatFilledTheBuffer) {
  FakeLibraryScope fake;
  fake->options["N"] = std::string(GetParam().length, 'z');
  // Every command, the read included, is answered with the case's code.
  fake->replyFor = [](const test_support::Command&) { return GetParam().code; };
  const Vandrel::ReadReply reply = Vandrel::ReadOptionReply(1, "N");
  EXPECT_EQ(reply.code, GetParam().code);
  EXPECT_EQ(reply.value, GetParam().value);
  EXPECT_EQ(reply.filled, GetParam().filled);
  // ReadOptionAnswered must give the same value as ReadOptionReply.
  EXPECT_EQ(Vandrel::ReadOptionAnswered(1, "N"), GetParam().value);  // the window's reads as before
}

// At 197, 2 + 197 + NUL is exactly 200, so filled is false. At 198 no NUL fits, and 500 is cut to
// 198. A non-OK code gives no value even though the fake holds one.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReadOptionReplyTable,
    ::testing::Values(
        ReplyCase{"Empty", 0, Vandrel::REPLY_OK, "", false},
        ReplyCase{"EndsInTheLastByte", 197, Vandrel::REPLY_OK, std::string(197, 'z'), false},
        ReplyCase{"FillsTheBuffer", 198, Vandrel::REPLY_OK, std::string(198, 'z'), true},
        ReplyCase{"LongerThanTheBuffer", 500, Vandrel::REPLY_OK, std::string(198, 'z'), true},
        ReplyCase{"NoSuchOption", 3, TORVAK_REPLY_NO_SUCH_OPTION, std::nullopt, false},
        ReplyCase{"NotAnswered", 3, TORVAK_FAIL_TIMEOUT, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WriteOptionReply, GivesTheWritesReplyCode) {
  FakeLibraryScope fake;
  fake->options["APN"] = "held";
  // The held value matches, so no write goes out, yet the code is REPLY_OK.
  EXPECT_EQ(Vandrel::WriteOptionReply(1, "APN=held", false), Vandrel::REPLY_OK);
  EXPECT_TRUE(fake->Writes().empty());
  fake->replyFor = [](const test_support::Command& c) {
    return c.code == CMD_WRITE_OPTION ? std::uint16_t{TORVAK_REPLY_REJECTED} : Vandrel::REPLY_OK;
  };
  // A refused write gives the write's code, not the preceding read's.
  EXPECT_EQ(Vandrel::WriteOptionReply(1, "APN=x", false), TORVAK_REPLY_REJECTED);
}

TEST(ReadOption, NameTooLongForTheBufferReadsEmptyWithoutSending) {
  FakeLibraryScope fake;
  // A 198-byte name and its NUL take 199 bytes, leaving only the last byte for the value; this
  // read is still sent.
  EXPECT_EQ(Vandrel::ReadOption(1, std::string(198, 'n')), "");  // value starts at byte 199
  EXPECT_EQ(fake->commands.size(), 1u);
  // From 199 bytes on, name and NUL leave no room for a value: nothing is sent and the count stays
  // 1.
  EXPECT_EQ(Vandrel::ReadOption(1, std::string(199, 'n')), "");
  EXPECT_EQ(Vandrel::ReadOption(1, std::string(5000, 'n')), "");
  EXPECT_EQ(fake->commands.size(), 1u);
}

TEST(EncodeHiddenLine, LengthAndUnchangedWithoutSeparator) {
  Vandrel::ScopedEnvironment seeds(
      [](Vandrel::Environment& e) { e.seedGenerator = [] { return 7; }; });
  // "~AB=" is 4, two hex digits for the seed, then two per value byte: 4 + 2 + 6 = 12.
  EXPECT_EQ(Vandrel::EncodeHiddenLine("~AB=xyz").size(), 4u + 2 + 6);
  EXPECT_EQ(Vandrel::EncodeHiddenLine("~AB=").size(), 4u + 2);
  EXPECT_EQ(Vandrel::EncodeHiddenLine("~NOSEP"), "~NOSEP");
}

TEST(EncodeHiddenLine, DefaultSeedsStayInRangeAndRepeat) {
  Vandrel::ScopedEnvironment defaults([](Vandrel::Environment& e) {
    // Puts back the real seed generator in place of any test generator.
    e.seedGenerator = Vandrel::DefaultEnvironment().seedGenerator;
  });
  for (int i = 0; i < 2000; ++i) {
    const std::string encoded = Vandrel::EncodeHiddenLine("~X=");
    // With no value to fold in, the two hex digits after "~X=" are the seed itself.
    const int seed = std::stoi(encoded.substr(3), nullptr, 16);
    ASSERT_GE(seed, 1);
    ASSERT_LE(seed, 254);
  }
}

}  // namespace
