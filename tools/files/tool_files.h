#pragma once

#include <string>

namespace tools {

// Files of the project's tools (not the program's: its files go through the DOS layer).

// The whole file; raises std::runtime_error when it cannot be read.
std::string readFile(const std::string& path);
// Written aside and renamed, so that the file holds its old bytes or the new ones; raises
// std::runtime_error when it cannot be written.
void writeFile(const std::string& path, const std::string& bytes);

} // namespace tools
