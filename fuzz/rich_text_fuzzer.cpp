// Label text with colour markup, any bytes at all. The runs never crash the parser, none is
// empty, neighbours never share a colour, and together they hold every character that is not
// part of a colour tag, in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Color base(0.25f, 0.5f, 0.75f, 1.0f);
    const std::vector<engine::TextRun> runs = engine::ParseRichText(text, base);
    std::string joined;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        FuzzRequire(!runs[i].text.empty(), "no run is empty");
        FuzzRequire(i == 0 || !(runs[i].color == runs[i - 1].color),
                    "neighbouring runs differ in colour");
        joined += runs[i].text;
    }
    FuzzRequire(joined.size() <= text.size(), "runs never hold more than the text");
    FuzzRequire(joined == engine::StripRichText(text), "stripping keeps what the runs show");
    if (text.find('<') == std::string_view::npos) {
        FuzzRequire(joined == text, "text without tags is shown as written");
        FuzzRequire(runs.size() <= 1 && (runs.empty() || runs[0].color == base),
                    "text without tags is in the base colour");
    }
    return 0;
}
