#!/usr/bin/env python3
"""One type per header: a header that declares a class, struct, union or enum at namespace level
declares exactly one, named after the file (Foo.h declares Foo).

Not counted: forward declarations (`class Foo;`), types nested in another type or declared inside a
function, types in an anonymous or `detail` namespace, and template specialisations (`struct
hash<Foo>`), which declare no new name. Headers holding only functions, constants or aliases pass.

Usage: check_headers.py [FILE_OR_DIR ...]
Without arguments it checks the tracked headers under CHECKED_DIRS. Exit status 0 when every header
passes, 1 when any violates (or an exception entry is stale), 2 on a usage error.
"""

import os
import re
import sys

# Where headers must follow the rule. tests/ is left out: a test header is a fixture together with the
# small fakes and records its tests share, and splitting those would only scatter one suite's helpers.
CHECKED_DIRS = ("Classes", "engine", "app", "balance", "host", "tools", "bench")

# Headers that legitimately hold several types. Path (from the repository root) -> why.
EXCEPTIONS = {
    "engine/vh/base/Types.h": "the engine's small geometry and colour value types (Vec2, Size, Rect, "
                              "Color3B/4B/4F, AffineTransform), used together everywhere",
    # The game's id enums live beside the one class that maps each id to its file or key: callers
    # always need both, and the game's interfaces name them as a pair.
    "Classes/SceneManage/SceneManage.h": "SCENE_ID, the scene ids the manager switches between",
    "Classes/core/GameSaveMapping.h": "GAME_SAVE_ID, the save ids the mapping turns into keys",
    "Classes/core/GameSoundMapping.h": "GAME_RES_SOUND_ID, the sound ids the mapping turns into paths",
}

_KEYWORD_HEADS = ("class", "struct", "union", "enum")


def fail(message):
    """Ends a run that cannot check anything (status 2, apart from the 1 of a failed check)."""
    print(f"check-headers: {message}", file=sys.stderr)
    sys.exit(2)
_SKIPPED_NAMESPACES = ("detail",)


