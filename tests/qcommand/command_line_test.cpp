#include "qcommand/command_line.h"

#include <gtest/gtest.h>

namespace dos::qcommand {
namespace {

using Kind = Command::Kind;
using Strings = std::vector<std::string>;

struct ParseCase {
    std::string line;
    Command expected;
};

Command command(Kind kind, std::string operand = {}, Strings parameters = {},
                std::optional<OutputRedirection> output = std::nullopt) {
    return Command{kind, false, std::move(operand), std::move(parameters), std::move(output)};
}

Command quiet(Command c) {
    c.echoSuppressed = true;
    return c;
}

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLine, ReadsTheLineAsDosDoes) {
    EXPECT_EQ(parseCommandLine(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    LaunchBatchFile, ParseCommandLine,
    ::testing::Values(ParseCase{"@Echo Off", quiet(command(Kind::EchoOff))},
                      ParseCase{"C:", command(Kind::ChangeDrive, "C")},
                      ParseCase{":", command(Kind::Nothing)}, // an entry without a drive
                      ParseCase{"CD\\DOS", command(Kind::ChangeDirectory, "\\DOS")},
                      ParseCase{"EDIT README.TXT", command(Kind::Program, "EDIT", {"README.TXT"})},
                      ParseCase{"EDIT ", command(Kind::Program, "EDIT")},
                      ParseCase{"CD\\", command(Kind::ChangeDirectory, "\\")},
                      ParseCase{"QUORV", command(Kind::Program, "QUORV")}));

INSTANTIATE_TEST_SUITE_P(
    BuiltIns, ParseCommandLine,
    ::testing::Values(ParseCase{"echo on", command(Kind::EchoOn)},
                      ParseCase{"ECHO  OFF  ", command(Kind::EchoOff)},
                      ParseCase{"ECHO", command(Kind::ShowEcho)},
                      ParseCase{"echo Two  words ", command(Kind::EchoText, "Two  words ")},
                      ParseCase{"ECHOES", command(Kind::Program, "ECHOES")},
                      ParseCase{"d:  ", command(Kind::ChangeDrive, "D")},
                      ParseCase{"CD \\DOS", command(Kind::ChangeDirectory, "\\DOS")},
                      ParseCase{"cd ..", command(Kind::ChangeDirectory, "..")},
                      ParseCase{"CD..", command(Kind::ChangeDirectory, "..")},
                      ParseCase{"CD", command(Kind::ChangeDirectory)},
                      ParseCase{"CD D:", command(Kind::ChangeDirectory, "D:")},
                      ParseCase{"chdir \\MENU", command(Kind::ChangeDirectory, "\\MENU")},
                      ParseCase{"CDROM", command(Kind::Program, "CDROM")},
                      ParseCase{"\t @ cd\\x", quiet(command(Kind::ChangeDirectory, "\\x"))},
                      ParseCase{"", command(Kind::Nothing)},
                      ParseCase{"   ", command(Kind::Nothing)},
                      ParseCase{"@", quiet(command(Kind::Nothing))},
                      ParseCase{" :LABEL > OUT.TXT", command(Kind::Nothing)}));

INSTANTIATE_TEST_SUITE_P(
    CopyAndRedirection, ParseCommandLine,
    ::testing::Values(
        ParseCase{"copy C:\\autoexec.bat C:\\autoexec.MNU>Nul",
                  command(Kind::Copy, {}, {"C:\\autoexec.bat", "C:\\autoexec.MNU"},
                          OutputRedirection{"Nul", false})},
        ParseCase{"COPY A B > nul", command(Kind::Copy, {}, {"A", "B"}, OutputRedirection{"nul"})},
        ParseCase{"LIST \"a > b\" >>LOG.TXT",
                  command(Kind::Program, "LIST", {"a > b"}, OutputRedirection{"LOG.TXT", true})},
        ParseCase{"LIST >A >B x", command(Kind::Program, "LIST", {"x"}, OutputRedirection{"B"})},
        ParseCase{"ECHO hi>NUL", command(Kind::EchoText, "hi", {}, OutputRedirection{"NUL"})}));

INSTANTIATE_TEST_SUITE_P(
    Programs, ParseCommandLine,
    ::testing::Values(ParseCase{"EDIT/?", command(Kind::Program, "EDIT", {"/?"})},
                      ParseCase{"C:\\DOS\\EDIT.COM a  b",
                                command(Kind::Program, "C:\\DOS\\EDIT.COM", {"a", "b"})},
                      ParseCase{"..\\TOOL \"two words\" x",
                                command(Kind::Program, "..\\TOOL", {"two words", "x"})},
                      ParseCase{"  run\tx", command(Kind::Program, "run", {"x"})}));

struct SplitCase {
    std::string text;
    Strings expected;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class SplitParameters : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitParameters, SplitsAtBlanksOutsideQuotes) {
    EXPECT_EQ(splitParameters(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitParameters,
                         ::testing::Values(SplitCase{"", {}}, SplitCase{" \t ", {}},
                                           SplitCase{" a  b\tc ", {"a", "b", "c"}},
                                           SplitCase{"a \"b  c\" d", {"a", "b  c", "d"}},
                                           SplitCase{"x\"y z\"w", {"xy zw"}},
                                           SplitCase{"\"\" a", {"", "a"}},
                                           SplitCase{"\"open to the end ", {"open to the end "}},
                                           SplitCase{"C:\\DIR\\ /S", {"C:\\DIR\\", "/S"}}));

} // namespace
} // namespace dos::qcommand
