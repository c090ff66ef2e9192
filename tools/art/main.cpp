// make_art: draws every picture of the game into data/images.
//
//   make_art <output folder> [pixel font .psf.gz] [title font]
//   make_art --check <image folder> [pixel font .psf.gz] [title font]
//   make_art --preview <image folder> <output prefix>
//   make_art --icons <output folder>        the menu icons, bubenwunsch_<size>.png
//   make_art --check-icons <icon folder>
//
// The same inputs give the same bytes on every run.
#include "art.hpp"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [pixel font .psf.gz] [title font]\n", argv[0]);
        return 2;
    }
    if (std::string(argv[1]) == "--icons" || std::string(argv[1]) == "--check-icons") {
        if (argc < 3) return 2;
        try {
            if (std::string(argv[1]) == "--check-icons") {
                const int faults = art::checkIcons(argv[2]);
                std::printf("%s\n", faults ? "data/icons: faults found" : "data/icons: all three icons check out");
                return faults ? 1 : 0;
            }
            for (int size : art::kIconSizes)
                art::writeFile(art::encodePng(art::makeIcon(size), size),
                               std::string(argv[2]) + "/bubenwunsch_" + std::to_string(size) + ".png");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "make_art: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (std::string(argv[1]) == "--preview") {
        if (argc < 4) return 2;
        try {
            art::writePreviews(argv[2], argv[3]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "make_art: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    const bool check = std::string(argv[1]) == "--check";
    const int first = check ? 2 : 1;
    if (argc <= first) return 2;
    const std::string out = argv[first];
    const std::string pixelFont =
        argc > first + 1 ? argv[first + 1] : "/usr/share/consolefonts/Uni2-TerminusBold18x10.psf.gz";
    const std::string titleFont =
        argc > first + 2 ? argv[first + 2] : "/usr/share/fonts/opentype/urw-base35/C059-Bold.otf";
    if (check) {
        try {
            const int faults = art::checkImages(out, pixelFont, titleFont);
            std::printf("%s\n", faults ? "data/images: faults found" : "data/images: all ten files check out");
            return faults ? 1 : 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "make_art: %s\n", e.what());
            return 1;
        }
    }
    try {
        const art::BitmapFont font = art::loadPsf(pixelFont);
        art::writeBmp(art::makeFontSheet(font), out + "/font.bmp");
        art::writeBmp(art::makeCardSheet(), out + "/cards.bmp");
        art::writeBmp(art::makeCardBack(1), out + "/back_1.bmp");
        art::writeBmp(art::makeCardBack(2), out + "/back_2.bmp");
        art::writeBmp(art::makeBackground(titleFont), out + "/back.bmp");
        art::writeBmp(art::makeTable(), out + "/kartenfeld.bmp");
        art::writeBmp(art::makeItems(), out + "/items.bmp");
        art::writeBmp(art::makeBoxes(), out + "/boxes.bmp");
        art::writeBmp(art::makeCardSheet(art::Deck::FourColour), out + "/cards_4.bmp");
        art::writeBmp(art::makeSuitRow(art::Deck::FourColour), out + "/suits_4.bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
