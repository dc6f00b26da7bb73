#!/usr/bin/env python3
"""Prints, for each test of a CTest run that did not pass, the lines of its output that say why.

A failed run's whole output is long and whoever reads only its end sees the summary alone; this
digest goes last, so that the end of the log names the failed checks and sanitizer reports.
Usage: test-failures.py <build-tree>/Testing/Temporary/LastTest.log
"""
import re
import sys

# A failure line of gtest or a sanitizer, a test program's own error, or a timeout.
REASON = re.compile(r"(: Failure$|^\[  FAILED  \]|^==\d+==ERROR|^SUMMARY: |runtime error:|"
                    r"^xvfb-run: |[Ee]rror: |Timeout|Assertion|terminate called|Segmentation)")
CONTEXT = 8  # lines after a gtest failure line: expected and actual values
LIMIT = 40   # lines per test


def main(path):
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError as error:
        print(f"no test log to digest: {error}")
        return
    for block in text.split("\n----------------------------------------------------------\n\n"):
        name = re.search(r'^\d+/\d+ Test: (.*)$', block, re.M)
        if not name or "\nTest Failed." not in block:
            continue
        output = block.split("Output:\n----------------------------------------------------------\n", 1)[-1]
        output = output.split("<end of output>", 1)[0].splitlines()
        shown, keep = [], 0
        for line in output:
            if REASON.search(line):
                keep = CONTEXT + 1
            if keep > 0:
                shown.append(line)
                keep -= 1
        if not shown:
            shown = output[-10:]
        spent = re.search(r"^Test time = +(.*)$", block, re.M)
        print(f"--- {name.group(1)} failed after {spent.group(1) if spent else '?'}; its output says:")
        for line in shown[:LIMIT]:
            print("    " + line)
        if len(shown) > LIMIT:
            print(f"    ... {len(shown) - LIMIT} lines more in {path}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "Testing/Temporary/LastTest.log")
