#include "cli/report.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "cli/json_document.h"
#include "cli/read_problem.h"
#include "cli/text.h"

namespace cli {
namespace {

// A text cell a spreadsheet would take for a formula (or that it would trim
// to one) starts with a ' instead, which shows the text as it is.
std::string CsvField(const std::string& text) {
  constexpr std::string_view kFormulaStart = "=+-@\t\r";
  const std::string cell =
      !text.empty() && kFormulaStart.find(text[0]) != std::string_view::npos ? "'" + text : text;
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// A JSON report holds only UTF-8. Other text (a serial port name, a system
// message in a local code page) is written the way read prints a value, with
// every byte outside ASCII as \xHH too, so its bytes can still be recovered.
std::string JsonText(const std::string& text) { return IsUtf8(text) ? text : EscapeToAscii(text); }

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
  auto report = nlohmann::ordered_json::array();
  for (const auto& r : rows)
    report.push_back(nlohmann::ordered_json{{"device", JsonText(r.device)},
                                            {"result", r.result},
                                            {"lines", r.lines},
                                            {"accepted", r.accepted},
                                            {"verified", r.verified},
                                            {"mismatches", r.mismatches},
                                            {"error", JsonText(r.error)},
                                            {"seconds", std::round(r.seconds * 100) / 100},
                                            {"attempts", r.attempts}});
  return report.dump(2) + "\n";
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
