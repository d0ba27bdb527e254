#pragma once

#include "dos/dos.h"
#include "dos/host/bios_data_area.h"
#include "dos/host/dos_path.h"
#include "dos/host/drive_confinement.h"
#include "dos/host/file_table.h"
#include "dos/host/host_config.h"
#include "dos/host/operation.h"

#include <iostream>
#include <optional>
#include <ostream>
#include <sys/types.h>

namespace dos::host {

// MS-DOS on a POSIX host. DOS names are resolved afresh at every call: the current drive
// and directory come from the host's current directory through the drive map, every other
// drive stands at its root.
class HostDos : public Dos {
  public:
    // `console` takes what the built-in command interpreter prints.
    explicit HostDos(HostConfig config, std::ostream& console = std::cout);

    int freeFile() override;
    void close(int fileNo) override;
    void closeAll() override;

    void openRandom(int fileNo, std::string_view name, int recordLength) override;
    void getRecord(int fileNo, std::int32_t recordNo, std::span<std::uint8_t> into) override;
    void getNextRecord(int fileNo, std::span<std::uint8_t> into) override;
    std::int32_t getRecords(int fileNo, std::int32_t first, std::span<std::uint8_t> into) override;
    void putRecord(int fileNo, std::int32_t recordNo, std::span<const std::uint8_t> from) override;
    void putRecords(int fileNo, std::int32_t first, std::span<const std::uint8_t> from) override;
    bool endOfFile(int fileNo) override;

    LockTaken lock(int fileNo) override;
    std::optional<LockTaken> tryLock(int fileNo) override;
    void unlock(int fileNo) override;

    std::int64_t length(int fileNo) override;

    void openOutput(int fileNo, std::string_view name) override;
    void openRandomWork(int fileNo, std::string_view name, int recordLength) override;
    void replace(int fileNo, std::string_view name) override;
    void printLine(int fileNo, std::string_view line) override;
    void print(int fileNo, std::string_view text) override;
    void openInput(int fileNo, std::string_view name) override;
    std::string input(int fileNo, std::int64_t count) override;

    bool normalFileExists(std::string_view name) override;
    void kill(std::string_view name) override;
    void rename(std::string_view from, std::string_view to) override;
    bool directoryExists(std::string_view name) override;

    std::string currentDirectory() override;
    std::string date() override;
    int bootDrive() override;
    void beep() override;

    // Interactive: COMSPEC, else SHELL, else /bin/sh, after a line on the console that says
    // how to come back ("Type exit to return to the menu"). With a command line: COMSPEC run with
    // "/C" and the line (in UTF-8, as every argument of a host program); without COMSPEC,
    // the built-in interpreter, which knows the one command the system gives
    // ("copy A B>Nul") and never hands a line to a host shell; a copy it could not make
    // raises the run-time error that stopped it, with COPY's words for it as the host's side
    // (its messages themselves go to Nul, as the line says).
    void runShell() override;
    void runShell(std::string_view commandLine) override;

    void poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) override;
    void pokeBytes(std::uint16_t segment, std::uint16_t offset,
                   std::span<const std::uint8_t> values) override;
    std::uint8_t peek(std::uint16_t segment, std::uint16_t offset) override;
    void disableInterrupts() override;
    void enableInterrupts() override;

  protected:
    // The current drive and directory.
    virtual DosPath workingDirectory();
    // An errno value for an operation that is to fail, or 0: the operation then fails as
    // if the host had refused it before it changed anything.
    virtual int injectedFailure(Operation) { return 0; }

    HostConfig& config() { return config_; }
    BiosDataArea& biosDataArea() { return bios_; }

  private:
    // A DOS name resolved to its host file, and the file as a run-time error names it.
    struct HostFile {
        std::string path;
        std::string shown; // see shownFile
    };
    // The host file of a DOS name: as hostPathOfName resolves it, confined to its drive as
    // hostPathToChange confines it when `confined` says how. An error met on the way names the
    // DOS name, made full where it can be.
    HostFile hostFileOf(std::string_view name, std::optional<LastComponent> confined);
    // Every work file of the program begins here.
    FileDescriptor createWork(std::string_view name);
    // The type (S_IFREG, S_IFDIR, ...) of what a name leads to, links followed; none when it
    // leads nowhere (nothing there, a missing directory on the way, a loop of links).
    std::optional<mode_t> typeOfWhatStandsAt(std::string_view name);
    void failIfInjected(Operation operation);
    std::optional<LockTaken> takeLock(int fileNo, bool wait);
    // "File already open" when the file at the host name is open under a number (one that
    // holds its lock too, unless `lockedMayStay`). The name itself, not a link's target: what
    // is refused is changing it (a kill, a rename, a replace), which leaves a target as it is.
    void refuseIfOpen(const std::string& hostPath, bool lockedMayStay = false) const;

    HostConfig config_;
    std::ostream& console_;
    FileTable files_;
    BiosDataArea bios_;
};

} // namespace dos::host
