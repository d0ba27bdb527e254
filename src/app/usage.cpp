#include "app/usage.h"

#include "app/reference.h"

#include <algorithm>

namespace app {
namespace {

constexpr std::size_t kWidth = 79;

constexpr std::string_view kIntroduction = R"(Usage: quorv [DIR | --help | --version]

Quorvanta, a program menu. It lists the programs of the current menu of a menu
file, MNUCNF.DAT: DIR's when a directory is named, else that of the directory
it is started in when one is there or QUORV_DRIVES is set, else the user's own
in $XDG_DATA_HOME/quorv (~/.local/share/quorv), made on first use with a few
programs of the PATH. A missing menu file is made empty. Enter or a double
click runs the selected program in its own directory; afterwards the menu
comes back.
)";

// The text without the backquotes that mark what is typed as it stands.
std::string plain(std::string_view text) {
    std::string result(text);
    std::erase(result, '`');
    return result;
}

// Appends `text` filled into the columns from `column` to kWidth, the first line going on
// from where the output stands and the others indented to `column`.
void appendFilled(std::string& out, std::string_view text, std::size_t column) {
    std::size_t used = column;
    bool lineStarted = false;
    while (!text.empty()) {
        const auto end = std::min(text.find(' '), text.size());
        const auto word = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (word.empty())
            continue;
        if (lineStarted && used + 1 + word.size() > kWidth) {
            out.append("\n").append(column, ' ');
            used = column;
            lineStarted = false;
        }
        if (lineStarted) {
            out += ' ';
            ++used;
        }
        out += word;
        used += word.size();
        lineStarted = true;
    }
    out += '\n';
}

// Appends `label` at `indent` and `text` filled from `column` on, below the label when the
// label reaches that column.
void appendEntry(std::string& out, std::size_t indent, std::string_view label, std::size_t column,
                 std::string_view text) {
    out.append(indent, ' ').append(label);
    const auto used = indent + label.size();
    if (used + 2 > column)
        out.append("\n").append(column, ' ');
    else
        out.append(column - used, ' ');
    appendFilled(out, text, column);
}

void appendKeys(std::string& out) {
    const auto keys = keyTable();
    std::size_t widest = 0;
    for (const auto& row : keys)
        widest = std::max(widest, row.keys.size());
    std::string_view where;
    out += "\nKeys:\n";
    for (const auto& row : keys) {
        if (row.where != where) {
            where = row.where;
            out.append("  ").append(plain(where)).append(":\n");
        }
        appendEntry(out, 4, plain(row.keys), 4 + widest + 2, plain(row.action));
    }
}

void appendEnvironment(std::string& out) {
    const auto variables = environmentTable();
    std::size_t widest = 0;
    for (const auto& row : variables)
        widest = std::max(widest, row.name.size());
    out += "\nEnvironment:\n";
    const auto column = 2 + widest + 2;
    for (const auto& row : variables) {
        appendEntry(out, 2, plain(row.name), column, plain(row.meaning));
        appendEntry(out, 0, "", column, "unset: " + plain(row.unset));
    }
}

} // namespace

const std::string_view kVersion = "Quorvanta " QUORV_VERSION "\n";

std::string usage() {
    std::string out(kIntroduction);
    appendKeys(out);
    appendEnvironment(out);
    return out;
}

} // namespace app
