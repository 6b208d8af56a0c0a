/*
 * Registers small component types, by hand and through their own static Fields functions, then
 * checks the field lists and loads scene JSON to see the values land in the right members. The
 * tests share the registry behind Instance(), so a type registered in one test stays for the next,
 * and RegisterWindows relies on a repeat under the same name being accepted. Bad values are
 * expected to surface as an AssetError whose text gives the file, the JSON path and what was
 * expected there.
 */
#include "engine/assets/Registry.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetError.h"
#include "support/TestWorld.h"

namespace registry_test {

/// A block shape written as rows of text, '#' for a cell: the kind of shorthand a game adds.
struct Shape {
    // Pairs of row and column, both counted from zero, in reading order.
    std::vector<std::pair<int, int>> cells;
};

// Not an engine component, so its field has to be offered by WinWindow's own table.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};

struct Window : engine::Component {
    float fadeTime = 0.25f;
};

/// Component is not the first base here, so its address differs from the object's.
struct WinWindow : Listener, Window {
    int stars = 0;
    Shape shape;
};

/// Types that declare their own field tables, as the game's do.
class Dial : public engine::Component {
public:
    float turn = 0;

    template <class F>
    static void Fields(F& f) {
        f("turn", &Dial::turn);
    }
};

/// A dial without fields of its own: registering it takes its base's table.
class PlainDial : public Dial {};

class Gauge : public Dial {
public:
    int level() const { return level_; }
    int count() const { return count_; }
    const std::map<std::string, float>& marks() const { return marks_; }

    // Runs the base's table first, which puts turn ahead of the fields added here. Being a member,
    // it can name private members that registration code outside the class could not.
    template <class F>
    static void Fields(F& f) {
        Dial::Fields(f);
        // A setter in place of a data member: the parsed value goes through SetLevel.
        f("level", &Gauge::SetLevel);
        // The limit itself is allowed: 10 loads, 11 is refused.
        f("count", &Gauge::count_, engine::CountUpTo{"a count", 10});
        f("marks", &Gauge::marks_);
    }

private:
    // Scales the value so that a bypassed setter would show: 2 in the file must read back as 20.
    void SetLevel(int level) { level_ = level * 10; }

    int level_ = 0;
    int count_ = 0;
    std::map<std::string, float> marks_;
};

}  // namespace registry_test

// Has to be declared ahead of the Field call for shape, which instantiates it; C++ does not allow
// a specialization after its first implicit use.
template <>
struct engine::Codec<registry_test::Shape> {
    static void Read(const Json& j, registry_test::Shape& out, LoadContext& ctx) {
        std::vector<std::string> rows;
        Codec<std::vector<std::string>>::Read(j, rows, ctx);
        // Drops cells already there, so a read replaces the shape instead of adding to it.
        out.cells.clear();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Adds the row index to the error path until this pass ends, so a bad character in the
            // second row is reported at shape/1.
            auto scope = ctx.Enter(r);
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] == '#') {
                    out.cells.emplace_back(static_cast<int>(r), static_cast<int>(c));
                } else if (rows[r][c] != '.') {
                    ctx.Fail("expected rows of '#' and '.'");
                }
            }
        }
    }
};

