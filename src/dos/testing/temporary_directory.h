#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dos::testing {

// A fresh directory under $TMPDIR (or /tmp), removed with everything in it at the end.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Small helpers for setting up and checking host files in tests.
void writeHostFile(const std::filesystem::path& path, std::string_view bytes);
std::string readHostFile(const std::filesystem::path& path);

} // namespace dos::testing
