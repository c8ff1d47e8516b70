// Small helpers that every part of the page's script uses.

/* exported FAMILY, UTF8, bytesOf, cssColour, fontOf, putText */

// The family the page's own font subset is registered under.
const FAMILY = 'Vodogled Sans';

// The program's texts are UTF-8; a long one is decoded by its length,
// not searched for its end.
const UTF8 = new TextDecoder();

function bytesOf(base64) {
    if (Uint8Array.fromBase64) {
        return Uint8Array.fromBase64(base64);
    }
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) {
        bytes[i] = text.charCodeAt(i);
    }
    return bytes;
}

function cssColour(rgb) {
    return '#' + rgb.toString(16).padStart(6, '0');
}

function fontOf(pixels, bold) {
    return (bold ? 'bold ' : '') + pixels + 'px "' + FAMILY + '"';
}

/** Writes a text in UTF-8 where the program reads it (vg_input); its bytes. */
function putText(m, text) {
    const bytes = new TextEncoder().encode(text);
    m.HEAPU8.set(bytes, m._vg_input(bytes.length));
    return bytes.length;
}
