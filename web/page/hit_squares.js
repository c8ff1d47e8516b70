// Where the hit areas go: for every control smaller than a finger, a square
// of the hit size beside or around it, clear of the other controls and of
// the other squares, in the window's view where it can be. Rectangles here
// are { left, top, right, bottom } in the window's CSS pixels.

/* exported coveredRect, placeHitSquares, stackedAbove */

/** The area two rectangles share. */
function sharedArea(a, b) {
    return Math.max(0, Math.min(a.right, b.right) - Math.max(a.left, b.left)) *
        Math.max(0, Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top));
}

/** The parts of rectangle `r` that `cover` leaves: none, or up to four. */
function uncovered(r, cover) {
    if (cover.left >= r.right || cover.right <= r.left || cover.top >= r.bottom ||
        cover.bottom <= r.top) {
        return [r];
    }
    const parts = [];
    const top = Math.max(r.top, cover.top);
    const bottom = Math.min(r.bottom, cover.bottom);
    if (r.top < cover.top) {
        parts.push({ left: r.left, top: r.top, right: r.right, bottom: cover.top });
    }
    if (cover.bottom < r.bottom) {
        parts.push({ left: r.left, top: cover.bottom, right: r.right, bottom: r.bottom });
    }
    if (r.left < cover.left) {
        parts.push({ left: r.left, top, right: cover.left, bottom });
    }
    if (cover.right < r.right) {
        parts.push({ left: cover.right, top, right: r.right, bottom });
    }
    return parts;
}

/** Whether the rectangles of `covers` together cover all of `r`. */
function coveredRect(r, covers) {
    let left = [r];
    for (const cover of covers) {
        left = left.flatMap((part) => uncovered(part, cover));
        if (left.length === 0) {
            return true;
        }
    }
    return false;
}

/**
 * Whether control element `a` is drawn above `b`, and so takes the pointer
 * where both lie: one raised above the others (a z-index) over one that
 * is not, else the later in the document, as the window stacks its
 * controls in the design's order.
 */
function stackedAbove(a, b) {
    const raised = (e) => Number(e.style.zIndex) || 0;
    if (raised(a) !== raised(b)) {
        return raised(a) > raised(b);
    }
    return (b.compareDocumentPosition(a) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0;
}

/**
 * The square of hit × hit nearest to the middle of `r` that overlaps or
 * borders it, clear of the drawn controls and of the other squares, and in
 * view; the least in conflict where none is.
 */
function bestSquare(r, drawn, others, view, hit) {
    const cx = (r.left + r.right) / 2;
    const cy = (r.top + r.bottom) / 2;
    const near = (a) => a.right > r.left - hit && a.left < r.right + hit &&
        a.bottom > r.top - hit && a.top < r.bottom + hit;
    const obstacles = drawn.filter((o) => o !== r && near(o)).concat(others.filter(near));
    let best = null;
    for (let y = Math.floor(r.top - hit); y <= Math.ceil(r.bottom); ++y) {
        for (let x = Math.floor(r.left - hit); x <= Math.ceil(r.right); ++x) {
            const square = { left: x, top: y, right: x + hit, bottom: y + hit };
            const alongX = square.left < r.right && square.right > r.left;
            const alongY = square.top < r.bottom && square.bottom > r.top;
            if (!alongX && !alongY) {
                continue;
            }
            let overlap = 0;
            for (const other of obstacles) {
                overlap += sharedArea(square, other);
            }
            const outside = hit * hit - sharedArea(square, view);
            const distance = Math.hypot(x + hit / 2 - cx, y + hit / 2 - cy);
            const cost = overlap * 1e6 + outside * 1e3 + distance;
            if (!best || cost < best.cost) {
                best = { square, cost };
            }
        }
    }
    return best;
}

/**
 * Gives each of `needed` (each with its control's `rect`, one of `drawn`)
 * its `square`: in one order after another, each where it is best among
 * those placed, then each again among all the others, until none is in
 * conflict: the smallest first, the largest, from the top, from the
 * bottom, from the left, from the right. Where every order leaves some in
 * conflict, the placing with the fewest.
 */
function placeHitSquares(needed, drawn, view, hit) {
    const size = (t) => (t.rect.right - t.rect.left) * (t.rect.bottom - t.rect.top);
    const orders = [
        (a, b) => size(a) - size(b),
        (a, b) => size(b) - size(a),
        (a, b) => a.rect.top - b.rect.top || a.rect.left - b.rect.left,
        (a, b) => b.rect.top - a.rect.top || b.rect.left - a.rect.left,
        (a, b) => a.rect.left - b.rect.left || a.rect.top - b.rect.top,
        (a, b) => b.rect.left - a.rect.left || b.rect.top - a.rect.top,
    ];
    let fewest = null;
    const tryOrder = (order) => {
        for (const t of order) {
            t.square = null;
        }
        let conflicted = [];
        for (let round = 0; round < 8; ++round) {
            conflicted = [];
            for (const t of order) {
                const others = order.filter((o) => o !== t && o.square).map((o) => o.square);
                const best = bestSquare(t.rect, drawn, others, view, hit);
                t.square = best.square;
                if (best.cost >= 1e3) {
                    conflicted.push(t);
                }
            }
            if (conflicted.length === 0) {
                break;
            }
        }
        if (!fewest || conflicted.length < fewest.conflicts) {
            fewest = { conflicts: conflicted.length, squares: order.map((t) => [t, t.square]) };
        }
        return conflicted;
    };
    for (const order of orders) {
        let sorted = [...needed].sort(order);
        // Those left in conflict go first the next time.
        for (let again = 0; again < 4 && fewest?.conflicts !== 0; ++again) {
            const conflicted = tryOrder(sorted);
            sorted = [...conflicted, ...sorted.filter((t) => !conflicted.includes(t))];
        }
        if (fewest.conflicts === 0) {
            break;
        }
    }
    for (const [t, square] of fewest.squares) {
        t.square = square;
    }
}
