"""Splits the client's frames in a profile of bench_client between our code and the graphics driver.

  perf record -F 999 -e cpu-clock --call-graph dwarf,32768 build/release/bench_client --benchmark_filter=Drawn
  perf script --comm bench_client -F tid,ip,sym,dso | python3 tools/bench/frame_split.py

Only the main thread's samples inside a drawn frame of the client count, so the server that runs in the same thread,
the frames before the battle and the driver's own threads are left out. The first drawn frame loads pictures and
compiles shaders, which shows as the picture decoder's and the compiler's libraries. A sample belongs to the innermost frame that is neither the C and C++
runtime nor the kernel: memcpy called by the driver is the driver's, and called by us is ours.
"""

import collections
import re
import sys

FRAME = re.compile(r"^\s+[0-9a-f]+ (.*) \((.*)\)$")
RUNTIME = ("libc.so", "libstdc++", "libm.so", "libgcc", "ld-linux", "kernel", "[unknown]")
OURS = ("bench_client",)
# A drawn frame of the client.
WITHIN = ("TestScreen::Screenshot", "GameClient::Frame")
SHOWN = 25


def samples_of(lines):
    tid, stack = None, []
    for line in lines:
        if not line.strip():
            if tid:
                yield tid, stack
            tid, stack = None, []
        elif not line.startswith("\t"):
            tid, stack = line.split()[0], []
        elif match := FRAME.match(line):
            symbol, library = match.groups()
            if library != "inlined":
                stack.append((symbol, library))
    if tid:
        yield tid, stack


def owner_of(stack):
    for symbol, library in stack:
        if not any(part in library for part in RUNTIME):
            return (symbol, "ours") if any(part in library for part in OURS) else (symbol, library.split("/")[-1])
    return ("?", "runtime")


def main():
    samples = list(samples_of(sys.stdin))
    if not samples:
        sys.exit("no samples on standard input")
    main_thread = collections.Counter(tid for tid, _ in samples).most_common(1)[0][0]
    owners = collections.Counter()
    functions = collections.Counter()
    for tid, stack in samples:
        if tid != main_thread or not all(any(name in symbol for symbol, _ in stack) for name in WITHIN):
            continue
        symbol, owner = owner_of(stack)
        owners[owner] += 1
        if owner == "ours":
            functions[symbol] += 1
    total = sum(owners.values())
    print(f"{total} samples in the client's drawn frames")
    for owner, count in owners.most_common():
        print(f"{100 * count / total:6.1f} %  {owner}")
    print("our busiest functions")
    for symbol, count in functions.most_common(SHOWN):
        print(f"{100 * count / total:6.1f} %  {symbol[:120]}")


if __name__ == "__main__":
    main()
