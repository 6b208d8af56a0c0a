/*
 * Builds objects from template files, through the instantiate calls and as instances inside
 * scenes, and checks what each instance owns. A template is loaded once and shared, while each
 * instantiation creates new objects whose references point inside that instance. Overrides in a
 * scene or in an outer template change single fields, and references written there resolve where
 * they were written. Bad data either throws an AssetError or, in the plain instantiate calls, is
 * logged and gives null; in both cases nothing may be left behind or woken.
 */
#include "engine/assets/Template.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "support/TestWorld.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace {

using asset_test::Journal;
using asset_test::Marker;
using asset_test::Probe;
using engine::AssetError;
using Strings = std::vector<std::string>;

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        asset_test::RegisterAssetTestTypes(engine::Registry::Instance());
        Journal().clear();
    }

    Probe& ProbeAt(std::string_view path) { return asset_test::ProbeAt(world, path); }

    /// The error a scene with these objects is refused with.
    AssetError SceneError(const std::string& objects) {
        try {
            world.LoadScene("{\"objects\": [" + objects + "]}", "Scene.json");
        } catch (const AssetError& error) {
            return error;
        }
        // Stands for an unexpected success: its empty file and path match none of the cases, so
        // the checks fail and print this text.
        return AssetError("", "", "the scene loaded");
    }

    TestWorld world;
};

