// What the program asks of the browser (JsGlyphs, browserPng): forwarded to
// the page, which hands the module its Glyphs as `glyphs`.
mergeInto(LibraryManager.library, {
    vodogled_measure_text: function (text, length, pixelHeight, bold, size) {
        var cell = Module['glyphs'].measure(UTF8ToString(text, length), pixelHeight, bold !== 0);
        HEAP32[size >> 2] = cell[0];
        HEAP32[(size >> 2) + 1] = cell[1];
    },
    vodogled_text_ascent: function (pixelHeight) {
        return Module['glyphs'].ascent(pixelHeight);
    },
    vodogled_text_coverage: function (text, length, pixelHeight, bold, scaleNum, scaleDen, width,
                                      height, coverage) {
        Module['glyphs'].coverage(UTF8ToString(text, length), pixelHeight, bold !== 0,
                                  scaleNum / scaleDen, width, height,
                                  HEAPU8.subarray(coverage, coverage + 4 * width * height));
    },
    vodogled_png_encode: function (pixels, width, height) {
        var bytes = Module['glyphs'].png(HEAPU8.subarray(pixels, pixels + width * height * 4),
                                         width, height);
        Module['pngBytes'] = bytes;
        return bytes.length;
    },
    vodogled_png_take: function (out) {
        HEAPU8.set(Module['pngBytes'], out);
        Module['pngBytes'] = null;
    },
});
