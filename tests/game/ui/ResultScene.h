/*
 * Supplies one scene as JSON text, kept in a constant that a scene loader turns into live objects.
 * The canvas holds four sibling windows, and a separate UI object carries the UIManager that
 * reaches them through path references. Menu is the window on show at load, while InGame, Win and
 * Lose start at alpha 0 with input and raycasts off, so play has to run through the manager before
 * a result can be seen or tapped. The result windows then animate their own children, which start
 * at scale zero, displaced or transparent.
 */
#pragma once
// A level scene's screens with real result windows, for the win and lose window tests.
//
// Timings from the end of the win window's fade-in (fadeTime 0.5): stars pop in from 0.5, 0.75
// and 1.0 s for 0.5 s each; the header slides in over 0.2..0.5 s (action label 0.3..0.6 s);
// the reward panel arrives at 0.7 s, its count-up ends at 1.0 s; the claim button grows from
// 3.2 to 3.7 s. The lose window's skull grows from 1.0 to 1.5 s, its claim button from 1.5 to
// 1.7 s.
namespace screens_test {

// A reference is a path of object names from the scene root, so renaming or moving an object means
// changing each path that names it, and Win refers to children listed further down. Reward serves
// as both rewardPanel and rewardGroup, so it needs its RectTransform and its CanvasGroup. Bank
// draws nothing and just gives the burst a place to fly to. The reward's 0.7 s arrival is its
// _delay of 0.2 plus its _baseDuration of 0.5. Star0 sets no showDelay, so its 0.5 s is the
// component's default. Text added between the raw string's delimiters, even a C++ comment, becomes
// part of the JSON.
inline constexpr const char* kResultScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Menu", "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]},
        {"type": "CanvasGroup"}, {"type": "CanvasGroupWindow", "fadeTime": 0.25}]},
    {"name": "InGame", "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]},
        {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
        {"type": "CanvasGroupWindow", "fadeTime": 0.25}]},
    {"name": "Win", "components": [
        {"type": "RectTransform", "sizeDelta": [720, 1280]},
        {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
        {"type": "WinScreen", "fadeTime": 0.5,
         "claimButton": {"ref": "Canvas/Win/Claim"},
         "_header": {"levelLabel": {"ref": "Canvas/Win/LevelLabel"},
                     "actionLabel": {"ref": "Canvas/Win/ActionLabel"},
                     "_fromColorLevelLabel": "#FFFFFF00", "_toColorLevelLabel": "#FFCC00",
                     "_fromColorActionLabel": "#00000000", "_toColorActionLabel": "#20FF20",
                     "_ease": "Linear", "_baseDuration": 0.3, "_delay": 0.2},
         "_reward": {"rewardPanel": {"ref": "Canvas/Win/Reward"},
                     "rewardGroup": {"ref": "Canvas/Win/Reward"},
                     "rewardLabel": {"ref": "Canvas/Win/Reward/Label"},
                     "bonusLabel": {"ref": "Canvas/Win/Reward/Bonus"},
                     "_confetti": {"ref": "Canvas/Win/Reward/Confetti"},
                     "_fxuiGenerator": {"ref": "Canvas/Win/Reward/Burst"},
                     "_baseDuration": 0.5, "_delay": 0.2},
         "endGameStars": [
           {"coloredStarImage": {"ref": "Canvas/Win/Star0"},
            "sparkParticle": {"ref": "Canvas/Win/Star0/Spark"}},
           {"coloredStarImage": {"ref": "Canvas/Win/Star1"},
            "sparkParticle": {"ref": "Canvas/Win/Star1/Spark"}, "showDelay": 0.75},
           {"coloredStarImage": {"ref": "Canvas/Win/Star2"},
            "sparkParticle": {"ref": "Canvas/Win/Star2/Spark"}, "showDelay": 1.0}]}],
     "children": [
      {"name": "LevelLabel", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 80], "anchoredPosition": [-500, 450]},
        {"type": "Text"}]},
      {"name": "ActionLabel", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 80], "anchoredPosition": [500, 350]},
        {"type": "Text", "text": "COMPLETED"}]},
      {"name": "Star0", "transform": {"scale": [0, 0, 0]},
       "components": [{"type": "RectTransform", "anchoredPosition": [-150, 150]}, {"type": "Image"}],
       "children": [{"name": "Spark", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
      {"name": "Star1", "transform": {"scale": [0, 0, 0]},
       "components": [{"type": "RectTransform", "anchoredPosition": [0, 200]}, {"type": "Image"}],
       "children": [{"name": "Spark", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
      {"name": "Star2", "transform": {"scale": [0, 0, 0]},
       "components": [{"type": "RectTransform", "anchoredPosition": [150, 150]}, {"type": "Image"}],
       "children": [{"name": "Spark", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
      {"name": "Bank", "components": [{"type": "RectTransform", "anchoredPosition": [250, 600]}]},
      {"name": "Reward", "components": [
        {"type": "RectTransform", "sizeDelta": [500, 200], "anchoredPosition": [0, -700]},
        {"type": "CanvasGroup", "alpha": 0}],
       "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "0"}]},
        {"name": "Bonus", "components": [{"type": "Text"}]},
        {"name": "Confetti", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
        {"name": "Burst", "components": [{"type": "ExampleFXUIGenerator",
          "prefab": {"template": "FX/MoneyParticle"}, "poolCount": 5,
          "transformTarget": {"ref": "Canvas/Win/Bank"}}]}]},
      {"name": "Claim", "transform": {"scale": [0, 0, 0]}, "components": [
        {"type": "RectTransform", "sizeDelta": [240, 100], "anchoredPosition": [0, -400]},
        {"type": "Image"}, {"type": "Button", "interactable": false}]}]},
    {"name": "Lose", "components": [
        {"type": "RectTransform", "sizeDelta": [720, 1280]},
        {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
        {"type": "LoseScreen", "fadeTime": 0.5,
         "claimButton": {"ref": "Canvas/Lose/Claim"},
         "skullImage": {"ref": "Canvas/Lose/Skull"},
         "_header": {"levelLabel": {"ref": "Canvas/Lose/LevelLabel"},
                     "actionLabel": {"ref": "Canvas/Lose/ActionLabel"},
                     "_baseDuration": 0.3, "_delay": 0.2}}],
     "children": [
      {"name": "LevelLabel", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 80], "anchoredPosition": [-500, 450]},
        {"type": "Text"}]},
      {"name": "ActionLabel", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 80], "anchoredPosition": [500, 350]},
        {"type": "Text", "text": "FAILED"}]},
      {"name": "Skull", "transform": {"scale": [0, 0, 0]}, "components": [
        {"type": "RectTransform", "sizeDelta": [300, 300]},
        {"type": "Image", "color": [1, 1, 1, 0]}]},
      {"name": "Claim", "transform": {"scale": [0, 0, 0]}, "components": [
        {"type": "RectTransform", "sizeDelta": [240, 100], "anchoredPosition": [0, -400]},
        {"type": "Image"}, {"type": "Button", "interactable": false}]}]}]},
  {"name": "UI", "components": [{"type": "UIManager",
    "menuGroup": {"ref": "Canvas/Menu"}, "inGameGroup": {"ref": "Canvas/InGame"},
    "winScreen": {"ref": "Canvas/Win"}, "loseScreen": {"ref": "Canvas/Lose"}}]}]})";

}  // namespace screens_test
