#include "res/embedded_texts.h"

#include "res/embedded_file.h"

namespace vodogled::res {

namespace {

// kEmbeddedFiles: the text files of src/res/texts.
#include "vodogled_texts.inc"

} // namespace

std::string_view embeddedText(std::string_view name) noexcept
{
    if (name.empty()) {
        return {};
    }
    for (const EmbeddedFile& file : kEmbeddedFiles) {
        if (file.name == name) {
            return file.text;
        }
    }
    return {};
}

} // namespace vodogled::res
