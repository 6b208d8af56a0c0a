/*
 * Gives a label's text as coloured runs or plain characters, parsing tags only with rich text on.
 */
#include "engine/ui/Text.h"

namespace engine {

std::vector<TextRun> Text::runs() const {
    if (richText) {
        return ParseRichText(text, color);
    }
    // Matches the parser, which gives no empty runs.
    if (text.empty()) {
        return {};
    }
    return {TextRun{text, color}};
}

std::string Text::displayedText() const {
    return richText ? StripRichText(text) : text;
}

}  // namespace engine