def strip_code(text):
    """Blanks comments, string and character literals and preprocessor lines, keeping newlines so that
    offsets still map to the same line numbers."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            out.append(c)
            i += 1
            at_line_start = True
            continue
        if at_line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if at_line_start and c == "#":
            # A directive runs to the end of the line, continued by trailing backslashes.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        at_line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^ ()\\\t\n]*)\(', text[i:i + 40])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            closing = ")" + raw.group(1) + '"'
            end = text.find(closing, i + raw.end())
            end = n if end < 0 else end + len(closing)
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        if c in "\"'":
            # A quote right after a digit is a digit separator (1'000), not a literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (min(j + 1, n) - i))
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


_TOKEN = re.compile(r"[A-Za-z_]\w*|::|\[\[|\]\]|\S")


def tokenize(code):
    """(token, line) pairs of the stripped code."""
    tokens = []
    line = 1
    pos = 0
    for m in _TOKEN.finditer(code):
        line += code.count("\n", pos, m.start())
        pos = m.start()
        tokens.append((m.group(0), line))
    return tokens


def _skip_balanced(stmt, i, open_tok, close_tok):
    """Index after the group that opens at stmt[i]."""
    depth = 0
    while i < len(stmt):
        if stmt[i][0] == open_tok:
            depth += 1
        elif stmt[i][0] == close_tok:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def _skip_decorations(stmt, i):
    """Skips attributes ([[...]], alignas(...), __attribute__((...))) starting at stmt[i]."""
    while i < len(stmt):
        if stmt[i][0] == "[[":
            while i < len(stmt) and stmt[i][0] != "]]":
                i += 1
            i += 1
        elif stmt[i][0] in ("alignas", "__attribute__") and i + 1 < len(stmt) and stmt[i + 1][0] == "(":
            i = _skip_balanced(stmt, i + 1, "(", ")")
        else:
            return i
    return i


def classify(stmt):
    """What the `{` ending the statement `stmt` opens.

    Returns ("namespace", name), ("extern", None), ("type", (name, line)) or ("other", None). A type
    name is None for an anonymous type and "" for a specialisation, which declares no new name."""
    i = 0
    while i < len(stmt) and stmt[i][0] in ("export", "typedef", "inline"):
        i += 1
    if i < len(stmt) and stmt[i][0] == "namespace":
        names = [t for t, _ in stmt[i + 1:] if t != "::" and t != "[[" and t != "]]"]
        return ("namespace", names[-1] if names else None)
    if i < len(stmt) and stmt[i][0] == "extern" and i + 1 == len(stmt):
        return ("extern", None)
    if i < len(stmt) and stmt[i][0] == "template" and i + 1 < len(stmt) and stmt[i + 1][0] == "<":
        i = _skip_balanced(stmt, i + 1, "<", ">")
    i = _skip_decorations(stmt, i)
    if i >= len(stmt) or stmt[i][0] not in _KEYWORD_HEADS:
        return ("other", None)
    line = stmt[i][1]
    if stmt[i][0] == "enum" and i + 1 < len(stmt) and stmt[i + 1][0] in ("class", "struct"):
        i += 1
    i = _skip_decorations(stmt, i + 1)
    if i >= len(stmt) or not re.match(r"[A-Za-z_]", stmt[i][0]) or stmt[i][0] == "final":
        return ("type", (None, line))
    name = stmt[i][0]
    # A qualified definition (struct outer::Foo {) is named by its last part.
    while i + 2 < len(stmt) and stmt[i + 1][0] == "::":
        i += 2
        name = stmt[i][0]
    after = stmt[i + 1][0] if i + 1 < len(stmt) else "{"
    if after == "<":
        return ("type", ("", line))
    if after not in ("{", ":", "final"):
        # `struct Foo* make() {` is a function returning a pointer, not a definition of Foo.
        return ("other", None)
    return ("type", (name, line))


def top_level_types(text):
    """[(name, line)] of the types a header declares at namespace level, in order."""
    tokens = tokenize(strip_code(text))
    # Each open scope: True when a type declared directly inside it counts as top level.
    scopes = []
    stmt = []
    found = []
    for tok, line in tokens:
        if tok == "{":
            kind, what = classify(stmt)
            counts_here = all(scopes)
            if kind == "namespace":
                scopes.append(counts_here and what is not None and what not in _SKIPPED_NAMESPACES)
            elif kind == "extern":
                scopes.append(counts_here)
            else:
                if kind == "type" and counts_here and what[0] != "":
                    found.append(what)
                scopes.append(False)
            stmt = []
        elif tok == "}":
            if scopes:
                scopes.pop()
            stmt = []
        elif tok == ";":
            stmt = []
        else:
            stmt.append((tok, line))
    return found


def violations(path, text):
    """Messages for `path` (its stem is the expected type name); empty when the header passes."""
    expected = os.path.splitext(os.path.basename(path))[0]
    types = top_level_types(text)
    if not types:
        return []
    def shown(name):
        return name if name is not None else "(anonymous)"

    if not any(name == expected for name, _ in types):
        listing = ", ".join(f"{shown(name)} (line {line})" for name, line in types)
        return [f"{path}: declares no type named {expected}; its top-level types: {listing}"]
    return [f"{path}:{line}: top-level type {shown(name)} besides {expected}; move it into its own header "
            f"or nest it in {expected}" for name, line in types if name != expected]


def tree_headers(root):
    """Every header below the checked folders, read from disk (a source tree need not be a git checkout)."""
    found = []
    for folder in CHECKED_DIRS:
        for here, dirs, files in os.walk(os.path.join(root, folder)):
            found += [os.path.relpath(os.path.join(here, f), root) for f in files if f.endswith(".h")]
    return sorted(found)


def expand(args, root):
    """Headers named by the arguments (files, or directories searched for *.h), as paths from root."""
    found = []
    for arg in args:
        if os.path.isdir(arg):
            for here, dirs, files in os.walk(arg):
                dirs.sort()
                found += [os.path.join(here, f) for f in sorted(files) if f.endswith(".h")]
        elif os.path.isfile(arg):
            found.append(arg)
        else:
            fail(f"no such file or directory: {arg}")
    return [os.path.relpath(os.path.abspath(p), root) for p in found]


def check(root, headers, exceptions, whole_tree):
    """Problems of the headers (paths from root). With whole_tree, exception entries naming no
    checked header are problems too, so that the list cannot outlive its headers."""
    problems = []
    for rel in headers:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            found = violations(rel, f.read())
        if found and rel not in exceptions:
            problems += found
        elif not found and rel in exceptions:
            problems.append(f"{rel}: listed in EXCEPTIONS but follows the rule now; drop its entry")
    if whole_tree:
        listed = set(headers)
        problems += [f"{rel}: listed in EXCEPTIONS but not a checked header; drop its entry"
                     for rel in sorted(exceptions) if rel not in listed]
    return problems


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    whole_tree = not argv
    headers = tree_headers(root) if whole_tree else expand(argv, root)
    problems = check(root, headers, EXCEPTIONS, whole_tree)
    for p in problems:
        print(p)
    if problems:
        print(f"check-headers: {len(problems)} problem(s) in {len(headers)} headers. A header declares one "
              f"type named after the file; genuine bundles of small value types go into EXCEPTIONS in "
              f"scripts/check_headers.py with a reason.")
        return 1
    print(f"check-headers: {len(headers)} headers follow the one-type-per-header rule")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