TEST_F(TemplateTest, EachInstanceIsBuiltAnewWithItsOwnReferences) {
    engine::ObjectTemplate button = engine::Resources::Load("AssetsTest/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(engine::Resources::Load("AssetsTest/Button"), button);  // parsed once

    engine::GameObject* first = engine::Instantiate(button);
    ASSERT_NE(first, nullptr);
    // Changed before the second instance is made, so a label leaking back into the shared template
    // would show up there.
    first->GetComponent<Probe>()->label = "changed";
    engine::GameObject* second = engine::Instantiate(button);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);

    // Each probe must point to the icon of its own instance; comparing addresses catches a
    // reference that still leads to the other one.
    for (engine::GameObject* instance : {first, second}) {
        Probe* probe = instance->GetComponent<Probe>();
        engine::Transform* icon = instance->transform().Find("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(probe->target.get(), &icon->gameObject());
        EXPECT_EQ(probe->other.get(), probe);  // "" is the template's root
        EXPECT_EQ(icon->gameObject().GetComponent<Marker>()->value, 1);
    }
    EXPECT_EQ(second->GetComponent<Probe>()->label, "button");
}

// No step is taken: both calls have happened by the time Instantiate returns. The icon's marker
// writes nothing to the journal, so only the root appears.
TEST_F(TemplateTest, InstantiateWakesTheWholeHierarchyAtOnce) {
    engine::GameObject* instance =
        engine::Instantiate(engine::Resources::Load("AssetsTest/Button"));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(Journal(), (Strings{"Awake Button", "OnEnable Button"}));
    Probe* probe = instance->GetComponent<Probe>();
    // The button and its icon: the child already exists when the root's Awake runs.
    EXPECT_EQ(probe->objectsAtAwake, 2u);
    EXPECT_TRUE(probe->targetBoundAtAwake);
}

TEST_F(TemplateTest, PlacementUnderAParent) {
    engine::ObjectTemplate button = engine::Resources::Load("AssetsTest/Button");
    engine::GameObject* parent = world.engine().CreateObject("Parent");
    // Moved off the origin so that local and world positions differ in the checks below.
    parent->transform().SetLocalPosition({10, 0, 0});

    engine::GameObject* kept = world.Instantiate("AssetsTest/Button", &parent->transform());
    ASSERT_NE(kept, nullptr);
    // This helper throws for a missing template, unlike engine::Instantiate, which logs and
    // returns null.
    EXPECT_THROW(world.Instantiate("AssetsTest/Missing"), AssetError);
    EXPECT_EQ(kept->transform().parent(), &parent->transform());
    EXPECT_EQ(kept->transform().localPosition(), engine::Vector3(0, 1, 0));  // as stored
    EXPECT_EQ(kept->transform().localScale(), engine::Vector3(2, 2, 2));

    // With a position and rotation given, both are in world space. The parent sits at x = 10, so
    // world x = 1 means a local x of -9.
    engine::GameObject* placed = engine::Instantiate(
        button, {1, 2, 3}, engine::math::Euler({0, 90, 0}), &parent->transform());
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(glm::distance(placed->transform().position(), engine::Vector3(1, 2, 3)), 0, 1e-5f);
    EXPECT_NEAR(placed->transform().eulerAngles().y, 90.0f, 1e-3f);
}

// Overrides are keyed by the object's path inside the template, with "" for its root, and then by
// component type or object property. Children and components listed beside them are added to the
// instance instead.
TEST_F(TemplateTest, InstancesInAScene_OverridesAndInstanceProperties) {
    world.LoadScene(R"({"objects": [
        {"name": "Other"},
        {"template": "AssetsTest/Button", "name": "B2", "active": true,
         "transform": {"position": [5, 0, 0]},
         "overrides": {
            "": {"AssetProbe": {"count": 3, "target": {"ref": "Other"}}},
            "Icon": {"AssetMarker": {"value": 9}, "active": false}
         },
         "children": [{"name": "Extra"}],
         "components": [{"type": "AssetMarker", "value": 2}]},
        {"template": "AssetsTest/Panel"}
    ]})");
    Probe& b2 = ProbeAt("B2");
    EXPECT_EQ(b2.count, 3);
    EXPECT_EQ(b2.label, "button");                    // kept from the template
    EXPECT_EQ(b2.target.get(), world.Find("Other"));  // resolved in the scene that wrote it
    EXPECT_EQ(b2.other.get(), &b2);                   // the template's own reference stays
    engine::GameObject* b2Object = world.Find("B2");
    EXPECT_EQ(b2Object->transform().localPosition(), engine::Vector3(5, 0, 0));
    // Only the position was given for the instance, so the template's scale stays.
    EXPECT_EQ(b2Object->transform().localScale(), engine::Vector3(2, 2, 2));
    // The template's root has no marker; this one comes from the instance's components list.
    EXPECT_EQ(b2Object->GetComponent<Marker>()->value, 2);
    EXPECT_NE(world.Find("B2/Extra"), nullptr);
    engine::GameObject* icon = world.Find("B2/Icon");
    EXPECT_EQ(icon->GetComponent<Marker>()->value, 9);
    EXPECT_FALSE(icon->activeSelf());

    // A template holding instances of another: its overrides and references are its own.
    EXPECT_EQ(ProbeAt("Panel").target.get(), world.Find("Panel/Left/Icon"));
    EXPECT_EQ(ProbeAt("Panel/Left").label, "button");
    // Left keeps the template's label and Right has its own, so an override on one instance must
    // not reach its sibling.
    EXPECT_EQ(ProbeAt("Panel/Right").label, "right");
    EXPECT_EQ(ProbeAt("Panel/Right").other.get(), &ProbeAt("Panel"));
}

