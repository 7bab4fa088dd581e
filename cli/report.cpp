#include "cli/report.h"

#include <cstdio>

#include "cli/read_problem.h"
#include "cli/text.h"

namespace cli {
namespace {

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string JsonString(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}

// Where a connection was lost, after the line named.
std::string Where(const std::string& lostAfter) {
  return lostAfter.empty() ? "before the first line" : "after " + lostAfter;
}

}  // namespace

void Summarize(const DeviceResult& result, ReportRow* row) {
  row->accepted = row->verified = row->mismatches = 0;
  row->error.clear();
  if (!result.connected) {
    row->result = kResultConnection;
    row->error = "can not connect with device";
    return;
  }
  std::string error;
  for (const auto& line : result.lines) {
    row->accepted += line.accepted;
    row->verified += line.Verified();
    row->mismatches += line.Mismatch();
    std::string problem;
    if (line.lost)
      problem = "not written";
    else if (!line.attempted)
      problem = "not written (stopped)";
    else if (!line.accepted)
      problem = "refused";
    else if (line.ReadLost())
      problem = "not read back (connection lost)";
    else if (!line.readBack)
      problem = "not read back";
    else if (line.cut)
      problem = "not read back whole";
    else if (line.Mismatch())
      problem = "read back a different value";
    if (!problem.empty()) error += (error.empty() ? "" : "; ") + line.name + ": " + problem;
  }
  if (const auto after = result.LostAfter())
    error = "connection lost " + Where(*after) + "; " + error;
  const bool lost = result.ConnectionLost();
  row->result = result.stopped       ? kResultStopped
                : lost               ? kResultConnection
                : result.Succeeded() ? kResultOk
                                     : kResultVerification;
  row->error = error;
}

std::string ReportCsv(const std::vector<ReportRow>& rows) {
  std::string out = "device,result,lines,accepted,verified,mismatches,error,seconds,attempts\n";
  for (const auto& r : rows)
    out += CsvField(r.device) + "," + r.result + "," + std::to_string(r.lines) + "," +
           std::to_string(r.accepted) + "," + std::to_string(r.verified) + "," +
           std::to_string(r.mismatches) + "," + CsvField(r.error) + "," + Seconds(r.seconds) + "," +
           std::to_string(r.attempts) + "\n";
  return out;
}

std::string ReportJson(const std::vector<ReportRow>& rows) {
  std::string out = "[\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    out += "  {\"device\": " + JsonString(r.device) + ", \"result\": " + JsonString(r.result) +
           ", \"lines\": " + std::to_string(r.lines) +
           ", \"accepted\": " + std::to_string(r.accepted) +
           ", \"verified\": " + std::to_string(r.verified) +
           ", \"mismatches\": " + std::to_string(r.mismatches) +
           ", \"error\": " + JsonString(r.error) + ", \"seconds\": " + Seconds(r.seconds) +
           ", \"attempts\": " + std::to_string(r.attempts) + "}" +
           (i + 1 < rows.size() ? "," : "") + "\n";
  }
  return out + "]\n";
}

std::vector<std::string> DescribeLines(const std::string& device, const DeviceResult& result) {
  std::vector<std::string> out;
  if (!result.connected) return {device + ": can not connect with device"};
  const auto lostAfter = result.LostAfter();
  for (const auto& line : result.lines) {
    const std::string head = device + ": " + line.name + ": ";
    const std::string read = line.readBack && !line.cut ? "read back " + Quoted(*line.readBack)
                                                        : ReadProblem(line, "the read-back");
    if (line.lost)
      out.push_back(head + "not written: the connection was lost " + Where(*lostAfter));
    else if (!line.attempted)
      out.push_back(head + "not written: stopped by request");
    else if (!line.accepted)
      out.push_back(head + "failed: the device did not take the write; " + read);
    else if (line.Verified())
      out.push_back(head + "accepted, verified");
    else if (line.Mismatch())
      out.push_back(head + "accepted, but wrote " + Quoted(line.value) + " and " + read);
    else
      out.push_back(head + "accepted, not verified: " + read);
  }
  return out;
}

}  // namespace cli
