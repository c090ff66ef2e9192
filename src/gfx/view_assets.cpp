// view_assets.cpp -- the pictures of the new view, made once from the others at load: the story line's plate,
// the result panels, the shade over the final table, and the cards at a small size
#include "view_assets.h"

#include "asset_tables.h"
#include "platform/scale.h"
#include "text.h"
#include "store/extras.h"

Image plateImage, plateLeftImage, plateRightImage;
Image shadeImage;
Image winPanelImage, lossPanelImage;
CardFaces smallCardImages, smallFourColourCardImages;

// The twins at twice the size; the plate and the shade are one colour and need none.
struct SharpViewSet {
    Image winPanel, lossPanel;
    CardFaces smallCards, smallFourColourCards;
};

static SharpViewSet sharpView;

constexpr uint32_t PlateColour = 0xF8F0DA;      // the panels' paper
constexpr int PanelCorner = 12;                 // the wide panel's rounded corner with its frame, and more

const CardFaces& deckSmallImages() {
    return fourColourDeckRead() && extras.fourColourDeck != 0 ? smallFourColourCardImages : smallCardImages;
}

static Image filled(int width, int height, uint32_t colour) {
    Image img;
    img.width = width;
    img.height = height;
    img.pixels.assign(size_t(width) * height, colour);
    return img;
}

// The source's corners as they are, its edges and its paper stretched between them: the frame of any size.
static Image framed(const Image& source, int width, int height, int corner) {
    if (source.pixels.size() != size_t(source.width) * source.height || source.width < 2 * corner ||
        source.height < 2 * corner)
        return Image();
    Image img = filled(width, height, MaskColour);
    auto from = [corner](int at, int size, int sourceSize) {
        return at < corner ? at : at >= size - corner ? sourceSize - (size - at) : sourceSize / 2;
    };
    for (int y = 0; y < height; y++) {
        const uint32_t* row = &source.pixels[size_t(from(y, height, source.height)) * source.width];
        for (int x = 0; x < width; x++) img.pixels[size_t(y) * width + x] = row[from(x, width, source.width)];
    }
    return img;
}

static void ready(Image& img) { indexSpans(img); }

static void makeSmallCards(const CardFaces& faces, CardFaces& small) {
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) {
            small[value][suit] = shrunkImage(faces[value][suit], SmallCardWidth, SmallCardHeight);
            if (small[value][suit].width == 0) small[value][suit] = filled(SmallCardWidth, SmallCardHeight, MaskColour);
            ready(small[value][suit]);
        }
}

void makeViewPictures() {
    plateImage = filled(GlyphWidth, 18, PlateColour);
    plateLeftImage = filled(PlateEndWidth, 18, PlateColour);
    plateRightImage = plateLeftImage;
    for (int y : {0, 17}) {                     // the outer corners cut off
        plateLeftImage.pixels[size_t(y) * PlateEndWidth] = MaskColour;
        plateRightImage.pixels[size_t(y) * PlateEndWidth + PlateEndWidth - 1] = MaskColour;
    }
    shadeImage = filled(ShadeWidth, ShadeHeight, 0x000000);
    winPanelImage = framed(panelWideImage, ResultPanelWidth, WinPanelHeight, PanelCorner);
    lossPanelImage = framed(panelWideImage, ResultPanelWidth, LossPanelHeight, PanelCorner);
    for (Image* img : {&plateImage, &plateLeftImage, &plateRightImage, &shadeImage, &winPanelImage, &lossPanelImage})
        ready(*img);
    makeSmallCards(cardImages, smallCardImages);   // the four-colour deck's when it is read
}

void makeSmallFourColourCards() { makeSmallCards(fourColourCardImages, smallFourColourCardImages); }

void releaseViewPictures() {
    for (Image* img : {&plateImage, &plateLeftImage, &plateRightImage, &shadeImage, &winPanelImage, &lossPanelImage})
        destroyImage(*img);
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) {
            destroyImage(smallCardImages[value][suit]);
            if (!smallFourColourCardImages[value][suit].pixels.empty()) destroyImage(smallFourColourCardImages[value][suit]);
        }
}

// Packed into runs where that saves memory (the panels' paper), else with its spans; as the other twins.
static void finishTwin(Image& twin) {
    packRuns(twin);
    if (twin.rowStart.empty()) findSpans(twin);
}

void makeSharpPanels(const Image& widePanelTwin) {
    sharpView.winPanel = framed(widePanelTwin, 2 * ResultPanelWidth, 2 * WinPanelHeight, 2 * PanelCorner);
    sharpView.lossPanel = framed(widePanelTwin, 2 * ResultPanelWidth, 2 * LossPanelHeight, 2 * PanelCorner);
    finishTwin(sharpView.winPanel);
    finishTwin(sharpView.lossPanel);
}

void makeSharpSmallCards(const CardFaces& twins, bool fourColour) {
    CardFaces& small = fourColour ? sharpView.smallFourColourCards : sharpView.smallCards;
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) {
            small[value][suit] = shrunkImage(twins[value][suit], 2 * SmallCardWidth, 2 * SmallCardHeight);
            findSpans(small[value][suit]);
        }
}

static void tie(Image& picture, const Image& twin, bool ready) {
    picture.sharp = ready && twin.width > 0 ? &twin : nullptr;
}

void tieViewTwins(bool ready) {
    tie(winPanelImage, sharpView.winPanel, ready);
    tie(lossPanelImage, sharpView.lossPanel, ready);
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) {
            tie(smallCardImages[value][suit], sharpView.smallCards[value][suit], ready);
            tie(smallFourColourCardImages[value][suit], sharpView.smallFourColourCards[value][suit], ready);
        }
}

void releaseSharpViewPictures() { sharpView = SharpViewSet(); }
