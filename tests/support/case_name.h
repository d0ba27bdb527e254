#pragma once

#include <ostream>

namespace support {

// A case of a table of cases prints as its name: in the message of a failing case and after
// the test's name where the test is listed ("# GetParam() = TheOldBackup"), so that a case is
// told by what it is, not by a dump of its bytes; ::testing::PrintToStringParamName() names
// the test after it. GoogleTest looks for a printer beside the case's type, so the file of
// the cases brings this one there: `using support::PrintTo;` in the cases' namespace.
template <class Case>
concept NamedCase = requires(std::ostream& out, const Case& c) {
    out << c.name;
};

template <NamedCase Case> void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

} // namespace support
