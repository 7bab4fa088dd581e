#pragma once
// apply's workers: a first round over every device, then, unless a stop
// request came, one retry of the devices that failed.
#include <cstdio>
#include <vector>

#include "cli/apply_rows.h"
#include "cli/commands.h"
#include "cli/progress.h"

namespace cli {

// At most parallel devices at once. Adds each attempt to its device's row
// in rows (one per device, as StartingRows made them) and prints its line to
// lineOutput as it ends.
void RunRounds(const CommonOptions& common, int parallel, const ApplyInput& input,
               std::FILE* lineOutput, Progress& progress, std::vector<ReportRow>* rows);

}  // namespace cli