namespace {

using namespace registry_test;

void RegisterWindows(engine::Registry& r) {
    r.Component<Window>("RegistryTestWindow").Field("fadeTime", &Window::fadeTime);
    // Inherits puts Window's fields ahead of those added here. The heard field gets a reader
    // function because &WinWindow::heard is a pointer to a member of Listener, not of WinWindow.
    r.Component<WinWindow>("RegistryTestWinWindow")
        .Inherits<Window>()
        .Field("stars", &WinWindow::stars)
        .Field("shape", &WinWindow::shape)
        .Field("heard", [](WinWindow& w, const engine::Json& j, engine::LoadContext& ctx) {
            engine::Codec<int>::Read(j, w.heard, ctx);
        });
}

TEST(Registry, RegisteringTwiceKeepsOneTableAndNamesStayWithTheirTypes) {
    engine::Registry& r = engine::Registry::Instance();
    RegisterWindows(r);
    RegisterWindows(r);
    EXPECT_EQ(r.Find("RegistryTestWinWindow")->FieldList(), "fadeTime, stars, shape, heard");
    EXPECT_EQ(r.NameOf(typeid(WinWindow)), "RegistryTestWinWindow");
    // A type keeps its first name and a name keeps its first type; breaking either is a
    // logic_error, not an AssetError.
    EXPECT_THROW(r.Component<Window>("RegistryTestOtherName"), std::logic_error);
    EXPECT_THROW(r.Struct<Shape>("RegistryTestWindow"), std::logic_error);
    // A type that was not registered is reported by its C++ name.
    EXPECT_EQ(r.NameOf(typeid(Listener)), "registry_test::Listener");
}

TEST(Registry, InheritedFieldsShorthandsAndReadersReachTheRightObject) {
    RegisterWindows(engine::Registry::Instance());
    TestWorld world;
    world.LoadScene(R"({"objects": [{"name": "Win", "components": [{
        "type": "RegistryTestWinWindow", "fadeTime": 0.5, "stars": 3, "heard": 2,
        "shape": ["##.", ".##"]}]}]})");
    auto* window = world.Find("Win")->GetComponent<WinWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->fadeTime, 0.5f);
    EXPECT_EQ(window->stars, 3);
    EXPECT_EQ(window->heard, 2);
    // Row 0, "##.", gives columns 0 and 1; row 1, ".##", gives columns 1 and 2.
    EXPECT_EQ(window->shape.cells,
              (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}, {1, 2}}));

    try {
        world.LoadScene(R"({"objects": [{"components": [{
            "type": "RegistryTestWinWindow", "shape": ["#.", "#x"]}]}]})",
                        "Shapes.json");
        ADD_FAILURE() << "a bad shape loaded";
    } catch (const engine::AssetError& error) {
        EXPECT_STREQ(error.what(),
                     "Shapes.json: /objects/0/components/0/shape/1: expected rows of '#' and '.'");
    }
}

TEST(Registry, AClassOwnFieldTableReachesPrivateMembersSettersAndItsBase) {
    engine::Registry& r = engine::Registry::Instance();
    r.Component<Gauge>("RegistryTestGauge");
    r.Component<PlainDial>("RegistryTestPlainDial");
    EXPECT_EQ(r.Find("RegistryTestGauge")->FieldList(), "turn, level, count, marks");
    EXPECT_EQ(r.Find("RegistryTestPlainDial")->FieldList(), "turn");

    TestWorld world;
    world.LoadScene(R"({"objects": [{"name": "G", "components": [{"type": "RegistryTestGauge",
        "turn": 90, "level": 2, "count": 10, "marks": {"low": 0.25, "high": 0.75}}]}]})");
    auto* gauge = world.Find("G")->GetComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->turn, 90.0f);
    EXPECT_EQ(gauge->level(), 20);  // through the setter, not written into the member
    EXPECT_EQ(gauge->count(), 10);
    EXPECT_EQ(gauge->marks(), (std::map<std::string, float>{{"high", 0.75f}, {"low", 0.25f}}));

    // One above the count's limit, then an array where the map wants named values; each message
    // must match in full.
    for (const auto& [scene, message] : std::vector<std::pair<const char*, const char*>>{
             {R"({"objects": [{"components": [{"type": "RegistryTestGauge", "count": 11}]}]})",
              "Gauges.json: /objects/0/components/0/count: expected a count from 0 to 10, found "
              "11"},
             {R"({"objects": [{"components": [{"type": "RegistryTestGauge", "marks": [1]}]}]})",
              "Gauges.json: /objects/0/components/0/marks: expected an object of named values"},
         }) {
        try {
            world.LoadScene(scene, "Gauges.json");
            ADD_FAILURE() << "loaded: " << scene;
        } catch (const engine::AssetError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

}  // namespace
