/*
 * Turns a label string with colour tags into coloured runs in one pass from left to right. At each
 * '<' the tag reader decides whether a well-formed tag starts there; if so, the text gathered
 * since the last accepted tag is flushed in the colour on top of a stack, and the tag then pushes
 * or pops that stack. Whatever the reader refuses stays in the pending text and comes out as
 * written. Stripping runs the same parse and joins the runs, so the two cannot disagree about what
 * is a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view kOpenTag = "<color=";
constexpr std::string_view kCloseTag = "</color>";

// Only `text` is lowered, so `prefix` must be given in lower case, as both tag constants are.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::optional<Color> ParseHexColor(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    int bytes[4] = {0, 0, 0, 255};
    // Each step reads one pair of digits: "#FF8000" has 7 characters, so i takes 0, 2 and 4 and
    // gives 255, 128, 0, with alpha left at 255. The sizes let through above are odd, which keeps
    // value[i + 2] in range.
    for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
        const int high = HexValue(value[i + 1]);
        const int low = HexValue(value[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i / 2] = high * 16 + low;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

struct Tag {
    bool opens = false;
    std::size_t length = 0;
    Color color;
};

/// The colour tag starting at `text[0]` ('<'), if it is one.
std::optional<Tag> ReadTag(std::string_view text) {
    if (StartsWithNoCase(text, kCloseTag)) {
        return Tag{false, kCloseTag.size(), {}};
    }
    if (!StartsWithNoCase(text, kOpenTag)) {
        return std::nullopt;
    }
    const std::size_t end = text.find('>', kOpenTag.size());
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<Color> color = ParseHexColor(text.substr(kOpenTag.size(), end - kOpenTag.size()));
    if (!color) {
        return std::nullopt;
    }
    return Tag{true, end + 1, *color};
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> open;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        const Color color = open.empty() ? baseColor : open.back();
        // Joins text that a tag split without changing its colour: "a<color=#FF0000></color>b"
        // gives the single run "ab".
        if (!runs.empty() && runs.back().color == color) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::string(piece), color});
        }
    };
    std::size_t pieceStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::optional<Tag> tag = ReadTag(text.substr(i));
            // A closing tag counts only while a colour is open, which also keeps pop_back off an
            // empty stack.
            if (tag && (tag->opens || !open.empty())) {
                append(text.substr(pieceStart, i - pieceStart));
                if (tag->opens) {
                    open.push_back(tag->color);
                } else {
                    open.pop_back();
                }
                i += tag->length;
                pieceStart = i;
                continue;
            }
        }
        ++i;
    }
    append(text.substr(pieceStart));
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text, Color::White())) {
        plain += run.text;
    }
    return plain;
}

}  // namespace engine
