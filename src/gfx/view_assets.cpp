// view_assets.cpp -- the pictures of the new view, made once from the others at load: the story line's plate,
// the result panel's pieces, the shades over the final table and over a dimmed card, the cards at a small size,
// and a wide button
#include "view_assets.h"

#include "asset_tables.h"
#include "platform/scale.h"
#include "text.h"
#include "store/extras.h"

Slots<Image, PlateSizes> plateImages;
Image plateLeftImage, plateRightImage;
Image shadeImage;
Image cardShadeImage;
Image panelHeadImage, panelBodyImage, panelFootImage;
CardFaces smallCardImages, smallFourColourCardImages;
Image wideButtonImage, wideButtonHighlightImage;

// The twins at twice the size; the plate and the shade are one colour and need none.
struct SharpViewSet {
    Image panelHead, panelBody, panelFoot;
    CardFaces smallCards, smallFourColourCards;
    Image wideButton, wideButtonHighlight;
    Image cardShade;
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

// A piece of the source's frame of any width: its corners as they are, its edges and its paper stretched
// between them; the top rows of the source only for a top piece, its bottom rows only for a bottom one.
static Image framed(const Image& source, int width, int height, int corner, bool top, bool bottom) {
    if (source.pixels.size() != size_t(source.width) * source.height || source.width < 2 * corner ||
        source.height < 2 * corner)
        return Image();
    Image img = filled(width, height, MaskColour);
    auto column = [&](int x) { return x < corner ? x : x >= width - corner ? source.width - (width - x) : source.width / 2; };
    auto row = [&](int y) {
        return top && y < corner ? y : bottom && y >= height - corner ? source.height - (height - y) : source.height / 2;
    };
    for (int y = 0; y < height; y++) {
        const uint32_t* from = &source.pixels[size_t(row(y)) * source.width];
        for (int x = 0; x < width; x++) img.pixels[size_t(y) * width + x] = from[column(x)];
    }
    return img;
}

// The three pieces at a scale, from the wide panel (or its twin).
static void makePanelPieces(const Image& widePanel, int scale, Image& head, Image& body, Image& foot) {
    const int w = scale * ResultPanelWidth, h = scale * PanelPieceHeight, corner = scale * PanelCorner;
    head = framed(widePanel, w, h, corner, true, false);
    body = framed(widePanel, w, h, corner, false, false);
    foot = framed(widePanel, w, h, corner, false, true);
}

void drawResultPanel(int x, int y, int height) {
    drawImage(panelHeadImage, x, y, DrawMode::Transparent);
    for (int at = y + PanelPieceHeight; at < y + height - PanelPieceHeight; at += PanelPieceHeight)
        drawImage(panelBodyImage, x, at, DrawMode::Transparent);
    drawImage(panelFootImage, x, y + height - PanelPieceHeight, DrawMode::Transparent);
}

static void ready(Image& img) { indexSpans(img); }

// The blank button (or its glow) at a scale stretched to the wide one's width, its rounded ends as they are
// and its middle repeated. The wide button stays blank: its word is drawn over it in the view's font
// (stats_page.cpp), so that it reads ZURÜCKSETZEN in the new view and at both sizes.
static Image widened(const Image& button, int scale) {
    return framed(button, scale * WideButtonWidth, button.height, button.height / 2, true, true);
}

static void makeSmallCards(const CardFaces& faces, CardFaces& small) {
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) {
            small[value][suit] = shrunkImage(faces[value][suit], SmallCardWidth, SmallCardHeight);
            if (small[value][suit].width == 0) small[value][suit] = filled(SmallCardWidth, SmallCardHeight, MaskColour);
            ready(small[value][suit]);
        }
}

// Black in the card's shape: every card has the back's outline.
static Image cardShade(const Image& back) {
    Image shade = back;
    shade.sharp = nullptr;
    for (uint32_t& p : shade.pixels)
        if ((p & ColourMask) != MaskColour) p = 0x000000;
    return shade;
}

