#!/usr/bin/env python3
"""Writes the program's help book (Tirk3d.hhp, .hhc, .hhk and one page per
area) from the command-to-topic table of app/DialogHelpers.cpp and the
command texts of resources/strings. Run from the project's root after the
table or the texts changed; the output is kept in resources/help."""
import html, os, re, sys

root = sys.argv[1] if len(sys.argv) > 1 else '.'
out = os.path.join(root, 'resources', 'help')
src = open(os.path.join(root, 'app', 'DialogHelpers.cpp'), encoding='utf-8').read()
table = src[src.index('int32_t HelpTopicOfCommand'):]
table = table[:table.index('};')]
pairs = [(int(a), int(b)) for a, b in re.findall(r'\{(\d+),\s*(\d+)\}', table)]

texts = {}
for fn in sorted(os.listdir(os.path.join(root, 'resources', 'strings'))):
    for line in open(os.path.join(root, 'resources', 'strings', fn), encoding='utf-8'):
        m = re.match(r'\{(\d+),\s*"(.*)"\},?\s*$', line.strip())
        if m:
            texts.setdefault(int(m.group(1)), m.group(2).encode('utf-8').decode('unicode_escape').encode('latin-1').decode('utf-8'))

# Areas by the first digits of the topic number, in the order of the menus.
areas = [
    ('einstellungen', 'Einstellungen und Anzeige', lambda t: t < 3000),
    ('waende', 'Wände, Öffnungen und Nischen', lambda t: 3000 <= t < 4000),
    ('texte', 'Texte', lambda t: 4000 <= t < 5000),
    ('koerper', 'Körper, Dächer und Profile', lambda t: 5000 <= t < 7000),
    ('bemassung', 'Bemaßung und Höhenkoten', lambda t: 7000 <= t < 8000),
    ('bibliothek', 'Bibliotheken und Zeichnungen', lambda t: 8000 <= t < 10000),
    ('zuordnung', '2D-Ansichten und Zuordnung', lambda t: 10000 <= t < 11000),
    ('flaechen', 'Flächen und Schraffuren', lambda t: 11000 <= t < 13000),
    ('sichern', 'Sichern und Export', lambda t: 13000 <= t < 16000),
    ('bearbeiten', 'Bearbeiten', lambda t: 16000 <= t < 21000),
    ('rendern', 'Rendern und Licht', lambda t: t >= 21000),
]

def long_text(cmd):
    t = texts.get(cmd, '')
    return t.split('\n')[0] if t else 'Befehl %d' % cmd

page = '''<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"><title>{title}</title></head>
<body>
<h1>{title}</h1>
{body}
<p><a href="Tirk3d.html">Zur Startseite</a></p>
</body>
</html>
'''
topics_of = {}
for cmd, topic in pairs:
    for key, title, test in areas:
        if test(topic):
            topics_of.setdefault(key, [])
            if topic not in [t for t, _ in topics_of[key]]:
                topics_of[key].append((topic, cmd))
            break

hhc = ['<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head><body>', '<ul>',
       '<li><object type="text/sitemap"><param name="Name" value="Tirk3d Hilfe">'
       '<param name="Local" value="Tirk3d.html"></object>', '<ul>']
hhk = ['<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head><body>', '<ul>']
start = []
files = []
for key, title, _ in areas:
    items = topics_of.get(key)
    if not items:
        continue
    body = ['<ul>']
    for topic, cmd in items:
        name = long_text(cmd)
        body.append('<li><a href="t%d.html">%s</a></li>' % (topic, html.escape(name)))
        with open(os.path.join(out, 't%d.html' % topic), 'w', encoding='utf-8') as f:
            f.write(page.format(title=html.escape(name), body=(
                '<p>Bereich: <a href="%s.html">%s</a>, Menübefehl %d.</p>\n'
                '<p>Der Befehl zeigt seine Eingaben in der Parameterleiste, die Statuszeile nennt den '
                'nächsten Schritt. Punkte werden mit der Maus gezeigt oder in der Parameterleiste '
                'eingegeben; F1 schließt die Eingabe ab, Esc nimmt den Punkt unter dem Fadenkreuz, '
                'die Rückschritt-Taste nimmt den letzten Schritt zurück.</p>') % (key, html.escape(title), cmd)))
        files.append('t%d.html' % topic)
    body.append('</ul>')
    with open(os.path.join(out, key + '.html'), 'w', encoding='utf-8') as f:
        f.write(page.format(title=html.escape(title), body='\n'.join(body)))
    start.append('<li><a href="%s.html">%s</a></li>' % (key, html.escape(title)))
    hhc.append('<li><object type="text/sitemap"><param name="Name" value="%s"><param name="Local" value="%s.html">'
               '</object>' % (html.escape(title), key))
    hhc.append('<ul>')
    for topic, cmd in items:
        name = html.escape(long_text(cmd))
        hhc.append('<li><object type="text/sitemap"><param name="Name" value="%s"><param name="Local" value="t%d.html">'
                   '<param name="ID" value="%d"></object>' % (name, topic, topic))
        hhk.append('<li><object type="text/sitemap"><param name="Name" value="%s"><param name="Local" value="t%d.html">'
                   '</object>' % (name, topic))
    hhc.append('</ul>')
hhc += ['</ul>', '</ul>', '</body></html>']
hhk += ['</ul>', '</body></html>']
with open(os.path.join(out, 'Tirk3d.hhc'), 'w', encoding='utf-8') as f:
    f.write('\n'.join(hhc) + '\n')
with open(os.path.join(out, 'Tirk3d.hhk'), 'w', encoding='utf-8') as f:
    f.write('\n'.join(hhk) + '\n')
with open(os.path.join(out, 'Tirk3d.html'), 'w', encoding='utf-8') as f:
    f.write(page.format(title='Tirk3d Hilfe', body='<p>Die Hilfe zu den Befehlen des Programms, nach Bereichen:</p>\n<ul>\n'
                        + '\n'.join(start) + '\n</ul>\n<p>Während ein Befehl läuft, öffnet „Hilfe...“ die Seite dieses Befehls.</p>'))
with open(os.path.join(out, 'Tirk3d.hhp'), 'w', encoding='utf-8') as f:
    f.write('[OPTIONS]\nCompatibility=1.1\nContents file=Tirk3d.hhc\nIndex file=Tirk3d.hhk\nDefault topic=Tirk3d.html\n'
            'Title=Tirk3d Hilfe\nCharset=UTF-8\n\n[FILES]\nTirk3d.html\n'
            + ''.join('%s.html\n' % k for k, _, _ in areas if k in topics_of) + ''.join(f + '\n' for f in files))
