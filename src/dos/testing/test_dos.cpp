#include "dos/testing/test_dos.h"

#include "dos/host/host_error.h"
#include "text/cp850.h"

#include <algorithm>
#include <stdexcept>

namespace dos::testing {
namespace {

host::HostConfig configFor(const std::filesystem::path& base, std::string_view drives) {
    host::HostConfig config;
    config.drives = host::DriveMap();
    for (const char drive : drives) {
        const auto root = base / std::string(1, drive);
        std::filesystem::create_directories(root);
        config.drives.map(drive, root.string());
    }
    return config;
}

} // namespace

host::HostConfig workingInDriveC(const std::filesystem::path& root) {
    std::filesystem::current_path(root);
    host::HostConfig config;
    config.drives = host::DriveMap();
    config.drives.map('C', root.string());
    return config;
}

TestDos::TestDos(std::string_view drives) : HostDos(configFor(directory.path(), drives), console) {}

std::filesystem::path TestDos::driveRoot(char drive) const {
    return directory.path() / std::string(1, drive);
}

void TestDos::setCurrentDirectory(std::string_view dosDirectory) {
    const auto path = host::canonicalise(dosDirectory, host::WorkingDirectories(current_));
    createHostDirectory(path);
    current_ = path;
}

void TestDos::createHostDirectory(const host::DosPath& directory) const {
    auto hostDirectory = driveRoot(directory.drive);
    for (const auto& component : directory.components)
        hostDirectory /= text::toUtf8(component);
    std::filesystem::create_directories(hostDirectory);
}

std::filesystem::path TestDos::hostPath(std::string_view dosName) {
    return host::hostPathOfName(dosName, host::WorkingDirectories(current_), config().drives);
}

void TestDos::writeFile(std::string_view dosName, std::string_view bytes) {
    auto directory = host::canonicalise(dosName, host::WorkingDirectories(current_));
    if (!directory.components.empty())
        directory.components.pop_back();
    createHostDirectory(directory);
    writeHostFile(hostPath(dosName), bytes);
}

std::string TestDos::readFile(std::string_view dosName) {
    return readHostFile(hostPath(dosName));
}

bool TestDos::fileExists(std::string_view dosName) {
    try {
        return std::filesystem::exists(hostPath(dosName));
    } catch (const text::RunTimeError&) {
        return false; // a missing directory on the way
    }
}

void TestDos::failNth(Operation operation, int n, int errnoValue) {
    if (n < 1 || errnoValue == 0)
        throw std::invalid_argument("failNth: n from 1, and an errno value");
    plannedFailures_.push_back({operation, n, errnoValue});
}

int TestDos::injectedFailure(Operation operation) {
    int error = 0;
    for (auto& planned : plannedFailures_) {
        if (planned.operation == operation && --planned.remaining == 0 && error == 0)
            error = planned.errnoValue;
    }
    std::erase_if(plannedFailures_, [](const PlannedFailure& p) { return p.remaining <= 0; });
    return error;
}

void TestDos::runShell() {
    if (const int error = injectedFailure(Operation::Shell))
        host::raiseHostError(error);
    ++interactiveShells_;
}

void TestDos::runShell(std::string_view commandLine) {
    shellCommandLines_.emplace_back(commandLine);
    if (carryOutCommandLines_)
        HostDos::runShell(commandLine);
    else if (const int error = injectedFailure(Operation::Shell))
        host::raiseHostError(error);
}

} // namespace dos::testing
