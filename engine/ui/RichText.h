#pragma once
// Colour markup in labels: <color=#RRGGBB> or <color=#RRGGBBAA> colours the text up to the
// matching </color>. Tags nest; a tag left open colours the rest of the text. Anything else in
// angle brackets (other tags, a malformed colour, a </color> with nothing open) is shown as
// written, so a typo in a label is visible rather than silently eaten.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

/// The text split into runs of one colour each, in order; `baseColor` outside every tag.
/// Neighbouring runs never share a colour and no run is empty.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor);

/// The text as shown, without its colour tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
