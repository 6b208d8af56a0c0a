/*
 * Loads scenes from JSON text or files into a test world and checks the objects built, the fields
 * filled, the references bound and the order of the wake-up calls. Probe components write their
 * Awake, OnEnable and OnDestroy calls to a shared journal, so a test compares one list of strings
 * to see what ran and when. Loading is expected to go in stages: build the whole scene, bind its
 * references, then wake the objects in file order. A scene that is refused must leave neither
 * objects nor journal entries behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetError.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Layers.h"
#include "support/TestWorld.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace {

using asset_test::Journal;
using asset_test::Marker;
using asset_test::Probe;
using engine::AssetError;
using Strings = std::vector<std::string>;

// Each test gets a new world, while the registry and the journal are shared by the tests.
class SceneLoadTest : public ::testing::Test {
protected:
    // Registration is repeated for each test, and the journal is emptied so that entries from an
    // earlier test cannot reach this one's comparison.
    void SetUp() override {
        asset_test::RegisterAssetTestTypes(engine::Registry::Instance());
        Journal().clear();
    }

    /// The probe on the object at `path`; fails the test when there is none.
    Probe& ProbeAt(std::string_view path) { return asset_test::ProbeAt(world, path); }

    TestWorld world;
};

TEST_F(SceneLoadTest, BadScenesAreRefusedByFileAndPathAndLeaveNothingBuilt) {
    struct Case {
        const char* json;
        // Compared in full, unlike the expected text below, which may be any part of the message.
        // It is empty when the text fails to parse, as no JSON location exists yet.
        const char* path;
        const char* expected;
    };
    // Each case builds a probe first, so a half-done load would show up in the journal.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "AssetProbe"}]},
                         {"name": "B", "components": [{"type": "Nope"}]}]})",
         "/objects/1/components/0/type", "expected a registered component type, found 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AssetProbe", "count": "many"}]}]})",
         "/objects/0/components/0/count", "expected a whole number, found a string (\"many\")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AssetProbe", "cuont": 1}]}]})",
         "/objects/0/components/0/cuont", "found 'cuont'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AssetProbe",
                                                      "target": {"ref": "Board/Cell"}}]},
                         {"name": "Board"}]})",
         "/objects/0/components/0/target", "found no object at 'Board/Cell'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AssetProbe",
                                                      "other": {"ref": "B"}}]},
                         {"name": "B", "components": [{"type": "AssetMarker"}]}]})",
         "/objects/0/components/0/other", "expected an AssetProbe component on object 'B'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AssetProbe"}],
                          "children": [{"name": "B", "layer": "Nowhere"}]}]})",
         "/objects/0/children/0/layer", "expected a layer name"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AssetProbe"}]},
                         {"name": "B", "compnents": []}]})",
         "/objects/1/compnents", "found 'compnents'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AssetProbe"}]},
                         {"template": "AssetsTest/Missing"}]})",
         "/objects/1/template", "expected the template 'AssetsTest/Missing', but there is no file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AssetProbe",
                                                      "target": {"ref": "../A"}}]}]})",
         "/objects/0/components/0/target", "found no object at '../A'"},
        {R"({"objects": [{"name": "A"}, )", "", "expected valid JSON"},
        // Valid JSON syntax, but the number does not fit the loader's 32-bit floats.
        {R"({"objects": [{"name": "A", "components": [{"type": "AssetProbe", "speed": 1e40}]}]})",
         "", "expected valid JSON (number overflow parsing '1e40')"},
    };
    // The same world serves each case, so something left over from one refused scene would also
    // fail the checks of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            world.LoadScene(c.json, "Bad.json");
            ADD_FAILURE() << "the scene loaded";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), "Bad.json");
            EXPECT_EQ(error.jsonPath(), c.path);
            EXPECT_NE(error.expected().find(c.expected), std::string::npos) << error.what();
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(std::string(error.what()).rfind("Bad.json: ", 0), 0u);
        }
        EXPECT_TRUE(world.engine().activeScene().objects().empty());
        // Destroyed entries are cleared now and compacted at the frame's end.
        EXPECT_EQ(std::count(world.engine().allComponents().begin(),
                             world.engine().allComponents().end(), nullptr),
                  static_cast<long>(world.engine().allComponents().size()));
        // Not even an OnDestroy may appear: the probes built before the error never woke.
        EXPECT_EQ(Journal(), Strings{});
    }
    // Ends the frame, which drops the cleared entries; the journal is checked again in case the
    // cleanup itself calls into a probe.
    world.Step();
    EXPECT_EQ(Journal(), Strings{});
    EXPECT_TRUE(world.engine().allComponents().empty());
}

// The limit counts levels of objects, with a root as level 1: 256 levels load and 257 do not. The
// far deeper case shows that the loader stops at the limit instead of recursing through the rest.
TEST_F(SceneLoadTest, NestingIsRefusedPastTheLimitLongBeforeTheStackRunsOut) {
    // Opens an object and its children array for each level, then closes them in reverse. For 2
    // levels the result is {"objects": [{"name": "n", "children": [{"name": "n", "children":
    // []}]}]}.
    auto nested = [](int levels) {
        std::string json = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) {
            json += R"({"name": "n", "children": [)";
        }
        for (int i = 0; i < levels; ++i) {
            json += "]}";
        }
        return json + "]}";
    };
    world.LoadScene(nested(256));
    EXPECT_EQ(world.engine().activeScene().objects().size(), 256u);
    // Clears the 256 objects so that the checks for an empty scene below speak for the refused
    // loads alone.
    world.engine().DestroyEverything();

    for (int levels : {257, 100000}) {
        SCOPED_TRACE(levels);
        try {
            world.LoadScene(nested(levels), "Deep.json");
            ADD_FAILURE() << "the scene loaded";
        } catch (const AssetError& error) {
            // The path of the first object past the limit: the root is level 1 and each of the 256
            // steps down adds one, which gives level 257. Both depths must stop at this same
            // object.
            std::string path = "/objects/0";
            for (int i = 0; i < 256; ++i) {
                path += "/children/0";
            }
            EXPECT_EQ(error.jsonPath(), path);
            EXPECT_NE(error.expected().find("nested at most 256 levels deep"), std::string::npos);
        }
        EXPECT_TRUE(world.engine().activeScene().objects().empty());
    }
}

// Covers references to objects and to components, lists of them, nulls, and targets that come
// later in the file than the object that refers to them.
TEST_F(SceneLoadTest, ReferencesBindToTheNamedObjectsAndComponents) {
    world.LoadScene(R"({"objects": [
        {"name": "Player", "components": [{"type": "AssetProbe",
            "target": {"ref": "Board/Row/Cell"},
            "other": {"ref": "Helper"},
            "others": [{"ref": "Helper"}, {"ref": "Board"}, null]}]},
        {"name": "Board", "components": [{"type": "AssetProbe"}],
         "children": [{"name": "Row", "children": [{"name": "Cell"}]}]},
        {"name": "Twin"},
        {"name": "Twin", "children": [{"name": "Inner", "components": [{"type": "AssetMarker"},
                                                                        {"type": "AssetProbe"}]}]},
        {"name": "Helper", "components": [{"type": "AssetMarker"}, {"type": "AssetProbe",
            "other": {"ref": "Twin/Inner"}, "target": null}]}
    ]})");
    Probe& player = ProbeAt("Player");
    // An object reference takes a path from a root, with a slash between the names.
    EXPECT_EQ(player.target.get(), world.Find("Board/Row/Cell"));
    // Helper has a marker ahead of its probe, so the component must be picked by the field's type,
    // not by its position.
    EXPECT_EQ(player.other.get(), &ProbeAt("Helper"));
    // The null keeps its place in the list as an empty reference, so three entries in the file
    // give three here.
    ASSERT_EQ(player.others.size(), 3u);
    EXPECT_EQ(player.others[0].get(), &ProbeAt("Helper"));
    EXPECT_EQ(player.others[1].get(), &ProbeAt("Board"));
    EXPECT_FALSE(player.others[2]);
    // Among roots of the same name, the one that has the rest of the path.
    EXPECT_EQ(ProbeAt("Helper").other.get(), &ProbeAt("Twin/Inner"));
    EXPECT_FALSE(ProbeAt("Helper").target);
    // Bound before anyone woke up.
    EXPECT_TRUE(player.targetBoundAtAwake);
}

// Tells apart a disabled component, which still gets its Awake, and an inactive object, which gets
// no call for itself or its children until it is activated.
TEST_F(SceneLoadTest, AwakeAndOnEnableRunAfterTheWholeSceneIsBuiltInFileOrder) {
    world.LoadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "AssetProbe"}],
         "children": [{"name": "A1", "components": [{"type": "AssetProbe"}]}]},
        {"name": "B", "components": [{"type": "AssetProbe", "enabled": false}]},
        {"name": "C", "active": false, "components": [{"type": "AssetProbe"}],
         "children": [{"name": "C1", "components": [{"type": "AssetProbe"}]}]},
        {"name": "D", "components": [{"type": "AssetProbe"}]}
    ]})");
    // Each probe gets Awake and then OnEnable before the next one starts, and a parent comes
    // before its child. B is disabled, so its OnEnable is missing; C and C1 are absent because C
    // is inactive.
    EXPECT_EQ(Journal(), (Strings{"Awake A", "OnEnable A", "Awake A1", "OnEnable A1", "Awake B",
                                  "Awake D", "OnEnable D"}));
    // A, A1, B, C, C1 and D: the first Awake already sees all six, the inactive ones included.
    EXPECT_EQ(ProbeAt("A").objectsAtAwake, 6u);

    Journal().clear();
    // Waking happens inside the call: the journal is read right after it, without a step. C1 was
    // inactive only through its parent, so it wakes along with C.
    world.Find("C")->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"Awake C", "OnEnable C", "Awake C1", "OnEnable C1"}));
}

// Objects created during the wake-up must neither disturb the pass over the scene nor wait for it
// to finish.
TEST_F(SceneLoadTest, AnAwakeMayInstantiateWhileTheSceneWakesUp) {
    world.LoadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "AssetProbe", "spawn": {"template": "AssetsTest/Button"}}]},
        {"name": "B", "components": [{"type": "AssetProbe"}]}
    ]})");
    // The spawned button wakes completely inside A's Awake, so both its entries come before A's
    // OnEnable. B still gets its turn afterwards.
    EXPECT_EQ(Journal(), (Strings{"Awake A", "Awake Button", "OnEnable Button", "OnEnable A",
                                  "Awake B", "OnEnable B"}));
    EXPECT_NE(world.Find("A/Button"), nullptr);
}

// Sets the object's properties and a range of field types, then reads back each form: a layer or
// an enum value may be given by name or by number, and what the file omits keeps its default.
TEST_F(SceneLoadTest, ObjectPropertiesAndFieldsComeFromTheFile) {
    world.LoadScene(R"({"objects": [
        {"name": "Thing", "tag": "Player", "layer": "Block",
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "AssetProbe", "count": 3, "flag": true, "label": "hi",
                         "offset": [0, 1, 0], "tint": "#00FF00", "mood": "Angry",
                         "cells": [{"row": 2, "column": 3}]}]},
        {"name": "Numbered", "layer": 7, "components": [{"type": "AssetProbe", "mood": 0}]},
        {}
    ]})");
    engine::GameObject* thing = world.Find("Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->tag, "Player");
    EXPECT_EQ(thing->layer, engine::Layers::NameToLayer("Block"));
    EXPECT_EQ(thing->transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(thing->transform().localScale(), engine::Vector3(2, 2, 2));
    EXPECT_NEAR(thing->transform().localEulerAngles().y, 90.0f, 1e-3f);
    Probe& probe = ProbeAt("Thing");
    EXPECT_EQ(probe.count, 3);
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.label, "hi");
    EXPECT_EQ(probe.offset, engine::Vector3(0, 1, 0));
    // FF is the full channel, 1.0; six digits carry no alpha, which comes out as 1.
    EXPECT_EQ(probe.tint, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(probe.mood, asset_test::Mood::Angry);
    ASSERT_EQ(probe.cells.size(), 1u);
    EXPECT_EQ(probe.cells[0].column, 3);
    EXPECT_FLOAT_EQ(probe.speed, 1.5f);  // not in the file: the component's default

    // A numeric layer is taken as the index itself, with no name lookup.
    EXPECT_EQ(world.Find("Numbered")->layer, 7);
    EXPECT_EQ(ProbeAt("Numbered").mood, asset_test::Mood::Calm);
    EXPECT_NE(world.Find("GameObject"), nullptr);  // an empty description is a plain object
}

// The level file holds a template instance. The scene's reference reaches into that instance, and
// the template's own reference finds the Icon of the same instance.
TEST_F(SceneLoadTest, SceneFilesLoadWithTemplatesInside) {
    auto roots = world.LoadSceneFile("AssetsTest_Level.json");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(ProbeAt("Player").target.get(), world.Find("Level/Button"));
    EXPECT_EQ(ProbeAt("Level/Button").target.get(), world.Find("Level/Button/Icon"));

    // A missing file raises the same error type as bad content, with the path that was tried as
    // its file.
    try {
        world.LoadSceneFile("AssetsTest_Nowhere.json");
        ADD_FAILURE() << "a missing scene file loaded";
    } catch (const AssetError& error) {
        EXPECT_NE(error.file().find("scenes/AssetsTest_Nowhere.json"), std::string::npos);
        EXPECT_NE(error.expected().find("missing"), std::string::npos);
    }
}

}  // namespace
