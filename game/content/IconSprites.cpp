// Interface sprites and icons. Glyph icons are white with a soft shadow so an image can tint
// them; coins and stars carry their own gold.
#include <cmath>
#include <functional>
#include <map>

#include "game/content/Distance.h"
#include "game/content/GameSprites.h"
#include "game/content/Palette.h"
#include "game/content/RecipeTable.h"
#include "game/content/SpritePainter.h"

namespace {

using distance::Vector2;
using paint::Color;
using paint::Picture;

// Pictures and glyphs are functions of a point in a unit square, with y growing upwards, so this
// is the middle at whatever pixel size the sprite is drawn. Shapes are signed distances, negative
// inside: subtracting a little grows and rounds a shape, adding a little shrinks it.
constexpr Vector2 kCentre{0.5f, 0.5f};

// --- Panels -------------------------------------------------------------------------------

Picture Panel() {
    // The 64 is the pixel size "ui/panel" has in Recipes: 24 / 64 gives a corner radius of 0.375
    // of the width. If either changes alone, the corners no longer span kPanelBorder pixels and a
    // slicing image would stretch them.
    const float radius = static_cast<float>(kPanelBorder) / 64.0f;
    return [radius](Vector2 p) {
        return paint::Fill(Color::Clear(), distance::Box(p, kCentre, {0.5f, 0.5f}, radius),
                           Color::White());
    };
}

// A raised face: the lowest band is a shade darker, so a tinted button reads as pressable.
Picture Button() {
    // Tied to the 64 pixel size in Recipes, as in Panel.
    const float radius = static_cast<float>(kPanelBorder) / 64.0f;
    return [radius](Vector2 p) {
        const float body = distance::Box(p, kCentre, {0.5f, 0.5f}, radius);
        // The face covers y from 0.12 to 1, so the grey body painted first shows only along the
        // bottom 0.12, nearly 8 of the 64 pixels.
        const float face = distance::Box(p, {0.5f, 0.56f}, {0.5f, 0.44f}, radius);
        Color c = paint::Fill(Color::Clear(), body, Color(0.78f, 0.78f, 0.8f));
        return paint::Fill(c, face, Color::White());
    };
}

Picture Disc() {
    return [](Vector2 p) {
        return paint::Fill(Color::Clear(), distance::Circle(p, kCentre, 0.5f), Color::White());
    };
}

// --- Glyphs -------------------------------------------------------------------------------

float Speaker(Vector2 p) {
    // The box ends at x = 0.32 and the cone starts at 0.27, and this overlap joins them into one
    // outline without a seam.
    const float box = distance::Box(p, {0.24f, 0.5f}, {0.08f, 0.11f}, 0.02f);
    const float cone =
        distance::Polygon(p, {{0.27f, 0.39f}, {0.46f, 0.24f}, {0.46f, 0.76f}, {0.27f, 0.61f}}) -
        0.015f;
    return distance::Union(box, cone);
}

float SoundOn(Vector2 p) {
    // Both arcs are centred on the middle of the cone's wide edge, so they seem to spread from it.
    // Angles are in degrees anticlockwise from the right, which makes -50 to 50 a fan opening
    // rightwards.
    const float inner = distance::Arc(p, {0.46f, 0.5f}, 0.14f, 0.04f, -50.0f, 50.0f);
    const float outer = distance::Arc(p, {0.46f, 0.5f}, 0.28f, 0.04f, -50.0f, 50.0f);
    return distance::Union(Speaker(p), distance::Union(inner, outer));
}

float SoundOff(Vector2 p) {
    const float a = distance::Segment(p, {0.6f, 0.38f}, {0.82f, 0.62f}, 0.045f);
    const float b = distance::Segment(p, {0.6f, 0.62f}, {0.82f, 0.38f}, 0.045f);
    return distance::Union(Speaker(p), distance::Union(a, b));
}

float Phone(Vector2 p) {
    const float body = distance::Box(p, kCentre, {0.15f, 0.27f}, 0.06f);
    // The screen's centre is 0.02 above the body's, which leaves a margin of 0.1 below it but only
    // 0.06 above.
    const float screen = distance::Box(p, {0.5f, 0.52f}, {0.095f, 0.19f}, 0.02f);
    return distance::Subtract(body, screen);
}

// Two short zigzags either side of the phone.
float Buzz(Vector2 p) {
    // Larger than any distance in the unit square, so the first Union simply takes the first
    // segment.
    float d = 1e9f;
    for (float side : {-1.0f, 1.0f}) {
        // The side's sign flips both the position (x = 0.25 or 0.75) and the first swing of the
        // zigzag, so the two sides mirror each other.
        const float x = 0.5f + side * 0.25f;
        const float w = side * 0.045f;
        const Vector2 zig[] = {
            {x, 0.36f}, {x + w, 0.43f}, {x - w, 0.5f}, {x + w, 0.57f}, {x, 0.64f}};
        for (int i = 0; i + 1 < 5; ++i) {
            d = distance::Union(d, distance::Segment(p, zig[i], zig[i + 1], 0.025f));
        }
    }
    return d;
}

float VibrationOn(Vector2 p) {
    return distance::Union(Phone(p), Buzz(p));
}

// A slash across the phone, with a gap cut round it so it stays readable.
float VibrationOff(Vector2 p) {
    const Vector2 a{0.22f, 0.2f}, b{0.78f, 0.8f};
    const float slash = distance::Segment(p, a, b, 0.04f);
    const float gap = distance::Segment(p, a, b, 0.085f);
    // The gap must be cut before the slash is added, since cutting afterwards would remove the
    // slash too. It is 0.045 wider than the slash on either side, and that strip stays clear.
    return distance::Union(distance::Subtract(VibrationOn(p), gap), slash);
}

// Eight teeth: the point is turned into the first tooth's eighth of the turn, so one box serves.
float Gear(Vector2 p) {
    const Vector2 d = p - kCentre;
    const float eighth = 3.14159265f / 4.0f;
    // With x passed first, the angle is measured from straight up instead of from the right, so
    // zero falls on the tooth box drawn above the centre. A point 50 degrees round is nearest to
    // the tooth at 45 degrees.
    const float angle = std::atan2(d.x, d.y);
    const float nearestTooth = std::round(angle / eighth) * eighth;
    // Turn takes degrees, while the angles above are in radians.
    const Vector2 q = distance::Turn(p, kCentre, -nearestTooth * 180.0f / 3.14159265f);
    // The tooth spans y from 0.7 to 0.9 and the body circle reaches 0.8, so half of the tooth is
    // sunk in the body and half sticks out.
    const float teeth = distance::Box(q, {0.5f, 0.8f}, {0.075f, 0.1f}, 0.025f);
    const float body = distance::Union(distance::Circle(p, kCentre, 0.3f), teeth);
    return distance::Subtract(body, distance::Circle(p, kCentre, 0.13f));
}

float Skull(Vector2 p) {
    const float cranium = distance::Circle(p, {0.5f, 0.56f}, 0.3f);
    const float jaw = distance::Box(p, {0.5f, 0.29f}, {0.17f, 0.12f}, 0.05f);
    // Cranium and jaw are joined first, so that the eyes, nose and teeth below are cut from one
    // solid shape.
    float d = distance::Union(cranium, jaw);
    d = distance::Subtract(d, distance::Circle(p, {0.385f, 0.54f}, 0.075f));
    d = distance::Subtract(d, distance::Circle(p, {0.615f, 0.54f}, 0.075f));
    d = distance::Subtract(d,
                           distance::Polygon(p, {{0.5f, 0.45f}, {0.455f, 0.37f}, {0.545f, 0.37f}}));
    for (float x : {0.44f, 0.5f, 0.56f}) {
        // The slits start at y = 0.16, just below the jaw's lower edge at 0.17, so they cut
        // through that edge and leave separate teeth.
        d = distance::Subtract(d, distance::Segment(p, {x, 0.16f}, {x, 0.26f}, 0.014f));
    }
    return d;
}

// Points down, at what the tutorial wants pressed.
float Arrow(Vector2 p) {
    const float shaft = distance::Box(p, {0.5f, 0.66f}, {0.1f, 0.22f}, 0.03f);
    // The head's base at y = 0.48 lies above the shaft's lower end at 0.44, so the two overlap.
    const float head = distance::Polygon(p, {{0.2f, 0.48f}, {0.8f, 0.48f}, {0.5f, 0.12f}}) - 0.02f;
    return distance::Union(shaft, head);
}

// An arrow running anticlockwise round a circle with a gap at the top right.
float Restart(Vector2 p) {
    const float radius = 0.27f;
    // 405 degrees is 45 degrees after a full turn: the arc runs anticlockwise from 110 for 295
    // degrees and leaves the gap between 45 and 110.
    const float ring = distance::Arc(p, kCentre, radius, 0.055f, 110.0f, 405.0f);
    const float end = 45.0f * 3.14159265f / 180.0f;
    const Vector2 radial{std::cos(end), std::sin(end)};
    // The radial direction turned a quarter anticlockwise, which is the way the arc is heading at
    // its end. The head's base lies across the ring along the radial and its tip points along this
    // tangent, about 27 degrees into the gap. The end angle above must match the arc's last angle,
    // or the head comes off the ring.
    const Vector2 tangent{-radial.y, radial.x};
    const Vector2 at = kCentre + radial * radius;
    const float head =
        distance::Polygon(p, {at + radial * 0.13f, at + tangent * 0.14f, at - radial * 0.13f}) -
        0.01f;
    return distance::Union(ring, head);
}

// A half turn over the top with its head pointing back to the left: take the last move back.
float Undo(Vector2 p) {
    const float radius = 0.22f;
    const Vector2 centre{0.54f, 0.46f};
    const float ring = distance::Arc(p, centre, radius, 0.055f, -60.0f, 180.0f);
    // The arc ends at 180 degrees, its leftmost point (0.32, 0.46). An anticlockwise run heads
    // straight down there, so the head's tip lies 0.15 below that point.
    const Vector2 at = centre + Vector2(-radius, 0.0f);
    const float head =
        distance::Polygon(p, {at + Vector2(-0.14f, 0.02f), at + Vector2(0.14f, 0.02f),
                              at + Vector2(0.0f, -0.15f)}) -
        0.01f;
    return distance::Union(ring, head);
}

// A light bulb: the round glass, its neck and two bands of the screw.
float Bulb(Vector2 p) {
    const float glass = distance::Circle(p, {0.5f, 0.58f}, 0.2f);
    // The neck reaches up to y = 0.44, past the bottom of the glass at 0.38, so the two run
    // together.
    const float neck = distance::Box(p, {0.5f, 0.36f}, {0.09f, 0.08f}, 0.02f);
    const float bands = distance::Union(distance::Box(p, {0.5f, 0.25f}, {0.08f, 0.025f}, 0.015f),
                                        distance::Box(p, {0.5f, 0.19f}, {0.06f, 0.02f}, 0.015f));
    return distance::Union(distance::Union(glass, neck), bands);
}

// A quaver: a round head, its stem and a flag.
float Note(Vector2 p) {
    const float head = distance::Circle(p, {0.4f, 0.3f}, 0.11f);
    // The stem rises from the height of the head's centre, at its right edge: the head ends at x =
    // 0.51 and the stem stands at 0.5.
    const float stem = distance::Segment(p, {0.5f, 0.3f}, {0.5f, 0.78f}, 0.035f);
    const float flag = distance::Segment(p, {0.5f, 0.78f}, {0.7f, 0.6f}, 0.035f);
    return distance::Union(head, distance::Union(stem, flag));
}

float NoteOff(Vector2 p) {
    // The slash is laid straight over the note, without the cleared gap that VibrationOff cuts.
    return distance::Union(Note(p), distance::Segment(p, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.04f));
}

// Two waves for movement on; one still line for reduced motion.
float Waves(Vector2 p) {
    float d = 1e9f;
    // Each row is a crest on the left and a trough on the right. The arc centres are 0.28 apart,
    // twice the radius, so one curve leaves off near x = 0.5 where the next begins. Every arc
    // stops 20 degrees short of a half circle.
    for (float y : {0.38f, 0.62f}) {
        d = distance::Union(d, distance::Arc(p, {0.36f, y}, 0.14f, 0.035f, 20.0f, 160.0f));
        d = distance::Union(d, distance::Arc(p, {0.64f, y}, 0.14f, 0.035f, 200.0f, 340.0f));
    }
    return d;
}

float StillLine(Vector2 p) {
    return distance::Segment(p, {0.22f, 0.5f}, {0.78f, 0.5f}, 0.04f);
}

float Check(Vector2 p) {
    const float shortStroke = distance::Segment(p, {0.24f, 0.52f}, {0.42f, 0.32f}, 0.07f);
    // Starts at the very point where the short stroke ends, so the corner is closed.
    const float longStroke = distance::Segment(p, {0.42f, 0.32f}, {0.78f, 0.72f}, 0.07f);
    return distance::Union(shortStroke, longStroke);
}

// --- Gold ---------------------------------------------------------------------------------

// A coin face: dark rim, gold face lit from the top left, an engraved ring and star.
Picture CoinFace(float radius) {
    // The measures below are given for a coin of radius 0.5 and scaled to the real one: radius
    // 0.46 gives 0.92, so the star's outer radius becomes 0.184.
    const float scale = radius / 0.5f;
    const std::vector<Vector2> star =
        distance::Star(kCentre + Vector2(0.0f, -0.01f) * scale, 0.2f * scale, 0.085f * scale, 5);
    // The corners are worked out once above and copied into the picture, which is evaluated point
    // by point after this function has returned. Capturing by reference would leave it with dead
    // locals.
    return [=](Vector2 p) {
        Color c =
            paint::Fill(Color::Clear(), distance::Circle(p, kCentre, radius), palette::kGoldDark);
        const float face = distance::Circle(p, kCentre, radius * 0.86f);
        // The light is 0.5 at the centre and reaches its limits about half a radius away along the
        // diagonal. The brightness below therefore runs from 0.92 at the lower right through 1.01
        // in the middle to 1.1 at the upper left.
        const float light =
            engine::math::Clamp01(0.5f + glm::dot(p - kCentre, Vector2(-0.7f, 0.7f)) / radius);
        c = paint::Fill(c, face, paint::Shade(palette::kGold, 0.92f + 0.18f * light));
        const float ring =
            distance::Outline(distance::Circle(p, kCentre, radius * 0.66f), 0.014f * scale);
        c = paint::Fill(c, ring, paint::Faded(palette::kGoldDark, 0.7f));
        c = paint::Fill(c, distance::Polygon(p, star), paint::Faded(palette::kGoldDark, 0.85f));
        // The shine lies at 0.76 of the radius, between the engraved ring at 0.66 and the rim
        // starting at 0.86, on the lit upper left.
        const float shine =
            distance::Arc(p, kCentre, radius * 0.76f, 0.025f * scale, 110.0f, 160.0f);
        return paint::Fill(c, shine, paint::Faded(Color::White(), 0.7f));
    };
}

Picture Coin() {
    return CoinFace(0.46f);
}

Picture StarIcon(Color fill, Color rim) {
    const std::vector<Vector2> corners = distance::Star({0.5f, 0.47f}, 0.48f, 0.22f, 5);
    return [fill, rim, corners](Vector2 p) {
        // The star is shrunk by 0.02 and the rim grown back by as much, so the rim follows the
        // outline given by the corners. The fill starts 0.07 inside that outline.
        const float star = distance::Polygon(p, corners) + 0.02f;
        const float inner = star + 0.05f;
        Color c = paint::Fill(Color::Clear(), star - 0.02f, rim);
        // Rises from 0 at y = 0.2 to 1 at y = 0.8, so the fill brightens upwards from 0.9 to 1.15.
        const float light = engine::math::Clamp01((p.y - 0.2f) / 0.6f);
        return paint::Fill(c, inner, paint::Shade(fill, 0.9f + 0.25f * light));
    };
}

Picture CoinParticle() {
    return CoinFace(0.44f);
}

// A four-point glint with a soft halo; white so particle colours can tint it.
Picture Sparkle() {
    const std::vector<Vector2> glint = distance::Star(kCentre, 0.48f, 0.07f, 4);
    return [glint](Vector2 p) {
        const float r = glm::length(p - kCentre);
        // The halo's strength is 0.45 at the centre, about 0.11 at r = 0.21 and zero from 0.42 on,
        // before the picture's edge, so no square border shows. The clamp must come before the
        // power: squaring the negative values further out would light up the corners.
        Color c = paint::Faded(Color::White(),
                               0.45f * std::pow(engine::math::Clamp01(1.0f - r / 0.42f), 2.0f));
        return paint::Fill(c, distance::Polygon(p, glint), Color::White());
    };
}

// How to draw one square sprite. The picture is built by a call to make, so filling the table
// draws nothing.
struct IconRecipe {
    // Width and height in pixels.
    int size;
    std::function<Picture()> make;
};

// The one table behind both the list of names and the drawing: an entry added here is also
// registered by RegisterGameSprites. Glyph entries wrap a bare distance function, while the others
// supply pictures with their own colours. The sizes of "ui/panel" and "ui/button" must agree with
// the 64 in their functions.
const std::map<std::string, IconRecipe>& Recipes() {
    static const std::map<std::string, IconRecipe> recipes{
        {"ui/panel", {64, Panel}},
        {"ui/button", {64, Button}},
        {"ui/circle", {kIconSize, Disc}},
        {"icon/sound_on", {kIconSize, [] { return paint::Glyph(SoundOn); }}},
        {"icon/sound_off", {kIconSize, [] { return paint::Glyph(SoundOff); }}},
        {"icon/vibration_on", {kIconSize, [] { return paint::Glyph(VibrationOn); }}},
        {"icon/vibration_off", {kIconSize, [] { return paint::Glyph(VibrationOff); }}},
        {"icon/settings", {kIconSize, [] { return paint::Glyph(Gear); }}},
        {"icon/coin", {kIconSize, Coin}},
        {"icon/star", {kIconSize, [] { return StarIcon(palette::kGold, palette::kGoldDark); }}},
        {"icon/star_empty",
         {kIconSize,
          [] { return StarIcon(palette::kEmptyStar, paint::Shade(palette::kEmptyStar, 0.6f)); }}},
        {"icon/skull", {kIconSize, [] { return paint::Glyph(Skull); }}},
        {"icon/arrow", {kIconSize, [] { return paint::Glyph(Arrow); }}},
        {"icon/restart", {kIconSize, [] { return paint::Glyph(Restart); }}},
        {"icon/check", {kIconSize, [] { return paint::Glyph(Check); }}},
        {"icon/undo", {kIconSize, [] { return paint::Glyph(Undo); }}},
        {"icon/music_on", {kIconSize, [] { return paint::Glyph(Note); }}},
        {"icon/music_off", {kIconSize, [] { return paint::Glyph(NoteOff); }}},
        {"icon/motion_on", {kIconSize, [] { return paint::Glyph(Waves); }}},
        {"icon/motion_off", {kIconSize, [] { return paint::Glyph(StillLine); }}},
        {"icon/hint", {kIconSize, [] { return paint::Glyph(Bulb); }}},
        {"fx/coin_particle", {64, CoinParticle}},
        {"fx/sparkle", {64, Sparkle}},
    };
    return recipes;
}

}  // namespace

const std::vector<std::string>& IconSpriteNames() {
    static const std::vector<std::string> names = content::RecipeNames(Recipes());
    return names;
}

std::shared_ptr<engine::Sprite> MakeIconSprite(const std::string& name) {
    const auto& recipe = content::RecipeNamed(Recipes(), name, "icon");
    // The picture is made afresh on every call, and the one size serves as both width and height.
    return paint::Render(name, recipe.size, recipe.size, recipe.make());
}
