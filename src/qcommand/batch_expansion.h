#pragma once

#include "qcommand/batch_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::qcommand {

// A line of a batch file with its replaceable parameters put in, as DOS puts them in before
// it reads the line: %0 to %9 are the batch file's parameters, %% is one %, %NAME% is the
// value of the environment variable NAME in `environment` ("NAME=value" entries: the entry of
// exactly that name, else the first whose name differs only in letter case, since DOS names
// its variables in capitals), empty for one the environment lacks, and a % with no other
// after it is dropped. None when a value cannot be said in code page 850.
std::optional<std::string> expandBatchLine(std::string_view line, const BatchFile& batchFile,
                                           const std::vector<std::string>& environment);

} // namespace dos::qcommand
