"""A long run in the real window, as a classroom gives it: 10 000 key presses
and 1 000 clicks through the X server. The program's resident memory stays
flat once it has settled, and the window still answers at the end.

    endurance_test.py PROGRAM [--no-memory-check]
"""

import sys
import time

import xharness

# Buttons and arrows of the working screen that never end the program, at the
# centres of their design places (left, top, width, height), and the arrow
# halves of the up-downs.
CLICKS = [
    (112 + 37, 8 + 12),   # Slika točke P
    (376 + 37, 8 + 12),   # rays
    (464 + 37, 8 + 12),   # angle step
    (592 + 40, 40 + 12),  # start angle
    (200 + 37, 8 + 12),   # sweep
    (288 + 37, 8 + 12),   # view
    (688 + 37, 40 + 12),  # Razlage
    (768 + 4, 40 + 12),   # <
    (592 + 8, 8 + 6),     # UpDown1 up
    (592 + 8, 8 + 18),    # UpDown1 down
    (200 + 8, 40 + 6),    # UpDown2 up
    (352 + 8, 40 + 18),   # UpDown4 down
    (464 + 19, 40 + 12),  # UpDown5 right
    (464 + 6, 40 + 12),   # UpDown5 left
]

ROUNDS = 20
KEYS_PER_ROUND = 500
CLICKS_PER_ROUND = 50
# Where the memory has settled, and how far it may move from there.
SETTLED_AFTER = 3
ALLOWED_GROWTH_KIB = 6 * 1024


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def main(binary, check_memory=True):
    with xharness.XServer(1024, 768) as server:
        program = xharness.Program(server, binary)
        try:
            program.wait_settled(1.0)
            program.click(616 + 37, 480 + 12)  # Začetek
            program.wait_settled(0.3)
            samples = []
            click = 0
            for round_ in range(ROUNDS):
                program.key("n", KEYS_PER_ROUND, delay_ms=2)
                for _ in range(CLICKS_PER_ROUND):
                    x, y = CLICKS[click % len(CLICKS)]
                    click += 1
                    program.click(x, y)
                    time.sleep(0.01)
                program.wait_settled(0.3)
                assert program.alive(), f"the program died in round {round_}"
                samples.append(resident_kib(program.proc.pid))
            print("resident memory by round (KiB):", samples)
            if check_memory:
                settled = samples[SETTLED_AFTER - 1]
                worst = max(samples[SETTLED_AFTER:])
                assert worst - settled <= ALLOWED_GROWTH_KIB, \
                    f"resident memory grew from {settled} KiB to {worst} KiB"
            # Still answering: "Konec" ends it at once.
            start = time.time()
            program.click(24 + 37, 8 + 12)
            status = program.wait_exit(timeout=20)
            assert status == 0, f"\"Konec\" left exit status {status}"
            print(f"ended {time.time() - start:.2f} s after \"Konec\"")
        finally:
            program.kill()


if __name__ == "__main__":
    xharness.run_test(main, sys.argv[1], "--no-memory-check" not in sys.argv[2:])
