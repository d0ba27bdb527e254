#include "dos/host/dos_path.h"
#include "dos/testing/temporary_directory.h"
#include "support/error_of.h"
#include "text/cp850.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace dos::host {
namespace {

namespace fs = std::filesystem;
using text::ErrorCode;
using text::testing::errorOf;

DosPath dosPath(char drive, std::vector<std::string> components) {
    return DosPath{drive, std::move(components)};
}

TEST(DosPathTest, TextAtARootAndDeeper) {
    EXPECT_EQ(dosPath('C', {}).text(), "C:\\");
    EXPECT_EQ(dosPath('D', {"TOOLS", "Menu"}).text(), "D:\\TOOLS\\Menu");
}

class CanonicaliseTest : public ::testing::Test {
  protected:
    CanonicaliseTest() : directories(dosPath('C', {"MENU", "SUB"})) {
        directories.changeDirectory(dosPath('D', {"DATA"}));
    }
    WorkingDirectories directories;
};

TEST_F(CanonicaliseTest, ResolvesDrivesSeparatorsDotsAndCurrentDirectories) {
    const struct {
        const char* name;
        const char* canonical;
    } cases[] = {
        {"MNUCNF.DAT", "C:\\MENU\\SUB\\MNUCNF.DAT"},
        {"C:\\MENU\\\\MNUCNF.DAT", "C:\\MENU\\MNUCNF.DAT"},
        {"C:\\\\MNUCNF.DAT", "C:\\MNUCNF.DAT"},
        {"\\autoexec.bat", "C:\\autoexec.bat"},
        {"c:/dos/./edit.com", "C:\\dos\\edit.com"},
        {"..\\x", "C:\\MENU\\x"},
        {"..\\..\\..\\..\\x", "C:\\x"},
        {"C:\\..\\..\\etc\\passwd", "C:\\etc\\passwd"},
        {"d:notes.txt", "D:\\DATA\\notes.txt"},
        {"E:x", "E:\\x"},
        {"D:", "D:\\DATA"},
        {".", "C:\\MENU\\SUB"},
        {"C:\\MENU\\", "C:\\MENU"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canonicalise(c.name, directories).text(), c.canonical) << c.name;
}

TEST_F(CanonicaliseTest, KeepsLetterCaseAndCodePage850Bytes) {
    const auto path = canonicalise("Caf\x82\\Men\xA3.Dat", directories);
    EXPECT_EQ(path, dosPath('C', {"MENU", "SUB", "Caf\x82", "Men\xA3.Dat"}));
}

TEST_F(CanonicaliseTest, RejectsBadNames) {
    for (const char* name :
         {"", "1:\\X", "A*.DAT", "WHAT?", "a<b", "C:\\x:y", "x|y", "\"q\"", "tab\there"})
        EXPECT_EQ(errorOf([&] { canonicalise(name, directories); }), ErrorCode::BadFileName)
            << name;
}

TEST(WorkingDirectoriesTest, EachDriveKeepsItsOwnDirectory) {
    WorkingDirectories directories(dosPath('C', {"MENU"}));
    directories.changeDirectory(dosPath('D', {"X"}));
    EXPECT_EQ(directories.current().text(), "C:\\MENU");
    directories.changeDrive('d');
    EXPECT_EQ(directories.currentDrive(), 'D');
    EXPECT_EQ(directories.current().text(), "D:\\X");
    EXPECT_EQ(directories.of('C').text(), "C:\\MENU");
    EXPECT_EQ(directories.of('Q').text(), "Q:\\");
}

class HostPathTest : public ::testing::Test {
  protected:
    HostPathTest() {
        fs::create_directories(c() / "Menu" / "Sub");
        fs::create_directories(d());
        drives.map('C', c().string());
        drives.map('D', d().string());
    }
    fs::path c() const { return tree.path() / "c"; }
    fs::path d() const { return tree.path() / "d"; }
    std::string host(std::string_view dosName) const {
        return hostPathOf(canonicalise(dosName, WorkingDirectories(dosPath('C', {}))), drives);
    }

    testing::TemporaryDirectory tree;
    DriveMap drives;
};

TEST_F(HostPathTest, MatchesNamesIgnoringCase) {
    testing::writeHostFile(c() / "Menu" / "MnuCnf.dat", "");
    EXPECT_EQ(host("C:\\MENU\\MNUCNF.DAT"), (c() / "Menu" / "MnuCnf.dat").string());
    EXPECT_EQ(host("c:\\menu\\sub"), (c() / "Menu" / "Sub").string());
    EXPECT_EQ(host("C:\\"), c().string());
}

TEST_F(HostPathTest, PrefersTheExactCaseThenTheFirstInByteOrder) {
    for (const char* name : {"readme", "README", "ReadMe"})
        testing::writeHostFile(c() / name, name);
    EXPECT_EQ(host("ReadMe"), (c() / "ReadMe").string());
    EXPECT_EQ(host("readme"), (c() / "readme").string());
    EXPECT_EQ(host("rEADME"), (c() / "README").string());
}

TEST_F(HostPathTest, ADirectoryOnTheWayMustBeADirectory) {
    testing::writeHostFile(c() / "menu", "a file whose name sorts after Menu");
    testing::writeHostFile(c() / "Menu" / "Sub" / "x", "");
    EXPECT_EQ(host("MENU\\SUB\\X"), (c() / "Menu" / "Sub" / "x").string());
    testing::writeHostFile(c() / "plain", "");
    EXPECT_EQ(errorOf([&] { host("PLAIN\\X"); }), ErrorCode::PathNotFound);
}

TEST_F(HostPathTest, AMissingLastNameIsTheNameAsWritten) {
    EXPECT_EQ(host("C:\\MENU\\MNUCNF.DAT"), (c() / "Menu" / "MNUCNF.DAT").string());
    EXPECT_EQ(host("NewFile.Dat"), (c() / "NewFile.Dat").string());
}

TEST_F(HostPathTest, MissingDirectoriesAndDrivesAreNotFound) {
    EXPECT_EQ(errorOf([&] { host("C:\\NOWHERE\\FILE.DAT"); }), ErrorCode::PathNotFound);
    EXPECT_EQ(errorOf([&] { host("E:\\FILE.DAT"); }), ErrorCode::PathNotFound);
    fs::remove(d());
    EXPECT_EQ(errorOf([&] { host("D:\\"); }), ErrorCode::PathNotFound);
    EXPECT_EQ(errorOf([&] { host("D:\\FILE.DAT"); }), ErrorCode::PathNotFound);
}

TEST_F(HostPathTest, NeverLeavesTheDriveRoot) {
    testing::writeHostFile(tree.path() / "secret", "");
    EXPECT_EQ(host("C:\\..\\secret"), (c() / "secret").string());
    // The sibling directory d (drive D's root) is not reached from drive C.
    EXPECT_EQ(errorOf([&] { host("C:\\MENU\\..\\..\\D\\X"); }), ErrorCode::PathNotFound);
}

TEST_F(HostPathTest, NamesGoThroughCodePage850) {
    fs::create_directories(c() / "Café");
    testing::writeHostFile(c() / "naïve€", ""); // the euro sign is not in code page 850
    EXPECT_EQ(host("CAF\x90"), (c() / "Café").string());
    EXPECT_EQ(host("caf\x82\\Men\xA3"), (c() / "Café" / "Menú").string());
    EXPECT_EQ(host("NA\xD8VE"), (c() / "NAÏVE").string());
}

TEST(DosDirectoryTest, GivesTheDriveOfTheLongestRootInTheHostCase) {
    DriveMap drives;
    drives.map('C', "/home/ann/dos");
    drives.map('D', "/home/ann/dos/data");
    drives.map('E', "/home/ann/dos/data");
    drives.map('H', "/home");
    const struct {
        const char* host;
        const char* dos;
    } cases[] = {
        {"/home/ann/dos", "C:\\"},
        {"/home/ann/dos/Menu", "C:\\Menu"},
        {"/home/ann/dos/Tools/Menu", "C:\\Tools\\Menu"},
        {"/home/ann/dos/data/x", "D:\\x"},
        {"/home/ann/dos/database", "C:\\database"},
        {"/home/ann", "H:\\ann"},
        {"/home/ann/dos/Café", "C:\\Caf\x82"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dosDirectoryOf(c.host, drives).text(), c.dos) << c.host;
}

TEST(DosDirectoryTest, TheHostRootAsDriveC) {
    const auto drives = DriveMap::hostRootAsC();
    EXPECT_EQ(dosDirectoryOf("/", drives).text(), "C:\\");
    EXPECT_EQ(dosDirectoryOf("/usr/Local", drives).text(), "C:\\usr\\Local");
}

TEST(DosDirectoryTest, ADirectoryUnderNoDriveOrNotInCodePage850IsNotFound) {
    DriveMap drives;
    drives.map('C', "/home/ann/dos");
    for (const char* host : {"/home/ann", "/home/ann/dosbox", "/home/ann/dos/€uro", "relative"})
        EXPECT_EQ(errorOf([&] { dosDirectoryOf(host, drives); }), ErrorCode::PathNotFound) << host;
}

TEST_F(HostPathTest, TheCurrentDirectoryAtARootAndDeeper) {
    const auto previous = fs::current_path();
    fs::current_path(c());
    EXPECT_EQ(currentDosDirectory(drives).text(), "C:\\");
    fs::current_path(c() / "Menu" / "Sub");
    EXPECT_EQ(currentDosDirectory(drives).text(), "C:\\Menu\\Sub");
    fs::current_path(tree.path());
    EXPECT_EQ(errorOf([&] { currentDosDirectory(drives); }), ErrorCode::PathNotFound);
    fs::current_path(previous);
}

} // namespace
} // namespace dos::host
