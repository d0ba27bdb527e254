// A menu file of any bytes at all, read as the main menu reads it: every entry of every menu
// makes a list line that leads back to that entry's own record, and the launch batch file
// written for it reads back, as the command interpreter reads it, as its seven lines, the last
// three of which go home and start the menu again whatever the entry holds. The maintenance
// window pages through every entry of the file once each way, never onto the header or past
// the end.

#include "dos/testing/test_dos.h"
#include "fuzz/fuzz_check.h"
#include "maint/paging.h"
#include "menu/launch_batch.h"
#include "menu/list_item.h"
#include "qcommand/built_ins.h"
#include "qcommand/command_line.h"
#include "qcommand/dos_text_lines.h"
#include "store/menu_entries.h"
#include "store/menu_file.h"
#include "text/cp850.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using dos::qcommand::Command;
using dos::qcommand::parseCommandLine;
using dos::qcommand::readOperand;
using fuzz::require;

constexpr std::string_view kHome = "C:\\MENU";

void checkListLine(store::MenuFile& file, std::int32_t recordNo) {
    const store::MenuRecord entry = file.buffer();
    const std::string line = menu::menuListItem(entry, recordNo);
    const std::int32_t listed = menu::recordNumberOf(line);
    require(listed == recordNo, "a list line gives its own record number back");
    file.read(listed);
    require(std::ranges::equal(file.buffer().bytes(), entry.bytes()),
            "the record a list line names is the entry it was made from");
}

// The one command of a launch batch file's line, none piped to it.
Command onlyCommand(std::string_view line) {
    const auto commandLine = parseCommandLine(line);
    require(commandLine.pipeline.size() == 1, "a line of the batch file is one command");
    return commandLine.pipeline.front();
}

bool isBuiltIn(const Command& command, std::string_view name) {
    return command.kind == Command::Kind::BuiltIn && command.builtIn->name == name;
}

void checkLaunchBatch(dos::testing::TestDos& dos, const store::MenuRecord& entry) {
    const auto lines = menu::launchBatchLines(entry, dos.currentDirectory());
    const int batchFile = dos.freeFile();
    dos.openOutput(batchFile, menu::kBatchWorkFileName);
    for (const auto& line : lines)
        dos.printLine(batchFile, line);
    dos.replace(batchFile, menu::kBatchFileName);

    const auto read = dos::qcommand::dosTextLines(dos.readFile(menu::kBatchFileName));
    require(std::ranges::equal(read, lines), "the batch file reads back as the lines written");
    const Command echo = onlyCommand(lines[0]);
    require(isBuiltIn(echo, "ECHO") &&
                text::upperCase(readOperand(*echo.builtIn, echo.tail).text) == " OFF",
            "echo goes off first");
    const Command drive = onlyCommand(lines[4]);
    require(drive.kind == Command::Kind::ChangeDrive && drive.name == "C",
            "the batch file goes back to the menu's drive");
    const Command directory = onlyCommand(lines[5]);
    require(isBuiltIn(directory, "CD") && directory.tail == "\\MENU",
            "and to the menu's directory");
    const Command restart = onlyCommand(lines[6]);
    require(restart.kind == Command::Kind::Program && restart.name == "QUORV" &&
                restart.redirections == dos::qcommand::Redirections{},
            "and starts the menu again");
}

// The records shown paging on from `startAt` while the window shows none yet, until paging
// stops with a message; each is read as the window reads it.
std::vector<std::int32_t> pagedThrough(store::MenuFile& file, maint::PageDirection direction,
                                       std::int32_t startAt) {
    const std::int32_t count = file.count();
    std::vector<std::int32_t> shown;
    std::int32_t editRecNo = 0;
    for (;;) {
        const maint::PageStep step = maint::pageStep(direction, editRecNo, startAt, count);
        if (step.show == 0) {
            require(!step.message.empty(), "paging stops with a message");
            return shown;
        }
        require(step.show >= 2 && step.show <= count, "paging shows entries alone");
        require(shown.size() < static_cast<std::size_t>(count), "paging comes to an end");
        file.read(step.show);
        shown.push_back(editRecNo = step.show);
        startAt = 0;
    }
}

void checkPaging(store::MenuFile& file) {
    const std::int32_t count = file.count();
    std::vector<std::int32_t> entries;
    for (std::int32_t r = 2; r <= count; ++r)
        entries.push_back(r);
    require(pagedThrough(file, maint::PageDirection::Forward, 0) == entries,
            "PgDn shows every entry once, in record order");
    if (entries.empty())
        return;
    // Back from just past the end, as after the last entry was deleted: the last entry first.
    const auto back = pagedThrough(file, maint::PageDirection::Back, count + 1);
    require(back == std::vector<std::int32_t>(entries.rbegin(), entries.rend()),
            "PgUp shows every entry once, in reverse record order");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One drive for every input: making a directory each time would cost more than the run.
    static dos::testing::TestDos dos;
    dos.setCurrentDirectory(kHome);
    dos.writeFile(store::kMenuFileName, {reinterpret_cast<const char*>(data), size});

    store::MenuRecord buffer;
    store::MenuFile file(dos, buffer);
    file.open();
    for (std::int16_t menu = 1; menu <= 9; ++menu) {
        store::visitEntriesOf(file, menu, [&](std::int32_t recordNo) {
            require(file.buffer().windowNumberValue() == menu, "an entry is of its own menu");
            checkListLine(file, recordNo);
            checkLaunchBatch(dos, file.buffer());
            return true;
        });
    }
    checkPaging(file);
    file.close();
    return 0;
}
