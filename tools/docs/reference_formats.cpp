#include "reference_formats.h"

#include "app/reference.h"

namespace docs {

std::string roff(std::string_view text) {
    std::string out;
    if (text.starts_with('.') || text.starts_with('\''))
        out += "\\&";
    bool inCode = false;
    for (const char c : text) {
        switch (c) {
        case '`':
            out += inCode ? "\\fR" : "\\fB";
            inCode = !inCode;
            break;
        case '\\':
            out += "\\e";
            break;
        case '-':
            out += "\\-";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string manKeys() {
    std::string out;
    std::string_view where;
    for (const auto& row : app::keyTable()) {
        if (row.where != where) {
            where = row.where;
            out += ".SS " + roff(where) + "\n";
        }
        out += ".TP\n" + roff("`" + std::string(row.keys) + "`") + "\n" + roff(row.action) + "\n";
    }
    return out;
}

std::string manEnvironment() {
    std::string out;
    for (const auto& row : app::environmentTable())
        out += ".TP\n" + roff("`" + std::string(row.name) + "`") + "\n" + roff(row.meaning) +
               "\n.br\nUnset: " + roff(row.unset) + "\n";
    return out;
}

std::string markdownKeys() {
    std::string out = "| where | key | what it does |\n|---|---|---|\n";
    for (const auto& row : app::keyTable())
        out.append("| ")
            .append(row.where)
            .append(" | ")
            .append(row.keys)
            .append(" | ")
            .append(row.action)
            .append(" |\n");
    return out;
}

std::string markdownEnvironment() {
    std::string out = "| variable | meaning | unset |\n|---|---|---|\n";
    for (const auto& row : app::environmentTable())
        out.append("| `")
            .append(row.name)
            .append("` | ")
            .append(row.meaning)
            .append(" | ")
            .append(row.unset)
            .append(" |\n");
    return out;
}

} // namespace docs
