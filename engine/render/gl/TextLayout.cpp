/*
 * Turns coloured UTF-8 spans into positioned glyph quads, and searches for the largest font size
 * that fits a box. LayoutText decodes the spans into one flat character array, has LineBreaker cut
 * it into index ranges, then walks each range with a pen. Breaking works in line heights (box
 * width divided by font size); only the placing step scales to pixels. BestFitFontSize repeats
 * that whole layout for each size it tries.
 */
#include "engine/render/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Tolerance for rounding, so that a line exactly as wide as its box still fits. LineBreaker
// applies it in line heights, BestFitFontSize in pixels.
constexpr float kFitSlack = 1e-3f;

struct StyledChar {
    char32_t codepoint;
    Color color;
};

struct Line {
    std::size_t begin, end;  // [begin, end) into the characters
};

// Decodes one UTF-8 sequence at `i`, moving `i` past it.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead's top bits tell how many bytes follow: 0xC3 is 110 00011, so one does. A stray
    // continuation byte gives 0 and is replaced on its own.
    const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || i + extra >= text.size()) {
        ++i;
        return U'\uFFFD';
    }
    // Keeps the payload bits of the lead. C3 A9 starts with 0x03, then (0x03 << 6) | 0x29 gives
    // 0xE9.
    char32_t value = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // The offending byte is not consumed, since it may start a valid character.
            i += k;
            return U'\uFFFD';
        }
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return value;
}

// Keeps references to the face and the characters, so both must outlive it. splitWord() has its
// answer only after Break() has run.
class LineBreaker {
public:
    LineBreaker(const FontFace& face, const std::vector<StyledChar>& chars, float maxWidth,
                bool wrap)
        : face_(face), chars_(chars), maxWidth_(maxWidth), wrap_(wrap) {
        // Pen positions from the first character, so that any stretch is measured at once: a
        // long label measured stretch by stretch would cost its length squared.
        pens_.resize(chars_.size() + 1);
        trailingSpaces_.resize(chars_.size() + 1);
        double pen = 0;
        for (std::size_t i = 0; i < chars_.size(); ++i) {
            if (i > 0) {
                pen += KerningBefore(i);
            }
            if (const GlyphInfo* glyph = face_.Find(chars_[i].codepoint)) {
                pen += glyph->advance;
            }
            pens_[i + 1] = pen;
            trailingSpaces_[i + 1] = chars_[i].codepoint == U' ' ? trailingSpaces_[i] + 1 : 0;
        }
    }

    /// Width of [begin, end) without trailing spaces, in line heights.
    float Width(std::size_t begin, std::size_t end) const {
        // Never steps back past `begin`, so a stretch of nothing but spaces measures 0.
        end -= std::min(end - begin, trailingSpaces_[end]);
        if (end == begin) {
            return 0.0f;
        }
        // The pair kerning before `begin` belongs to the stretch before it.
        const double before = begin > 0 ? KerningBefore(begin) : 0.0;
        return static_cast<float>(pens_[end] - pens_[begin] - before);
    }

    // A newline ends a paragraph and belongs to no line. The loop runs one step past the last
    // character to close the final paragraph, so empty text gives one empty line and "a\n" gives
    // two.
    std::vector<Line> Break() {
        std::vector<Line> lines;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= chars_.size(); ++i) {
            if (i == chars_.size() || chars_[i].codepoint == U'\n') {
                BreakParagraph(start, i, lines);
                start = i + 1;
            }
        }
        return lines;
    }

    bool splitWord() const { return splitWord_; }

private:
    bool Fits(std::size_t begin, std::size_t end) const {
        return !wrap_ || Width(begin, end) <= maxWidth_ + kFitSlack;
    }

    double KerningBefore(std::size_t i) const {
        return face_.Kerning(chars_[i - 1].codepoint, chars_[i].codepoint);
    }

    // Greedy fill: [lineBegin, lineEnd) is accepted so far, and the next word is tried together
    // with it. With every advance 0.5, no kerning and a limit of 2, "aaa bbb" accepts "aaa" (1.5),
    // refuses the whole (3.5) and yields [0, 3) and [4, 7); the space between is in neither.
    void BreakParagraph(std::size_t begin, std::size_t end, std::vector<Line>& lines) {
        std::size_t lineBegin = begin, lineEnd = begin, i = begin;
        std::size_t wordEnd = begin;  // the end of the last word found
        bool firstLine = true;
        while (i < end) {
            std::size_t wordStart = i;
            while (wordStart < end && chars_[wordStart].codepoint == U' ') {
                ++wordStart;
            }
            // Inside a word that was split, its end is known: a long word is scanned once.
            if (wordStart >= wordEnd) {
                wordEnd = wordStart;
                while (wordEnd < end && chars_[wordEnd].codepoint != U' ') {
                    ++wordEnd;
                }
            }
            if (wordStart == wordEnd) {
                break;  // only trailing spaces are left
            }
            if (lineEnd == lineBegin && !firstLine) {
                lineBegin = lineEnd = wordStart;  // a wrapped line does not start with spaces
            }
            if (Fits(lineBegin, wordEnd)) {
                lineEnd = i = wordEnd;
            } else if (lineEnd > lineBegin) {
                lines.push_back({lineBegin, lineEnd});
                firstLine = false;
                lineBegin = lineEnd = i = wordStart;
            } else {
                // At least one character is taken even when it is too wide, or the loop would
                // never advance. With the same numbers "aaaaa" is cut after four (2.0).
                std::size_t cut = lineBegin + 1;
                while (cut < wordEnd && Fits(lineBegin, cut + 1)) {
                    ++cut;
                }
                splitWord_ = true;
                lines.push_back({lineBegin, cut});
                firstLine = false;
                lineBegin = lineEnd = i = cut;
            }
        }
        lines.push_back({lineBegin, lineEnd});
    }

    const FontFace& face_;
    const std::vector<StyledChar>& chars_;
    float maxWidth_;
    bool wrap_;
    bool splitWord_ = false;
    std::vector<double> pens_;                 // pen after each character, from the first
    std::vector<std::size_t> trailingSpaces_;  // spaces ending just before each position
};

