/*
 * Enters the UI types in the registry under the names that scene data uses for them. One public
 * function runs a helper for each family: enums, placement, graphics, controls and layout. A new
 * UI type needs a line in one of these helpers before data can name it.
 */
#include "engine/ui/UIRegistration.h"

#include <functional>
#include <type_traits>

#include "engine/assets/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

void RegisterEnums(Registry& r) {
    // The strings are what data files spell out, so changing one breaks data already written with
    // it, while the C++ enumerator can be renamed freely. Text reads its `alignment` field as this
    // type.
    r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                      {"UpperCenter", TextAnchor::UpperCenter},
                                      {"UpperRight", TextAnchor::UpperRight},
                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                      {"MiddleRight", TextAnchor::MiddleRight},
                                      {"LowerLeft", TextAnchor::LowerLeft},
                                      {"LowerCenter", TextAnchor::LowerCenter},
                                      {"LowerRight", TextAnchor::LowerRight}});
    r.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    r.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                      {"Vertical", FillMethod::Vertical},
                                      {"Radial360", FillMethod::Radial360}});
    r.Enum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                {"RightToLeft", SliderDirection::RightToLeft},
                                                {"BottomToTop", SliderDirection::BottomToTop},
                                                {"TopToBottom", SliderDirection::TopToBottom}});
}

void RegisterPlacement(Registry& r) {
    r.Component<RectTransform>("RectTransform");
    r.Component<Canvas>("Canvas");
    r.Component<CanvasGroup>("CanvasGroup");
}

void RegisterGraphics(Registry& r) {
    r.Component<Image>("Image");
    // Text's own field table also lists the members it inherits from Graphic, such as `color`.
    r.Component<Text>("Text");
}

void RegisterControls(Registry& r) {
    r.Component<Button>("Button");
    // The slider's table names setters for its value, limits and direction. These hold back
    // clamping and the fill until the slider wakes, so its fields may be read in any order.
    r.Component<Slider>("Slider");
}

void RegisterLayout(Registry& r) {
    // A plain value rather than a component, hence Struct.
    r.Struct<RectOffset>("RectOffset");
    r.Component<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Component<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Component<LayoutElement>("LayoutElement");
}

}  // namespace

void RegisterUITypes(Registry& registry) {
    RegisterEnums(registry);
    RegisterPlacement(registry);
    RegisterGraphics(registry);
    RegisterControls(registry);
    RegisterLayout(registry);
}

}  // namespace engine
