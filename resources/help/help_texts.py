"""What each command does and the prompts it shows, for make_help.py: the
sentences are written for the help; the prompts are string-table ids (or,
where the program builds a prompt from parts, its text)."""

# Pages of the earlier book, by area, that the menus' pages replace.
OLD_PAGES = {'waende.html', 'texte.html', 'koerper.html', 'bemassung.html', 'bibliothek.html', 'zuordnung.html',
             'flaechen.html', 'sichern.html', 'rendern.html'}

PAGES = {
}
