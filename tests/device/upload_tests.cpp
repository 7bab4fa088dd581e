// The option upload and the configuration commands.
#include <gtest/gtest.h>

#include "device/Vandrel.h"
#include "tests/support/recording_library.h"

using test_support::Command;
using test_support::FakeLibraryScope;
using namespace Vandrel;

namespace {

TEST(UploadOptions, EmptyListStillProbesAndDecides) {
  FakeLibraryScope fake;
  std::vector<int> pauses;
  ScopedEnvironment pausing(
      [&](Environment& e) { e.sleeper = [&](int ms) { pauses.push_back(ms); }; });
  // Cleared first, so the test can see UploadOptions set it again.
  EncodeHiddenOptions = false;
  // With no lines, no line is taken, so the result is 0.
  EXPECT_EQ(UploadOptions({}), 0);
  // The ~OS probe is the only command: with no lines there is no per-line read, write or pause.
  ASSERT_EQ(fake->commands.size(), 1u);
  EXPECT_EQ(fake->commands[0].request, std::string("~OS") + '\0');
  EXPECT_TRUE(EncodeHiddenOptions);
  EXPECT_TRUE(pauses.empty());
}

struct ProbeCase {
  const char* label;
  std::optional<std::string> probe;  // nullopt: not answered
  bool encode;
};

class ProbeTable : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeTable, DecidesWhetherHiddenLinesAreEncoded) {
  FakeLibraryScope fake;
  // Seed 192 makes the encoded write ~MODEM=C0F2.
  ScopedEnvironment seeds([](Environment& e) { e.seedGenerator = [] { return 192; }; });
  // Every command must carry handle 3 from ActiveConnection.
  ActiveConnection = 3;
  if (GetParam().probe)
    fake->options["~OS"] = *GetParam().probe;
  else
    fake->replyFor = [](const Command& c) {
      // Any request starting with ~OS gets a non-OK code, so the probe goes unanswered.
      return c.request.rfind("~OS", 0) == 0 ? std::uint16_t{0xFFF1} : REPLY_OK;
    };
  // The result counts lines the device took; this one line is taken in every case.
  EXPECT_EQ(UploadOptions({"~MODEM=2"}), 1);
  EXPECT_EQ(EncodeHiddenOptions, GetParam().encode);
  EXPECT_EQ(fake->Writes(),
            std::vector<std::string>{GetParam().encode ? "~MODEM=C0F2" : "~MODEM=2"});
  for (const auto& c : fake->commands) EXPECT_EQ(c.handle, 3);
}

