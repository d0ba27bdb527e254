#include "qcommand/built_ins.h"
#include "qcommand/command_line.h"

#include <gtest/gtest.h>

namespace dos::qcommand {
namespace {

using Kind = Command::Kind;
using Strings = std::vector<std::string>;

// A command as the test writes it: the built-in by its row's name.
struct Read {
    Kind kind = Kind::Nothing;
    std::string builtIn; // the row's name, for Kind::BuiltIn
    std::string name;
    std::string tail;
    std::optional<OutputRedirection> output = std::nullopt;
    bool echoSuppressed = false;
    friend bool operator==(const Read&, const Read&) = default;
};

Read readOf(const Command& c) {
    return {c.kind,   c.builtIn ? std::string(c.builtIn->name) : "",
            c.name,   c.tail,
            c.output, c.echoSuppressed};
}

Read builtIn(std::string row, std::string tail = {},
             std::optional<OutputRedirection> output = std::nullopt) {
    return {Kind::BuiltIn, std::move(row), {}, std::move(tail), std::move(output)};
}

Read program(std::string name, std::string tail = {},
             std::optional<OutputRedirection> output = std::nullopt) {
    return {Kind::Program, {}, std::move(name), std::move(tail), std::move(output)};
}

Read drive(std::string letter) {
    return {Kind::ChangeDrive, {}, std::move(letter), {}};
}

Read quiet(Read r) {
    r.echoSuppressed = true;
    return r;
}

void PrintTo(const Read& r, std::ostream* out) {
    *out << "kind " << static_cast<int>(r.kind) << " built-in \"" << r.builtIn << "\" name \""
         << r.name << "\" tail \"" << r.tail << "\"" << (r.echoSuppressed ? " @" : "");
    if (r.output)
        *out << (r.output->append ? " >>" : " >") << r.output->target;
}

struct ParseCase {
    std::string line;
    Read expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLine, ReadsTheLineAsDosDoes) {
    EXPECT_EQ(readOf(parseCommandLine(GetParam().line)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    LaunchBatchFile, ParseCommandLine,
    ::testing::Values(ParseCase{"@Echo Off", quiet(builtIn("ECHO", " Off"))},
                      ParseCase{"C:", drive("C")}, ParseCase{":", {}}, // an entry without a drive
                      ParseCase{"CD\\DOS", builtIn("CD", "\\DOS")},
                      ParseCase{"EDIT README.TXT", program("EDIT", " README.TXT")},
                      ParseCase{"EDIT ", program("EDIT", " ")},
                      ParseCase{"CD\\", builtIn("CD", "\\")},
                      ParseCase{"QUORV", program("QUORV")}));

INSTANTIATE_TEST_SUITE_P(
    BuiltIns, ParseCommandLine,
    ::testing::Values(ParseCase{"echo on", builtIn("ECHO", " on")},
                      ParseCase{"ECHO", builtIn("ECHO")}, ParseCase{"ECHOES", program("ECHOES")},
                      ParseCase{"d:  ", drive("D")}, ParseCase{"cd ..", builtIn("CD", " ..")},
                      ParseCase{"CD..", builtIn("CD", "..")},
                      ParseCase{"chdir \\MENU", builtIn("CHDIR", " \\MENU")},
                      ParseCase{"CDROM", program("CDROM")},
                      ParseCase{"\t @ cd\\x", quiet(builtIn("CD", "\\x"))}, ParseCase{"", {}},
                      ParseCase{"   ", {}}, ParseCase{"@", quiet({})},
                      ParseCase{" :LABEL > OUT.TXT", {}}));

INSTANTIATE_TEST_SUITE_P(
    CopyAndRedirection, ParseCommandLine,
    ::testing::Values(ParseCase{"copy C:\\autoexec.bat C:\\autoexec.MNU>Nul",
                                builtIn("COPY", " C:\\autoexec.bat C:\\autoexec.MNU",
                                        OutputRedirection{"Nul", false})},
                      ParseCase{"COPY A B > nul",
                                builtIn("COPY", " A B ", OutputRedirection{"nul"})},
                      ParseCase{"LIST \"a > b\" >>LOG.TXT",
                                program("LIST", " \"a > b\" ", OutputRedirection{"LOG.TXT", true})},
                      ParseCase{"LIST >A >B x", program("LIST", "   x", OutputRedirection{"B"})},
                      ParseCase{"ECHO hi>NUL", builtIn("ECHO", " hi", OutputRedirection{"NUL"})}));

INSTANTIATE_TEST_SUITE_P(Programs, ParseCommandLine,
                         ::testing::Values(ParseCase{"EDIT/?", program("EDIT", "/?")},
                                           ParseCase{"C:\\DOS\\EDIT.COM a  b",
                                                     program("C:\\DOS\\EDIT.COM", " a  b")},
                                           ParseCase{"..\\TOOL \"two words\" x",
                                                     program("..\\TOOL", " \"two words\" x")},
                                           ParseCase{"  run\tx", program("run", "\tx")}));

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