void makeViewPictures() {
    for (int k = 1; k <= PlateSizes; k++) plateImages[k] = filled(GlyphWidth << (k - 1), 18, PlateColour);
    plateLeftImage = filled(PlateEndWidth, 18, PlateColour);
    plateRightImage = plateLeftImage;
    for (int y : {0, 17}) {                     // the outer corners cut off
        plateLeftImage.pixels[size_t(y) * PlateEndWidth] = MaskColour;
        plateRightImage.pixels[size_t(y) * PlateEndWidth + PlateEndWidth - 1] = MaskColour;
    }
    shadeImage = filled(ShadeWidth, ShadeHeight, 0x000000);
    cardShadeImage = cardShade(cardBackImages[1]);
    makePanelPieces(panelWideImage, 1, panelHeadImage, panelBodyImage, panelFootImage);
    for (int k = 1; k <= PlateSizes; k++) ready(plateImages[k]);
    for (Image* img : {&plateLeftImage, &plateRightImage, &shadeImage, &cardShadeImage, &panelHeadImage, &panelBodyImage, &panelFootImage})
        ready(*img);
    makeSmallCards(cardImages, smallCardImages);   // the four-colour deck's when it is read
    wideButtonImage = widened(buttonBaseImage, 1);
    wideButtonHighlightImage = widened(buttonHighlightImage, 1);
    ready(wideButtonImage);
    ready(wideButtonHighlightImage);
}

void makeSmallFourColourCards() { makeSmallCards(fourColourCardImages, smallFourColourCardImages); }

Image karoEdgeImage;

void makeKaroEdge() {
    const Image& sign = fourColourSuitImages[2];   // Karo
    karoEdgeImage = createImage(sign.width, sign.height);
    for (size_t i = 0; i < sign.pixels.size(); i++)
        karoEdgeImage.pixels[i] = (sign.pixels[i] & ColourMask) == MaskColour ? MaskColour : 0x5A2E00;
    ready(karoEdgeImage);
}

void releaseViewPictures() {
    for (int k = 1; k <= PlateSizes; k++) destroyImage(plateImages[k]);
    for (Image* img : {&plateLeftImage, &plateRightImage, &shadeImage, &cardShadeImage, &panelHeadImage, &panelBodyImage, &panelFootImage,
                       &wideButtonImage, &wideButtonHighlightImage})
        if (!img->pixels.empty()) destroyImage(*img);
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) {
            destroyImage(smallCardImages[value][suit]);
            if (!smallFourColourCardImages[value][suit].pixels.empty()) destroyImage(smallFourColourCardImages[value][suit]);
        }
    if (!karoEdgeImage.pixels.empty()) destroyImage(karoEdgeImage);
}

// Packed into runs where that saves memory (the panels' paper), else with its spans; as the other twins.
static void finishTwin(Image& twin) {
    packRuns(twin);
    if (twin.rowStart.empty()) findSpans(twin);
}

void makeSharpPanels(const Image& widePanelTwin) {
    makePanelPieces(unpackedPixels(widePanelTwin), 2, sharpView.panelHead, sharpView.panelBody, sharpView.panelFoot);
    for (Image* twin : {&sharpView.panelHead, &sharpView.panelBody, &sharpView.panelFoot}) finishTwin(*twin);
}

void makeSharpSmallCards(const CardFaces& twins, bool fourColour) {
    CardFaces& small = fourColour ? sharpView.smallFourColourCards : sharpView.smallCards;
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) {
            small[value][suit] = shrunkImage(unpackedPixels(twins[value][suit]), 2 * SmallCardWidth, 2 * SmallCardHeight);
            findSpans(small[value][suit]);
        }
}

void makeSharpWideButton(const Image& blankTwin, const Image& highlightTwin) {
    sharpView.wideButton = widened(blankTwin, 2);
    sharpView.wideButtonHighlight = widened(highlightTwin, 2);
    finishTwin(sharpView.wideButton);
    finishTwin(sharpView.wideButtonHighlight);
}

void makeSharpCardShade(const Image& backTwin) {
    sharpView.cardShade = cardShade(unpackedPixels(backTwin));
    finishTwin(sharpView.cardShade);
}

static void tie(Image& picture, const Image& twin, bool ready) {
    picture.sharp = ready && twin.width > 0 ? &twin : nullptr;
}

void tieViewTwins(bool ready) {
    tie(panelHeadImage, sharpView.panelHead, ready);
    tie(panelBodyImage, sharpView.panelBody, ready);
    tie(panelFootImage, sharpView.panelFoot, ready);
    tie(wideButtonImage, sharpView.wideButton, ready);
    tie(wideButtonHighlightImage, sharpView.wideButtonHighlight, ready);
    tie(cardShadeImage, sharpView.cardShade, ready);
    for (int value = 1; value <= 8; value++)
        for (int suit = 1; suit <= 4; suit++) {
            tie(smallCardImages[value][suit], sharpView.smallCards[value][suit], ready);
            tie(smallFourColourCardImages[value][suit], sharpView.smallFourColourCards[value][suit], ready);
        }
}

void releaseSharpViewPictures() { sharpView = SharpViewSet(); }
