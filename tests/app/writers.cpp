#include "writers.h"

#include "bootedit/edit_layout.h"
#include "menu/main_menu.h"
#include "menu/menuwin_layout.h"
#include "support/error_of.h"
#include "ui/list_box.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

namespace app::testing {
namespace {

using maint::testing::entry;
using maint::testing::header;
using maint::testing::kHammer;
using maint::testing::numberedEntries;

constexpr int kStoppedByTheTest = 99;

constexpr std::array<const char*, 10> kWatched = {
    "C:\\MENU\\MNUCNF.DAT",   "C:\\MENU\\NEWFILE.DAT", "C:\\MENU\\BATCHRUN.BAT",
    "C:\\MENU\\BATCHRUN.$$$", "C:\\AUTOEXEC.BAT",      "C:\\AUTOEXEC.MNU",
    "C:\\AUTOEXEC.$$$",       "C:\\CONFIG.SYS",        "C:\\CONFIG.MNU",
    "C:\\CONFIG.$$$"};
const std::string kMenuFile = kWatched[0];
const std::string kBatchFile = kWatched[2];

// numberedEntries(3) with one field of record 3 (at `offset`, `width` wide) holding `text`.
std::string withRecord3Field(std::size_t offset, std::size_t width, std::string text) {
    text.resize(width, ' ');
    return numberedEntries(3).replace(2 * 150 + offset, width, text);
}

void keys(ProgramScreens& s, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        s.screen.key(name);
}

// A save in the editor of the start-up file `file` ("AUTOEXEC", "CONFIG"), chosen with `down`
// more Down in the Edit sub-menu; the old backup is there already.
Writer editorSave(const std::string& name, const std::string& file, const std::string& extension,
                  int down) {
    const std::string startupFile = "C:\\" + file + "." + extension;
    const std::string backup = "C:\\" + file + ".MNU";
    return {
        .name = name,
        .module = "EDIT",
        .files =
            [=](ProgramScreens& s) {
                s.writeMenuFile(numberedEntries(3));
                s.dos.writeFile(startupFile, "old text");
                s.dos.writeFile(backup, "an older backup");
            },
        .approach =
            [=](ProgramScreens& s) {
                keys(s, {"F10", "Down", "Down", "Down", "Right"});
                for (int i = 0; i < down; ++i)
                    s.screen.key("Down");
                s.screen.key("Enter");
                s.screen.type("new ");
            },
        .command =
            [](ProgramScreens& s) {
                keys(s, {"F10", "Down", "u", "Enter"});
            },
        .ownEnding = OwnEnding{"  THE OLD " + startupFile + " COULD NOT BE SAVED TO",
                               "; NOTHING WAS WRITTEN", startupFile, "new old text"},
        .makes = {Operation::Shell, Operation::Open, Operation::Write, Operation::Close,
                  Operation::Replace},
        .writes = {startupFile, backup},
        .workFiles = {"C:\\" + file + ".$$$"},
        .reads = {kMenuFile},
        .doneMessage = " WAS SAVED TO ",
    };
}

std::vector<Writer> makeWriters() {
    const auto threeEntries = [](ProgramScreens& s) { s.writeMenuFile(numberedEntries(3)); };
    const auto nothing = [](ProgramScreens&) {};
    const auto start = [](ProgramScreens& s) { s.start(); };
    const auto typeHammer = [](ProgramScreens& s) {
        s.maintenanceCommand();
        maint::testing::typeFields(s, kHammer);
        s.start();
    };
    const auto editEntry03 = [](ProgramScreens& s) {
        s.onLine("Entry 03", "e");
        s.start();
    };
    // A work file left by an interrupted purge, longer than the new file: the purge leaves it
    // as it is and none of it comes into the new file.
    const auto threeEntriesAndAWorkFile = [](ProgramScreens& s) {
        s.writeMenuFile(numberedEntries(3));
        s.dos.writeFile("C:\\MENU\\NEWFILE.DAT", std::string(4 * 150, 'x'));
    };
    // The mark is written before the purge copies the file.
    const std::vector<std::pair<std::string, std::optional<std::string>>> marked = {
        {kMenuFile, withRecord3Field(56, 12, "DELETEREC")}};
    const std::vector<Operation> purgeMakes = {Operation::Lock,  Operation::Read,
                                               Operation::Write, Operation::Open,
                                               Operation::Close, Operation::Replace};
    return {
        {.name = "Launch",
         .module = "MENUWIN",
         .files =
             [](ProgramScreens& s) {
                 s.writeMenuFile(numberedEntries(3));
                 s.dos.writeFile("C:\\MENU\\BATCHRUN.BAT", "@Echo Off\r\nOLD\r\n");
             },
         .approach = nothing,
         .command = [](ProgramScreens& s) { s.screen.key("Enter"); },
         .makes = {Operation::Lock, Operation::Read, Operation::Open, Operation::Write,
                   Operation::Close, Operation::Replace, Operation::Poke},
         .writes = {kBatchFile},
         .workFiles = {"C:\\MENU\\BATCHRUN.$$$"},
         .reads = {kMenuFile},
         .typesKeys = true},
        {.name = "ChangeOfMenu",
         .module = "MENUWIN",
         .files =
             [](ProgramScreens& s) {
                 s.writeMenuFile(header('1', "Tools") + entry("Word", '1') +
                                 entry("Chess", '2', "Games"));
             },
         .approach = nothing,
         .command = [](ProgramScreens& s) { s.screen.key("Alt+2"); },
         .makes = {Operation::Read, Operation::Lock, Operation::Write},
         .writes = {kMenuFile}},
        // 27 records: the new one crosses a block of 4 KiB, so that a full disk takes part of
        // it before it refuses the rest.
        {.name = "Add",
         .module = "OPTIONS",
         .files = [](ProgramScreens& s) { s.writeMenuFile(numberedEntries(26)); },
         .approach = typeHammer,
         .command = [](ProgramScreens& s) { s.choose("AddMnu"); },
         .makes = {Operation::Lock, Operation::Write},
         .writes = {kMenuFile}},
        // The header comes first: a failure at the entry leaves a file of the header alone,
        // as deleting the last entry leaves it.
        {.name = "FirstAdd",
         .module = "OPTIONS",
         .files = nothing,
         .approach = typeHammer,
         .command = [](ProgramScreens& s) { s.choose("AddMnu"); },
         .between = {{kMenuFile, header('2', "Tools")}},
         .makes = {Operation::Lock, Operation::Write},
         .writes = {kMenuFile}},
        {.name = "Update",
         .module = "OPTIONS",
         .files = threeEntries,
         .approach =
             [](ProgramScreens& s) {
                 s.onLine("Entry 03", "e");
                 s.screen.type("Renamed");
                 s.start();
             },
         .command =
             [](ProgramScreens& s) {
                 s.choose("UpdMnu");
                 s.screen.key("Enter");
             },
         .makes = {Operation::Lock, Operation::Write},
         .writes = {kMenuFile}},
        {.name = "DeleteOnTheForm",
         .module = "OPTIONS",
         .files = threeEntriesAndAWorkFile,
         .approach = editEntry03,
         .command =
             [](ProgramScreens& s) {
                 s.choose("DelUpd");
                 s.screen.key("Enter");
             },
         .between = marked,
         .makes = purgeMakes,
         .writes = {kMenuFile},
         .workFiles = {"C:\\MENU\\NEWFILE.DAT"}},
        {.name = "DInTheList",
         .module = "MENUWIN",
         .files = threeEntriesAndAWorkFile,
         .approach = start,
         .command =
             [](ProgramScreens& s) {
                 s.onLine("Entry 03", "d");
                 s.screen.key("Enter");
             },
         .between = marked,
         .makes = purgeMakes,
         .writes = {kMenuFile},
         .workFiles = {"C:\\MENU\\NEWFILE.DAT"}},
        editorSave("EditorSave", "AUTOEXEC", "BAT", 0),
        editorSave("ConfigSave", "CONFIG", "SYS", 1),
    };
}

// The entries of the current menu (the header's menu number) in a menu file.
int entriesOfCurrentMenu(const std::optional<std::string>& file) {
    if (!file || file->size() < 2 * 150)
        return 0;
    const char menu = (*file)[30];
    int entries = 0;
    for (std::size_t at = 150; at + 150 <= file->size(); at += 150)
        entries += menu >= '1' && menu <= '9' && (*file)[at + 30] == menu;
    return entries;
}

// The menu as the next run starts it on the same drive: the lines it lists; -1 when it
// cannot start.
int linesAfterRestart(dos::testing::TestDos& dos) {
    ui::HeadlessBackend screen;
    ui::Toolkit toolkit(screen);
    store::ProgramState state(dos);
    toolkit.defineForm(menu::menuwinLayout());
    menu::MainMenu mainMenu(toolkit, dos, state);
    mainMenu.install();
    if (text::testing::errorOf([&] { toolkit.run("Menuwin"); }))
        return -1;
    return toolkit.form("Menuwin").control<ui::ListBox>("MenuList1").itemCount();
}

} // namespace

std::string typedKeys(const dos::host::BiosDataArea::Image& image) {
    std::string keys;
    for (std::size_t at = image[0x1A]; at != image[0x1C] && at + 1 < 0x3E; at += 2)
        keys += static_cast<char>(image[at]);
    return keys;
}

ProgramScreens::ProgramScreens() {
    dos.setCarryOutCommandLines(true); // the editor's backup copy
    toolkit.defineForm(bootedit::editLayout());
    editor.install();
}

Files watchedFiles(dos::testing::TestDos& dos) {
    namespace fs = std::filesystem;
    Files files;
    std::set<fs::path> named;
    for (const char* name : kWatched) {
        const auto path = dos.hostPath(name);
        std::error_code error;
        const bool file = fs::is_regular_file(path, error);
        files[name] = file ? std::optional(dos.readFile(name)) : std::nullopt;
        named.insert(path);
    }
    // Any other file on the drive, by its host name: a work file under a fresh name, say.
    for (const auto& entry : fs::recursive_directory_iterator(dos.driveRoot()))
        if (entry.symlink_status().type() == fs::file_type::regular &&
            !named.contains(entry.path()))
            files[entry.path().lexically_relative(dos.driveRoot()).string()] =
                dos::testing::readHostFile(entry.path());
    return files;
}

bool endedInItsOwnMessage(const Writer& writer, const WriterRun& run) {
    return writer.ownEnding && run.box &&
           run.box->prompt.starts_with(writer.ownEnding->messageStart);
}

bool gotThrough(const Writer& writer, const WriterRun& run) {
    if (run.error || endedInItsOwnMessage(writer, run))
        return false;
    return !writer.doneMessage ||
           (run.box && run.box->prompt.find(*writer.doneMessage) != std::string::npos);
}

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = makeWriters();
    return all;
}

