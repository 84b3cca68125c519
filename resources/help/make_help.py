#!/usr/bin/env python3
"""Writes the program's help book (Tirk3d.hhp, .hhc, .hhk, the start page,
one page per menu and one per command) from the program's own resources:
the command-to-topic table of app/DialogHelpers.cpp, the command table
(commands/CommandTable.cpp), the menus (resources/menus.txt), the texts of
resources/strings, the parameter bars (app/gui/CommandBars.cpp) and the
parameters' options (params/param_rows.txt). What a command does and which
prompts it shows are written in help_texts.py. Arguments: the project's
root and the folder the book is written into; the build runs it into the
data folder's "help" (resources/CMakeLists.txt)."""
import html, os, re, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import help_texts  # noqa: E402

if len(sys.argv) != 3:
    sys.exit('usage: make_help.py ROOT FOLDER')
root, out = sys.argv[1], sys.argv[2]


def read(*parts):
    return open(os.path.join(root, *parts), encoding='utf-8').read()


def matching(text, start, open_ch, close_ch):
    """The index after the bracket that closes the one at start."""
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while text[i] != '"':
                i += 2 if text[i] == '\\' else 1
        elif c == open_ch:
            depth += 1
        elif c == close_ch:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    raise ValueError('unbalanced')


# ---- the string table
texts = {}
for fn in sorted(os.listdir(os.path.join(root, 'resources', 'strings'))):
    for line in open(os.path.join(root, 'resources', 'strings', fn), encoding='utf-8'):
        m = re.match(r'\{(\d+),\s*"(.*)"\},?\s*$', line.strip())
        if m:
            texts.setdefault(int(m.group(1)), m.group(2).encode('utf-8').decode('unicode_escape')
                             .encode('latin-1').decode('utf-8'))


def line_of(n, which):
    parts = texts.get(n, '').split('\n')
    return parts[which] if len(parts) > which else parts[0]


def plain(menu_text):
    return menu_text.replace('&', '').replace('\t', ' ').strip()


# ---- the help topics
src = read('app', 'DialogHelpers.cpp')
table = src[src.index('int32_t HelpTopicOfCommand'):]
table = table[:table.index('};')]
topic_of = {}
for a, b in re.findall(r'\{(\d+),\s*(\d+)\}', table):
    topic_of.setdefault(int(a), int(b))

# ---- the command table: id, class, status text, parameter bar, groups
commands = {}
for m in re.finditer(r'^\s*\{(\d+), (\d+), "([^"]*)", (\w+), (\d+), (\d+), (\d+), [^{}]*\{(.*)\}\},?$',
                     read('commands', 'CommandTable.cpp'), re.M):
    places = [(int(g), int(i)) for g, i in re.findall(r'\{(\d+), (\d+)\}', m.group(8))]
    commands[int(m.group(1))] = {'name': m.group(3), 'kind': m.group(4), 'text': int(m.group(5)),
                                 'bar': int(m.group(7)), 'places': places}


def group_members(group):
    rows = [(place[1], cid) for cid, c in commands.items() for place in c['places'] if place[0] == group]
    return [cid for _, cid in sorted(rows)]


# ---- the menus: the path of menu texts to every command
menu_rows = {}
MENUS_OF = {'plan': (128,), 'render': (5,), 'both': (128, 5)}
for m in re.finditer(r'^(plan|render|both) +(\d) +(\w+)(?: +(\d+|-) +(.+))?$', read('resources', 'menus.txt'), re.M):
    for menu in MENUS_OF[m.group(1)]:
        cid = 0 if m.group(4) in (None, '-') else int(m.group(4))
        menu_rows.setdefault(menu, []).append((int(m.group(2)), m.group(3), cid, m.group(5)))
