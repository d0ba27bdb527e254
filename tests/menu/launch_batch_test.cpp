#include "menu/launch_batch.h"

#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;

namespace {

using store::Field;

struct BatchCase {
    const char* what;
    std::string drive, path, program, parameters, home;
    std::array<std::string, 7> lines;
};

TEST(LaunchBatchLines, SevenLinesForEveryShapeOfEntry) {
    const BatchCase cases[] = {
        {"a program with parameters",
         "C",
         "\\DOS",
         "EDIT",
         "README.TXT",
         "C:\\MENU",
         {"@Echo Off", "C:", "CD\\DOS", "EDIT README.TXT", "C:", "CD\\MENU", "QUORV"}},
        {"the parameters /S",
         "C",
         "\\",
         "DIR",
         "/S",
         "C:\\MENU",
         {"@Echo Off", "C:", "CD\\", "DIR /S", "C:", "CD\\MENU", "QUORV"}},
        {"empty parameters keep the space",
         "C",
         "\\DOS",
         "EDIT",
         "",
         "C:\\MENU",
         {"@Echo Off", "C:", "CD\\DOS", "EDIT ", "C:", "CD\\MENU", "QUORV"}},
        {"blank drive and path",
         "",
         "",
         "EDIT",
         "",
         "C:\\MENU",
         {"@Echo Off", ":", "CD", "EDIT ", "C:", "CD\\MENU", "QUORV"}},
        {"a NUL cuts the program name only",
         "C",
         "\\A\0B"s,
         "ED\0IT"s,
         "X\0Y"s,
         "C:\\MENU",
         {"@Echo Off", "C:", "CD\\A\0B"s, "ED X\0Y"s, "C:", "CD\\MENU", "QUORV"}},
        {"the menu at a drive's root",
         "C",
         "\\DOS",
         "EDIT",
         "",
         "D:\\",
         {"@Echo Off", "C:", "CD\\DOS", "EDIT ", "D:", "CD\\", "QUORV"}},
        {"the menu deeper down",
         "C",
         "\\DOS",
         "EDIT",
         "",
         "C:\\TOOLS\\MENU",
         {"@Echo Off", "C:", "CD\\DOS", "EDIT ", "C:", "CD\\TOOLS\\MENU", "QUORV"}},
        {"a line break ends a value",
         "C",
         "\\DOS\r\nDEL *.*",
         "EDIT\nX",
         "A \rB",
         "C:\\MENU",
         {"@Echo Off", "C:", "CD\\DOS", "EDIT A", "C:", "CD\\MENU", "QUORV"}},
        {"the end-of-file mark ends a value",
         "C",
         "\\DOS\x1A",
         "EDIT\x1AX",
         "A\x1A"
         "B",
         "C:\\MENU",
         {"@Echo Off", "C:", "CD\\DOS", "EDIT A", "C:", "CD\\MENU", "QUORV"}},
    };
    for (const auto& c : cases) {
        store::MenuRecord entry;
        entry.blank();
        entry.set(Field::DriveLetter, c.drive);
        entry.set(Field::PathName, c.path);
        entry.set(Field::ProgramName, c.program);
        entry.set(Field::Parameters, c.parameters);
        EXPECT_EQ(menu::launchBatchLines(entry, c.home), c.lines) << c.what;
    }
}

} // namespace
