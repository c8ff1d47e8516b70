// The text engine the program's picture asks for (JsGlyphs): forwarded to
// the page's Glyphs, which the page hands to the module as `glyphs`.
mergeInto(LibraryManager.library, {
    vodogled_measure_text: function (text, length, pixelHeight, bold, size) {
        var cell = Module['glyphs'].measure(UTF8ToString(text, length), pixelHeight, bold !== 0);
        HEAP32[size >> 2] = cell[0];
        HEAP32[(size >> 2) + 1] = cell[1];
    },
    vodogled_text_coverage: function (text, length, pixelHeight, bold, scaleNum, scaleDen, width,
                                      height, coverage) {
        Module['glyphs'].coverage(UTF8ToString(text, length), pixelHeight, bold !== 0,
                                  scaleNum / scaleDen, width, height,
                                  HEAPU8.subarray(coverage, coverage + width * height));
    },
});
