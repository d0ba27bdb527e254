#pragma once

#include "dos/dos.h"
#include "store/program_state.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace maint::testing {

// Another menu, in a process of its own on the host layer: drive C at `driveRoot`, working in
// `directory` (where its menu file is), the menu file open. It waits for a byte on `go` when
// given one, then exits with what `work` returns, or 1 when that throws.
pid_t menuProcess(const std::filesystem::path& driveRoot, const std::filesystem::path& directory,
                  std::optional<int> go,
                  const std::function<int(dos::Dos&, store::ProgramState&)>& work);

// The descriptions of the entries of a menu file, in record order, without the header's.
std::vector<std::string> entryDescriptions(const std::string& menuFile);

} // namespace maint::testing