std::vector<StyledChar> Decode(std::span<const TextSpan> spans) {
    std::vector<StyledChar> chars;
    for (const TextSpan& span : spans) {
        for (std::size_t i = 0; i < span.text.size();) {
            const char32_t codepoint = DecodeOne(span.text, i);
            // Dropping carriage returns makes "\r\n" a single break with no stray glyph.
            if (codepoint != U'\r') {
                chars.push_back({codepoint, span.color});
            }
        }
    }
    return chars;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(DecodeOne(text, i));
    }
    return out;
}

TextLayoutResult LayoutText(const FontFace& face, std::span<const TextSpan> spans,
                            const TextStyle& style) {
    TextLayoutResult result;
    const float size = style.fontSize;
    // Also keeps the division by `size` below from meeting zero.
    if (size <= 0) {
        return result;
    }
    const std::vector<StyledChar> chars = Decode(spans);
    LineBreaker breaker(face, chars, style.boxSize.x / size, style.wrap);
    const std::vector<Line> lines = breaker.Break();
    result.lineCount = static_cast<int>(lines.size());
    result.splitWord = breaker.splitWord();

    const float blockHeight = size * static_cast<float>(lines.size());
    // Anchor y 1 aligns the tops of block and box, 0 their bottoms. In a box 100 high, two lines
    // of size 20 make a block of 40, so 0.5 puts its top at 70; with an ascent of 0.8 the
    // baselines are 54 and 34.
    const float blockTop = style.anchor.y * style.boxSize.y + (1.0f - style.anchor.y) * blockHeight;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float width = breaker.Width(line.begin, line.end) * size;
        result.width = std::max(result.width, width);
        const float baseline = blockTop - (static_cast<float>(l) + face.ascent) * size;
        float pen = style.anchor.x * (style.boxSize.x - width);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) {
                pen += face.Kerning(chars[i - 1].codepoint, chars[i].codepoint) * size;
            }
            const GlyphInfo* glyph = face.Find(chars[i].codepoint);
            if (!glyph) {
                // A character the face lacks takes no advance, as in LineBreaker's pens, so
                // measured and placed widths agree.
                continue;
            }
            if (glyph->visible()) {
                const Vector2 origin{pen, baseline};
                result.glyphs.push_back({origin + glyph->quadMin * size,
                                         origin + glyph->quadMax * size, glyph->uvMin, glyph->uvMax,
                                         chars[i].color});
            }
            pen += glyph->advance * size;
        }
    }
    return result;
}

float BestFitFontSize(const FontFace& face, std::span<const TextSpan> spans, const TextStyle& style,
                      float minSize) {
    const auto fits = [&](float size) {
        TextStyle trial = style;
        trial.fontSize = size;
        TextLayoutResult layout = LayoutText(face, spans, trial);
        return !layout.splitWord && size * layout.lineCount <= style.boxSize.y + kFitSlack &&
               layout.width <= style.boxSize.x + kFitSlack;
    };
    if (fits(style.fontSize)) {
        return style.fontSize;
    }
    // Whole sizes only: `low` fits (or is the floor), `high` does not.
    int low = static_cast<int>(std::max(1.0f, minSize));
    // Rounding up lets 36 be tried when 36.5 has failed; `high` itself is never tried.
    int high = static_cast<int>(std::ceil(style.fontSize));
    if (high <= low) {
        return static_cast<float>(low);
    }
    // Halving relies on smaller text fitting wherever larger text does. Going from 4 and 36 takes
    // five layouts.
    while (high - low > 1) {  // low fits (or is the floor), high does not
        const int mid = (low + high) / 2;
        if (fits(static_cast<float>(mid))) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return static_cast<float>(low);
}

}  // namespace engine
