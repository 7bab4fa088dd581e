// device-emulator: one terminal for the device library to talk to.
#include <csignal>
#include <cstdio>

#include <asio.hpp>

#include "emulator/options.h"
#include "emulator/server.h"
#include "emulator/store.h"
#include "emulator/system.h"

namespace {

int Dump(const emulator::Store& store) {
  // An empty store is not the same as none: a script must see the difference.
  if (!store.OnDisk()) {
    std::fprintf(stderr, "device-emulator: %s: no store (no such file)\n",
                 store.File().string().c_str());
    return 1;
  }
  for (const auto& [name, value] : store.Options())
    std::printf("%s=%s\n", emulator::EscapeText(name).c_str(), emulator::EscapeText(value).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  emulator::Options options;
  if (const int code = emulator::ParseOptions(argc, argv, &options); code >= 0) return code;
  emulator::IgnoreBrokenPipe();  // a vanished log reader must not end the device

  emulator::Store store(options.store);
  std::string error;
  // --dump only reads, so it may look at a store another emulator serves.
  if ((!options.dump && !store.Lock(&error)) || !store.Load(&error)) {
    std::fprintf(stderr, "device-emulator: %s\n", error.c_str());
    return 1;
  }
  if (options.dump) return Dump(store);

  const emulator::Log log(options.quiet);
  emulator::Device device(options.device, store, log);
  asio::io_context io;
  emulator::Server server(io, device, log, options.idleTimeout);

  bool ok = true;
  if (!options.serial.empty()) ok = server.ServeSerial(options.serial, options.baud, &error);
  if (ok && !options.pty.empty()) ok = server.ServePty(options.pty, &error);
  if (ok && (options.tcpGiven || (options.serial.empty() && options.pty.empty()))) {
    std::string host;
    unsigned short port = 0;
    if (!emulator::SplitHostPort(options.tcp, &host, &port)) {
      error = "--tcp: not HOST:PORT: " + options.tcp;
      ok = false;
    } else {
      ok = server.ListenTcp(host, port, &error);
    }
  }
  if (!ok) {
    std::fprintf(stderr, "device-emulator: %s\n", error.c_str());
    return 1;
  }
  // Caught before "ready" goes out: whoever waits for it may stop the
  // emulator at once.
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](std::error_code, int) { io.stop(); });
  log.Notice("ready: device number " + std::to_string(options.device.number) + ", store " +
             options.store + ", " + std::to_string(store.Options().size()) +
             (store.Options().size() == 1 ? " option" : " options"));

  io.run();
  log.Notice("stopped");
  return 0;
}