TEST_F(TemplateTest, BadInstancesAreRefusedByFileAndPath) {
    struct Case {
        std::string objects;
        // Part of the file name: an error inside a template names the template's file, not the
        // scene that uses it.
        const char* file;
        // A JSON Pointer, in which a slash within a key is written ~1, so "Icon/Deep" appears as
        // Icon~1Deep. The empty key of the root override shows up as two slashes in a row.
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"template": "AssetsTest/Button", "overrides": {"Nope": {}}})", "Scene.json",
         "/objects/1/overrides/Nope", "found 'Nope'"},
        {R"({"template": "AssetsTest/Button", "overrides": {"Icon/Deep": {}}})", "Scene.json",
         "/objects/1/overrides/Icon~1Deep", "found 'Icon/Deep'"},
        {R"({"template": "AssetsTest/Button", "overrides": {"Icon": {"AssetProbe": {"count": 1}}}})",
         "Scene.json", "/objects/1/overrides/Icon/AssetProbe",
         "expected an AssetProbe component on 'Icon'"},
        {R"({"template": "AssetsTest/Button", "overrides": {"": {"AssetProbe": {"cuont": 1}}}})",
         "Scene.json", "/objects/1/overrides//AssetProbe/cuont", "found 'cuont'"},
        {R"({"template": "AssetsTest/Button", "overrides": {"": {"Nope": {}}}})", "Scene.json",
         "/objects/1/overrides//Nope", "expected a component type or one of name, tag"},
        {R"({"template": "AssetsTest/Button", "children": [{"name": 4}]})", "Scene.json",
         "/objects/1/children/0/name", "expected a string"},
        {R"({"template": "AssetsTest/Button", "tempalte": 1})", "Scene.json", "/objects/1/tempalte",
         "found 'tempalte'"},
        {R"({"template": "AssetsTest/Broken"})", "resources/AssetsTest/Broken.json",
         "/components/0/speed", "expected a number"},
        {R"({"template": "AssetsTest/Loop"})", "resources/AssetsTest/Loop.json",
         "/children/0/children/0/template", "does not contain an instance of itself"},
        {R"({"template": "../AssetsTest/Button"})", "Scene.json", "/objects/1/template",
         "inside resources/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        // The valid probe object takes index 0, which puts the bad one at /objects/1. It also
        // gives the journal something to record if a refused scene were to wake up.
        AssetError error = SceneError(
            R"({"name": "First", "components": [{"type": "AssetProbe"}]}, )" + c.objects);
        EXPECT_NE(error.file().find(c.file), std::string::npos) << error.what();
        EXPECT_EQ(error.jsonPath(), c.path);
        EXPECT_NE(error.expected().find(c.expected), std::string::npos) << error.what();
        EXPECT_TRUE(world.engine().activeScene().objects().empty());
        EXPECT_EQ(Journal(), Strings{});
    }
}

// The three calls cover a template with a bad field, one without a file, and a null template.
TEST_F(TemplateTest, InstantiateLogsBadDataAndBuildsNothing) {
    EXPECT_EQ(engine::Instantiate(engine::Resources::Load("AssetsTest/Broken")), nullptr);
    EXPECT_EQ(engine::Resources::Load("AssetsTest/Missing"), nullptr);
    EXPECT_EQ(engine::Instantiate(nullptr), nullptr);
    const Strings errors = world.Errors();
    // One error per call above: the broken template is reported once, not by both the load and the
    // instantiation.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("AssetsTest/Broken.json: /components/0/speed: expected a number"),
              std::string::npos);
    EXPECT_NE(errors[1].find("expected the template 'AssetsTest/Missing'"), std::string::npos);
    EXPECT_TRUE(world.engine().activeScene().objects().empty());
    // The throwing form passes the same failure to the caller instead of returning null.
    EXPECT_THROW(engine::InstantiateOrThrow(engine::Resources::Load("AssetsTest/Broken")),
                 AssetError);
    EXPECT_EQ(Journal(), Strings{});
}

// The component is looked for on the root alone, and a template without it there is refused before
// its objects wake.
TEST_F(TemplateTest, InstantiateComponentWantsItOnTheRoot) {
    engine::ObjectTemplate button = engine::Resources::Load("AssetsTest/Button");
    Probe* probe = engine::InstantiateComponent<Probe>(button);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gameObject().name, "Button");

    Journal().clear();
    EXPECT_EQ(engine::InstantiateComponent<Marker>(button), nullptr);  // Marker is on the child
    EXPECT_EQ(Journal(), Strings{});                                   // none of it woke up
    // The button and icon from the first, successful call; the refused instance adds nothing.
    EXPECT_EQ(world.engine().activeScene().objects().size(), 2u);
    ASSERT_FALSE(world.Errors().empty());
    EXPECT_NE(
        world.Errors().back().find("expected an AssetMarker component on the template's root"),
        std::string::npos);
}

}  // namespace
