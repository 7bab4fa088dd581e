// Loading the device library.
#include <gtest/gtest.h>

#include <optional>

#include "device/Vandrel.h"
#include "device/shared_library.h"
#include "platform/error.h"

namespace {

// Returns the platform::Error text from opening path, or an empty string when the open throws
// nothing; other exception types are not caught here.
std::string ErrorOf(const std::string& path) {
  try {
    Vandrel::OpenDeviceLibrary(path);
  } catch (const platform::Error& e) {
    return e.what();
  }
  return {};
}

TEST(DeviceLibraryLoading, MissingLibraryNamesPathAndReason) {
  // Only the folder is wrong, so the message can be checked for this exact path.
  const std::string path = "/nonexistent/folder/" + Vandrel::SharedLibraryFileName();
  const std::string message = ErrorOf(path);
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find(MISSING_FILE_REASON), std::string::npos) << message;
}

TEST(DeviceLibraryLoading, LibraryWithoutTheFunctionsIsRefused) {
  const std::string message = ErrorOf(LIBRARY_WITHOUT_DEVICE_FUNCTIONS);
  // Refusing a library must name TORVAK_INIT in its message.
  EXPECT_NE(message.find("TORVAK_INIT"), std::string::npos) << message;
}

// A library replaced in the middle of one of its own calls lives until the
// call has returned.
class ReplacedDuringACall : public Vandrel::DeviceLibrary {
 public:
  // Both pointers refer to the test's locals, which outlive this object.
  ReplacedDuringACall(bool* destroyed, std::optional<Vandrel::ScopedEnvironment>* installed)
      : destroyed_(destroyed), installed_(installed) {}
  ~ReplacedDuringACall() override { *destroyed_ = true; }
  Vandrel::ConnectionHandle Init(const char*, const char*, std::int32_t, std::int32_t, std::int32_t,
                                 std::int32_t) override {
    return 0;
  }
  std::int32_t SendCmd(Vandrel::ConnectionHandle, std::uint16_t* code, char*, std::int32_t,
                       std::int32_t, std::int32_t) override {
    // Resetting the optional ends the ScopedEnvironment that installed this object, dropping the
    // environment's reference while this very call is still running.
    installed_->reset();                          // back to the real library
    *code = *destroyed_ ? 0 : Vandrel::REPLY_OK;  // still here to answer?
    return 1;
  }
  std::int32_t Close(Vandrel::ConnectionHandle) override { return 0; }

 private:
  bool* destroyed_;
  std::optional<Vandrel::ScopedEnvironment>* installed_;
};

TEST(DeviceLibraryReplacement, LibraryLivesUntilItsCallReturns) {
  bool destroyed = false;
  std::optional<Vandrel::ScopedEnvironment> installed;
  // The environment holds the only shared_ptr the test makes to the fake.
  installed.emplace([&](Vandrel::Environment& e) {
    e.library = std::make_shared<ReplacedDuringACall>(&destroyed, &installed);
  });
  std::uint16_t code = Vandrel::CMD_CONFIG_BEGIN;
  // Handle 1 reaches the fake's SendCmd, which uninstalls the fake partway through the call.
  Vandrel::TORVAK_SENDCMD(1, &code, nullptr, 0, 0, 1000);
  EXPECT_EQ(code, Vandrel::REPLY_OK) << "the library was freed under its caller";
  // Once the call is over, the last reference is gone and the destructor has run.
  EXPECT_TRUE(destroyed) << "and released once the call is over";
}

}  // namespace
