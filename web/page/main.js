// Starts the page: the program's WebAssembly, inlined gzipped as data, is
// compiled as it is inflated while the page's fonts load, and the page's
// face is made over it.

/* global FAMILY, Glyphs, Page, bytesOf, createVodogled */

// The font subset and its measures, put here as the page is made.
const fonts = /*@FONTS@*/ {};

/**
 * What the page's address asks for: #log keeps the runner's log;
 * ?lang=en or #lang=en starts in English (the first of the two that names
 * a language the program has, in any case), and without either the page
 * starts in Slovene whatever the browser's language; #show=sagittal,caustic
 * (with "&" after another word) shows those choices beside the sketches
 * from the start, as the runner's `show NAME on`.
 */
function pageOptions() {
    const hashWords = new URLSearchParams(location.hash.slice(1));
    const asked = [new URLSearchParams(location.search).get('lang'), hashWords.get('lang')];
    return {
        logging: location.hash === '#log' || hashWords.has('log'),
        languages: asked.filter((tag) => tag !== null && tag !== ''),
        shown: (hashWords.get('show') || '').split(',').filter((name) => name !== ''),
        // A lesson sent as a link: #lesson=… (with #log&lesson=… and the rest).
        lesson: hashWords.get('lesson'),
    };
}

// What the page says where it cannot start, in the page itself: the
// program and its catalogues are what did not start. In the language the
// address asks for, as the program's words would be; else in Slovene.
const START_FAILED = {
    sl: 'VODOGLED se ni mogel zagnati: ',
    en: 'VODOGLED could not start: ',
};

function startFailed(e) {
    console.error(e);
    // The first language asked for that these words have, in any case, as
    // the program takes it.
    const folded = (tag) => tag.replace(/[A-Z]/g, (c) => c.toLowerCase());
    const language = pageOptions().languages.map(folded)
        .find((tag) => Object.hasOwn(START_FAILED, tag)) || 'sl';
    document.documentElement.lang = language;
    document.body.textContent = START_FAILED[language] + e.message;
}

async function main() {
    const options = pageOptions();
    // The program, inlined gzipped as data rather than script, is
    // compiled as it is inflated, while the fonts load.
    const packed = bytesOf(document.getElementById('core').textContent);
    const inflated = new Response(packed).body.pipeThrough(new DecompressionStream('gzip'));
    const core = WebAssembly.compileStreaming(new Response(inflated, {
        headers: { 'Content-Type': 'application/wasm' },
    }));
    const faces = [
        new FontFace(FAMILY, bytesOf(fonts.regular).buffer),
        new FontFace(FAMILY, bytesOf(fonts.bold).buffer, { weight: 'bold' }),
    ];
    await Promise.all(faces.map((face) => face.load()));
    for (const face of faces) {
        document.fonts.add(face);
    }
    const module = await createVodogled({
        glyphs: new Glyphs(fonts),
        instantiateWasm(imports, receive) {
            // A program that does not compile or instantiate never starts:
            // the page says so rather than waiting for it.
            core.then((compiled) => WebAssembly.instantiate(compiled, imports)
                .then((instance) => receive(instance, compiled)))
                .catch(startFailed);
            return {};
        },
    });
    new Page(module, options).start();
}

main().catch(startFailed);
