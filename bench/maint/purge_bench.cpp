// The purge of a menu file of 100,000 entries (15 MB) and of 1,000,000 (150 MB) as the user starts
// it, with d on the main list and OK, the list rebuilt with the renumbered entries and shown again,
// against a crash-safe copy of the same file in the same run (written aside, flushed, renamed over
// another file, the directory flushed). Both go through the host's file system, the purge
// through the program's own host DOS layer. purge/copy is the figure to watch.

#include "dos/host/host_dos.h"
#include "dos/testing/temporary_directory.h"
#include "maint/conf_opt_layout.h"
#include "maint/maintenance.h"
#include "menu/main_menu.h"
#include "menu/menuwin_layout.h"
#include "store/program_state.h"
#include "ui/headless/headless_backend.h"
#include "ui/list_box.h"
#include "ui/toolkit.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kPurgeBlockBytes = 4096 * 150; // the purge's block: 4,096 records

// One entry, its fields filled as a real entry's would be; the description made of letters
// that vary from the first, as descriptions do.
std::string entryRecord(std::uint32_t seed, int menu) {
    std::string record(150, ' ');
    std::string description;
    for (int i = 0; i < 12; ++i) {
        seed = seed * 1103515245u + 12345u;
        description += static_cast<char>((i == 0 ? 'A' : 'a') + (seed >> 16) % 26);
    }
    record.replace(0, description.size(), description);
    record[30] = static_cast<char>('0' + menu);
    record.replace(31, 5, "Tools");
    record.replace(56, 4, "PROG");
    record[68] = 'C';
    record.replace(69, 6, "\\TOOLS");
    return record;
}

// The header, naming menu 1, and the entries spread in turn over menus 1 to `menus`.
std::string menuFileBytes(int entries, int menus) {
    std::string bytes = entryRecord(0, 1).replace(0, 30, std::string(30, ' '));
    bytes.reserve(static_cast<std::size_t>(entries + 1) * 150);
    for (int i = 0; i < entries; ++i)
        bytes += entryRecord(static_cast<std::uint32_t>(i + 1), 1 + i % menus);
    return bytes;
}

void check(bool ok, const char* what) {
    if (!ok)
        throw std::system_error(errno, std::generic_category(), what);
}

void flush(int fd) {
    check(::fsync(fd) == 0, "fsync");
}

// The reference: the file copied aside in large writes, flushed, renamed over `target`, and
// the directory flushed. With `writeBack`, it writes in the purge's blocks and starts each on
// its way to the disk at once, as the purge does, so that the flush waits only for the last:
// the like-for-like copy, against which the purge's own work shows.
void crashSafeCopy(const std::filesystem::path& source, const std::filesystem::path& target,
                   bool writeBack) {
    const auto aside = target.parent_path() / "COPY.TMP";
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(in >= 0 && out >= 0, "open");
    std::vector<char> buffer(writeBack ? kPurgeBlockBytes : 1 << 16);
    off_t offset = 0;
    for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) != 0;) {
        check(n > 0, "read");
        check(::write(out, buffer.data(), static_cast<std::size_t>(n)) == n, "write");
        if (writeBack)
            ::sync_file_range(out, offset, n, SYNC_FILE_RANGE_WRITE);
        offset += n;
    }
    flush(out);
    ::close(out);
    ::close(in);
    check(::rename(aside.c_str(), target.c_str()) == 0, "rename");
    const int directory = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    check(directory >= 0, "open directory");
    flush(directory);
    ::close(directory);
}

// The drive C: of the benchmark: a temporary host directory, its MENU directory current.
struct Drive {
    dos::testing::TemporaryDirectory root;
    std::filesystem::path menuDirectory = root.path() / "MENU";

    Drive() {
        std::filesystem::create_directory(menuDirectory);
        std::filesystem::current_path(menuDirectory);
    }
    dos::host::HostConfig config() const {
        dos::host::HostConfig config;
        config.drives = dos::host::DriveMap();
        config.drives.map('C', root.path().string());
        return config;
    }
};

// The program as it runs: the host DOS layer, the main window with its list, and the
// maintenance screen's keys on it.
struct BigMenu {
    Drive drive;
    dos::host::HostDos dos{drive.config()};
    ui::HeadlessBackend screen;
    ui::Toolkit toolkit{screen};
    store::ProgramState state{dos};
    menu::MainMenu mainMenu{toolkit, dos, state};
    maint::Maintenance maintenance{toolkit, dos, state};

    BigMenu(int entries, int menus) {
        dos::testing::writeHostFile(hostFile("MNUCNF.DAT"), menuFileBytes(entries, menus));
        dos::testing::writeHostFile(hostFile("TARGET.DAT"), "");
        toolkit.defineForm(menu::menuwinLayout());
        toolkit.defineForm(maint::confOptLayout());
        mainMenu.install();
        maintenance.install();
        toolkit.run("Menuwin");
    }
    std::filesystem::path hostFile(const char* name) const { return drive.menuDirectory / name; }
};

double secondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `state.range(0)` entries spread over `state.range(1)` menus: over all nine, the current menu
// lists a ninth of them; over one, the list holds them all.
void purgeAgainstCrashSafeCopy(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const int menus = static_cast<int>(state.range(1));
    BigMenu menu(entries, menus);
    const int listed = (entries + menus - 1) / menus;
    double copySeconds = 0, writeBackCopySeconds = 0, purgeSeconds = 0;
    const auto copy = [&](bool writeBack) {
        return secondsOf([&] {
            crashSafeCopy(menu.hostFile("MNUCNF.DAT"), menu.hostFile("TARGET.DAT"), writeBack);
        });
    };
    const ui::ListBox& list = menu.toolkit.form("Menuwin").control<ui::ListBox>("MenuList1");
    double settledSeconds = 0;
    for (auto _ : state) {
        // To the rebuilt list on the screen, and on to the list sorted whole behind it, which
        // is what the next key waits for.
        const auto start = std::chrono::steady_clock::now();
        menu.screen.key("d");
        menu.screen.key("Enter");
        menu.toolkit.runPending();
        const auto shown = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(list.item(list.itemCount() - 1));
        const auto settled = std::chrono::steady_clock::now();
        const double purge = std::chrono::duration<double>(shown - start).count();
        copySeconds += copy(false);
        writeBackCopySeconds += copy(true);
        purgeSeconds += purge;
        settledSeconds += std::chrono::duration<double>(settled - start).count();
        state.SetIterationTime(purge);
    }
    if (list.itemCount() != listed - static_cast<int>(state.iterations()))
        state.SkipWithError("the purges did not delete one entry each");
    const double runs = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copySeconds / runs * 1000;
    state.counters["purge_ms"] = purgeSeconds / runs * 1000;
    state.counters["purge/copy"] = purgeSeconds / copySeconds;
    state.counters["wb_copy_ms"] = writeBackCopySeconds / runs * 1000;
    state.counters["purge/wb_copy"] = purgeSeconds / writeBackCopySeconds;
    state.counters["settled_ms"] = settledSeconds / runs * 1000;
    state.counters["settled/copy"] = settledSeconds / copySeconds;
}
BENCHMARK(purgeAgainstCrashSafeCopy)
    ->ArgNames({"entries", "menus"})
    ->Args({100'000, 9})
    ->Args({100'000, 1})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(purgeAgainstCrashSafeCopy)
    ->ArgNames({"entries", "menus"})
    ->Args({1'000'000, 1})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