// Encoding stays on when ~OS reads exactly "NONE", reads empty or is not answered. Lower-case
// "none" or any other text turns it off.
INSTANTIATE_TEST_SUITE_P(Answers, ProbeTable,
                         ::testing::Values(ProbeCase{"NONE", "NONE", true},
                                           ProbeCase{"LowerNone", "none", false},
                                           ProbeCase{"Empty", "", true},
                                           ProbeCase{"NoReply", std::nullopt, true},
                                           ProbeCase{"Other", "Linux", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(UploadOptions, RetriesOnceWithFreshReadAndSeed) {
  FakeLibraryScope fake;
  // Each draw returns one more than the last, so the retry encodes with a different seed.
  int seed = 0x20;
  ScopedEnvironment seeds([&](Environment& e) { e.seedGenerator = [&] { return seed++; }; });
  int writes = 0;
  fake->replyFor = [&](const Command& c) {
    // Only the first write is refused, with code 5; all later commands succeed.
    return c.code == CMD_WRITE_OPTION && writes++ == 0 ? std::uint16_t{5} : REPLY_OK;
  };
  // Taken on the second try, the line still counts as uploaded.
  EXPECT_EQ(UploadOptions({"~MODEM=2"}), 1);
  const auto sent = fake->Writes();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0], sent[1]);  // a new seed for the retry
  // probe, read, write, read again, write again
  EXPECT_EQ(fake->Codes(), (std::vector<std::uint16_t>{11, 11, 12, 11, 12}));
}

TEST(UploadOptions, CountsLinesFailingTwiceAndPausesAfterEach) {
  FakeLibraryScope fake;
  std::vector<std::string> order;
  ScopedEnvironment recording([&](Environment& e) {
    // Pauses and message handling are recorded in order instead of being carried out.
    e.sleeper = [&](int ms) { order.push_back("pause" + std::to_string(ms)); };
    e.processMessages = [&] { order.push_back("messages"); };
  });
  fake->replyFor = [](const Command& c) {
    // Both tries at B are refused.
    bool bad = c.code == CMD_WRITE_OPTION && c.request.rfind("B=", 0) == 0;
    return bad ? std::uint16_t{1} : REPLY_OK;
  };
  // A and C are taken and B is not, so the count is 2.
  EXPECT_EQ(UploadOptions({"A=1", "B=2", "C=3"}), 2);
  // Each line is followed by one message pass and then a 100 ms pause, whatever its result.
  EXPECT_EQ(order, (std::vector<std::string>{"messages", "pause100", "messages", "pause100",
                                             "messages", "pause100"}));
  // Only B gets a second write; A and C are taken on the first.
  EXPECT_EQ(fake->Writes(), (std::vector<std::string>{"A=1", "B=2", "B=2", "C=3"}));
}

TEST(UploadOptionLines, TellsWhichLinesTheDeviceHolds) {
  FakeLibraryScope fake;
  fake->replyFor = [](const Command& c) {
    bool bad = c.code == CMD_WRITE_OPTION && c.request.rfind("B=", 0) == 0;
    return bad ? std::uint16_t{1} : REPLY_OK;
  };
  // One flag per line, true when the device took or already held it.
  EXPECT_EQ(UploadOptionLines({"A=1", "B=2", "C=3"}), (std::vector<bool>{true, false, true}));

  // Asked to stop before the third line: two results and no write of C (A
  // is already held, so only B's two attempts go out).
  fake->commands.clear();
  int asked = 0;
  EXPECT_EQ(UploadOptionLines({"A=1", "B=2", "C=3"}, [&] { return ++asked == 3; }),
            (std::vector<bool>{true, false}));
  // A is held from the first run and the stop comes before C, so only B's two tries go out.
  EXPECT_EQ(fake->Writes(), (std::vector<std::string>{"B=2", "B=2"}));
}

// B is refused, then its retry finds the connection gone; the caller stops
// there, seeing the codes, and C is never tried.
TEST(UploadOptionReplies, GivesEachLinesLastReplyToTheCallerAndStopsWhenAsked) {
  FakeLibraryScope fake;
  int bWrites = 0;
  // B's first write is refused and its retry reports the connection gone; everything else
  // succeeds.
  fake->replyFor = [&](const Command& c) -> std::uint16_t {
    if (c.code != CMD_WRITE_OPTION || c.request.rfind("B=", 0) != 0) return REPLY_OK;
    return ++bWrites == 1 ? TORVAK_REPLY_REJECTED : TORVAK_FAIL_NO_CONNECTION;
  };
  std::vector<std::vector<std::uint16_t>> asked;
  const auto replies = UploadOptionReplies({"A=1", "B=2", "C=3"}, [&](const auto& done) {
    asked.push_back(done);
    // Before the first line the list is empty, so the upload goes on.
    return !done.empty() && ConnectionLost(done.back());
  });
  // Each entry is the line's last write reply, so B shows the retry's code, not the refusal.
  EXPECT_EQ(replies, (std::vector<std::uint16_t>{REPLY_OK, TORVAK_FAIL_NO_CONNECTION}));
  // The callback sees the replies so far before A, before B and before C; its third answer stops
  // the upload, so C has no entry.
  EXPECT_EQ(asked, (std::vector<std::vector<std::uint16_t>>{
                       {}, {REPLY_OK}, {REPLY_OK, TORVAK_FAIL_NO_CONNECTION}}));
  EXPECT_EQ(fake->Writes(), (std::vector<std::string>{"A=1", "B=2", "B=2"}));
}

struct OutcomeCase {
  const char* label;
  std::optional<std::string> held;  // the device's value before; nothing: no such option
  std::string line;
  int refusals;  // writes refused before one is taken
  bool sent;
  std::uint16_t code;
};

// Prints a case by its label in test output instead of its raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.label; }

class UploadOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

// Whether a line was written now or already held, and what the device held
// before, told apart from the reply code the window goes by.
TEST_P(UploadOutcomes, TellWhetherALineWasSentAndWhatWasHeldBefore) {
  FakeLibraryScope fake;
  const OutcomeCase& c = GetParam();
  const std::string name = c.line.substr(0, c.line.find('='));
  if (c.held) fake->options[name] = *c.held;
  int writes = 0;
  // Reads of a name the fake lacks get TORVAK_REPLY_NO_SUCH_OPTION. The first `refusals` writes
  // are refused and everything else succeeds.
  fake->replyFor = [&](const Command& command) -> std::uint16_t {
    if (command.code == CMD_READ_OPTION && command.request.rfind(name + '\0', 0) == 0 &&
        !fake->options.count(name))
      return TORVAK_REPLY_NO_SUCH_OPTION;
    if (command.code == CMD_WRITE_OPTION && writes++ < c.refusals) return TORVAK_REPLY_REJECTED;
    return REPLY_OK;
  };
  const auto outcomes = UploadOptionOutcomes({c.line});
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].sent, c.sent);
  EXPECT_EQ(outcomes[0].code, c.code);
  // before holds the value read first, nullopt when the read found no such option.
  EXPECT_EQ(outcomes[0].before, c.held);
  EXPECT_EQ(outcomes[0].beforeCode, c.held ? REPLY_OK : TORVAK_REPLY_NO_SUCH_OPTION);
  // Changed holds only when a write went out and was accepted.
  EXPECT_EQ(outcomes[0].Changed(), c.sent && c.code == REPLY_OK);
  // A sent line costs refusals + 1 writes, capped at 2 by the single retry: RefusedTwice gives
  // min(3, 2) = 2.
  EXPECT_EQ(fake->Writes().size(),
            static_cast<std::size_t>(c.sent ? std::min(c.refusals + 1, 2) : 0));
  // The window's calls agree with it.
  fake->options.erase(name);
  // The store and the write counter go back to their first state, so the second upload meets the
  // same device.
  if (c.held) fake->options[name] = *c.held;
  writes = 0;
  // UploadOptionReplies must report the same code as the outcome.
  EXPECT_EQ(UploadOptionReplies({c.line}), std::vector<std::uint16_t>{c.code});
}

