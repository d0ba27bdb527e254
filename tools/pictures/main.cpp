// quorv-pictures: the README's pictures of the program's screens.
//   quorv-pictures DIRECTORY [FONT]   writes NAME.txt for each screen (its text and its
//                                     attributes), and with FONT, an unzipped PSF console
//                                     font, NAME.png drawn with it
#include "files/tool_files.h"
#include "psf_font.h"
#include "screen_image.h"
#include "screen_shots.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: quorv-pictures DIRECTORY [FONT]\n";
        return 2;
    }
    try {
        const std::filesystem::path directory = argv[1];
        std::filesystem::create_directories(directory);
        std::optional<pictures::PsfFont> font;
        if (argc == 3)
            font.emplace(tools::readFile(argv[2]));
        for (const pictures::Picture& picture : pictures::takePictures()) {
            tools::writeFile((directory / (picture.name + ".txt")).string(),
                             pictures::screenDump(picture.screen));
            if (font)
                tools::writeFile((directory / (picture.name + ".png")).string(),
                                 pictures::pngFile(pictures::drawScreen(picture.screen, *font),
                                                   pictures::kTextModeColours));
        }
    } catch (const std::exception& error) {
        std::cerr << "quorv-pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
