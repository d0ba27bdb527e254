#pragma once

#include "dos/host/host_dos.h"
#include "dos/testing/temporary_directory.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace dos::testing {

using host::Operation;

// The host layer's configuration for a process of its own (a test's child) that works in
// `root` as its drive C: the host's current directory is changed to it.
host::HostConfig workingInDriveC(const std::filesystem::path& root);

namespace detail {
// Constructed before the HostDos base, which needs the directory for its drive map.
struct TestDosGround {
    TemporaryDirectory directory;
    std::ostringstream console;
};
} // namespace detail

// The DOS layer for tests: the host implementation on a fresh temporary directory, with
// one host directory per drive, the current directory set by the test, a fixed date, the
// bell counted, command lines recorded instead of run, the BIOS data area in memory, and
// failures injected on demand. (As root, permission bits stop nothing: tests make
// operations fail with failNth.)
class TestDos : private detail::TestDosGround, public host::HostDos {
  public:
    // `drives`: the letters of the drives to create, "C" unless told. C:\ is current.
    explicit TestDos(std::string_view drives = "C");

    // The host directory of a drive's root.
    std::filesystem::path driveRoot(char drive = 'C') const;
    // A DOS directory made current; it is created on the host when missing.
    void setCurrentDirectory(std::string_view dosDirectory);
    void setDate(std::string date) { date_ = std::move(date); }
    void setBootDrive(char drive) { config().bootDrive = drive; }

    // Host files by DOS name (resolved as the layer resolves it, relative to the current
    // directory); writeFile creates missing directories.
    void writeFile(std::string_view dosName, std::string_view bytes);
    std::string readFile(std::string_view dosName);
    bool fileExists(std::string_view dosName);
    // The host file a DOS name stands for, as the layer resolves it.
    std::filesystem::path hostPath(std::string_view dosName);

    // The n-th operation of the kind from now on (1 = the next) fails with the errno value,
    // through the same table as a real failure (ENOSPC: "Disk full").
    void failNth(Operation operation, int n, int errnoValue);
    // How many planned failures have not happened yet.
    int pendingFailures() const { return static_cast<int>(plannedFailures_.size()); }

    int beeps() const { return beeps_; }
    int interactiveShells() const { return interactiveShells_; }
    const std::vector<std::string>& shellCommandLines() const { return shellCommandLines_; }
    // Whether recorded command lines are also carried out by the built-in interpreter
    // (off unless told), and what it printed.
    void setCarryOutCommandLines(bool carryOut) { carryOutCommandLines_ = carryOut; }
    std::string consoleOutput() const { return console.str(); }

    host::BiosDataArea::Image biosImage() { return biosDataArea().image(); }

    std::string date() override { return date_; }
    void beep() override { ++beeps_; }
    void runShell() override;
    void runShell(std::string_view commandLine) override;

  protected:
    host::DosPath workingDirectory() override { return current_; }
    int injectedFailure(Operation operation) override;

  private:
    // Missing directories are created in the case the DOS name gives.
    void createHostDirectory(const host::DosPath& directory) const;

    struct PlannedFailure {
        Operation operation;
        int remaining;
        int errnoValue;
    };

    host::DosPath current_{'C', {}};
    std::string date_ = "06-15-1994";
    int beeps_ = 0;
    int interactiveShells_ = 0;
    std::vector<std::string> shellCommandLines_;
    bool carryOutCommandLines_ = false;
    std::vector<PlannedFailure> plannedFailures_;
};

} // namespace dos::testing
