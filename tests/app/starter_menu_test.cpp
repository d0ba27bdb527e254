#include "app/starter_menu.h"
#include "dos/testing/test_dos.h"
#include "store/menu_record.h"
#include "support/variable_set_to.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace app {
namespace {

using store::Field;

StarterSettings settingsWith(std::set<std::string> path) {
    StarterSettings settings;
    settings.onPath = [path = std::move(path)](const std::string& program) {
        return path.contains(program);
    };
    settings.home = "\\home\\ann";
    settings.manualInstalled = true;
    return settings;
}

std::vector<std::string> programsOf(const std::vector<MenuEntry>& entries) {
    std::vector<std::string> programs;
    for (const MenuEntry& entry : entries)
        programs.push_back(entry.program +
                           (entry.parameters.empty() ? "" : " " + entry.parameters));
    return programs;
}

const std::set<std::string> kDebian = {"bash", "sh", "ls", "man", "editor", "nano", "vi"};

TEST(StarterMenu, AShellTheEditorTheManualAndAListingAllInMenuOneWhereTheUserLives) {
    const auto entries = starterEntries(settingsWith(kDebian));
    EXPECT_EQ(programsOf(entries),
              (std::vector<std::string>{"bash", "editor", "man quorv", "sh -c \"ls -l;read x\""}));
    for (const MenuEntry& entry : entries) {
        EXPECT_EQ(entry.menu, '1');
        EXPECT_EQ(entry.menuTitle, "My programs");
        EXPECT_EQ(entry.path, "\\home\\ann");
        // Each fits its field, as the menu file keeps it.
        EXPECT_LE(entry.description.size(), 30u) << entry.description;
        EXPECT_LE(entry.parameters.size(), 20u) << entry.parameters;
    }
}

TEST(StarterMenu, TheUsersOwnShellAndEditorComeFirstWhenTheyAreOnThePath) {
    struct Case {
        std::optional<std::string> shell, editor;
        std::set<std::string> path;
        std::vector<std::string> programs;
    };
    const Case cases[] = {
        {"/usr/bin/zsh", "/usr/bin/vim -u NONE", {"zsh", "vim", "bash", "editor"}, {"zsh", "vim"}},
        // Not on the PATH, or a name too long for the field: the next candidate.
        {"/opt/fish/bin/fish", "emacsclient-snapshot", {"bash", "nano"}, {"bash", "nano"}},
        {std::nullopt, std::nullopt, {"sh", "vi"}, {"sh", "vi"}},
        // No manual page installed beside the program, no ls: those entries are left out.
        {std::nullopt, std::nullopt, {}, {}},
    };
    for (const Case& c : cases) {
        StarterSettings settings = settingsWith(c.path);
        settings.shell = c.shell;
        settings.editor = c.editor;
        settings.manualInstalled = false;
        EXPECT_EQ(programsOf(starterEntries(settings)), c.programs)
            << c.shell.value_or("-") << ", " << c.editor.value_or("-");
    }
}

TEST(StarterMenu, WithoutAHomeOnDriveCTheProgramsRunAtItsRoot) {
    StarterSettings settings = settingsWith(kDebian);
    settings.home.reset();
    for (const MenuEntry& entry : starterEntries(settings))
        EXPECT_EQ(entry.path, "\\");
}

TEST(StarterMenu, TheHomeIsThePathOnDriveCWhereThePathFieldAndCdTakeIt) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/home/ann", "\\home\\ann"},
        {"/", "\\"},
        {"/home/ann smith", std::nullopt},                          // CD would stop at the blank
        {"/home/a-name-too-long-for-the-path-field", std::nullopt}, // 31 characters
        {"home/ann", std::nullopt},
    };
    for (const auto& [home, path] : cases) {
        const support::VariableSetTo variable("HOME", home);
        EXPECT_EQ(starterSettingsOfThisProcess().home, path) << home;
    }
}

TEST(StarterMenu, TheFileHoldsTheHeaderOfTheFirstMenuThenEachEntry) {
    const std::vector<MenuEntry> entries = {{"Shell", '2', "Tools", "bash", "\\home", ""},
                                            {"Games", '3', "Fun", "nethack", "\\", "-u ann"}};
    const std::string bytes = menuFileBytes(entries);
    ASSERT_EQ(bytes.size(), 3u * store::kRecordLength);
    const auto record = [&](int n) {
        store::MenuRecord r;
        std::copy_n(bytes.begin() + (n - 1) * store::kRecordLength, store::kRecordLength,
                    r.bytes().begin());
        return r;
    };
    EXPECT_EQ(record(1).get(Field::WindowNumber), "2");
    EXPECT_EQ(record(1).get(Field::WindowDescription), std::string("Tools").append(20, ' '));
    EXPECT_EQ(record(1).get(Field::ItemDescription), std::string(30, ' '));
    EXPECT_EQ(record(1).get(Field::ProgramName), std::string(12, ' '));
    const store::MenuRecord games = record(3);
    EXPECT_EQ(games.get(Field::ItemDescription).substr(0, 6), "Games ");
    EXPECT_EQ(games.get(Field::WindowNumber), "3");
    EXPECT_EQ(games.get(Field::ProgramName), "nethack     ");
    EXPECT_EQ(games.get(Field::DriveLetter), "C");
    EXPECT_EQ(games.get(Field::PathName), std::string("\\").append(29, ' '));
    EXPECT_EQ(games.get(Field::Parameters).substr(0, 7), "-u ann ");
    EXPECT_EQ(games.get(Field::Reserved), std::string(31, ' '));
}

TEST(StarterMenu, TheFileIsPutInPlaceWholeOrNotAtAll) {
    const std::string bytes = menuFileBytes({{"Shell", '1', "Tools", "bash", "\\", ""}});
    {
        dos::testing::TestDos dos;
        writeMenuFile(dos, bytes);
        EXPECT_EQ(dos.readFile("C:\\MNUCNF.DAT"), bytes);
        EXPECT_FALSE(dos.fileExists("C:\\MNUCNF.$$$"));
    }
    {
        dos::testing::TestDos dos;
        dos.failNth(dos::testing::Operation::Write, 1, ENOSPC);
        EXPECT_THROW(writeMenuFile(dos, bytes), text::RunTimeError);
        EXPECT_FALSE(dos.fileExists("C:\\MNUCNF.DAT"));
        EXPECT_FALSE(dos.fileExists("C:\\MNUCNF.$$$"));
    }
}

} // namespace
} // namespace app
