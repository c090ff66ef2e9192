// keyhelp.cpp -- F1's panel of keys, in the options panel's frame over the current screen
#include "keyhelp.h"

#include "gfx/assets.h"
#include "gfx/text.h"
#include "store/readaloud.h"
#include "text/texts.h"

constexpr int KeyHelpLineStep = 18;

// The keys at x 180 and what they do beside them at 370, line for line under the title, a little
// closer than plain text so that every key finds its line above the closing one.
void drawKeyHelp() {
    drawImage(panelOptionsImage, 165, 145, DrawMode::Transparent);
    drawShownText(180, 160, text(TextId::KeyHelpTitle), 255);
    drawShownText(180, 180, text(TextId::KeyHelpKeys), 255, KeyHelpLineStep);
    drawShownText(370, 180, text(TextId::KeyHelpDeeds), 255, KeyHelpLineStep);
    drawShownText(180, 524, text(TextId::KeyHelpClose), 255);
}

static std::string_view takeLine(std::string_view& lines) {
    const size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    return line;
}

// A key with what it does; a deed's second line goes on with its first, a heading is said alone.
void sayKeyHelp() {
    sayLine(titleWords(text(TextId::KeyHelpTitle)));
    std::string_view keys = text(TextId::KeyHelpKeys), deeds = text(TextId::KeyHelpDeeds);
    Sentence line;
    while (!keys.empty() || !deeds.empty()) {
        const std::string_view key = takeLine(keys), deed = takeLine(deeds);
        if (key.empty()) {
            addSentence(line, deed);
            continue;
        }
        if (line.size > 0) sayLine(line);
        line = Sentence();
        if (deed.empty()) append(line, key);
        else line = fill<TextId::KeyHelpSaid>(key, deed);
    }
    if (line.size > 0) sayLine(line);
    sayLine(text(TextId::KeyHelpClose));
}
