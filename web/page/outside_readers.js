// What scripts outside the page read of the running program: the runner's
// log, where the address keeps it (#log), and the benchmark's record of the
// picture's operations.

/* global UTF8 */
/* exported offerReaders */

/**
 * The runner's log from byte `point` on, and the byte to read on from.
 * The page keeps only the log's newest part: a part no longer kept is
 * an error, never an empty log.
 */
function logFrom(m, point) {
    const at = m._vg_log_from(point);
    if (at === 0) {
        throw new Error(`Vodogled: the log from byte ${point} is no longer kept ` +
                        `(it is kept from byte ${m._vg_log_start()} to ${m._vg_log_end()})`);
    }
    const text = UTF8.decode(m.HEAPU8.subarray(at, at + m._vg_log_bytes()));
    return { text, next: m._vg_log_end() };
}

/** The benchmark's record of the picture's operations since the last call. */
function takeRecorded(page) {
    const m = page.m;
    const count = m._vg_take_recorded();
    const n = page.numbers(m._vg_numbers(), 7 * count);
    const ops = [];
    for (let i = 0; i < count; ++i) {
        const op = n.slice(7 * i, 7 * i + 7);
        ops.push({
            kind: op[0], value: op[1], x1: op[2], y1: op[3], x2: op[4], y2: op[5],
            text: op[6] ? m.UTF8ToString(m._vg_op_text(i)) : '',
        });
    }
    return ops;
}

/**
 * window.vodogledLog() and vodogledLogFrom(point) where the page keeps the
 * log; window.vodogledBench always.
 */
function offerReaders(page, logging) {
    const m = page.m;
    if (logging) {
        window.vodogledLog = () => logFrom(m, 0).text;
        window.vodogledLogFrom = (point) => logFrom(m, point);
    }
    window.vodogledBench = {
        record: (on) => m._vg_record(on ? 1 : 0),
        takeRecorded: () => takeRecorded(page),
        memoryBytes: () => m.HEAPU8.length,
    };
}
