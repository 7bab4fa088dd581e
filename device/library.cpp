// The device library behind the seam: the shared library beside the
// executable by default, or the environment's replacement.
#include <mutex>

#include "device/Vandrel.h"
#include "device/shared_library.h"
#include "platform/error.h"
#include "platform/exedir.h"
#include "vandrel/torvak.h"

namespace Vandrel {

ConnectionHandle ActiveConnection = 0;
bool EncodeHiddenOptions = false;

namespace {

class LoadedLibrary : public DeviceLibrary {
 public:
  explicit LoadedLibrary(const std::string& path) : library_(LoadSharedLibrary(path)) {
    init_ = reinterpret_cast<TorvakInitFn>(Find(path, "TORVAK_INIT"));
    sendCmd_ = reinterpret_cast<TorvakSendCmdFn>(Find(path, "TORVAK_SENDCMD"));
    close_ = reinterpret_cast<TorvakCloseFn>(Find(path, "TORVAK_CLOSE"));
  }

  ConnectionHandle Init(const char* module, const char* address, std::int32_t number,
                        std::int32_t baud, std::int32_t reserved1,
                        std::int32_t reserved2) override {
    return init_(module, address, number, baud, reserved1, reserved2);
  }
  std::int32_t SendCmd(ConnectionHandle handle, std::uint16_t* code, char* buffer,
                       std::int32_t size, std::int32_t length, std::int32_t timeoutMs) override {
    return sendCmd_(handle, code, buffer, size, length, timeoutMs);
  }
  std::int32_t Close(ConnectionHandle handle) override { return close_(handle); }

 private:
  void* Find(const std::string& path, const char* name) {
    void* symbol = library_->Symbol(name);
    if (!symbol) throw platform::Error("The device library " + path + " has no function " + name);
    return symbol;
  }

  std::unique_ptr<SharedLibrary> library_;
  TorvakInitFn init_ = nullptr;
  TorvakSendCmdFn sendCmd_ = nullptr;
  TorvakCloseFn close_ = nullptr;
};

// Loaded at its first call rather than at start-up, so that a program that
// never reaches the device does not need the library.
class BesideExecutable : public DeviceLibrary {
 public:
  ConnectionHandle Init(const char* module, const char* address, std::int32_t number,
                        std::int32_t baud, std::int32_t reserved1,
                        std::int32_t reserved2) override {
    return Loaded()->Init(module, address, number, baud, reserved1, reserved2);
  }
  std::int32_t SendCmd(ConnectionHandle handle, std::uint16_t* code, char* buffer,
                       std::int32_t size, std::int32_t length, std::int32_t timeoutMs) override {
    return Loaded()->SendCmd(handle, code, buffer, size, length, timeoutMs);
  }
  std::int32_t Close(ConnectionHandle handle) override { return Loaded()->Close(handle); }

 private:
  std::shared_ptr<DeviceLibrary> Loaded() {
    std::lock_guard lock(mutex_);
    // A failed load is retried at the next use, so a library dropped in later
    // is found without a restart.
    if (!loaded_)
      loaded_ = OpenDeviceLibrary(platform::ExecutableDirectory() + SharedLibraryFileName());
    return loaded_;
  }

  std::mutex mutex_;
  std::shared_ptr<DeviceLibrary> loaded_;
};

}  // namespace

std::shared_ptr<DeviceLibrary> OpenDeviceLibrary(const std::string& path) {
  return std::make_shared<LoadedLibrary>(path);
}

std::shared_ptr<DeviceLibrary> LibraryBesideExecutable() {
  // One for the whole program: every default environment shares its load.
  static const auto library = std::make_shared<BesideExecutable>();
  return library;
}

std::shared_ptr<DeviceLibrary> Library() { return CurrentEnvironment()->library; }

// Each call holds its own reference, so a replacement meanwhile cannot free
// the library under it.
ConnectionHandle TORVAK_INIT(const char* module, const char* address, std::int32_t number,
                             std::int32_t baud, std::int32_t reserved1, std::int32_t reserved2) {
  return Library()->Init(module, address, number, baud, reserved1, reserved2);
}

std::int32_t TORVAK_SENDCMD(ConnectionHandle handle, std::uint16_t* code, char* buffer,
                            std::int32_t size, std::int32_t length, std::int32_t timeoutMs) {
  return Library()->SendCmd(handle, code, buffer, size, length, timeoutMs);
}

std::int32_t TORVAK_CLOSE(ConnectionHandle handle) { return Library()->Close(handle); }

}  // namespace Vandrel
