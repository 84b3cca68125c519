#!/usr/bin/env python3
"""Groups the sources of one target for its unity build.

A unity build compiles several sources as one, so that the headers they share
are read and their inline functions compiled once. Sources that would not
compile together, or could mean something else together, never share a group:

- a name one source declares for itself (in an anonymous namespace, static,
  a constant, a class or alias of the file, a macro it defines) may not occur
  in another source of its group, so that neither a redefinition nor a
  reference that finds the other file's name can arise;
- a source with a using-directive at namespace scope comes after the others
  of its group, and only sources with the same using-directives share its
  group;
- a source that defines or undefines a macro before one of its includes
  stays alone (the headers it reads could already have been read without it);
- a source that includes X11's headers, itself or through the project's
  headers it reads, stays alone: they define macros with common names (None,
  Status, Bool, Success) that would change the sources after it.

Usage: unity_groups.py BATCH_SIZE REQUESTS OUTPUT
REQUESTS holds blocks of lines: "= NAME", then the paths of the sources to
group. OUTPUT gets the blocks back, "= NAME" and a line "GROUP PATH" a
source, in the order the sources are to be listed (GROUP -1: compiled
alone). Groups hold at most BATCH_SIZE sources.
"""

import os
import re
import sys

KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t
class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend
goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private
protected public register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union
unsigned using virtual void volatile wchar_t while xor xor_eq final override
""".split())

IDENT = re.compile(r"[A-Za-z_]\w*")
TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|->|\.\.\.|\S")


LEXEME = re.compile(r'''(?=[R/"'0-9])(?:
    (?P<raw>\bR"(?P<delim>[^(\s"\\]*)\(.*?\)(?P=delim)")
  | (?P<line>//[^\n]*)
  | (?P<block>/\*.*?\*/)
  | (?P<number>\b\d[\w.']*)
  | (?P<string>"(?:\\.|[^"\\\n])*")
  | (?P<char>'(?:\\.|[^'\\\n])*')
)''', re.X | re.S)


def _lexeme(m):
    if m.group("raw") is not None or m.group("string") is not None or m.group("char") is not None:
        return ' "" '
    if m.group("number") is not None:
        return m.group("number")
    if m.group("block") is not None:
        return " " + "\n" * m.group("block").count("\n")
    return ""


def strip(text):
    """The text without comments, literals and line continuations; literals
    become a placeholder, preprocessor lines are kept (with their own
    comments and literals stripped)."""
    return LEXEME.sub(_lexeme, text.replace("\\\n", ""))


class Source:
    def __init__(self, path, header=False):
        self.path = path
        # A header's names are those it defines at namespace scope (a class,
        # a function with its body, a constant, an alias): two headers that
        # define the same name cannot be read by one group.
        self.header = header
        self.aliases = {}
        self._names = []
        self.own = set()         # names the file declares for itself
        self.tokens = set()      # every identifier it holds
        self.usings = ()         # its using-directives at namespace scope
        self.alone = False
        self.x11 = False         # it includes X11's headers itself
        with open(path, encoding="utf-8", errors="replace") as f:
            raw = f.read()
        text = strip(raw)
        code = []
        seen_include = False
        for line in text.split("\n"):
            s = line.strip()
            if s.startswith("#"):
                d = s[1:].strip()
                self.tokens.update(re.findall(r"[A-Za-z_]\w*", d))
                m = re.match(r"(define|undef)\s+([A-Za-z_]\w*)", d)
                if m:
                    self._add(m.group(2))
                    # A macro set before a later include changes what that
                    # include means; compiled alone.
                    self._pending_define = True
                elif d.startswith("include") and getattr(self, "_pending_define", False):
                    self.alone = True
                elif re.match(r"include\s*<(X11/|GL/glx)", d):
                    self.x11 = True
                    self.alone = True
                code.append("")
            else:
                code.append(line)
        self.includes = re.findall(r'^\s*#\s*include\s*"([^"]+)"', raw, re.M)
        joined = "\n".join(code)
        toks = TOKEN.findall(joined)
        self.tokens.update(IDENT.findall(joined))
        self._scan(toks)
        self.tokens -= KEYWORDS
        self.own -= KEYWORDS

    def _scan(self, toks):
        usings = []
        n = len(toks)
        i = 0
        # Stack of enclosing namespace braces: True for an anonymous one.
        decl = []
        self._anon = []
        self._names = []

        def matching(k, opening, closing):
            # the index of the token that closes the one at k
            depth = 0
            while k < n:
                if toks[k] == opening:
                    depth += 1
                elif toks[k] == closing:
                    depth -= 1
                    if depth == 0:
                        return k
                k += 1
            return n

        def skip_braces(k):
            return min(matching(k, "{", "}") + 1, n)

        def enumerators(k, end):
            # k at "{": the first identifier of every enumerator
            expect = True
            depth = 0
            for t in toks[k + 1:end - 1]:
                if t in "([{":
                    depth += 1
                elif t in ")]}":
                    depth -= 1
                elif depth == 0 and t == ",":
                    expect = True
                    continue
                if expect and depth == 0 and (t[0].isalpha() or t[0] == "_"):
                    self._add(t)
                expect = False

        while i < n:
            t = toks[i]
            if t == "}":
                # end of a namespace (or extern "C") block
                if self._anon:
                    self._anon.pop()
                    self._names.pop()
                decl = []
                i += 1
                continue
            if t == ";":
                self._declared(decl, usings)
                decl = []
                i += 1
                continue
            if t == "{":
                d = self._without_template(decl)
                if d[:1] == ["namespace"] or d[:2] == ["inline", "namespace"] or d[:2] == ["extern", '"']:
                    self._anon.append(d == ["namespace"])
                    self._names.append("".join(x for x in d if x not in ("inline", "namespace", "extern", '"')))
                    decl = []
                    i += 1
                    continue
                end = skip_braces(i)
                kinds = [x for x in d if x in ("struct", "class", "union", "enum")]
                eq = d.index("=") if "=" in d else len(d)
                if eq < (d.index("(") if "(" in d else len(d)):
                    pass  # an initializer or a lambda: the declaration goes on
                elif kinds and ("(" not in d or d.index(kinds[0]) < d.index("(")):
                    k = d.index(kinds[0])
                    name = [x for x in d[k + 1:] if x[0].isalpha() or x[0] == "_"]
                    name = [x for x in name if x not in ("class", "struct", "final", "alignas")]
                    if name and not (k + 2 < len(d) and d[k + 2] == "::"):
                        self._add(name[0])
                    if kinds[0] == "enum" and not (k + 1 < len(d) and d[k + 1] in ("class", "struct")):
                        enumerators(i, end)
                    # the declaration goes on after the body: "} name;"
                    decl = decl + ["{}"]
                    i = end
                    continue
                elif "(" in d:
                    self._function(d)
                    decl = []
                    i = end
                    continue
                else:
                    self._declared(decl + ["{"], usings)
                    decl = decl + ["{}"]
                    i = end
                    continue
                decl = decl + ["{}"]
                i = end
                continue
            decl.append(t)
            # A macro called at namespace scope without a semicolon
            # (event tables, registrations): NAME(...) followed by more
            # than a declarator would take.
            if t == "(" and len(decl) == 2 and (decl[0][0].isalpha() or decl[0][0] == "_"):
                k = matching(i, "(", ")")
                nxt = toks[k + 1] if k + 1 < n else ";"
                if nxt not in (";", "{", ":", "=", "const", "noexcept", "->", "override", "final", "&", "&&",
                               "(", "[", ","):
                    decl = []
                    i = k + 1
                    continue
            i += 1
        self.usings = tuple(sorted(set(usings)))

    def _add(self, *names):
        # A header's names count with their namespaces (two headers may
        # well define a Point each, in namespaces of their own).
        prefix = "::".join(n for n in self._names if n) + "::" if self.header and self._names else ""
        for n in names:
            self.own.add(prefix + n)

    def _alias(self, name, d):
        # An alias declared alike by two sources is no clash.
        self._add(name)
        self.aliases[name] = " ".join(d)

    @staticmethod
    def _without_template(d):
        if d[:1] == ["template"] and len(d) > 1 and d[1] == "<":
            depth = 0
            for k in range(1, len(d)):
                if d[k] == "<":
                    depth += 1
                elif d[k] == ">":
                    depth -= 1
                    if depth == 0:
                        return Source._without_template(d[k + 1:])
        return d

    def _local(self, d):
        """Whether a function or variable declared by d has internal
        linkage (anonymous namespace, static, a constant): a name of
        external linkage is the same entity in every source."""
        return any(self._anon) or "static" in d or (
            ("const" in d or "constexpr" in d) and "extern" not in d and "inline" not in d)

    def _function(self, d):
        # A function body at namespace scope: its name, unless qualified
        # (a member or a declared function of a named namespace).
        k = d.index("(")
        if not (self.header or any(self._anon) or "static" in d[:k]):
            return
        if k >= 2 and (d[k - 1][0].isalpha() or d[k - 1][0] == "_") and d[k - 2] != "::" \
                and d[k - 2] != "operator" and d[k - 1] != "operator":
            self._add(d[k - 1])

    def _declared(self, decl, usings):
        d = self._without_template(decl)
        if not d:
            return
        if d[0] == "using":
            if len(d) > 1 and d[1] == "namespace":
                usings.append("".join(d[2:]))
            elif "=" in d:
                self._alias(d[1], d)
            else:
                self._add(d[-1])
            return
        if d[0] == "namespace" and "=" in d:
            self._alias(d[1], d)
            return
        if d[0] == "typedef":
            if "(" in d and "*" in d:
                k = d.index("*")
                if k + 1 < len(d):
                    self._alias(d[k + 1], d)
            else:
                self._alias(d[-1], d)
            return
        if d[0] in ("static_assert", "extern") or d[0] == "friend":
            return
        # A variable or a function declared: the identifier before the first
        # "(", "=", "[", "{" of the declaration, unless qualified.
        stop = len(d)
        for k, x in enumerate(d):
            if x in ("(", "=", "[", "{"):
                stop = k
                break
        kinds = [x for x in d[:stop] if x in ("struct", "class", "union", "enum")]
        if "{}" in d:
            # "struct X {...} x;": the class is counted, the variables follow
            k = len(d) - 1 - d[::-1].index("{}")
            names = [x for x in d[k + 1:stop] if (x[0].isalpha() or x[0] == "_") and x not in KEYWORDS]
            self._add(*names[-1:])
            return
        if kinds:
            # "struct X;"
            if self.header:
                return
            k = d.index(kinds[0])
            names = [x for x in d[k + 1:stop] if (x[0].isalpha() or x[0] == "_") and x not in KEYWORDS]
            self._add(*names[:1])
            return
        if not (self._local(d[:stop]) or (self.header and d[0] == "using")):
            return
        if stop >= 2 and (d[stop - 1][0].isalpha() or d[stop - 1][0] == "_") and d[stop - 2] != "::":
            self._add(d[stop - 1])


HEADERS = {}
HEADER_INCLUDES = {}
HEADER_DEFS = {}
HEADER_X11 = {}


def header_tokens(path):
    """The identifiers of a project header; the project headers it includes,
    found beside it or in a folder above it, go to HEADER_INCLUDES."""
    if path not in HEADERS:
        with open(path, encoding="utf-8", errors="replace") as f:
            raw = f.read()
        HEADERS[path] = set(re.findall(r"[A-Za-z_]\w*", strip(raw)))
        found = (resolve(os.path.dirname(path), inc)
                 for inc in re.findall(r'^\s*#\s*include\s*"([^"]+)"', raw, re.M))
        HEADER_INCLUDES[path] = [f for f in found if f]
        parsed = Source(path, header=True)
        HEADER_DEFS[path] = parsed.own
        HEADER_X11[path] = parsed.x11
    return HEADERS[path]


def resolve(folder, inc):
    while True:
        cand = os.path.join(folder, inc)
        if os.path.isfile(cand):
            return os.path.normpath(cand)
        up = os.path.dirname(folder)
        if up == folder:
            return None
        folder = up


def clash(a, b):
    names = (a.own & b.tokens) | (b.own & a.tokens)
    if any(a.aliases.get(n) is None or a.aliases.get(n) != b.aliases.get(n) for n in names):
        return True
    return any(b.defined.get(n, hs) != hs for n, hs in a.defined.items() if n in b.defined)


SOURCES = {}


def load(paths):
    """Reads the sources. A name a source keeps to itself must not meet a
    name of the project headers another source reads either (a reference to
    it would be ambiguous): every source's names are the names of it and of
    those headers, as far as some source keeps them to itself."""
    for p in paths:
        if p not in SOURCES:
            SOURCES[p] = Source(p)
    kept = set()
    for s in SOURCES.values():
        kept |= s.own
    closures = {}

    def closure(path):
        if path not in closures:
            closures[path] = set()
            toks = header_tokens(path) & kept
            for inc in HEADER_INCLUDES[path]:
                toks |= closure(inc)
            closures[path] = toks
        return closures[path]

    for s in SOURCES.values():
        s.tokens &= kept
        s.headers = [f for f in (resolve(os.path.dirname(s.path), inc) for inc in s.includes) if f]
        for found in s.headers:
            s.tokens |= closure(found)
        s.tokens -= KEYWORDS
    # The headers that include X11's, themselves or through the project's
    # headers they read (include cycles too).
    x11 = {h for h, direct in HEADER_X11.items() if direct}
    grown = True
    while grown:
        more = {h for h, incs in HEADER_INCLUDES.items() if h not in x11 and any(i in x11 for i in incs)}
        x11 |= more
        grown = bool(more)
    for s in SOURCES.values():
        if any(found in x11 for found in s.headers):
            s.alone = True
    # The names that more than one header defines, and for every source
    # which of its headers define them.
    definers = {}
    for h, names in HEADER_DEFS.items():
        for n in names:
            definers.setdefault(n, set()).add(h)
    twice = {n for n, hs in definers.items() if len(hs) > 1}
    defs = {}

    def defined(path):
        if path not in defs:
            defs[path] = {}
            d = {n: {path} for n in HEADER_DEFS[path] & twice}
            for inc in HEADER_INCLUDES[path]:
                for n, hs in defined(inc).items():
                    d.setdefault(n, set()).update(hs)
            defs[path] = d
        return defs[path]

    for s in SOURCES.values():
        s.defined = {}
        for found in s.headers:
            for n, hs in defined(found).items():
                s.defined.setdefault(n, set()).update(hs)


def source(path):
    return SOURCES[path]


def groups_of(paths, batch):
    """Lines "GROUP PATH" in the order the sources are to be listed; GROUP
    -1: compiled alone."""
    groups = []   # lists of Source
    alone = []
    for s in (source(p) for p in sorted(paths)):
        if s.alone:
            alone.append(s)
            continue
        for g in groups:
            if len(g) >= batch:
                continue
            if s.usings and any(o.usings and o.usings != s.usings for o in g):
                continue
            if any(clash(s, o) for o in g):
                continue
            g.append(s)
            break
        else:
            groups.append([s])
    lines = []
    for k, g in enumerate(groups):
        if len(g) == 1:
            alone.append(g[0])
            continue
        # sources with using-directives last
        for s in sorted(g, key=lambda s: bool(s.usings)):
            lines.append("%d %s" % (k, s.path))
    for s in alone:
        lines.append("-1 %s" % s.path)
    return lines


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    batch = int(sys.argv[1])
    requests, output = sys.argv[2], sys.argv[3]
    blocks = []
    with open(requests) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("= "):
                blocks.append((line[2:], []))
            elif line and blocks:
                blocks[-1][1].append(line)
    load([p for _, paths in blocks for p in paths])
    lines = []
    for name, paths in blocks:
        lines.append("= " + name)
        lines.extend(groups_of(paths, batch))
    text = "\n".join(lines) + "\n"
    old = None
    if os.path.exists(output):
        with open(output) as f:
            old = f.read()
    if old != text:
        with open(output, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
