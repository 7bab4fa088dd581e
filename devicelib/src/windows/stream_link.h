#pragma once
// An AsioLink over one Asio stream: a TCP socket or a serial port.
#include <utility>

#include <asio/write.hpp>

#include "windows/asio_link.h"

namespace devicelib {

template <class Stream>
class StreamLink : public AsioLink {
 public:
  StreamLink() : stream_(Io()) {}
  Stream& Stream_() { return stream_; }

 protected:
  ~StreamLink() override {
    asio::error_code ignored;
    stream_.close(ignored);
  }

 private:
  void StartWrite(asio::const_buffer data, Done done) override {
    asio::async_write(stream_, data, std::move(done));
  }
  void StartRead(asio::mutable_buffer into, Done done) override {
    stream_.async_read_some(into, std::move(done));
  }

  Stream stream_;
};

}  // namespace devicelib
