#pragma once
// A stored piece of text (a data asset with one field), such as a list of names one per line.
#include <string>

struct TextAsset {
    std::string text;

    template <class F>
    static void Fields(F& f) {
        f("text", &TextAsset::text);
    }
};
