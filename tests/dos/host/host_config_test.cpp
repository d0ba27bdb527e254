#include "dos/host/host_config.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace dos::host {
namespace {

HostConfig configOf(const std::map<std::string, std::string>& environment) {
    return hostConfigFrom([&](const char* name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end())
            return std::nullopt;
        return found->second;
    });
}

TEST(HostConfigTest, AnEmptyEnvironmentGivesDriveCAtTheRootAndNothingElse) {
    const auto config = configOf({});
    EXPECT_EQ(config.drives.root('C'), "/");
    EXPECT_FALSE(config.drives.root(kUserMenuDrive));
    EXPECT_FALSE(config.hasUserMenuDrive);
    EXPECT_EQ(config.bootDrive, 'C');
    EXPECT_FALSE(config.comspec);
    EXPECT_FALSE(config.shell);
    EXPECT_FALSE(config.biosDataAreaFile);
}

TEST(HostConfigTest, ReadsEachVariable) {
    const auto config = configOf({{"QUORV_DRIVES", "a=/floppy;C=/dos"},
                                  {"QUORV_BOOT_DRIVE", "a:"},
                                  {"COMSPEC", "/opt/quorv/qcommand"},
                                  {"SHELL", "/bin/bash"},
                                  {"QUORV_BDA", "/tmp/bda"}});
    EXPECT_EQ(config.drives.root('A'), "/floppy");
    EXPECT_EQ(config.drives.root('C'), "/dos");
    EXPECT_EQ(config.bootDrive, 'A');
    EXPECT_EQ(config.comspec, "/opt/quorv/qcommand");
    EXPECT_EQ(config.shell, "/bin/bash");
    EXPECT_EQ(config.biosDataAreaFile, "/tmp/bda");
}

TEST(HostConfigTest, WithoutADriveMapTheUserMenuDirectoryIsADriveOfItsOwn) {
    const struct {
        std::map<std::string, std::string> environment;
        std::optional<std::string> directory;
    } cases[] = {
        {{{"HOME", "/home/ann"}}, "/home/ann/.local/share/quorv"},
        {{{"HOME", "/home/ann/"}, {"XDG_DATA_HOME", ""}}, "/home/ann/.local/share/quorv"},
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/ann"}}, "/data/ann/quorv"},
        // A relative XDG_DATA_HOME is ignored, as the XDG base directories say.
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}}, "/home/ann/.local/share/quorv"},
        {{{"XDG_DATA_HOME", "data"}}, std::nullopt},
        {{{"HOME", "ann"}}, std::nullopt},
        // A drive map of one's own leaves the user's directory out.
        {{{"HOME", "/home/ann"}, {"QUORV_DRIVES", "C=/dos"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto config = configOf(c.environment);
        EXPECT_EQ(config.hasUserMenuDrive, c.directory.has_value())
            << testing::PrintToString(c.environment);
        const auto drive = config.drives.root(kUserMenuDrive);
        EXPECT_EQ(drive ? std::optional<std::string>(*drive) : std::nullopt, c.directory);
        if (!c.environment.contains("QUORV_DRIVES")) {
            EXPECT_EQ(config.drives.root('C'), "/");
        }
    }
}

TEST(HostConfigTest, AnEmptyValueCountsAsUnset) {
    const auto config = configOf({{"QUORV_DRIVES", ""}, {"COMSPEC", ""}, {"QUORV_BDA", ""}});
    EXPECT_EQ(config.drives.root('C'), "/");
    EXPECT_FALSE(config.comspec);
    EXPECT_FALSE(config.biosDataAreaFile);
}

TEST(HostConfigTest, RejectsMalformedValuesNamingTheVariable) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"QUORV_DRIVES", "C:/dos"},
                 {"QUORV_BOOT_DRIVE", "3"},
                 {"QUORV_BOOT_DRIVE", "CD"},
                 {"QUORV_BOOT_DRIVE", "C\\"}};
    for (const auto& c : cases) {
        try {
            configOf({{c.name, c.value}});
            ADD_FAILURE() << c.name << "=" << c.value << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace dos::host
