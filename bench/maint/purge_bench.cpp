// The purge of a menu file of 100,000 entries (15 MB) as the user starts it, with d on the
// main list and OK, the list rebuilt with the renumbered entries and shown again, against
// a crash-safe copy of the same file in the same run (written aside, flushed, renamed over
// another file, the directory flushed). Both go through the host's file system.

#include "dos/testing/test_dos.h"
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

constexpr int kEntries = 100'000;

// One record of menu 1, its fields filled as a real entry's would be; the description made
// of letters that vary from the first, as descriptions do.
std::string entryRecord(std::uint32_t seed) {
    std::string record(150, ' ');
    std::string description;
    for (int i = 0; i < 12; ++i) {
        seed = seed * 1103515245u + 12345u;
        description += static_cast<char>((i == 0 ? 'A' : 'a') + (seed >> 16) % 26);
    }
    record.replace(0, description.size(), description);
    record[30] = '1';
    record.replace(31, 5, "Tools");
    record.replace(56, 4, "PROG");
    record[68] = 'C';
    record.replace(69, 6, "\\TOOLS");
    return record;
}

std::string menuFileBytes() {
    std::string bytes = entryRecord(0).replace(0, 30, std::string(30, ' '));
    bytes.reserve(static_cast<std::size_t>(kEntries + 1) * 150);
    for (int i = 1; i <= kEntries; ++i)
        bytes += entryRecord(static_cast<std::uint32_t>(i));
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
// the directory flushed.
void crashSafeCopy(const std::filesystem::path& source, const std::filesystem::path& target) {
    const auto aside = target.parent_path() / "COPY.TMP";
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(in >= 0 && out >= 0, "open");
    std::vector<char> buffer(1 << 16);
    for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) != 0;) {
        check(n > 0, "read");
        check(::write(out, buffer.data(), static_cast<std::size_t>(n)) == n, "write");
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

struct BigMenu {
    dos::testing::TestDos dos;
    ui::HeadlessBackend screen;
    ui::Toolkit toolkit{screen};
    store::ProgramState state{dos};
    menu::MainMenu mainMenu{toolkit, dos, state};
    maint::Maintenance maintenance{toolkit, dos, state};

    BigMenu() {
        dos.setCurrentDirectory("C:\\MENU");
        dos.writeFile("MNUCNF.DAT", menuFileBytes());
        dos.writeFile("TARGET.DAT", "");
        toolkit.defineForm(menu::menuwinLayout());
        toolkit.defineForm(maint::confOptLayout());
        mainMenu.install();
        maintenance.install();
        toolkit.run("Menuwin");
    }
    std::filesystem::path hostFile(const char* name) const {
        return dos.driveRoot() / "MENU" / name;
    }
};

double secondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void purgeAgainstCrashSafeCopy(benchmark::State& state) {
    BigMenu menu;
    double copySeconds = 0, purgeSeconds = 0;
    for (auto _ : state) {
        const double copy = secondsOf(
            [&] { crashSafeCopy(menu.hostFile("MNUCNF.DAT"), menu.hostFile("TARGET.DAT")); });
        const double purge = secondsOf([&] {
            menu.screen.key("d");
            menu.screen.key("Enter");
            menu.toolkit.runPending();
        });
        copySeconds += copy;
        purgeSeconds += purge;
        state.SetIterationTime(purge);
    }
    if (menu.toolkit.form("Menuwin").control<ui::ListBox>("MenuList1").itemCount() !=
        kEntries - static_cast<int>(state.iterations()))
        state.SkipWithError("the purges did not delete one entry each");
    const double runs = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copySeconds / runs * 1000;
    state.counters["purge_ms"] = purgeSeconds / runs * 1000;
    state.counters["purge/copy"] = purgeSeconds / copySeconds;
}
BENCHMARK(purgeAgainstCrashSafeCopy)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
