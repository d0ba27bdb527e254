#include "menu/launch_batch.h"
#include "menu_fixture.h"
#include "support/error_of.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using menu::testing::entry;
using menu::testing::header;
using menu::testing::MenuScreen;
using menu::testing::RecordBytes;
using text::ErrorCode;
using text::testing::errorOf;

constexpr int kFirstItemRow = 8;
constexpr int kItemColumn = 26;

std::string launchFile() {
    return header('1', "Tools") + entry("Archive", '1') +
           RecordBytes{"Editor", "1", "Tools", "EDIT", "D", "\\DOS", "README.TXT", ""}.bytes();
}

const std::string kEditorBatch =
    "@Echo Off\r\nD:\r\nCD\\DOS\r\nEDIT README.TXT\r\nC:\r\nCD\\MENU\r\nQUORV\r\n";

TEST(Launch, EnterWritesTheBatchFileForTheSelectedEntryAndEnds) {
    MenuScreen menu;
    menu.writeMenuFile(launchFile());
    menu.dos.writeFile("C:\\MENU\\BATCHRUN.BAT",
                       std::string(500, 'x')); // replaced, not appended to
    menu.screen.key("Down");
    menu.screen.key("Enter");
    menu.start();
    EXPECT_EQ(menu.toolkit.exitCode(), 0) << "the launch did not end the program";
    EXPECT_EQ(menu.dos.readFile("C:\\MENU\\BATCHRUN.BAT"), kEditorBatch);
    EXPECT_EQ(menu.menuFile(), launchFile());
    EXPECT_EQ(menu.dos.freeFile(), 1); // every file closed
}

TEST(Launch, DoubleClickLaunchesTheLineUnderTheMouse) {
    MenuScreen menu;
    menu.writeMenuFile(launchFile());
    menu.screen.doubleClick(kItemColumn, kFirstItemRow + 1);
    menu.start();
    EXPECT_EQ(menu.toolkit.exitCode(), 0);
    EXPECT_EQ(menu.dos.readFile("C:\\MENU\\BATCHRUN.BAT"), kEditorBatch);
}

TEST(Launch, TheBatchFileGoesBackToTheDirectoryCurrentAtTheLaunch) {
    MenuScreen menu;
    menu.writeMenuFile(launchFile());
    menu.start();
    menu.dos.setCurrentDirectory("C:\\TOOLS\\MENU"); // as the DOS shell may leave it
    menu.list().setSelectedIndex(1);
    EXPECT_THROW(menu.mainMenu.launchSelectedEntry(), ui::QuitRequest);
    EXPECT_EQ(
        menu.dos.readFile("C:\\TOOLS\\MENU\\BATCHRUN.BAT"),
        "@Echo Off\r\nD:\r\nCD\\DOS\r\nEDIT README.TXT\r\nC:\r\nCD\\TOOLS\\MENU\r\nQUORV\r\n");
}

TEST(Launch, ABatchFileThatMayNotBeReplacedStopsTheLaunchWithAnAccessError) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        void (*prepare)(const fs::path& menuDirectory);
    } cases[] = {
        {"read-only",
         [](const fs::path& directory) {
             dos::testing::writeHostFile(directory / "BATCHRUN.BAT", "old");
             fs::permissions(directory / "BATCHRUN.BAT", fs::perms::owner_read);
         }},
        {"a directory",
         [](const fs::path& directory) { fs::create_directory(directory / "BATCHRUN.BAT"); }},
    };
    for (const auto& c : cases) {
        MenuScreen menu;
        menu.writeMenuFile(launchFile());
        const auto directory = menu.dos.driveRoot() / "MENU";
        c.prepare(directory);
        const auto keysBefore = menu.dos.biosImage();
        menu.screen.key("Enter");
        EXPECT_EQ(errorOf([&] { menu.start(); }), ErrorCode::PathFileAccessError) << c.what;
        EXPECT_EQ(menu.dos.biosImage(), keysBefore) << c.what << ": keys typed";
    }
}

// The BIOS data area with every byte set, and keys typed ahead (head 20h, tail 24h).
void fillBiosDataArea(dos::Dos& dos) {
    for (std::uint16_t offset = 0; offset < 0x100; ++offset)
        dos.poke(0x40, offset, 0xAA);
    dos.poke(0x40, 0x1A, 0x20);
    dos.poke(0x40, 0x1C, 0x24);
}

void expectTypedKeys(const dos::host::BiosDataArea::Image& image, std::string_view keys) {
    EXPECT_EQ(image[0x1A], 0x1E);
    EXPECT_EQ(image[0x1C], 0x1E + 2 * keys.size());
    EXPECT_EQ(image[0x1B], 0xAA); // the high bytes of head and tail are not written
    EXPECT_EQ(image[0x1D], 0xAA);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(image[0x1E + 2 * i], static_cast<std::uint8_t>(keys[i])) << i;
        EXPECT_EQ(image[0x1F + 2 * i], 0xAA) << i; // nor the scan codes
    }
    EXPECT_EQ(image[0x3C], 0xAA); // the sixteenth entry is never written
    EXPECT_EQ(image[0x3E], 0xAA);
}

TEST(Launch, TypesTheBatchFileNameAndEnterOverAnythingTypedAhead) {
    MenuScreen menu;
    menu.writeMenuFile(launchFile());
    fillBiosDataArea(menu.dos);
    menu.screen.key("Enter");
    menu.start();
    EXPECT_EQ(menu.toolkit.exitCode(), 0);
    expectTypedKeys(menu.dos.biosImage(), "BATCHRUN.BAT\r");
}

TEST(StuffKeyboardBuffer, AFailedWriteLeavesTheBufferAsItWas) {
    // The previous launch's keys are still there, taken by the command interpreter: head and
    // tail both past them. Whichever write fails, nothing is waiting to be typed again.
    bool completed = false;
    for (int n = 1; !completed; ++n) {
        dos::testing::TestDos dos;
        fillBiosDataArea(dos);
        menu::stuffKeyboardBuffer(dos, menu::kBatchFileName);
        dos.poke(0x40, 0x1A, 0x38);
        const auto before = dos.biosImage();
        dos.failNth(dos::testing::Operation::Poke, n, EIO);
        completed = !errorOf([&] { menu::stuffKeyboardBuffer(dos, menu::kBatchFileName); });
        if (completed)
            continue;
        const auto after = dos.biosImage();
        EXPECT_EQ(after[0x1A], before[0x1A]) << "write " << n << " failed";
        EXPECT_EQ(after[0x1C], before[0x1C]) << "write " << n << " failed";
    }
}

TEST(StuffKeyboardBuffer, TakesAtMostFourteenCharacters) {
    dos::testing::TestDos dos;
    fillBiosDataArea(dos);
    menu::stuffKeyboardBuffer(dos, "ABCDEFGHIJKLMNOPQRST");
    expectTypedKeys(dos.biosImage(), "ABCDEFGHIJKLMN\r");
    EXPECT_EQ(dos.biosImage()[0x1C], 0x3C);
}

} // namespace
