#!/usr/bin/env python3
"""Fails when a library folder includes a header of a folder it does not link.

Each top-level folder with a CMakeLists.txt that calls vorna_library() is one library; the
libraries it may include are the ones its target_link_libraries() names, followed transitively.
tests/, bench/, tools/ and app/ are not libraries: each file there may include what the target
built from it links (a test folder's executable with the shared test helpers, a benchmark or tool
named after its file, the game's wiring), followed the same way. Headers that are not in the
repository's folders (a test helper found through tests/ as "data/DataFixture.h") are skipped.
"""

import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s+"(([^"/]+)/[^"]*)"', re.M)
LIBRARY = re.compile(r"vorna_library\(\s*(\w+)\s")
LINKS = re.compile(r"target_link_libraries\(\s*(\S+)\s+([^)]*)\)", re.S)
FUZZER = re.compile(r"vorna_fuzzer\(\s*(\w+)\s+([^)]*)\)", re.S)
TEST = re.compile(r"vorna_test\(\s*(\S+)\s+(\S+)\s+([^)]*)\)", re.S)
# Folders that hold executables, tests or no code rather than one library.
NOT_LIBRARIES = {"tests", "bench", "tools", "app", "cmake", "scripts", "content", "docs", "build"}


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def strip_comments(text):
    return re.sub(r"#[^\n]*", "", text)


def library_graph():
    """The library targets by name with their folders, and every target's directly linked libraries."""
    targets = {}
    links = {}
    for entry in sorted(os.listdir(ROOT)):
        cmake = os.path.join(ROOT, entry, "CMakeLists.txt")
        if not os.path.isfile(cmake):
            continue
        text = expand_foreach(strip_comments(read(cmake)))
        if entry not in NOT_LIBRARIES:
            for name in LIBRARY.findall(text):
                targets[name] = entry
        for name, args in LINKS.findall(text):
            links.setdefault(name, set()).update(a for a in args.split() if a.startswith("vorna_"))
    return targets, links


def closure(target, links):
    seen = set()
    stack = [target]
    while stack:
        for dep in links.get(stack.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                stack.append(dep)
    return seen


def expand_foreach(text):
    """Unrolls foreach(_var a b c) ... endforeach() so the targets made in a loop are seen."""
    pattern = re.compile(r"foreach\(\s*(\w+)\s+([^)]*)\)(.*?)endforeach\(\)", re.S)
    while True:
        match = pattern.search(text)
        if not match:
            return text
        var, items, body = match.group(1), match.group(2).split(), match.group(3)
        if items and items[0] in ("IN", "RANGE"):
            # A loop over a list variable makes one target per file: those are matched by name below.
            unrolled = body
        else:
            unrolled = "\n".join(body.replace("${" + var + "}", item) for item in items)
        text = text[: match.start()] + unrolled + text[match.end() :]


def direct_links(text, target):
    found = set()
    for name, args in LINKS.findall(text):
        if name == target:
            found.update(a for a in args.split() if a.startswith("vorna_"))
    return found


def program_links(folder, path, text, links):
    """The libraries the target built from this file of a non-library folder links, directly."""
    rel = os.path.relpath(path, os.path.join(ROOT, folder)).replace(os.sep, "/")
    if folder == "tests":
        sub = rel.split("/")[0]
        if sub == "fuzz":
            # Each fuzz target is named after its file and declares its links in its own folder.
            stem = os.path.splitext(os.path.basename(path))[0]
            fuzz = strip_comments(read(os.path.join(ROOT, folder, sub, "CMakeLists.txt")))
            for name, args in FUZZER.findall(fuzz):
                if name == stem:
                    return set(w for w in args.split() if w.startswith("vorna_"))
        for name, where, args in TEST.findall(text):
            if where.endswith("/" + sub):
                return set(w for w in args.split() if w.startswith("vorna_")) | links.get(name, set())
        return direct_links(text, "vorna_test_support")
    if folder == "app":
        return direct_links(text, "vorna_game") | direct_links(text, "vorna")
    # bench/ and tools/: one executable per file, named after it, with the links every one gets.
    stem = os.path.splitext(os.path.basename(path))[0]
    return direct_links(text, "${_name}") | direct_links(text, stem)


def check_file(path, allowed, library_of, owner, errors):
    text = read(path)
    for match in INCLUDE.finditer(text):
        included = match.group(2)
        # Test helpers are found through the tests folder's own include path (tests/data/...).
        if not os.path.isfile(os.path.join(ROOT, match.group(1))):
            continue
        if included in library_of and included not in allowed:
            line = text.count("\n", 0, match.start()) + 1
            rel = os.path.relpath(path, ROOT)
            errors.append(f"  {rel}:{line}: includes {included}/, which {owner} does not link")


def sources(folder):
    for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, folder)):
        dirnames[:] = sorted(d for d in dirnames if d != "build")
        for filename in sorted(filenames):
            if filename.endswith((".h", ".cpp")):
                yield os.path.join(dirpath, filename)


def main():
    targets, links = library_graph()
    library_of = {folder: name for name, folder in targets.items()}

    def folders(names):
        result = set()
        for name in names:
            for dep in {name} | closure(name, links):
                if dep in targets:
                    result.add(targets[dep])
        return result

    errors = []
    for folder, name in sorted(library_of.items()):
        allowed = folders([name])
        for path in sources(folder):
            check_file(path, allowed, library_of, name, errors)
    for folder in ("app", "tests", "bench", "tools"):
        cmake = os.path.join(ROOT, folder, "CMakeLists.txt")
        if not os.path.isfile(cmake):
            continue
        text = expand_foreach(strip_comments(read(cmake)))
        for path in sources(folder):
            direct = program_links(folder, path, text, links)
            if folder == "tests":
                # Every test executable links the shared helpers and what they link.
                direct |= direct_links(text, "vorna_test_support")
            owner = os.path.relpath(os.path.dirname(path), ROOT) + "'s target"
            check_file(path, folders(direct), library_of, owner, errors)
    if errors:
        print("Includes against the library graph (each folder links only what its CMakeLists.txt declares):")
        print("\n".join(errors))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