MENU_NAMES = {128: 'Konstruktionsmenü', 5: 'Render-Menü'}
path_of = {}  # command -> (menu, [titles])
menu_pos = {}  # command -> its place in the menus
all_paths = {}  # command -> every place the menus give it
pos_of_path = {}  # (menu, titles) -> its place in the menus
folder_command = {}  # (menu, titles) -> the group command whose menu it is
for menu in (128, 5):
    stack = []
    for depth, kind, cid, text in menu_rows.get(menu, []):
        del stack[depth:]
        if text:
            pos_of_path.setdefault((menu, tuple(stack + [plain(text)])), len(pos_of_path))
        if kind == 'Popup':
            stack.append(plain(text))
        elif kind in ('Item', 'Check'):
            all_paths.setdefault(cid, []).append((menu, stack + [plain(text)]))
            path_of.setdefault(cid, (menu, stack + [plain(text)]))
        elif kind == 'Group':
            here = stack + [plain(text)]
            folder_command[(menu, tuple(here))] = cid
            path_of.setdefault(cid, (menu, here))
            for member in group_members(cid):
                place = here + [line_of(commands[member]['text'], 1)]
                all_paths.setdefault(member, []).append((menu, place))
                path_of.setdefault(member, (menu, place))
                pos_of_path.setdefault((menu, tuple(place)), len(pos_of_path))
    # A menu of its own that lists a group's commands (the render menu's
    # popups) stands for that group.
    for cid, c in commands.items():
        if c['kind'] != 'kKindMenu' or cid in path_of or menu != 5:
            continue
        names = {line_of(cid, 0), line_of(cid, 1)}
        for member in group_members(cid):
            if member in path_of and path_of[member][0] == menu and path_of[member][1][-2] in names:
                path_of[cid] = (menu, path_of[member][1][:-1])
                folder_command[(menu, tuple(path_of[cid][1]))] = cid
                break

# A command in several places is shown in the first submenu of a group that
# holds it (a Group row's or a group menu's), even where a row of its own
# stands earlier in the menus.
for cid, paths in all_paths.items():
    if (path_of[cid][0], tuple(path_of[cid][1][:-1])) in folder_command:
        continue
    for menu, titles in paths:
        if (menu, tuple(titles[:-1])) in folder_command:
            path_of[cid] = (menu, titles)
            break
for cid, (menu, titles) in path_of.items():
    menu_pos[cid] = pos_of_path[(menu, tuple(titles))]

# ---- the parameters' options
options_of = {}
# a toggle's row names the text of its choices (id kind value decimals min
# max flags textId ...)
for m in re.finditer(r'^(\d+) (\w*Toggle) \S+ \S+ \S+ \S+ \S+ (\d+) ', read('params', 'param_rows.txt'), re.M):
    options_of[int(m.group(1))] = int(m.group(3))

# ---- the parameter bars: the table's rows, one control each, a piece's
# rows in its place
bars_src = read('app', 'gui', 'CommandBars.cpp')
numbers = {m.group(1): m.group(2) for m in re.finditer(r'constexpr int (k\w+) = (\d+);', bars_src)}
rows_of = {}
for m in re.finditer(r'\{(\d+|k\w+), Kind::(\w+), (\d+|k\w+), "((?:[^"\\]|\\.)*)"\},', bars_src):
    rows_of.setdefault(int(numbers.get(m.group(1), m.group(1))), []).append(
        (m.group(2), numbers.get(m.group(3), m.group(3)), m.group(4).replace('\\"', '"')))
SAME_KIND = {'RadioFirst': 'Radio', 'NamingButton': 'Button'}


def expand(bar):
    """The bar's controls in their order."""
    items = []
    for kind, ident, label in rows_of.get(bar, []):
        if kind == 'Piece':
            items += expand(int(ident))
        elif kind != 'Empty':
            items.append((SAME_KIND.get(kind, kind), ident, label))
    return items


bars = {bar: expand(bar) for bar in rows_of if bar >= int(numbers['kFirstBar'])}


# A dialog that a bar's button opens belongs to the command of that bar.
via_bar = {}
for cid in sorted(commands):
    for kind, ident, label in bars.get(commands[cid]['bar'], []):
        if kind == 'Button' and ident.isdigit() and int(ident) not in path_of and cid in path_of:
            via_bar[int(ident)] = (cid, label.replace('&', '').strip())
for button, (cid, label) in via_bar.items():
    path_of[button] = path_of[cid]
    menu_pos[button] = menu_pos[cid] + 0.5


def bar_rows(bar):
    rows = []
    for kind, ident, label in bars.get(bar, []):
        n = int(ident) if ident.isdigit() else 0
        meaning = line_of(n, 0) if n in texts else ''
        label = label.replace('&', '').strip()
        if kind == 'Combo':
            opts = texts.get(options_of.get(n, 0), '')
            shown = label or line_of(n, 1)
            rows.append((shown, meaning + (' (zur Wahl: %s)' % ', '.join(opts.split('|')) if opts else '')))
        elif kind == 'Edit':
            rows.append((label or line_of(n, 1), meaning))
        elif kind in ('Radio', 'Check'):
            rows.append((label, meaning))
        elif kind in ('Button', 'Pad'):
            rows.append((label, (meaning or 'öffnet einen Dialog').rstrip('.')))
    return rows


