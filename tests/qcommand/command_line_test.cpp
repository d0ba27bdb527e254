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
    Redirections redirections = {};
    friend bool operator==(const Read&, const Read&) = default;
};

Read readOf(const Command& c) {
    return {c.kind, c.builtIn ? std::string(c.builtIn->name) : "", c.name, c.tail, c.redirections};
}

Read builtIn(std::string row, std::string tail = {}) {
    return {Kind::BuiltIn, std::move(row), {}, std::move(tail)};
}

Read program(std::string name, std::string tail = {}) {
    return {Kind::Program, {}, std::move(name), std::move(tail)};
}

Read drive(std::string letter) {
    return {Kind::ChangeDrive, {}, std::move(letter), {}};
}

Read nothing() {
    return {};
}

Read to(Read r, std::string target, bool append = false) {
    r.redirections.output = OutputRedirection{std::move(target), append};
    return r;
}

Read from(Read r, std::string source) {
    r.redirections.input = std::move(source);
    return r;
}

void PrintTo(const Read& r, std::ostream* out) {
    *out << "kind " << static_cast<int>(r.kind) << " built-in \"" << r.builtIn << "\" name \""
         << r.name << "\" tail \"" << r.tail << "\"";
    if (r.redirections.input)
        *out << " <" << *r.redirections.input;
    if (r.redirections.output)
        *out << (r.redirections.output->append ? " >>" : " >") << r.redirections.output->target;
}

struct ParseCase {
    std::string line;
    std::vector<Read> pipeline;
    bool echoSuppressed = false;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLine, ReadsTheLineAsDosDoes) {
    const auto parsed = parseCommandLine(GetParam().line);
    std::vector<Read> pipeline;
    for (const auto& command : parsed.pipeline)
        pipeline.push_back(readOf(command));
    EXPECT_EQ(pipeline, GetParam().pipeline);
    EXPECT_EQ(parsed.echoSuppressed, GetParam().echoSuppressed);
}

INSTANTIATE_TEST_SUITE_P(
    LaunchBatchFile, ParseCommandLine,
    ::testing::Values(ParseCase{"@Echo Off", {builtIn("ECHO", " Off")}, true},
                      ParseCase{"C:", {drive("C")}}, ParseCase{":", {}}, // an entry without a drive
                      ParseCase{"CD\\DOS", {builtIn("CD", "\\DOS")}},
                      ParseCase{"CD/usr/bin", {builtIn("CD", "/usr/bin")}}, // a Linux path
                      ParseCase{"EDIT README.TXT", {program("EDIT", " README.TXT")}},
                      ParseCase{"EDIT ", {program("EDIT", " ")}},
                      ParseCase{"CD\\", {builtIn("CD", "\\")}},
                      ParseCase{"QUORV", {program("QUORV")}}));

INSTANTIATE_TEST_SUITE_P(
    BuiltIns, ParseCommandLine,
    ::testing::Values(
        ParseCase{"echo on", {builtIn("ECHO", " on")}}, ParseCase{"ECHO", {builtIn("ECHO")}},
        ParseCase{"ECHO.", {builtIn("ECHO", ".")}}, ParseCase{"ECHOES", {program("ECHOES")}},
        ParseCase{"d:  ", {drive("D")}}, ParseCase{"cd ..", {builtIn("CD", " ..")}},
        ParseCase{"CD..", {builtIn("CD", "..")}},
        ParseCase{"chdir \\MENU", {builtIn("CHDIR", " \\MENU")}},
        ParseCase{"CDROM", {program("CDROM")}}, ParseCase{"REM.", {program("REM.")}},
        ParseCase{"if not exist x goto end", {builtIn("IF", " not exist x goto end")}},
        ParseCase{"Call GAME 1", {builtIn("CALL", " GAME 1")}},
        ParseCase{"\t @ cd\\x", {builtIn("CD", "\\x")}, true}, ParseCase{"", {}},
        ParseCase{"   ", {}}, ParseCase{"@", {}, true}, ParseCase{" :LABEL > OUT.TXT", {}}));

INSTANTIATE_TEST_SUITE_P(
    RedirectionsAndPipes, ParseCommandLine,
    ::testing::Values(
        ParseCase{"copy C:\\autoexec.bat C:\\autoexec.MNU>Nul",
                  {to(builtIn("COPY", " C:\\autoexec.bat C:\\autoexec.MNU"), "Nul")}},
        ParseCase{"COPY A B > nul", {to(builtIn("COPY", " A B "), "nul")}},
        ParseCase{"LIST \"a > b\" >>LOG.TXT",
                  {to(program("LIST", " \"a > b\" "), "LOG.TXT", true)}},
        ParseCase{"LIST >A >B x", {to(program("LIST", "   x"), "B")}},
        ParseCase{"ECHO hi>NUL", {to(builtIn("ECHO", " hi"), "NUL")}},
        ParseCase{"SORT <IN.TXT>OUT.TXT", {to(from(program("SORT", " "), "IN.TXT"), "OUT.TXT")}},
        ParseCase{"SORT < IN.TXT /R", {from(program("SORT", "  /R"), "IN.TXT")}},
        ParseCase{"LIST a|MORE", {program("LIST", " a"), program("MORE")}},
        ParseCase{"ECHO x | FIND \"x|y\" | SORT >OUT",
                  {builtIn("ECHO", " x "), program("FIND", " \"x|y\" "),
                   to(program("SORT", " "), "OUT")}},
        ParseCase{"A <IN | B", {from(program("A", "  "), "IN"), program("B")}},
        ParseCase{"A || B", {program("A", " "), nothing(), program("B")}},
        ParseCase{"@REM <x> | y", {to(from(builtIn("REM", " "), "x"), ""), program("y")}, true}));

INSTANTIATE_TEST_SUITE_P(Programs, ParseCommandLine,
                         ::testing::Values(ParseCase{"EDIT/?", {program("EDIT", "/?")}},
                                           ParseCase{"C:\\DOS\\EDIT.COM a  b",
                                                     {program("C:\\DOS\\EDIT.COM", " a  b")}},
                                           ParseCase{"..\\TOOL \"two words\" x",
                                                     {program("..\\TOOL", " \"two words\" x")}},
                                           ParseCase{"  run\tx", {program("run", "\tx")}}));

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
