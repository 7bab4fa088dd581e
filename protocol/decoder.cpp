/*
 * Turns a growing byte buffer into frames: Feed appends bytes and Next scans from pos_ for the two
 * marker bytes. At a marker it checks the fixed-size header's CRC-16, version and kind, bounds the
 * announced length, then checks a CRC-32 over header and payload before copying the fields out.
 * Each failed check advances one byte, so a frame that starts inside damaged bytes is still found.
 * pos_ marks the consumed bytes, and Compact drops them, both before appending and when Next runs
 * out.
 */
#include "protocol/decoder.h"

#include "protocol/crc.h"

namespace protocol {
namespace {

// Big-endian: the first byte is the high one, so the bytes 0x01 0x02 give 258.
std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

}  // namespace

void FrameDecoder::Feed(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // Compact erases the consumed prefix and resets pos_ to 0 in the same step, so pos_ still points
  // into the buffer after the insert.
  Compact();
  buffer_.insert(buffer_.end(), data, data + size);
}

void FrameDecoder::Compact() {
  if (pos_ == 0) return;
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_));
  pos_ = 0;
}

std::optional<Frame> FrameDecoder::Next() {
  const std::size_t end = buffer_.size();
  while (pos_ < end) {
    // Scan for the marker; a lone first marker byte at the end may be the
    // start of a frame and is kept.
    if (buffer_[pos_] != kMarker0 || (pos_ + 1 < end && buffer_[pos_ + 1] != kMarker1)) {
      ++pos_;
      ++stats_.garbageBytes;
      continue;
    }
    // With too few bytes for the header, Next stops and keeps the marker, so a later Feed can
    // complete the frame.
    if (end - pos_ < kHeaderSize) break;
    const std::uint8_t* h = buffer_.data() + pos_;
    const bool headerOk = Get16(h + 12) == Crc16(h, 12) && h[2] == kVersion &&
                          (h[3] == static_cast<std::uint8_t>(Kind::Request) ||
                           h[3] == static_cast<std::uint8_t>(Kind::Reply));
    if (!headerOk) {
      ++stats_.badHeaders;
      ++pos_;
      continue;
    }
    const std::size_t length = Get16(h + 10);
    if (length > kMaxPayload) {
      ++stats_.oversized;
      ++pos_;
      continue;
    }
    const std::size_t total = kHeaderSize + length + kTrailerSize;
    if (end - pos_ < total) break;
    const std::uint8_t* t = h + kHeaderSize + length;
    const std::uint32_t crc = (std::uint32_t{t[0]} << 24) | (std::uint32_t{t[1]} << 16) |
                              (std::uint32_t{t[2]} << 8) | std::uint32_t{t[3]};
    if (crc != Crc32(h, kHeaderSize + length)) {
      ++stats_.badChecksums;
      ++pos_;
      continue;
    }
    Frame frame;
    frame.kind = static_cast<Kind>(h[3]);
    frame.code = Get16(h + 4);
    frame.sequence = Get16(h + 6);
    frame.device = Get16(h + 8);
    frame.payload.assign(reinterpret_cast<const char*>(h + kHeaderSize), length);
    // pos_ moves past the whole frame only on success; its bytes stay in the vector until the next
    // Compact.
    pos_ += total;
    return frame;
  }
  // Reached both when the data is used up and when a frame is still incomplete; only the bytes
  // before pos_ are dropped.
  Compact();
  return std::nullopt;
}

}  // namespace protocol
