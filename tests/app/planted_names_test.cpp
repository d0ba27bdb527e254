// Every writer of the program with something else planted at each name it opens: links to
// files, to directories and to nothing, inside the drive and beside it, hard links, a FIFO, a
// link to /dev/full, a directory, a read-only file, a loop of links. Each case runs in a child
// process with a time limit, so that an open that blocks fails the case instead of the test.
// Every case must leave every file but the command's own as it was, inside the drive and
// beside it; show success only when each of its files is a plain file with the new bytes; and
// end in the old state, the new state or the standard report.
#include "support/child_end.h"
#include "writers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace app::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto kTimeLimit = std::chrono::seconds(20);

// Where the planted things lead: a directory on the drive and one beside it.
fs::path inside(ProgramScreens& s) {
    return s.dos.driveRoot() / "DOCS";
}
fs::path outside(ProgramScreens& s) {
    return s.dos.driveRoot().parent_path() / "outside";
}

// A directory a link may lead to, holding files of the names the program writes, which a
// write through the link would reach.
void directoryOfNames(const fs::path& directory) {
    fs::create_directories(directory);
    for (const char* name : {"AUTOEXEC.BAT", "CONFIG.SYS", "AUTOEXEC.MNU", "CONFIG.MNU",
                             "MNUCNF.DAT", "BATCHRUN.BAT", "NEWFILE.DAT"})
        dos::testing::writeHostFile(directory / name, std::string("the directory's ") + name);
}

// The place of a name about to get something planted: the bytes its file held (if any) go
// where a link leads, so that a command following the link finds them.
struct Planting {
    ProgramScreens& s;
    fs::path name;
    std::string held;

    // A file of the bytes held, in `directory`, for the planted thing to lead to.
    fs::path target(const fs::path& directory) const {
        auto file = directory / ("target of " + name.filename().string());
        dos::testing::writeHostFile(file, held);
        return file;
    }
};

// What may be planted in the place of a name, by the name the report gives it.
struct PlantedKind {
    const char* name;
    void (*plant)(const Planting&);
};

const PlantedKind kPlantedKinds[] = {
    {"LinkToAFileInside",
     [](const Planting& p) { fs::create_symlink(p.target(inside(p.s)), p.name); }},
    {"LinkToAFileOutside",
     [](const Planting& p) { fs::create_symlink(p.target(outside(p.s)), p.name); }},
    {"DanglingLinkInside",
     [](const Planting& p) { fs::create_symlink(inside(p.s) / "missing", p.name); }},
    {"DanglingLinkOutside",
     [](const Planting& p) { fs::create_symlink(outside(p.s) / "missing", p.name); }},
    {"LinkToADirectoryInside",
     [](const Planting& p) {
         directoryOfNames(inside(p.s) / "names");
         fs::create_directory_symlink(inside(p.s) / "names", p.name);
     }},
    {"LinkToADirectoryOutside",
     [](const Planting& p) {
         directoryOfNames(outside(p.s) / "names");
         fs::create_directory_symlink(outside(p.s) / "names", p.name);
     }},
    {"HardLinkInside",
     [](const Planting& p) { fs::create_hard_link(p.target(inside(p.s)), p.name); }},
    {"HardLinkOutside",
     [](const Planting& p) { fs::create_hard_link(p.target(outside(p.s)), p.name); }},
    {"Fifo",
     [](const Planting& p) {
         // Thrown, as the file system's calls around it throw: this runs in the case's child,
         // which then ends without a verdict, where a failed assertion would be lost.
         if (::mkfifo(p.name.c_str(), 0600) != 0)
             throw std::system_error(errno, std::system_category(), "mkfifo " + p.name.string());
     }},
    {"LinkToDevFull", [](const Planting& p) { fs::create_symlink("/dev/full", p.name); }},
    {"Directory", [](const Planting& p) { directoryOfNames(p.name); }},
    {"ReadOnlyFile",
     [](const Planting& p) {
         dos::testing::writeHostFile(p.name, p.held);
         fs::permissions(p.name, fs::perms::owner_read | fs::perms::group_read);
     }},
    {"LinkLoop",
     [](const Planting& p) {
         fs::create_symlink(p.name.filename().string() + ".loop", p.name);
         fs::create_symlink(p.name.filename(), p.name.string() + ".loop");
     }},
};

