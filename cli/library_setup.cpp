/*
 * Opens the device library and installs it in the shared Vandrel environment, optionally wrapped
 * so that every command it sends uses one fixed time-out. The wrapper passes Init and Close
 * through unchanged and swaps only the time-out argument of SendCmd.
 */
#include "cli/library_setup.h"

#include <filesystem>

#include "device/Vandrel.h"
#include "device/shared_library.h"
#include "platform/exedir.h"

namespace cli {
namespace {

class FixedTimeoutLibrary : public Vandrel::DeviceLibrary {
 public:
  FixedTimeoutLibrary(std::shared_ptr<Vandrel::DeviceLibrary> inner, int timeoutMs)
      : inner_(std::move(inner)), timeoutMs_(timeoutMs) {}

  Vandrel::ConnectionHandle Init(const char* module, const char* address, std::int32_t number,
                                 std::int32_t baud, std::int32_t r1, std::int32_t r2) override {
    return inner_->Init(module, address, number, baud, r1, r2);
  }
  // The caller's time-out argument is ignored, and timeoutMs_ is passed in its place.
  std::int32_t SendCmd(Vandrel::ConnectionHandle handle, std::uint16_t* code, char* buffer,
                       std::int32_t size, std::int32_t length, std::int32_t) override {
    return inner_->SendCmd(handle, code, buffer, size, length, timeoutMs_);
  }
  std::int32_t Close(Vandrel::ConnectionHandle handle) override { return inner_->Close(handle); }

 private:
  std::shared_ptr<Vandrel::DeviceLibrary> inner_;
  int timeoutMs_;
};

}  // namespace

void UseDeviceLibrary(const std::string& path, int timeoutMs) {
  // An absolute path: a bare file name would otherwise be looked up in the
  // system's library folders instead of the current one.
  auto library = Vandrel::OpenDeviceLibrary(
      path.empty() ? platform::ExecutableDirectory() + Vandrel::SharedLibraryFileName()
                   : std::filesystem::absolute(path).string());
  // Zero or a negative value keeps the library as loaded, so each command keeps the time-out its
  // caller gives.
  if (timeoutMs > 0) library = std::make_shared<FixedTimeoutLibrary>(library, timeoutMs);
  Vandrel::ChangeEnvironment([&](Vandrel::Environment& e) { e.library = library; });
}

}  // namespace cli
