#include "qcommand/batch_file.h"

#include "qcommand/line_text.h"
#include "text/cp850.h"

namespace dos::qcommand {
namespace {

constexpr std::size_t kSignificantLabelLength = 8;

bool separatesParameters(char c) {
    return isBlank(c) || c == ',' || c == ';' || c == '=';
}

std::string_view firstWord(std::string_view text) {
    text = skipBlanks(text);
    std::size_t length = 0;
    while (length < text.size() && !isBlank(text[length]))
        ++length;
    return text.substr(0, length);
}

bool sameLabel(std::string_view a, std::string_view b) {
    return text::compareIgnoringCase(a.substr(0, kSignificantLabelLength),
                                     b.substr(0, kSignificantLabelLength)) == 0;
}

} // namespace

BatchFile::BatchFile(std::vector<std::string> lines, std::vector<std::string> parameters,
                     bool echoBefore)
    : lines_(std::move(lines)), parameters_(std::move(parameters)), echoBefore_(echoBefore) {}

std::optional<std::string> BatchFile::nextLine() {
    if (next_ >= lines_.size())
        return std::nullopt;
    return lines_[next_++];
}

std::string_view BatchFile::parameter(int n) const {
    const std::size_t index = shifted_ + static_cast<std::size_t>(n);
    return index < parameters_.size() ? std::string_view(parameters_[index]) : std::string_view();
}

bool BatchFile::goTo(std::string_view label) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto defined = labelOf(lines_[i]);
        if (defined && sameLabel(*defined, label)) {
            next_ = i + 1;
            return true;
        }
    }
    return false;
}

std::vector<std::string> batchParameters(std::string_view name, std::string_view tail) {
    std::vector<std::string> parameters{std::string(name)};
    std::string current;
    bool quoted = false;
    for (const char c : tail) {
        if (c == '"')
            quoted = !quoted;
        if (!quoted && separatesParameters(c)) {
            if (!current.empty())
                parameters.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parameters.push_back(std::move(current));
    return parameters;
}

std::optional<std::string_view> labelOf(std::string_view line) {
    line = skipBlanks(line);
    if (!line.starts_with(':'))
        return std::nullopt;
    return firstWord(line.substr(1));
}

} // namespace dos::qcommand
