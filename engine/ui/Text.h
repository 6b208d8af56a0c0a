#pragma once
// A label: a string in a font size, aligned to one of nine anchors of its rectangle, in its
// colour; with rich text on, colour tags in the string colour parts of it (see RichText.h).
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace engine {

class Text final : public Graphic {
public:
    std::string text;
    /// Canvas pixels from one line to the next.
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    /// Shrinking the text to fit its rectangle on the lines it is written in (never breaking
    /// it); off unless a scene turns it on.
    bool bestFit = false;

    /// The string as coloured runs, the label's colour outside every tag. Without rich text
    /// the whole string is one run, tags included.
    std::vector<TextRun> runs() const;
    /// The characters that are drawn (tags removed when rich text is on).
    std::string displayedText() const;

    template <class F>
    static void Fields(F& f) {
        f("color", &Graphic::color);
        f("raycastTarget", &Graphic::raycastTarget);
        f("text", &Text::text);
        f("fontSize", &Text::fontSize);
        f("alignment", &Text::alignment);
        f("richText", &Text::richText);
        f("bestFit", &Text::bestFit);
    }
};

}  // namespace engine