# ---- the pages
page = '''<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"><title>{title}</title></head>
<body>
<h1>{title}</h1>
{body}
<p><a href="Tirk3d.html">Zur Startseite</a></p>
</body>
</html>
'''
e = html.escape


def menu_line(cid):
    menu, titles = path_of[cid]
    line = '%s: %s' % (MENU_NAMES[menu], ' › '.join(titles))
    return line + (', in der Parameterleiste „%s“' % via_bar[cid][1] if cid in via_bar else '')


def title_of(cid):
    if help_texts.PAGES.get(cid, {}).get('title'):
        return help_texts.PAGES[cid]['title']
    if cid in via_bar:
        return line_of(cid, 1)
    return line_of(cid, 0) if cid in texts else path_of[cid][1][-1]


KEYS = [('<ESC>', 'Esc nimmt den Punkt unter dem Fadenkreuz oder das Element daran'),
        ('<F1>', 'F1 beendet den Schritt, wie die Aufforderung es nennt')]


def command_body(cid, heading='Was der Befehl tut'):
    c = commands.get(cid, {})
    info = help_texts.PAGES.get(cid, {})
    body = ['<p>Aufruf: %s</p>' % e(menu_line(cid))]
    if info.get('does'):
        if heading:
            body.append('<h2>%s</h2>' % heading)
        body += ['<p>%s</p>' % e(p) for p in info['does']]
    def prompt(p):
        parts = p if isinstance(p, tuple) else (p,)
        return ''.join(texts.get(x, '') if isinstance(x, int) else x for x in parts).split('\n')[-1]
    prompts = [t for t in (prompt(p) for p in info.get('prompts', [])) if t.strip()]
    if prompts:
        body.append('<h2>Eingaben</h2>')
        body.append('<p>Die Statuszeile fordert nacheinander:</p>')
        body.append('<ol>\n' + '\n'.join('<li>%s</li>' % e(p) for p in prompts) + '\n</ol>')
        keys = [k for token, k in KEYS if any(token in p for p in prompts)] + info.get('keys', [])
        if keys:
            body.append('<p>%s.</p>' % e('; '.join(keys)))
    rows = bar_rows(c.get('bar', 0))
    if rows:
        body.append('<h2>Parameterleiste</h2>')
        body.append('<table border="1" cellpadding="3">\n<tr><th>Feld</th><th>Bedeutung</th></tr>\n' + '\n'.join(
            '<tr><td>%s</td><td>%s</td></tr>' % (e(a), e(b)) for a, b in rows) + '\n</table>')
    return body


# The folders: one per menu and submenu that holds a command with a page.
placed = sorted((cid for cid in topic_of if cid in path_of), key=lambda cid: topic_of[cid])
unplaced = sorted(cid for cid in topic_of if cid not in path_of)
if unplaced:
    print('no menu holds:', ', '.join(map(str, unplaced)))
folders = {}  # (menu, titles) -> [commands]
order = []
for menu in (128, 5):
    for cid in sorted((c for c in placed if path_of[c][0] == menu), key=lambda c: menu_pos[c]):
        titles = tuple(path_of[cid][1])
        if folder_command.get((menu, titles)) == cid:
            continue  # the folder's own page
        folder = (menu, titles[:-1])
        for depth in range(1, len(folder[1]) + 1):
            key = (menu, folder[1][:depth])
            if key not in folders:
                folders[key] = []
                order.append(key)
        folders[folder].append(cid)


def slug(text):
    text = text.lower()
    for a, b in (('ä', 'ae'), ('ö', 'oe'), ('ü', 'ue'), ('ß', 'ss')):
        text = text.replace(a, b)
    return re.sub(r'[^a-z0-9]+', '', text)


def folder_file(key):
    menu, titles = key
    cid = folder_command.get(key)
    if cid in topic_of:
        return 't%d.html' % topic_of[cid]
    return '%s%s.html' % ('' if menu == 128 else 'render_', '_'.join(slug(t) for t in titles))


def folder_title(key):
    return key[1][-1]


def children(key):
    return [k for k in order if k[0] == key[0] and len(k[1]) == len(key[1]) + 1 and k[1][:-1] == key[1]]


files = []


