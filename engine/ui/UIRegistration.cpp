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
#include "engine/ui/SpriteCodec.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

/// A field written through a setter, for values whose change has to move other things.
template <class T, class V>
std::function<void(T&, const Json&, LoadContext&)> Through(void (T::*setter)(V)) {
    return [setter](T& object, const Json& json, LoadContext& ctx) {
        std::decay_t<V> value{};
        Codec<std::decay_t<V>>::Read(json, value, ctx);
        (object.*setter)(value);
    };
}

void RegisterEnums(Registry& r) {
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
    r.Component<RectTransform>("RectTransform")
        .Field("anchorMin", Through(&RectTransform::SetAnchorMin))
        .Field("anchorMax", Through(&RectTransform::SetAnchorMax))
        .Field("pivot", Through(&RectTransform::SetPivot))
        .Field("sizeDelta", Through(&RectTransform::SetSizeDelta))
        .Field("anchoredPosition", Through(&RectTransform::SetAnchoredPosition));
    r.Component<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("expand", &Canvas::expand)
        .Field("sortOrder", &Canvas::sortOrder);
    r.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void RegisterGraphics(Registry& r) {
    r.Component<Image>("Image")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
    r.Component<Text>("Text")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("bestFit", &Text::bestFit);
}

void RegisterControls(Registry& r) {
    r.Component<Button>("Button").Field("interactable", &Selectable::interactable);
    r.Component<Slider>("Slider")
        .Field("interactable", &Selectable::interactable)
        .Field("minValue", Through(&Slider::SetMinValue))
        .Field("maxValue", Through(&Slider::SetMaxValue))
        .Field("value", Through(&Slider::SetValue))
        .Field("wholeNumbers", Through(&Slider::SetWholeNumbers))
        .Field("direction", Through(&Slider::SetDirection))
        .Field("fillRect", &Slider::fillRect);
}

template <class Group>
void RegisterLayoutGroup(Registry& r, const char* name) {
    r.Component<Group>(name)
        .Field("padding", &HorizontalOrVerticalLayoutGroup::padding)
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childAlignment", &HorizontalOrVerticalLayoutGroup::childAlignment)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void RegisterLayout(Registry& r) {
    r.Struct<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    RegisterLayoutGroup<HorizontalLayoutGroup>(r, "HorizontalLayoutGroup");
    RegisterLayoutGroup<VerticalLayoutGroup>(r, "VerticalLayoutGroup");
    r.Component<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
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
