/*
 * Carries calls between the C++ game and the page's window.cellmatesPage object, and reads options
 * from the page's address. Text from JavaScript arrives as a UTF-8 copy made with malloc, which
 * Take turns into a std::string and frees. Option text then goes through ParseNumber, so an absent
 * or malformed number leaves the AppOptions default untouched.
 */
#include "app/web/WebPage.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

// clang-format off
EM_JS(char*, PageQueryValue, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});
EM_JS(char*, PageStorageProblem, (), {
    const problem = (window.cellmatesPage && window.cellmatesPage.storageProblem) || "";
    const size = lengthBytesUTF8(problem) + 1;
    const text = _malloc(size);
    stringToUTF8(problem, text, size);
    return text;
});
EM_JS(int, PageHasScript, (), { return window.cellmatesPage && window.cellmatesPage.scriptLoaded ? 1 : 0; });
EM_JS(void, PageSync, (), { window.cellmatesPage.sync(); });
EM_JS(void, PageNotice, (const char* text), { window.cellmatesPage.notice(UTF8ToString(text)); });
EM_JS(void, PageFirstFrame, (), { window.cellmatesPage.firstFrame(); });
EM_JS(void, PageRunEnded, (int code), { window.cellmatesPage.runEnded(code); });
// clang-format on

std::string Take(char* text) {
    // Null stands for a parameter missing from the address. It becomes an empty string, which
    // ParseNumber rejects, so callers need no separate check.
    if (!text) {
        return {};
    }
    std::string copy(text);
    std::free(text);
    return copy;
}

template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number in range: "12" gives 12, while "12x", " 12", "+12" and ""
    // give nullopt, as does "-1" for an unsigned Number.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

namespace web {

AppOptions ReadPageOptions() {
    AppOptions options;
    if (auto seed = ParseNumber<unsigned>(Take(PageQueryValue("seed")))) {
        options.seed = *seed;
    }
    // Zero and negative counts are dropped here, leaving autoplay at its default.
    if (auto levels = ParseNumber<int>(Take(PageQueryValue("autoplay"))); levels && *levels > 0) {
        options.autoplay = *levels;
    }
    if (PageHasScript()) {
        options.script = kScriptPath;
    }
    return options;
}

std::string StorageProblem() {
    return Take(PageStorageProblem());
}
void RequestSync() {
    PageSync();
}
void ShowNotice(const std::string& text) {
    PageNotice(text.c_str());
}
void FirstFrameShown() {
    PageFirstFrame();
}
void RunEnded(int exitCode) {
    PageRunEnded(exitCode);
}

}  // namespace web
