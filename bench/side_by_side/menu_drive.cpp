#include "menu_drive.h"

#include "store/menu_record.h"
#include "text/cp850.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSyllables[] = {"ka", "lo",  "mer", "tin", "sa",  "vo", "dre", "pil",
                                      "un", "cor", "bel", "ta",  "ris", "no", "gu",  "fen"};

void write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

std::vector<std::string> descriptions(int count) {
    std::vector<std::string> all;
    all.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::uint32_t state = static_cast<std::uint32_t>(i) * 2654435761u + 12345u;
        const std::size_t length = 10 + (state >> 7) % 21;
        std::string text;
        while (text.size() < length) {
            state = state * 1664525u + 1013904223u;
            std::string syllable = kSyllables[(state >> 12) % 16];
            if (text.empty() || text.back() == ' ')
                syllable[0] = static_cast<char>(syllable[0] - ('a' - 'A') * ((state >> 20) % 2));
            text += syllable;
            if ((state >> 24) % 3 == 0)
                text += ' ';
        }
        text.resize(length);
        if (text.back() == ' ')
            text.back() = 's';
        all.push_back(std::move(text));
    }
    return all;
}

std::vector<std::string> inListOrder(std::vector<std::string> descriptions) {
    std::stable_sort(descriptions.begin(), descriptions.end(), [](const auto& a, const auto& b) {
        return text::compareIgnoringCase(a, b) < 0;
    });
    return descriptions;
}

void writeMenuDrive(const std::string& root, const std::vector<std::string>& descriptions,
                    std::string_view endMarker) {
    const fs::path drive = fs::path(root) / "C";
    fs::create_directories(drive / "MENU");
    fs::create_directories(drive / "BIN");
    write(drive / "BIN" / "mark", "#!/bin/sh\nprintf '%s' '" + std::string(endMarker) + "'\n");
    fs::permissions(drive / "BIN" / "mark", fs::perms::owner_all);

    std::string file;
    file.reserve((descriptions.size() + 1) * store::kRecordLength);
    store::MenuRecord record;
    record.blank();
    record.set(store::Field::WindowNumber, "1");
    record.set(store::Field::WindowDescription, "Side by side");
    const auto append = [&file](const store::MenuRecord& r) {
        file.append(reinterpret_cast<const char*>(r.bytes().data()), r.bytes().size());
    };
    append(record);
    for (const std::string& description : descriptions) {
        record.blank();
        record.set(store::Field::ItemDescription, description);
        record.set(store::Field::WindowNumber, "1");
        record.set(store::Field::ProgramName, "MARK");
        record.set(store::Field::DriveLetter, "C");
        record.set(store::Field::PathName, "\\BIN");
        append(record);
    }
    write(drive / "MENU" / "MNUCNF.DAT", file);
}

} // namespace bench
