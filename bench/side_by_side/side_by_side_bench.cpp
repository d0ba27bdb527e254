// quorv side by side with what a user could run instead, as a new user with a big menu would
// feel it: every program runs on a pseudo terminal whose every byte is timed and shown on a
// model terminal, so that "the first complete frame" is the moment the screen first looked as
// it does once the program has settled. The reference is a trivial ncursesw program built in
// the same run; dialog --menu and whiptail --menu show the same items where they are
// installed. Rounds are interleaved and medians taken. It prints the figures and the ratios
// the project holds itself to; nothing here is asserted.
#include "dos/host/search_path.h"
#include "menu_drive.h"
#include "pty_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Command;
using bench::Millis;
using bench::PtySession;

constexpr int kSizes[] = {10, 1'000, 10'000, 100'000, 1'000'000, 3'000'000};
constexpr int kMillion = 1'000'000;
// The small starts take milliseconds, which other work on the machine easily doubles: many
// rounds of them; big menus take long enough for a few, the biggest for one.
constexpr int kRounds = 11;
int roundsFor(int size) {
    return size <= 10'000 ? kRounds : size < 3'000'000 ? 3 : 1;
}
// dialog and whiptail take seconds at 100,000 items: none beyond.
constexpr int kMostForOthers = 100'000;
constexpr std::string_view kEndMarker = "@@the program ended@@";
constexpr Millis kSettled{300}; // quiet that long, a program waits for a key
constexpr Millis kLongest{180'000};

std::u32string widened(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

bool installed(const std::string& program) {
    return dos::host::searchAlong(
        dos::host::searchPathOfThisProcess(), [&](const std::string& directory) {
            return ::access((directory + "/" + program).c_str(), X_OK) == 0;
        });
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The menus and item lists of every size, in a scratch directory.
struct Fixtures {
    fs::path scratch;
    std::map<int, std::vector<std::string>> inListOrder;

    Fixtures() {
        char pattern[] = "/tmp/quorv-side-by-side-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("cannot make a scratch directory");
        scratch = pattern;
        for (const int size : kSizes) {
            const auto all = bench::descriptions(size);
            bench::writeMenuDrive(drive(size), all, kEndMarker);
            auto ordered = bench::inListOrder(all);
            std::ofstream lines(scratch / ("descriptions-" + std::to_string(size)));
            for (const std::string& d : all)
                lines << d << '\n';
            if (size > kMostForOthers) {
                ordered.resize(1); // the first line is all the menu's frame is waited for by
                inListOrder[size] = std::move(ordered);
                continue;
            }
            inListOrder[size] = std::move(ordered);
            // dialog reads its arguments from a file: no limit on their number.
            std::ofstream arguments(scratch / ("dialog-" + std::to_string(size)));
            arguments << "--menu \"Choose one\" 25 80 17";
            int tag = 0;
            for (const std::string& d : inListOrder[size])
                arguments << ' ' << ++tag << " \"" << d << '"';
        }
    }
    ~Fixtures() { fs::remove_all(scratch); }

    std::string drive(int size) const {
        return (scratch / ("menu-" + std::to_string(size))).string();
    }
    const std::string& first(int size) const { return inListOrder.at(size).front(); }

    Command quorv(int size) const {
        return {{QUORV_PROGRAM},
                {"QUORV_DRIVES=C=" + drive(size) + "/C", "TMPDIR=" + scratch.string(),
                 "LANG=C.UTF-8", "QUORV_BDA", "COMSPEC", "QCOMMAND_MENU"},
                drive(size) + "/C/MENU"};
    }
    Command dialog(int size) const {
        return {{"dialog", "--file", (scratch / ("dialog-" + std::to_string(size))).string()},
                {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"},
                ""};
    }
    Command whiptail(int size) const {
        Command c{{"whiptail", "--menu", "Choose one", "25", "80", "17"},
                  {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"},
                  ""};
        int tag = 0;
        for (const std::string& d : inListOrder.at(size)) {
            c.argv.push_back(std::to_string(++tag));
            c.argv.push_back(d);
        }
        return c;
    }
};

Command trivial() {
    return {{TRIVIAL_PROGRAM}, {"LANG=C.UTF-8"}, ""};
}

// Waits for `marker` and for the program to settle; the time from the start to the moment the
// screen was first as it is then.
std::optional<double> untilSettled(PtySession& session, const std::string& marker, std::size_t from,
                                   Clock::time_point since) {
    if (!session.readUntil([&] { return session.shows(widened(marker)); }, kLongest))
        return std::nullopt;
    session.readUntilQuiet(kSettled);
    const auto shown = session.firstShownSince(from);
    if (!shown)
        return std::nullopt;
    return Millis(*shown - since).count();
}

std::optional<double> firstFrame(PtySession& session, const std::string& marker) {
    return untilSettled(session, marker, 0, session.started());
}

// The mean bytes the program sends for each of `presses` presses of a key, one at a time.
double bytesPerKey(PtySession& session, bool down, int presses) {
    double total = 0;
    for (int i = 0; i < presses; ++i) {
        session.readUntilQuiet(Millis{50});
        const std::size_t before = session.bytesSent();
        const bool application = session.terminal().applicationCursorKeys();
        session.type(down ? (application ? "\x1bOB" : "\x1b[B") : "\x1b[6~");
        session.readUntil([&] { return session.bytesSent() > before; }, Millis{2000});
        session.readUntilQuiet(Millis{150});
        total += static_cast<double>(session.bytesSent() - before);
    }
    return total / presses;
}

// The highest resident memory of the session's quorv so far, in bytes: the menu's, the
// largest of the session's processes of that name (the session itself is one too).
std::optional<double> peakMemoryOfQuorv(pid_t session) {
    std::optional<double> peak;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, comm, state;
        long ppid = 0, group = 0, sessionId = 0;
        if (!(stat >> pid >> comm >> state >> ppid >> group >> sessionId) || sessionId != session ||
            comm != "(quorv)")
            continue;
        std::ifstream status(entry.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmHWM:"))
                peak = std::max(peak.value_or(0), std::stod(line.substr(6)) * 1024);
    }
    return peak;
}

std::optional<double> sortMillis(const fs::path& lines) {
    const auto start = Clock::now();
    const pid_t child =
        bench::spawn({{"sort", "-f", lines.string(), "-o", "/dev/null"}, {"LC_ALL=C"}, ""});
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return Millis(Clock::now() - start).count();
}

struct Figures {
    std::map<std::string, std::vector<double>> samples; // by "program size"

    void add(const std::string& key, std::optional<double> value) {
        if (value)
            samples[key].push_back(*value);
    }
    // The median.
    std::optional<double> operator[](const std::string& key) const {
        const auto found = samples.find(key);
        if (found == samples.end() || found->second.empty())
            return std::nullopt;
        return median(found->second);
    }
};

std::string key(const std::string& program, int size) {
    return program + " " + std::to_string(size);
}

void measureRound(const Fixtures& fixtures, int round, bool dialog, bool whiptail,
                  Figures& figures) {
    {
        PtySession session(trivial());
        figures.add("trivial", firstFrame(session, "READY"));
    }
    for (const int size : kSizes) {
        if (round >= roundsFor(size))
            continue;
        {
            PtySession session(fixtures.quorv(size));
            figures.add(key("quorv", size), firstFrame(session, fixtures.first(size)));
            if (size == kMillion && round == 0)
                figures.add("memory", peakMemoryOfQuorv(session.pid()));
            if (size == 1'000 && round == 0) {
                figures.add("quorv down", bytesPerKey(session, true, 8));
                figures.add("quorv pgdn", bytesPerKey(session, false, 5));
            }
            if (size == 1'000 || size == kMillion) {
                // Enter runs the first entry; the session starts the menu again after it.
                session.type("\r");
                if (session.readUntil([&] { return session.sent(kEndMarker); }, kLongest)) {
                    const auto ended = *session.firstSent(kEndMarker);
                    figures.add(key("way back", size), untilSettled(session, fixtures.first(size),
                                                                    session.bytesSent(), ended));
                }
            }
        }
        for (const auto& [name, present, command] :
             {std::tuple{"dialog", dialog, &Fixtures::dialog},
              std::tuple{"whiptail", whiptail, &Fixtures::whiptail}}) {
            // whiptail takes seconds a round at 100,000 items: one round tells enough.
            if (!present || size > kMostForOthers ||
                (size == kMostForOthers && std::string(name) == "whiptail" && round > 0))
                continue;
            PtySession session((fixtures.*command)(size));
            figures.add(key(name, size), firstFrame(session, fixtures.first(size)));
            if (size == 1'000 && round == 0) {
                figures.add(std::string(name) + " down", bytesPerKey(session, true, 8));
                figures.add(std::string(name) + " pgdn", bytesPerKey(session, false, 5));
            }
        }
        if (size == 100'000 || size == kMillion)
            figures.add(key("sort", size),
                        sortMillis(fixtures.scratch / ("descriptions-" + std::to_string(size))));
    }
}

std::string shown(std::optional<double> value, const char* format = "%.1f") {
    if (!value)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

std::optional<double> ratio(std::optional<double> a, std::optional<double> b) {
    if (!a || !b || *b == 0)
        return std::nullopt;
    return *a / *b;
}

void ratioLine(const char* what, std::optional<double> value, const char* goal,
               std::optional<double> most) {
    const char* verdict = !value || !most ? "" : *value <= *most ? "met" : "NOT MET";
    std::printf("  %-62s %7s   %-12s %s\n", what, shown(value, "%.2f").c_str(), goal, verdict);
}

} // namespace

int main() { // NOLINT(bugprone-exception-escape): a failed check ends the run with its message
    const bool dialog = installed("dialog"), whiptail = installed("whiptail");
    std::printf("quorv side by side: start to the first complete frame, and bytes per key\n");
    std::printf("(a pseudo terminal of 80 x 25, xterm-256color; all entries in one menu; medians "
                "of %d rounds, 3 for 100,000 and 1,000,000 entries, one for 3,000,000)\n",
                kRounds);
    if (!dialog || !whiptail)
        std::printf("%s%s not installed: left out\n", !dialog ? "dialog " : "",
                    !whiptail ? "whiptail " : "");
    std::fflush(stdout);
    const Fixtures fixtures;
    Figures figures;
    for (int round = 0; round < kRounds; ++round)
        measureRound(fixtures, round, dialog, whiptail, figures);

    std::printf("\nStart to the first complete frame, ms\n");
    std::printf("  %9s %10s %10s %10s\n", "entries", "quorv", "dialog", "whiptail");
    for (const int size : kSizes)
        std::printf("  %9d %10s %10s %10s\n", size, shown(figures[key("quorv", size)]).c_str(),
                    shown(figures[key("dialog", size)]).c_str(),
                    shown(figures[key("whiptail", size)]).c_str());
    std::printf("  the trivial ncursesw program: %s ms; LC_ALL=C sort -f of the descriptions: "
                "%s ms for 100,000, %s ms for 1,000,000\n",
                shown(figures["trivial"]).c_str(), shown(figures[key("sort", 100'000)]).c_str(),
                shown(figures[key("sort", kMillion)]).c_str());
    std::printf("  from the end of a launched program to the menu's frame (in the session): %s ms "
                "with 1,000 entries, %s ms with 1,000,000\n",
                shown(figures[key("way back", 1'000)]).c_str(),
                shown(figures[key("way back", kMillion)]).c_str());

    std::printf("\nBytes sent for a key on the 1,000-entry list\n");
    std::printf("  %9s %10s %10s %10s\n", "key", "quorv", "dialog", "whiptail");
    for (const char* k : {"down", "pgdn"})
        std::printf("  %9s %10s %10s %10s\n", std::string(k) == "down" ? "Down" : "PgDn",
                    shown(figures[std::string("quorv ") + k], "%.0f").c_str(),
                    shown(figures[std::string("dialog ") + k], "%.0f").c_str(),
                    shown(figures[std::string("whiptail ") + k], "%.0f").c_str());

    const auto menuFile = static_cast<double>(
        fs::file_size(fs::path(fixtures.drive(kMillion)) / "C" / "MENU" / "MNUCNF.DAT"));
    std::printf("\nPeak resident memory of quorv with 1,000,000 entries: %s MB, the menu file %s "
                "MB\n",
                shown(ratio(figures["memory"], 1e6)).c_str(), shown(menuFile / 1e6).c_str());

    const auto timing = [&](const std::string& what, const std::string& a, const std::string& b,
                            const char* goal, std::optional<double> most) {
        ratioLine(what.c_str(), ratio(figures[a], figures[b]), goal, most);
    };
    std::printf("\nRatios (of the medians)%50s goal\n", "");
    for (const int size : {10, 1'000}) {
        const std::string n = size == 10 ? "10" : "1,000";
        const bool goal = size == 1'000;
        for (const char* program : {"quorv", "dialog", "whiptail"})
            timing(std::string(program) + " / trivial ncursesw, " + n + " entries",
                   key(program, size), "trivial",
                   goal && std::string(program) == "quorv" ? "at most 1.0" : "",
                   goal && std::string(program) == "quorv" ? 1.0 : std::optional<double>());
    }
    timing("quorv, 100,000 entries / LC_ALL=C sort -f of them", key("quorv", 100'000),
           key("sort", 100'000), "at most 1.0", 1.0);
    timing("quorv, 1,000,000 entries / LC_ALL=C sort -f of them", key("quorv", kMillion),
           key("sort", kMillion), "at most 0.5", 0.5);
    timing("quorv, 100,000 entries / quorv, 10,000 entries", key("quorv", 100'000),
           key("quorv", 10'000), "at most 12", 12.0);
    timing("quorv, 3,000,000 entries / quorv, 100,000 entries (linear: 30)",
           key("quorv", 3'000'000), key("quorv", 100'000), "at most 30", 30.0);
    timing("end of a program to the menu's frame, 1,000 / trivial ncursesw start",
           key("way back", 1'000), "trivial", "at most 1.5", 1.5);
    timing("end of a program to the menu's frame, 1,000,000 / sort -f of them",
           key("way back", kMillion), key("sort", kMillion), "at most 0.5", 0.5);
    ratioLine("Down, bytes", figures["quorv down"], "at most 80", 80.0);
    ratioLine("PgDn, bytes", figures["quorv pgdn"], "at most 500", 500.0);
    ratioLine("peak resident memory, 1,000,000 entries / the menu file",
              ratio(figures["memory"], menuFile), "at most 0.5", 0.5);
    return 0;
}
