#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dos::host {

// Which host directory each DOS drive letter stands for. A drive's root is an absolute host
// path without a trailing slash ("/" alone for the host's root).
class DriveMap {
  public:
    // What a host without a drive map sees: drive C is the host's root.
    static DriveMap hostRootAsC();

    // Maps a drive (letter case ignored) to a host directory; the root is normalised.
    // Throws std::invalid_argument for a letter outside A to Z or a relative root.
    void map(char letter, std::string_view hostRoot);
    // The root of a drive, or none when the drive is not mapped.
    std::optional<std::string_view> root(char letter) const;

  private:
    std::array<std::optional<std::string>, 26> roots_;
};

// Reads a drive map written as "C=/home/ann/dos;D=/mnt/data": entries separated by ";",
// each a drive letter (either case), "=" and an absolute host directory. Empty entries are
// skipped. Throws std::invalid_argument naming the entry at fault for anything else,
// a drive given twice included, or when no drive is given at all.
DriveMap parseDriveMap(std::string_view text);

} // namespace dos::host
