/*
 * Turns two font files into one packed picture of signed distances plus metrics for each face.
 * Bake drives the steps: read the files, Open and Measure each face, make the distance bitmaps on
 * several threads, Pack them, copy them in and fill in each glyph's quad and texture coordinates.
 * Measure must come before MakeBitmap, which uses the scale and spread it sets. The font bytes
 * must outlive the bakers, because stb_truetype keeps a pointer to them instead of a copy.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/core/Parallel.h"

namespace engine {
namespace {

// One glyph on its way into the atlas. Measure fills in the style, codepoint and glyph index,
// MakeBitmap the size, offsets and pixels, and Pack the atlas position.
struct BakedBitmap {
    FontStyle style;
    char32_t codepoint;
    int width, height;
    int xOffset, yOffset;  // pixels from the pen to the bitmap's top-left corner, y down
    std::vector<std::uint8_t> pixels;
    int atlasX = 0, atlasY = 0;
    int glyph = 0;  // the font's index of the character
};

// An empty file counts as unreadable, so the font parser gets at least one byte.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

class FontBaker {
public:
    bool Open(const std::vector<unsigned char>& data) {
        // Index 0 is the first font of a collection or the only one of a plain file; data that is
        // no font gives a negative offset.
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info_, data.data(), offset)) {
            return false;
        }
        stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
        // Descent is negative below the baseline, so subtracting it adds its depth: ascent 1900,
        // descent -500 and gap 0 make a line of 2400 units. Open refuses a line of zero or less,
        // as every metric is divided by it.
        lineUnits_ = static_cast<float>(ascent_ - descent_ + lineGap_);
        return lineUnits_ > 0;
    }

    /// Metrics (in line heights) of every character the font has, in character order, and the
    /// glyphs whose distance bitmaps are still to be made (MakeBitmap).
    void Measure(FontStyle style, const GlyphAtlasOptions& options, FontFace& face,
                 std::vector<BakedBitmap>& bitmaps) {
        scale_ = static_cast<float>(options.linePixels) / lineUnits_;
        spread_ = options.spread;
        face.ascent = static_cast<float>(ascent_) / lineUnits_;
        for (char32_t codepoint : GlyphAtlas::Characters()) {
            const int glyph = stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
            // Glyph 0 is the font's sign for a missing character. Such characters are left out of
            // the face, except '?', which gets an entry even then because it is the fallback.
            if (glyph == 0 && codepoint != U'?') {
                continue;
            }
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
            GlyphInfo metrics;
            metrics.advance = static_cast<float>(advance) / lineUnits_;
            // The advance is stored before it is known whether the glyph has a picture, so a space
            // still moves the pen after its empty bitmap is dropped.
            face.Add(codepoint, metrics);
            BakedBitmap bitmap{style, codepoint, 0, 0, 0, 0, {}};
            bitmap.glyph = glyph;
            bitmaps.push_back(std::move(bitmap));
        }
        BakeKerning(face);
    }

    /// The distance bitmap of one measured glyph; empty pixels when the glyph draws nothing.
    /// Reads the font only, so glyphs can be made on several threads at once.
    void MakeBitmap(BakedBitmap& bitmap) const {
        constexpr float kEdge = 128.0f;
        // The value falls from 128 on the edge to 0 at the full spread. With a spread of 5 each
        // pixel outside costs 25.6, so 2 pixels out is about 77.
        const float distanceScale = kEdge / static_cast<float>(spread_);
        unsigned char* sdf = stbtt_GetGlyphSDF(
            &info_, scale_, bitmap.glyph, spread_, static_cast<unsigned char>(kEdge), distanceScale,
            &bitmap.width, &bitmap.height, &bitmap.xOffset, &bitmap.yOffset);
        // A glyph without an outline gives null; its pixels stay empty, and MakeBitmaps removes it
        // by that.
        if (sdf) {
            bitmap.pixels.assign(sdf, sdf + bitmap.width * bitmap.height);
            stbtt_FreeSDF(sdf, nullptr);
        }
    }

private:
    // Pairs among the plain Latin letters, digits and punctuation: the text the game shows.
    void BakeKerning(FontFace& face) {
        for (char32_t left = 33; left < 127; ++left) {
            const int leftGlyph = stbtt_FindGlyphIndex(&info_, static_cast<int>(left));
            for (char32_t right = 33; right < 127; ++right) {
                const int rightGlyph = stbtt_FindGlyphIndex(&info_, static_cast<int>(right));
                const int kern = stbtt_GetGlyphKernAdvance(&info_, leftGlyph, rightGlyph);
                // Of the 94 * 94 = 8836 pairs only those with an adjustment are stored.
                if (kern != 0) {
                    face.AddKerning(left, right, static_cast<float>(kern) / lineUnits_);
                }
            }
        }
    }

    stbtt_fontinfo info_{};
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float lineUnits_ = 0;
    float scale_ = 1;
    int spread_ = 1;
};

// The distance fields are most of a windowed start: the glyphs of both faces are shared out
// over a few threads. Each glyph is made on its own, so the atlas is the same however many.
void MakeBitmaps(const FontBaker (&bakers)[2], std::vector<BakedBitmap> (&bitmaps)[2]) {
    // These pointers reach into the vectors, which must not grow or shrink until the workers are
    // done.
    std::vector<BakedBitmap*> work;
    for (std::vector<BakedBitmap>& face : bitmaps) {
        for (BakedBitmap& b : face) {
            work.push_back(&b);
        }
    }
    std::atomic<std::size_t> next{0};
    // Each worker claims the next free index, so no two threads write the same bitmap, and a slow
    // glyph does not hold up a fixed share of others.
    auto run = [&] {
        for (std::size_t i = next++; i < work.size(); i = next++) {
            // The style doubles as the index of the baker, so the bakers must stand in FontStyle
            // order.
            bakers[static_cast<int>(work[i]->style)].MakeBitmap(*work[i]);
        }
    };
    constexpr unsigned kMaxThreads = 8;
    RunShares(WorkerCount(kMaxThreads), [&](unsigned, unsigned) { run(); });
    for (std::vector<BakedBitmap>& face : bitmaps) {
        std::erase_if(face, [](const BakedBitmap& b) { return b.pixels.empty(); });
    }
}

// Shelf packing, tallest first; returns the height used.
int Pack(std::vector<BakedBitmap>& bitmaps, int width) {
    std::vector<BakedBitmap*> order;
    for (BakedBitmap& b : bitmaps) {
        order.push_back(&b);
    }
    // Only the pointers are sorted, and equal heights keep their order, so the same glyphs give
    // the same layout.
    std::stable_sort(order.begin(), order.end(), [](const BakedBitmap* a, const BakedBitmap* b) {
        return a->height > b->height;
    });
    // Starting at 1 and stepping by one extra pixel leaves a gap around each bitmap, so linear
    // filtering does not pick up a neighbour.
    int x = 1, y = 1, shelf = 0;
    for (BakedBitmap* b : order) {
        // With a width of 1024 and x at 1000, a bitmap 30 wide would need 1031, so it opens a new
        // shelf below the tallest bitmap of this one.
        if (x + b->width + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        b->atlasX = x;
        b->atlasY = y;
        x += b->width + 1;
        shelf = std::max(shelf, b->height);
    }
    int height = 1;
    // Rounds the height up to a power of two: y 200 with a shelf of 50 needs 251 and gives 256.
    while (height < y + shelf + 1) {
        height *= 2;
    }
    return height;
}

}  // namespace

const std::vector<char32_t>& GlyphAtlas::Characters() {
    static const std::vector<char32_t> characters = [] {
        std::vector<char32_t> list;
        for (char32_t c = 32; c < 127; ++c) {
            list.push_back(c);
        }
        // Codes 127 to 159 are control characters, so the list jumps over them.
        for (char32_t c = 160; c < 256; ++c) {
            list.push_back(c);
        }
        // Dashes, quotes, bullet, ellipsis, euro, arrows, stars, ticks, hearts, play signs.
        for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                           0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x221E, 0x25B6, 0x25C0,
                           0x2605, 0x2606, 0x2665, 0x2713, 0x2714, 0x2717, 0xFFFD}) {
            list.push_back(c);
        }
        return list;
    }();
    return characters;
}

bool GlyphAtlas::Bake(const GlyphAtlasOptions& options) {
    std::vector<unsigned char> regular, bold;
    if (!ReadFile(options.regularPath, regular)) {
        error_ = "cannot read the font " + options.regularPath;
        return false;
    }
    // Only an unreadable bold file falls back to the regular one; a file that reads but does not
    // open as a font still fails the bake below.
    if (!ReadFile(options.boldPath, bold)) {
        bold = regular;
    }
    const std::vector<unsigned char>* files[2] = {&regular, &bold};
    FontBaker bakers[2];
    std::vector<BakedBitmap> faceBitmaps[2];
    for (int style = 0; style < 2; ++style) {
        if (!bakers[style].Open(*files[style])) {
            error_ = "not a font: " + (style == 0 ? options.regularPath : options.boldPath);
            return false;
        }
        faces_[style] = FontFace{};
        bakers[style].Measure(static_cast<FontStyle>(style), options, faces_[style],
                              faceBitmaps[style]);
    }
    MakeBitmaps(bakers, faceBitmaps);
    std::vector<BakedBitmap> bitmaps = std::move(faceBitmaps[0]);
    bitmaps.insert(bitmaps.end(), std::make_move_iterator(faceBitmaps[1].begin()),
                   std::make_move_iterator(faceBitmaps[1].end()));
    width_ = options.width;
    height_ = Pack(bitmaps, width_);
    // Zero means far outside any glyph, so the gaps between bitmaps stay blank.
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    const float line = static_cast<float>(options.linePixels);
    for (const BakedBitmap& b : bitmaps) {
        for (int row = 0; row < b.height; ++row) {
            std::memcpy(&pixels_[static_cast<std::size_t>(b.atlasY + row) * width_ + b.atlasX],
                        &b.pixels[static_cast<std::size_t>(row) * b.width], b.width);
        }
        FontFace& face = faces_[static_cast<int>(b.style)];
        // Measure has already added this character, which the dereference relies on. Working on a
        // copy of its entry keeps the advance while the quad is filled in.
        GlyphInfo glyph = *face.Find(b.codepoint);
        // Bitmap offsets run down and quads run up, hence the minus signs. With a line of 40, a
        // yOffset of -30 and a height of 36, the quad goes from -0.15 below the baseline to 0.75
        // above it.
        glyph.quadMin = {b.xOffset / line, -(b.yOffset + b.height) / line};
        glyph.quadMax = {(b.xOffset + b.width) / line, -b.yOffset / line};
        // The quad's lower edge takes the bitmap's last row, because row 0 of the atlas holds the
        // tops of glyphs.
        glyph.uvMin = {static_cast<float>(b.atlasX) / width_,
                       static_cast<float>(b.atlasY + b.height) / height_};
        glyph.uvMax = {static_cast<float>(b.atlasX + b.width) / width_,
                       static_cast<float>(b.atlasY) / height_};
        face.Add(b.codepoint, glyph);
    }
    error_.clear();
    return true;
}

}  // namespace engine