// In Held, the read gives cmnet, which matches the line, so nothing is written and the code is
// REPLY_OK. In RefusedTwice, both tries are refused and the code is the refusal.
INSTANTIATE_TEST_SUITE_P(
    Lines, UploadOutcomes,
    ::testing::Values(OutcomeCase{"Held", "cmnet", "APN=cmnet", 0, false, REPLY_OK},
                      OutcomeCase{"Different", "old", "APN=cmnet", 0, true, REPLY_OK},
                      OutcomeCase{"NotThere", std::nullopt, "APN=cmnet", 0, true, REPLY_OK},
                      // Not answered counts as empty: an empty value is not sent.
                      OutcomeCase{"EmptyNotThere", std::nullopt, "APN=", 0, false, REPLY_OK},
                      OutcomeCase{"RefusedThenTaken", "old", "APN=cmnet", 1, true, REPLY_OK},
                      OutcomeCase{"RefusedTwice", "old", "APN=cmnet", 2, true,
                                  std::uint16_t{TORVAK_REPLY_REJECTED}}),
    [](const auto& info) { return std::string(info.param.label); });

// Only a missing connection or a failed send counts as lost. Timeout, corrupt data, a bad argument
// and an unknown option do not.
TEST(ConnectionLost, OnlyForACodeOfAConnectionGone) {
  for (const std::uint16_t code : {TORVAK_FAIL_NO_CONNECTION, TORVAK_FAIL_SEND})
    EXPECT_TRUE(ConnectionLost(code)) << code;
  for (const std::uint16_t code :
       {REPLY_OK, std::uint16_t{TORVAK_REPLY_NO_SUCH_OPTION}, std::uint16_t{TORVAK_FAIL_TIMEOUT},
        std::uint16_t{TORVAK_FAIL_CORRUPT}, std::uint16_t{TORVAK_FAIL_ARGUMENT}})
    EXPECT_FALSE(ConnectionLost(code)) << code;
}

TEST(ReadOptionAnswered, TellsAnUnansweredReadFromAnEmptyValue) {
  FakeLibraryScope fake;
  fake->options["APN"] = "";
  // An empty value that was answered gives an empty string, not nullopt.
  EXPECT_EQ(ReadOptionAnswered(3, "APN"), std::optional<std::string>(""));
  fake->replyFor = [](const Command&) { return std::uint16_t{4003}; };
  // Any other code here, 4003, leaves the read unanswered.
  EXPECT_EQ(ReadOptionAnswered(3, "APN"), std::nullopt);
  // ReadOption turns both cases into an empty string.
  EXPECT_EQ(ReadOption(3, "APN"), "");
}

TEST(DeviceCommands, SentWithoutDataAndRepliesIgnored) {
  FakeLibraryScope fake;
  // Every command gets a non-OK reply, and none of the calls is expected to act on it.
  fake->replyFor = [](const Command&) { return std::uint16_t{0xFFF1}; };
  ActiveConnection = 4;
  BeginConfiguration();
  EndConfiguration();
  RestartDevice();
  // The three calls send five commands, in this order.
  ASSERT_EQ(fake->Codes(), (std::vector<std::uint16_t>{1003, 1002, 1002, 1014, 1004}));
  // Only the first command waits 2000 ms; the other four wait 1000 ms.
  const std::vector<int> timeouts{2000, 1000, 1000, 1000, 1000};
  for (std::size_t i = 0; i < timeouts.size(); ++i) {
    const auto& c = fake->commands[i];
    // None of these commands carries data: no buffer, with size and length both 0.
    EXPECT_TRUE(c.nullBuffer);
    EXPECT_EQ(c.size, 0);
    EXPECT_EQ(c.length, 0);
    EXPECT_EQ(c.timeoutMs, timeouts[i]);
    EXPECT_EQ(c.handle, 4);
  }
}

}  // namespace