def write(name, title, body):
    with open(os.path.join(out, name), 'w', encoding='utf-8') as f:
        f.write(page.format(title=e(title), body='\n'.join(body)))
    files.append(name)


for cid in placed:
    if folder_command.get((path_of[cid][0], tuple(path_of[cid][1]))) != cid:
        write('t%d.html' % topic_of[cid], title_of(cid), command_body(cid))
for key in order:
    cid = folder_command.get(key)
    body = command_body(cid, None) if cid in topic_of else ['<p>Aufruf: %s: %s</p>' % (MENU_NAMES[key[0]], e(' › '.join(key[1])))]
    entries = ['<li><a href="%s">%s</a></li>' % (folder_file(k), e(folder_title(k))) for k in children(key)]
    entries += ['<li><a href="t%d.html">%s</a></li>' % (topic_of[c], e(title_of(c))) for c in folders[key]]
    body += ['<h2>Befehle in diesem Menü</h2>', '<ul>\n' + '\n'.join(entries) + '\n</ul>']
    write(folder_file(key), line_of(cid, 0) if cid in texts else folder_title(key), body)

hhc = ['<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head><body>', '<ul>',
       '<li><object type="text/sitemap"><param name="Name" value="Tirk3d Hilfe">'
       '<param name="Local" value="Tirk3d.html"></object>', '<ul>']
hhk = ['<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head><body>', '<ul>']


def entry(name, local, topic=None):
    return ('<li><object type="text/sitemap"><param name="Name" value="%s"><param name="Local" value="%s">%s</object>'
            % (e(name), local, '<param name="ID" value="%d">' % topic if topic else ''))


def contents(key):
    cid = folder_command.get(key)
    hhc.append(entry(folder_title(key), folder_file(key), topic_of.get(cid)))
    hhc.append('<ul>')
    for k in children(key):
        contents(k)
    for c in folders[key]:
        hhc.append(entry(title_of(c), 't%d.html' % topic_of[c], topic_of[c]))
    hhc.append('</ul>')


start = []
for menu in (128, 5):
    tops = [k for k in order if k[0] == menu and len(k[1]) == 1]
    if not tops:
        continue
    menu_page = 'konstruktionsmenue.html' if menu == 128 else 'rendermenue.html'
    write(menu_page, MENU_NAMES[menu], ['<p>Die Menüs des %ss:</p>' % e(MENU_NAMES[menu]), '<ul>\n' + '\n'.join(
        '<li><a href="%s">%s</a></li>' % (folder_file(k), e(folder_title(k))) for k in tops) + '\n</ul>'])
    hhc.append(entry(MENU_NAMES[menu], menu_page))
    hhc.append('<ul>')
    for k in tops:
        contents(k)
    hhc.append('</ul>')
    start.append('<li><a href="%s">%s</a>: %s</li>' % (menu_page, MENU_NAMES[menu], ', '.join(
        '<a href="%s">%s</a>' % (folder_file(k), e(folder_title(k))) for k in tops)))
for cid in sorted(placed, key=lambda c: title_of(c).lower()):
    hhk.append(entry(title_of(cid), 't%d.html' % topic_of[cid]))
hhc += ['</ul>', '</ul>', '</body></html>']
hhk += ['</ul>', '</body></html>']
with open(os.path.join(out, 'Tirk3d.hhc'), 'w', encoding='utf-8') as f:
    f.write('\n'.join(hhc) + '\n')
with open(os.path.join(out, 'Tirk3d.hhk'), 'w', encoding='utf-8') as f:
    f.write('\n'.join(hhk) + '\n')
with open(os.path.join(out, 'Tirk3d.html'), 'w', encoding='utf-8') as f:
    f.write(page.format(title='Tirk3d Hilfe', body='<p>Die Hilfe zu den Befehlen des Programms, nach den Menüs, '
                        'in denen sie stehen:</p>\n<ul>\n' + '\n'.join(start) + '\n</ul>\n'
                        '<p>Während ein Befehl läuft, öffnet „Hilfe...“ die Seite dieses Befehls.</p>'))
with open(os.path.join(out, 'Tirk3d.hhp'), 'w', encoding='utf-8') as f:
    f.write('[OPTIONS]\nCompatibility=1.1\nContents file=Tirk3d.hhc\nIndex file=Tirk3d.hhk\nDefault topic=Tirk3d.html\n'
            'Title=Tirk3d Hilfe\nCharset=UTF-8\n\n[FILES]\nTirk3d.html\n' + ''.join(f + '\n' for f in files))