// Puts the thing in the place of the name, whose file (if any) the writer's files made.
void plant(ProgramScreens& s, const fs::path& name, const PlantedKind& what) {
    std::error_code none;
    const Planting planting{
        s, name, fs::is_regular_file(name, none) ? dos::testing::readHostFile(name) : "planted"};
    fs::create_directories(name.parent_path());
    fs::create_directories(inside(s));
    fs::create_directories(outside(s));
    fs::remove_all(name);
    what.plant(planting);
}

// What stands at a host path, looked at without following anything and without opening
// anything but regular files.
struct Entry {
    fs::file_type type;
    fs::perms perms;
    std::string bytes; // a regular file's contents, a link's target
    friend bool operator==(const Entry&, const Entry&) = default;
};
using Tree = std::map<fs::path, Entry>;

Entry entryAt(const fs::path& path) {
    const auto status = fs::symlink_status(path);
    Entry entry{status.type(), status.permissions(), {}};
    if (status.type() == fs::file_type::regular)
        entry.bytes = dos::testing::readHostFile(path);
    else if (status.type() == fs::file_type::symlink)
        entry.bytes = fs::read_symlink(path).string();
    return entry;
}

Tree treeUnder(const fs::path& base) {
    Tree tree;
    for (const auto& item : fs::recursive_directory_iterator(base))
        tree[item.path()] = entryAt(item.path());
    return tree;
}

std::string described(const std::optional<Entry>& entry) {
    if (!entry)
        return "nothing";
    switch (entry->type) {
    case fs::file_type::regular:
        return "a file of " + std::to_string(entry->bytes.size()) + " bytes: " + entry->bytes;
    case fs::file_type::symlink:
        return "a link to " + entry->bytes;
    case fs::file_type::directory:
        return "a directory";
    case fs::file_type::fifo:
        return "a FIFO";
    default:
        return "something else";
    }
}

enum class Outcome { Refused, Replaced, Written, Count };
// Each outcome's name, and its letter in the report of a writer's cases.
constexpr std::pair<const char*, char> kOutcomes[] = {
    {"refused", 'x'}, {"replaced", 'r'}, {"written", 'w'}};
static_assert(std::size(kOutcomes) == static_cast<std::size_t>(Outcome::Count));

struct Verdict {
    Outcome outcome = Outcome::Refused;
    std::vector<std::string> faults;
};

struct PlantedCase {
    const Writer* writer;
    std::string name; // the DOS name planted at
    const PlantedKind* what;
};

// The case's run, in this process (the child's).
Verdict judge(const PlantedCase& c, const WriterRun& reference) {
    const Writer& writer = *c.writer;
    Tree before, after;
    std::map<std::string, fs::path> own; // the command's files, DOS name to host path
    fs::path base;
    const WriterRun run = runWriter(
        writer, std::nullopt,
        [&](ProgramScreens& s) {
            base = s.dos.driveRoot().parent_path();
            plant(s, s.dos.hostPath(c.name), *c.what);
            for (const auto& name : writer.writes)
                own[name] = s.dos.hostPath(name);
            before = treeUnder(base);
        },
        [&](ProgramScreens&) { after = treeUnder(base); });

    Verdict verdict;
    const auto fault = [&](std::string text) { verdict.faults.push_back(std::move(text)); };
    const auto at = [](const Tree& tree, const fs::path& path) -> std::optional<Entry> {
        const auto found = tree.find(path);
        return found == tree.end() ? std::nullopt : std::optional(found->second);
    };
    std::set<fs::path> paths;
    for (const auto& [path, entry] : before)
        paths.insert(path);
    for (const auto& [path, entry] : after)
        paths.insert(path);
    const auto isOwn = [&](const fs::path& path) {
        return std::any_of(own.begin(), own.end(), [&](const auto& o) { return o.second == path; });
    };
    for (const auto& path : paths)
        if (!isOwn(path) && at(before, path) != at(after, path))
            fault(path.lexically_relative(base).string() + " changed from " +
                  described(at(before, path)) + " to " + described(at(after, path)));

    const bool through = gotThrough(writer, run);
    bool changed = false;
    for (const auto& [name, path] : own) {
        const auto was = at(before, path), is = at(after, path);
        const bool isNew = is && is->type == fs::file_type::regular &&
                           std::optional(is->bytes) == reference.after.at(name);
        changed = changed || was != is;
        if (through && !isNew)
            fault("success shown, but " + name + " is " + described(is));
        else if (!isNew && was != is)
            fault(name + " is neither old nor new: " + described(is));
    }
    const bool ownMessage = !through && !run.error && run.box;
    if (!through && !run.error && !ownMessage && changed)
        fault("ended without a word, and files changed");
    const bool keysTyped = typedKeys(run.biosAfter) != typedKeys(run.biosBefore);
    if (keysTyped != (through && writer.typesKeys))
        fault(keysTyped ? "keys typed, yet the launch did not get through" : "no keys typed");
    const bool atOwnName =
        std::find(writer.writes.begin(), writer.writes.end(), c.name) != writer.writes.end();
    verdict.outcome = !through    ? Outcome::Refused
                      : atOwnName ? Outcome::Replaced
                                  : Outcome::Written;
    return verdict;
}

