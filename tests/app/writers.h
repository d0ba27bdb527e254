// The program's writers: every command that changes a file, run as a user runs it on the
// headless screen over a test DOS. The fault sweep, the real file systems and the names planted
// with something else run this one table.
#pragma once

#include "bootedit/startup_file_editor.h"
#include "dos/host/bios_data_area.h"
#include "dos/testing/test_dos.h"
#include "maint/maint_fixture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace app::testing {

using dos::testing::Operation;

// The screens wired as the program wires them (the main window, the maintenance window and
// the start-up file editor), over C:\MENU of a test DOS that carries out the copy line.
class ProgramScreens : public maint::testing::MaintScreen {
  public:
    ProgramScreens();

    bootedit::StartupFileEditor editor{toolkit, dos, state};
};

// The files a writer may touch, by DOS name, with what each holds (none: missing, or no
// regular file), and every other file of the drive by its host name below the drive's root.
// The work files are among them, whatever their name: none may be left behind.
using Files = std::map<std::string, std::optional<std::string>>;
Files watchedFiles(dos::testing::TestDos& dos);
// The keys waiting in the BIOS keyboard buffer, from its head to its tail.
std::string typedKeys(const dos::host::BiosDataArea::Image& image);

// How the editor meets a failure of its backup: a message of its own, the file untouched and
// the editor open with its text, instead of the report.
struct OwnEnding {
    std::string messageStart, messageEnd;
    std::string untouchedFile;
    std::string keptText;
};

struct Writer {
    std::string name;
    std::string module; // the module whose handler carries the command out
    // The files the command starts from.
    std::function<void(ProgramScreens&)> files;
    // Queue the input that leads up to the command, and the command's own.
    std::function<void(ProgramScreens&)> approach, command;
    // What a file may hold after a failure between two steps of a command, besides its old
    // bytes and its new: whole states that a run of the program reads as they are.
    std::vector<std::pair<std::string, std::optional<std::string>>> between = {};
    std::optional<OwnEnding> ownEnding = {};
    // The kinds of operation the command makes: the sweep must reach each of them.
    std::vector<Operation> makes;
    // The names the command opens, by what it does with them: the files it is to change,
    // its work files, and those it only reads. Anything planted at one of them is judged by
    // what the name is to the command.
    std::vector<std::string> writes = {}, workFiles = {}, reads = {};
    // The words of the box that says the command got through, where it shows one.
    std::optional<std::string> doneMessage = {};
    // Whether the command, once through, leaves keys typed in the keyboard buffer (the
    // launch's, for the session to read), and only then.
    bool typesKeys = false;
};

const std::vector<Writer>& writers();

// A failure planned from the moment the command starts.
struct Fault {
    Operation operation;
    int n;
    int errnoValue;
};
std::ostream& operator<<(std::ostream& out, const Fault& fault);
const char* operationName(Operation operation);

// A writer run to its end: the files before the command and after it, the BIOS data area
// likewise, and how it ended.
struct WriterRun {
    bool failed = false; // the planned failure came
    std::optional<text::RunTimeError> error;
    std::optional<menu::testing::ShownBox> box; // showing when the command was through
    std::optional<std::string> editorText;      // while the editor is open
    Files before, after;
    dos::host::BiosDataArea::Image biosBefore{}, biosAfter{};
    // The lines the main list shows when the program starts again on the files left, and
    // the entries the file's current menu holds.
    int linesAfterRestart = 0, entriesOfCurrentMenu = 0;
};

// What is wrong with what a run of the writer left, against a run without a fault: each
// file must hold its old bytes, its new ones or a whole state between two steps; after a
// failure no key may wait in the keyboard buffer.
std::vector<std::string> faultsLeft(const Writer& writer, const WriterRun& run,
                                    const WriterRun& reference);

// Runs the writer on fresh screens: its files, the approach, then (with `fault` planned) the
// command. `onDrive`, when given, is called on the drive's files before the program starts,
// and `afterwards` once the command is through, before the program starts again.
WriterRun runWriter(const Writer& writer, std::optional<Fault> fault = std::nullopt,
                    const std::function<void(ProgramScreens&)>& onDrive = {},
                    const std::function<void(ProgramScreens&)>& afterwards = {});

// Whether the run ended in the command's own message that it failed (its ownEnding).
bool endedInItsOwnMessage(const Writer& writer, const WriterRun& run);

// Whether the command got through as it tells the user: no report, no message of its own
// that it failed, and its box of success where it shows one.
bool gotThrough(const Writer& writer, const WriterRun& run);

} // namespace app::testing
