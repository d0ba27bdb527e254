// quorv-docs: makes the manual page and the README's tables from the tables of keys and
// variables that `quorv --help` shows (app/reference.h), so that the three never disagree.
//   quorv-docs man TEMPLATE VERSION DATE OUTPUT   the manual page: TEMPLATE with its @KEYS@,
//                                                 @ENVIRONMENT@, @VERSION@ and @DATE@ filled in
//   quorv-docs readme [--check] README       writes the README's tables afresh, or with
//                                            --check says whether they are the current ones
#include "files/tool_files.h"
#include "reference_formats.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string replaced(std::string text, std::string_view placeholder, std::string_view with) {
    const auto at = text.find(placeholder);
    if (at == std::string::npos)
        throw std::runtime_error("the template has no " + std::string(placeholder));
    return text.replace(at, placeholder.size(), with);
}

std::string manPage(const std::string& templatePath, const std::string& version,
                    const std::string& date) {
    auto page = tools::readFile(templatePath);
    page = replaced(std::move(page), "@KEYS@\n", docs::manKeys());
    page = replaced(std::move(page), "@ENVIRONMENT@\n", docs::manEnvironment());
    page = replaced(std::move(page), "@DATE@", date);
    return replaced(std::move(page), "@VERSION@", version);
}

// The README with the lines between "<!-- begin NAME" and "<!-- end NAME -->" replaced.
std::string withBlock(std::string readme, const std::string& name, const std::string& block) {
    const auto begin = readme.find("<!-- begin " + name);
    const auto end = readme.find("<!-- end " + name + " -->");
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        throw std::runtime_error("README has no block \"" + name + "\"");
    const auto first = readme.find('\n', begin) + 1;
    return readme.replace(first, end - first, block);
}

std::string readmeWithTables(std::string readme) {
    readme = withBlock(std::move(readme), "keys", docs::markdownKeys());
    return withBlock(std::move(readme), "environment", docs::markdownEnvironment());
}

int run(const std::vector<std::string>& args) {
    if (args.size() == 5 && args[0] == "man") {
        tools::writeFile(args[4], manPage(args[1], args[2], args[3]));
        return 0;
    }
    const bool check = args.size() == 3 && args[1] == "--check";
    if ((args.size() == 2 || check) && args[0] == "readme") {
        const auto& path = args.back();
        const auto readme = tools::readFile(path);
        const auto current = readmeWithTables(readme);
        if (current == readme)
            return 0;
        if (!check) {
            tools::writeFile(path, current);
            return 0;
        }
        std::cerr << path << ": the tables of keys and variables are not those of "
                  << "src/app/reference.cpp; `make docs` writes them afresh\n";
        return 1;
    }
    std::cerr << "usage: quorv-docs man TEMPLATE VERSION DATE OUTPUT | readme [--check] README\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run({argv + 1, argv + argc});
    } catch (const std::exception& e) {
        std::cerr << "quorv-docs: " << e.what() << '\n';
        return 1;
    }
}
