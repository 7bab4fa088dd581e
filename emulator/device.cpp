/*
 * Answers requests addressed to this device. Handle drops replies and frames for other devices and
 * sends the rest by code to Read, Write or a change of SessionState. It then applies the
 * configured faults and logs the exchange. SessionState carries the open exchange, the restart
 * request and the command count from one call to the next, and EndSession acts on them when the
 * connection ends.
 */
#include "emulator/device.h"

#include "emulator/hidden_line.h"
#include "protocol/codes.h"

namespace emulator {
namespace {

using namespace protocol;

// A code not listed is logged by number, e.g. 42 as "command 42".
std::string CommandName(std::uint16_t code) {
  switch (code) {
    case TORVAK_CMD_READ_OPTION:
      return "read";
    case TORVAK_CMD_WRITE_OPTION:
      return "write";
    case TORVAK_CMD_CONFIG_BEGIN:
      return "configuration begin";
    case TORVAK_CMD_CONFIG_END:
      return "configuration end";
    case TORVAK_CMD_CONFIG_END_FINAL:
      return "configuration end (final)";
    case TORVAK_CMD_RESTART:
      return "restart";
    case kHello:
      return "handshake";
    case kBye:
      return "end of session";
    default:
      return "command " + std::to_string(code);
  }
}

// A read reply: name, NUL, value, NUL, laid out as the caller reads it.
std::string ReadReply(const std::string& name, const std::string& value) {
  std::string reply = name;
  reply.push_back('\0');
  reply += value;
  reply.push_back('\0');
  return reply;
}

// The text up to the first NUL: requests carry C strings.
std::string CText(const std::string& payload) { return payload.substr(0, payload.find('\0')); }

// The command's log line: what came, what was done and what goes back.
std::string LogLine(const SessionState& session, const Frame& request, const std::string& detail,
                    bool noReply, const Response& r) {
  // The reply code is added only when a frame goes back; a bye, which sends none, ends the line at
  // its command name.
  std::string line = session.peer + " #" + std::to_string(request.sequence) + " " +
                     CommandName(request.code) + (detail.empty() ? "" : " " + detail);
  if (noReply) {
    line += " -> no reply (fault injection)";
  } else if (r.send) {
    line += " -> " + std::to_string(r.frame.code);
    if (r.delay.count() > 0)
      line += " after " + std::to_string(r.delay.count()) + " ms (fault injection)";
  }
  if (r.closeAfter) line += ", then closing (fault injection)";
  return line;
}

}  // namespace

// True for the first refuseConnections calls and false after: with 2, the first two connections
// are refused and all later ones accepted.
bool Device::RefuseConnection() {
  if (refused_ >= config_.faults.refuseConnections) return false;
  ++refused_;
  return true;
}

std::optional<Response> Device::Handle(SessionState& session, const Frame& request) {
  if (request.kind != Kind::Request) return std::nullopt;  // an echo on a shared line
  // Device 0 reaches whatever device answers a TCP connection; on a shared line only this device's
  // number counts.
  const bool forUs = request.device == config_.number || (session.tcp && request.device == 0);
  if (!forUs) {
    log_.Session(session.peer + " ignored a frame for device " + std::to_string(request.device));
    return std::nullopt;
  }
  session.active = true;
  const std::uint16_t code = request.code;
  const Faults& faults = config_.faults;
  Response r;
  r.frame.kind = Kind::Reply;
  r.frame.sequence = request.sequence;
  r.frame.device = config_.number;
  std::string detail;
  // Handshake and bye are not counted, so closeAfter counts device commands alone.
  if (code != kHello && code != kBye) ++session.commands;

  switch (code) {
    case kHello:
      r.frame.code = TORVAK_REPLY_OK;
      r.frame.payload = "device-emulator device-number=" + std::to_string(config_.number);
      break;
    case kBye:
      r.send = false;
      r.endSession = true;
      break;
    case TORVAK_CMD_READ_OPTION:
      r.frame.code = Read(request.payload, &r.frame.payload, &detail);
      break;
    case TORVAK_CMD_WRITE_OPTION:
      r.frame.code = Write(session, request.payload, &detail);
      break;
    case TORVAK_CMD_CONFIG_BEGIN:
      session.exchangeOpen = true;
      r.frame.code = TORVAK_REPLY_OK;
      break;
    case TORVAK_CMD_CONFIG_END:
    case TORVAK_CMD_CONFIG_END_FINAL:
      if (!session.exchangeOpen) detail = "no exchange open";
      session.exchangeOpen = false;
      r.frame.code = TORVAK_REPLY_OK;
      break;
    case TORVAK_CMD_RESTART:
      session.restartRequested = true;
      detail = "carried out when the client disconnects";
      r.frame.code = TORVAK_REPLY_OK;
      break;
    default:
      r.frame.code = TORVAK_REPLY_UNKNOWN_COMMAND;
  }

  const bool noReply = faults.noReply.count(code) > 0;
  if (noReply) {
    r.send = false;
  } else if (r.send) {
    // With delayCodes empty every code but the handshake is delayed, otherwise only the listed
    // ones; a delayMs of 0 delays nothing.
    const bool delayed = faults.delayCodes.empty() ? code != kHello : faults.delayCodes.count(code);
    if (faults.delayMs > 0 && delayed) r.delay = std::chrono::milliseconds(faults.delayMs);
  }
  // From the closeAfter-th command on, each one asks for a close: with 2, the first command is
  // answered normally and the second is answered, then the connection closes.
  if (faults.closeAfter > 0 && session.commands >= faults.closeAfter && code != kBye)
    r.closeAfter = true;
  // A write the store refused is an error, shown even with --quiet; other
  // lines are not even built when they would not be shown.
  if (r.frame.code == TORVAK_REPLY_STORE_FAILED)
    log_.Notice(LogLine(session, request, detail, noReply, r));
  else if (log_.ShowsCommands())
    log_.Command(LogLine(session, request, detail, noReply, r));
  return r;
}

std::uint16_t Device::Read(const std::string& payload, std::string* reply, std::string* detail) {
  const std::string name = CText(payload);
  *detail = EscapeText(name);
  if (name.empty()) return TORVAK_REPLY_MALFORMED;
  std::optional<std::string> value;
  if (name == "~OS")
    value = config_.os;
  else
    value = store_.Get(name);
  if (!value) return TORVAK_REPLY_NO_SUCH_OPTION;
  *reply = ReadReply(name, *value);
  // The payload is cleared so no oversized reply goes out.
  if (reply->size() > kMaxPayload) {
    reply->clear();
    return TORVAK_REPLY_MALFORMED;
  }
  return TORVAK_REPLY_OK;
}

// The checks run in order: the name=value form, hidden decoding, ~OS, the size a read would
// return, injected refusals, then the store; the first one that fails decides the reply code.
std::uint16_t Device::Write(const SessionState& session, const std::string& payload,
                            std::string* detail) {
  const std::string line = CText(payload);
  const std::size_t eq = line.find('=');
  // "=x" has an empty name and is refused; "x=" stores an empty value.
  if (eq == std::string::npos || eq == 0) {
    *detail = EscapeText(line) + ": not a name=value line";
    return TORVAK_REPLY_MALFORMED;
  }
  const std::string name = line.substr(0, eq);
  std::string value = line.substr(eq + 1);
  *detail = EscapeText(name);
  if (!session.exchangeOpen) *detail += " (outside a configuration exchange)";
  // Names starting with ~ are decoded only when the configured OS encodes hidden lines; eq > 0
  // makes name[0] valid.
  if (name[0] == '~' && HiddenLinesEncoded(config_.os)) {
    const auto clear = DecodeHiddenValue(value);
    if (!clear) {
      *detail += ": malformed hidden encoding";
      return TORVAK_REPLY_MALFORMED;
    }
    value = *clear;
    *detail += " (decoded)";
  }
  if (name == "~OS") {
    *detail += ": read-only";
    return TORVAK_REPLY_READ_ONLY;
  }
  // A value no read could return again is not stored in the first place.
  if (ReadReply(name, value).size() > kMaxPayload) {
    *detail += ": too long to be read back";
    return TORVAK_REPLY_MALFORMED;
  }
  // failedAttempts_ counts per name across sessions: with count 2 the first two writes are
  // rejected and the third goes on; a negative count rejects every one.
  const auto fault = config_.faults.failWrites.find(name);
  if (fault != config_.faults.failWrites.end()) {
    int& attempts = failedAttempts_[name];
    if (fault->second < 0 || attempts < fault->second) {
      ++attempts;
      *detail += ": refused (fault injection)";
      return TORVAK_REPLY_REJECTED;
    }
  }
  const auto wrong = config_.faults.misstore.find(name);
  if (wrong != config_.faults.misstore.end()) {
    value = wrong->second;
    *detail += " stored as a different value (fault injection)";
  }
  std::string error, note;
  if (!store_.Set(name, value, &error, &note)) {
    *detail += ": " + error;
    return TORVAK_REPLY_STORE_FAILED;
  }
  if (!note.empty()) log_.Notice(note);
  *detail += " = " + std::to_string(value.size()) + " bytes";
  return TORVAK_REPLY_OK;
}

// A non-TCP session that never saw a frame for this device ends without a log line. A requested
// restart reloads the store from its file, and a failed reload keeps the options in memory.
void Device::EndSession(SessionState& session, const std::string& why) {
  if (session.active || session.tcp) log_.Session(session.peer + " session ended: " + why);
  if (session.exchangeOpen) log_.Session(session.peer + " configuration exchange left open");
  if (!session.restartRequested) return;
  log_.Notice("restart: carrying out the restart requested by " + session.peer);
  std::string error;
  if (store_.Load(&error))
    log_.Notice("restart: done, " + std::to_string(store_.Options().size()) +
                " options reloaded from " + store_.File().string() + "; new session");
  else
    log_.Notice("restart: store not reloaded, keeping the options in memory: " + error);
}

}  // namespace emulator
