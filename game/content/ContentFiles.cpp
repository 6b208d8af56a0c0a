/*
 * Finds a content file's text by exact name, scanning the list until one matches.
 */
#include "game/content/ContentFiles.h"

#include <stdexcept>
#include <string>

std::string_view ContentFileText(std::string_view name) {
    for (const ContentFile& file : ContentFiles()) {
        if (file.name == name) {
            return file.text;
        }
    }
    throw std::out_of_range("no content file " + std::string(name));
}
