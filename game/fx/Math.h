#pragma once
// Small random helpers of the UI effects.
namespace Velmora::UI::FX {

class Math {
public:
    /// -1 or +1 with equal chance (one draw from the engine's shared source).
    static int RandomSign();
};

}  // namespace Velmora::UI::FX