const char* operationName(Operation operation) {
    switch (operation) {
    case Operation::Open:
        return "Open";
    case Operation::Read:
        return "Read";
    case Operation::Write:
        return "Write";
    case Operation::Close:
        return "Close";
    case Operation::Kill:
        return "Kill";
    case Operation::Rename:
        return "Rename";
    case Operation::Replace:
        return "Replace";
    case Operation::Shell:
        return "Shell";
    case Operation::Poke:
        return "Poke";
    case Operation::Lock:
        return "Lock";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const Fault& fault) {
    return out << operationName(fault.operation) << " number " << fault.n << " failing with "
               << std::strerror(fault.errnoValue);
}

std::vector<std::string> faultsLeft(const Writer& writer, const WriterRun& run,
                                    const WriterRun& reference) {
    const auto in = [](const Files& files, const std::string& file) {
        const auto found = files.find(file);
        return found == files.end() ? std::nullopt : found->second;
    };
    std::set<std::string> names;
    for (const Files* files : {&run.before, &run.after, &reference.after})
        for (const auto& [file, bytes] : *files)
            names.insert(file);
    std::vector<std::string> faults;
    for (const auto& file : names) {
        const auto bytes = in(run.after, file);
        const bool between = std::find(writer.between.begin(), writer.between.end(),
                                       std::pair(file, bytes)) != writer.between.end();
        if (bytes != in(run.before, file) && bytes != in(reference.after, file) && !between)
            faults.push_back(file + " holds " +
                             (bytes ? std::to_string(bytes->size()) + " bytes: " + *bytes
                                    : std::string("nothing")));
    }
    const bool failed = run.error || run.after != reference.after;
    if (failed && typedKeys(run.biosAfter) != typedKeys(run.biosBefore))
        faults.push_back("keys typed after a failure: " + typedKeys(run.biosAfter));
    return faults;
}

WriterRun runWriter(const Writer& writer, std::optional<Fault> fault,
                    const std::function<void(ProgramScreens&)>& onDrive,
                    const std::function<void(ProgramScreens&)>& afterwards) {
    ProgramScreens s;
    writer.files(s);
    if (onDrive)
        onDrive(s);
    WriterRun run;
    const auto observe = [&s](Files& files, dos::host::BiosDataArea::Image& bios) {
        files = watchedFiles(s.dos);
        bios = s.dos.biosImage();
    };
    observe(run.before, run.biosBefore); // in case the program cannot even start
    run.error = text::testing::errorOf([&] {
        writer.approach(s);
        s.screen.check([&] {
            observe(run.before, run.biosBefore);
            if (fault)
                s.dos.failNth(fault->operation, fault->n, fault->errnoValue);
        });
        writer.command(s);
        s.screen.check([&] {
            run.box = menu::testing::shownBox(s.toolkit);
            if (s.toolkit.isLoaded("Edit"))
                run.editorText = s.toolkit.form("Edit").control("Text1").text();
            s.toolkit.quit(kStoppedByTheTest);
        });
        if (s.toolkit.isLoaded("Menuwin"))
            s.run();
        else
            s.start();
    });
    run.failed = fault && s.dos.pendingFailures() == 0;
    observe(run.after, run.biosAfter);
    if (afterwards)
        afterwards(s);
    if (s.dos.pendingFailures() == 0) {
        s.dos.closeAll(); // as the ended process did
        run.linesAfterRestart = linesAfterRestart(s.dos);
    }
    run.entriesOfCurrentMenu = entriesOfCurrentMenu(run.after[kMenuFile]);
    return run;
}

} // namespace app::testing
