#include "dos/host/drive_map.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace dos::host {
namespace {

TEST(DriveMapTest, ParsesEntriesWithLettersOfEitherCase) {
    const auto drives = parseDriveMap("C=/home/ann/dos;d=/mnt/data/;");
    EXPECT_EQ(drives.root('C'), "/home/ann/dos");
    EXPECT_EQ(drives.root('c'), "/home/ann/dos");
    EXPECT_EQ(drives.root('D'), "/mnt/data");
    EXPECT_FALSE(drives.root('E'));
}

TEST(DriveMapTest, NormalisesRoots) {
    const auto drives = parseDriveMap("A=/;B=/x//y/./z/../;C=/srv/");
    EXPECT_EQ(drives.root('A'), "/");
    EXPECT_EQ(drives.root('B'), "/x/y");
    EXPECT_EQ(drives.root('C'), "/srv");
}

TEST(DriveMapTest, WithoutAMapDriveCIsTheHostRoot) {
    const auto drives = DriveMap::hostRootAsC();
    EXPECT_EQ(drives.root('C'), "/");
    EXPECT_FALSE(drives.root('D'));
}

TEST(DriveMapTest, RejectsMalformedValuesNamingTheEntry) {
    const struct {
        const char* value;
        const char* named;
    } cases[] = {
        {"", "\"\""},
        {";;", "\";;\""},
        {"C", "\"C\""},
        {"C:/dos", "\"C:/dos\""},
        {"1=/dos", "\"1=/dos\""},
        {"C=dos", "\"C=dos\""},
        {"C=", "\"C=\""},
        {"C=/a;c=/b", "\"c=/b\""},
    };
    for (const auto& c : cases) {
        try {
            parseDriveMap(c.value);
            ADD_FAILURE() << "accepted " << c.value;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos)
                << c.value << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("QUORV_DRIVES"), std::string::npos);
        }
    }
}

} // namespace
} // namespace dos::host