// Runs the case in a child within the time limit; its verdict, or the fault that it blocked
// or crashed. The child tells its verdict in a file: the outcome's digit, then each fault.
Verdict inAChild(const PlantedCase& c, const WriterRun& reference) {
    const dos::testing::TemporaryDirectory told;
    const auto verdictFile = told.path() / "verdict";
    const pid_t child = ::fork();
    if (child == 0) {
        const Verdict verdict = judge(c, reference);
        std::string text(1, static_cast<char>('0' + static_cast<int>(verdict.outcome)));
        for (const auto& fault : verdict.faults)
            text += fault + '\0';
        dos::testing::writeHostFile(verdictFile, text);
        std::_Exit(0);
    }
    const auto status = support::statusWithin(child, kTimeLimit);
    if (!status)
        return {Outcome::Refused, {"blocked: still running after the time limit"}};
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0 || !fs::exists(verdictFile))
        return {Outcome::Refused, {"the case ended with status " + std::to_string(*status)}};
    const std::string text = dos::testing::readHostFile(verdictFile);
    Verdict verdict{static_cast<Outcome>(text.at(0) - '0'), {}};
    std::istringstream faults(text.substr(1));
    for (std::string fault; std::getline(faults, fault, '\0');)
        verdict.faults.push_back(fault);
    return verdict;
}

class PlantedNames : public ::testing::TestWithParam<const Writer*> {};

TEST_P(PlantedNames, NoFileButTheCommandsOwnChangesAndSuccessIsTrue) {
    const Writer& writer = *GetParam();
    const WriterRun reference = runWriter(writer);
    ASSERT_TRUE(gotThrough(writer, reference)) << writer.name << " fails with nothing planted";
    std::vector<std::string> names = writer.writes;
    names.insert(names.end(), writer.workFiles.begin(), writer.workFiles.end());
    names.insert(names.end(), writer.reads.begin(), writer.reads.end());
    std::array<int, std::size(kOutcomes)> outcomes{};
    std::ostringstream byName; // a letter a planted kind, in the order of kPlantedKinds
    for (const auto& name : names) {
        byName << "\n  " << name << ": ";
        const bool workFile = std::find(writer.workFiles.begin(), writer.workFiles.end(), name) !=
                              writer.workFiles.end();
        for (const PlantedKind& what : kPlantedKinds) {
            SCOPED_TRACE(writer.name + ", " + what.name + " at " + name);
            const Verdict verdict = inAChild({&writer, name, &what}, reference);
            for (const auto& fault : verdict.faults)
                ADD_FAILURE() << fault;
            // Nothing at a work file's name is the command's business.
            if (workFile) {
                EXPECT_EQ(verdict.outcome, Outcome::Written);
            }
            ++outcomes[static_cast<std::size_t>(verdict.outcome)];
            byName << kOutcomes[static_cast<std::size_t>(verdict.outcome)].second;
        }
    }
    std::cout << "planted names, " << writer.name << ": " << names.size() * std::size(kPlantedKinds)
              << " cases";
    for (std::size_t o = 0; o < outcomes.size(); ++o)
        std::cout << ", " << outcomes[o] << " " << kOutcomes[o].first;
    std::cout << " (x refused, r replaced, w written)" << byName.str() << "\n";
}

std::vector<const Writer*> allWriters() {
    std::vector<const Writer*> all;
    for (const Writer& writer : writers())
        all.push_back(&writer);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Writers, PlantedNames, ::testing::ValuesIn(allWriters()),
                         [](const ::testing::TestParamInfo<const Writer*>& info) {
                             return info.param->name;
                         });

} // namespace
} // namespace app::testing
