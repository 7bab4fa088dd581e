/*
 * Turns device results into the fleet's CSV report and into the lines a person reads. Summarize
 * folds one attempt's DeviceResult into a ReportRow, overwriting the per-attempt counts and error
 * but keeping changed once it is set. ReportCsv writes one row per ReportRow and passes the
 * free-text device and error cells through CsvField. DescribeLines and ChangeLine read a
 * DeviceResult directly, taking why a value was not read from ReadProblem.
 */
#include "cli/report.h"

#include <cstdio>
#include <string_view>

#include "cli/line_words.h"
#include "cli/read_problem.h"
#include "cli/text.h"

namespace cli {
namespace {

// A text cell a spreadsheet would take for a formula (or that it would trim
// to one) starts with a ' instead, which shows the text as it is.
std::string CsvField(const std::string& text) {
  // A cell starting with =, +, -, @, a tab or a carriage return gets the leading quote, so
  // =SUM(A1) becomes '=SUM(A1).
  constexpr std::string_view kFormulaStart = "=+-@\t\r";
  const std::string cell =
      !text.empty() && kFormulaStart.find(text[0]) != std::string_view::npos ? "'" + text : text;
  // Quoting is needed only for a comma, a quote or a line break; a quote inside is doubled, so a"b
  // is written as "a""b".
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string Seconds(double seconds) {
  char text[32];
  // Always two decimals, so 3.14159 is written as 3.14.
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}

// Where a connection was lost, after the line named.
std::string Where(const std::string& lostAfter) {
  return lostAfter.empty() ? "before the first line" : "after " + lostAfter;
}

}  // namespace

void Summarize(const DeviceResult& result, ReportRow* row) {
  // Saved before the row is reset, so a change made by an earlier attempt survives a later attempt
  // that failed or changed nothing.
  const bool changedBefore = row->changed;
  row->accepted = row->verified = row->mismatches = row->changedLines = 0;
  row->error.clear();
  row->check = result.check;
  if (!result.connected) {
    row->result = kResultConnection;
    row->error = "can not connect with device";
    row->changed = changedBefore;
    return;
  }
  std::string error;
  for (const auto& line : result.lines) {
    row->accepted += line.accepted;
    row->verified += line.Verified();
    row->mismatches += line.Mismatch();
    row->changedLines += result.LineChanged(line);
    const std::string problem = LineProblem(result, line);
    // Problems are joined with "; ", each after its option's name, as in "a: x; b: y".
    if (!problem.empty()) error += (error.empty() ? "" : "; ") + line.name + ": " + problem;
  }
  // The lost-connection note is put in front of the per-line problems.
  if (const auto after = result.LostAfter())
    error = "connection lost " + Where(*after) + "; " + error;
  const bool lost = result.ConnectionLost();
  // A stop request outranks a lost connection, which outranks the success check; only a connected
  // result reaches this point.
  row->result = result.stopped       ? kResultStopped
                : lost               ? kResultConnection
                : result.Succeeded() ? kResultOk
                                     : kResultVerification;
  row->error = error;
  row->changed = changedBefore || row->changedLines > 0;
}

std::string ReportCsv(const std::vector<ReportRow>& rows) {
  // Columns are only ever added at the end: scripts may take them by position.
  std::string out =
      "device,result,lines,accepted,verified,mismatches,error,seconds,attempts,changed\n";
  for (const auto& r : rows)
    out += CsvField(r.device) + "," + r.result + "," + std::to_string(r.lines) + "," +
           std::to_string(r.accepted) + "," + std::to_string(r.verified) + "," +
           std::to_string(r.mismatches) + "," + CsvField(r.error) + "," + Seconds(r.seconds) + "," +
           std::to_string(r.attempts) + "," + (r.changed ? "true" : "false") + "\n";
  return out;
}

std::vector<std::string> DescribeLines(const std::string& device, const DeviceResult& result,
                                       const Showing& showing, bool changedOnly) {
  std::vector<std::string> out;
  // Without a connection, one line stands for the whole device, whatever changedOnly says.
  if (!result.connected) return {device + ": can not connect with device"};
  const auto lostAfter = result.LostAfter();
  for (const auto& line : result.lines) {
    if (changedOnly && !result.LineChanged(line)) continue;
    const std::string head = device + ": " + line.name + ": ";
    const auto shown = [&](const std::string& value) {
      return Quoted(Shown(line.name, value, showing));
    };
    // A check only reads, so what fails is the read; for a write it is the read-back.
    const std::string what = result.check ? "the read" : "the read-back";
    const std::string problem = ReadProblem(line, what, showing.secrets);
    // A cut value does not count as read back, so the problem text is used instead; that text
    // quotes the cut value.
    const std::string read =
        line.readBack && !line.cut ? "read back " + shown(*line.readBack) : problem;
    const std::string held = line.sent ? " (changed)" : " (unchanged)";
    // A check has only three outcomes. The write branches below are tested in order, so a lost
    // line is reported as lost before anything else about it.
    if (result.check)
      out.push_back(head + (line.Unchanged()     ? "unchanged"
                            : line.WouldChange() ? std::string("would change") +
                                                       (line.readBack ? "" : " (not held yet)")
                                                 : "not read: " + problem));
    else if (line.lost)
      out.push_back(head + "not written: the connection was lost " + Where(*lostAfter));
    else if (!line.attempted)
      out.push_back(head + "not written: stopped by request");
    else if (!line.accepted)
      out.push_back(head + "failed: the device did not take the write; " + read);
    else if (line.Verified())
      out.push_back(head + "accepted, verified" + held);
    else if (line.Mismatch())
      out.push_back(head + "accepted, but wrote " + shown(line.value) + " and " + read + held);
    else
      out.push_back(head + "accepted, not verified: " + read + held);
    if (showing.diff && result.LineChanged(line)) {
      // This tells a value read as missing ("(none)") apart from one whose read failed ("(not
      // read)").
      out.push_back("    before " + (line.before        ? shown(*line.before)
                                     : line.beforeKnown ? std::string("(none)")
                                                        : std::string("(not read)")));
      out.push_back("    after " + shown(line.value));
    }
  }
  return out;
}

std::string ChangeLine(const std::string& device, const DeviceResult& result) {
  int changed = 0;
  for (const auto& line : result.lines) changed += result.LineChanged(line);
  if (changed == 0) return device + ": no change";
  const std::string of =
      std::to_string(changed) + " of " + Counted(result.lines.size(), "line", "lines");
  return result.check ? device + ": would change " + of : device + ": changed (" + of + " written)";
}

}  // namespace cli
