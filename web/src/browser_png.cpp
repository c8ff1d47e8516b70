#include "browser_png.h"

// Implemented by the page's script (browser_library.js): the first encodes
// and keeps the bytes, returning how many; the second hands them over.
extern "C" {
int vodogled_png_encode(const uint32_t* pixels, int width, int height);
void vodogled_png_take(char* bytes);
}

namespace vodogled::web {

std::string browserPng(const uint32_t* pixels, int width, int height)
{
    std::string bytes(static_cast<size_t>(vodogled_png_encode(pixels, width, height)), '\0');
    if (!bytes.empty()) {
        vodogled_png_take(bytes.data());
    }
    return bytes;
}

} // namespace vodogled::web
