// make_art: draws every picture of the game into data/images, and each of
// them at twice the size into data/images/2x.
//
//   make_art <output folder> [pixel font .psf.gz] [title font] [pixel font 2x .psf.gz]
//   make_art --check <image folder> [pixel font .psf.gz] [title font] [pixel font 2x .psf.gz]
//   make_art --preview <image folder> <output prefix>
//   make_art --icons <output folder>        the menu icons, bubenwunsch_<size>.png
//   make_art --check-icons <icon folder>
//
// The same inputs give the same bytes on every run.
#include "art.hpp"

#include <cstdio>
#include <filesystem>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [pixel font .psf.gz] [title font] [pixel font 2x]\n",
                     argv[0]);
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
    // the same bold console face drawn at 16 x 32 pixels, not the small one enlarged
    const std::string pixelFont2x =
        argc > first + 3 ? argv[first + 3] : "/usr/share/consolefonts/Uni2-TerminusBold32x16.psf.gz";
    if (check) {
        try {
            const int faults = art::checkImages(out, pixelFont, titleFont, pixelFont2x);
            std::printf("%s\n", faults ? "data/images: faults found"
                                       : "data/images: all eleven files and their 2x versions check out");
            return faults ? 1 : 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "make_art: %s\n", e.what());
            return 1;
        }
    }
    try {
        for (int k : art::kScales) {
            const std::string dir = k == 1 ? out : out + "/" + std::to_string(k) + "x";
            std::filesystem::create_directories(dir);
            const art::BitmapFont font = art::loadPsf(k == 1 ? pixelFont : pixelFont2x);
            art::writeBmp(art::makeFontSheet(font, k), dir + "/font.bmp");
            art::writeBmp(art::makeCardSheet(art::Deck::TwoColour, k), dir + "/cards.bmp");
            art::writeBmp(art::makeCardBack(1, k), dir + "/back_1.bmp");
            art::writeBmp(art::makeCardBack(2, k), dir + "/back_2.bmp");
            art::writeBmp(art::makeBackground(titleFont, k), dir + "/back.bmp");
            art::writeBmp(art::makeTable(k), dir + "/kartenfeld.bmp");
            art::writeBmp(art::makeItems(k), dir + "/items.bmp");
            art::writeBmp(art::makeBoxes(k), dir + "/boxes.bmp");
            art::writeBmp(art::makeCardSheet(art::Deck::FourColour, k), dir + "/cards_4.bmp");
            art::writeBmp(art::makeSuitRow(art::Deck::FourColour, k), dir + "/suits_4.bmp");
            art::writeBmp(art::makeLetterSheet(k), dir + "/letters.bmp");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
