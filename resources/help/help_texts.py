"""What each command does and the prompts it shows, for make_help.py. The
sentences are written for the help. A prompt is a string-table id, a text,
or a tuple of both where the program puts a prompt together from a prefix
and the figure input's prompt; keys lists what the command does with keys
its prompts do not name."""

# Pages of the earlier book, by area, that the menus' pages replace.
OLD_PAGES = {'waende.html', 'texte.html', 'koerper.html', 'bemassung.html', 'bibliothek.html', 'zuordnung.html',
             'flaechen.html', 'sichern.html', 'rendern.html'}

# The figure input that walls, bodies, polygons and outlines share: the
# first point, then one end point after the other.
FIGURE_KEYS = ['die Rückschritt-Taste nimmt die zuletzt eingegebene Figur zurück',
               'die Eingabeform der Parameterleiste wählt Linie, Bogen, Rechteck oder Kreis; die Aufforderungen '
               'folgen der gewählten Form']
# The marking that many commands start with: single elements, a window or a
# cutting line, as the bar's E, F and S choose; ++ adds, -- takes away.
MARK_KEYS = ['die Rückschritt-Taste hebt die Markierung auf oder nimmt den ersten Fensterpunkt zurück',
             'in der Parameterleiste wählt E einzelne Elemente, F ein Fenster und S eine Schnittlinie; '
             '++ fügt der Markierung hinzu, -- nimmt aus ihr heraus']


def figure(prefix):
    return [(prefix, 13148), (prefix, 13155)]


def marking(first):
    return [first, first + 1, first + 2]


PAGES = {
    # Bearbeiten > Eingabe
    1200: {'does': ['Das Menü sammelt die Befehle, mit denen Bauteile und Körper gezeichnet werden: volle und leere '
                    'Körper, Wände, Durchbrüche und Nischen, Dächer, Polygonzüge, Profile und Netze.']},
    1201: {'does': ['Zeichnet einen vollen Körper: Sie geben seine Grundfläche als Umriss ein, der Körper reicht von '
                    'der unteren bis zur oberen Höhe der Parameterleiste.',
                    'Mit dem Modus „Grund + Deck“ zeichnen Sie nach der Grundfläche auch die Deckfläche (oder einen '
                    'einzelnen Spitzenpunkt); sonst ist die Deckfläche die Grundfläche in der oberen Höhe.'],
           'prompts': figure(13167) + [(13168, 13148)],
           'keys': FIGURE_KEYS},
    1202: {'does': ['Zeichnet einen leeren Körper, der aus den vollen Körpern, die er durchdringt, herausgeschnitten '
                    'wird (zum Beispiel eine Aussparung). Die Eingabe gleicht der des vollen Körpers; Glob/Lok legt '
                    'fest, ob er Körper aller eingeblendeten Ebenen oder nur der aktuellen Ebene trifft.'],
           'prompts': figure(13170) + [(13171, 13148)],
           'keys': FIGURE_KEYS},
    1203: {'does': ['Zeichnet einen Wandzug: Sie geben die Bezugslinie der Wände als Folge von Linien und Bögen ein, '
                    'jedes Stück wird eine Wand mit der Wandstärke, der unteren und oberen Höhe und dem Material der '
                    'Parameterleiste. „Führung“ legt fest, ob die Wand links, rechts oder mittig an der Linie liegt, '
                    '„Verbindung“, wie die Wände an den Ecken aneinanderstoßen.',
                    'F1 beendet den Zug; die Wände werden zu einem Zug verbunden, der mit einem Schritt rückgängig '
                    'gemacht werden kann. Im Eingabemodus „Wandstärke ändern“ markieren Sie stattdessen vorhandene '
                    'Wände und geben ihnen eine neue Stärke, einzeln oder für den ganzen Zug.'],
           'prompts': figure(13162) + [13862],
           'keys': FIGURE_KEYS},
    1345: {'does': ['Setzt einen Durchbruch (Tür, Fenster) oder eine Nische in eine vorhandene Wand. Die Punkte '
                    'werden auf die Wand bezogen; der Durchbruch reicht von der unteren bis zur oberen Höhe der '
                    'Parameterleiste.',
                    'Der Modus wählt, wie die Öffnung bestimmt wird: durch 2 oder 4 Punkte, durch 3 Punkte mit '
                    'Spiegelung, durch 4 Punkte und 2 Polygone, oder als Nische, die nicht durch die ganze Wand geht.'],
           'prompts': [13737, 13738, 13739, 13740],
           'keys': ['die Rückschritt-Taste nimmt den letzten Punkt zurück']},
    1204: {'does': ['Zeichnet ein Dach über einem Umriss: zuerst die Traufe als Polygon, dann, je nach Modus, die '
                    'Firstlinie oder die Neigungen der Dachflächen. Dachstärke, Modus und Traufausbildung stehen in '
                    'der Parameterleiste, die Höhen unten und oben ebenso.',
                    'Aus Umriss, Höhen und Neigungen berechnet das Programm die Dachflächen und ihre Schnittlinien.'],
           'prompts': figure(13163) + [(13164, 13148), 13165],
           'keys': FIGURE_KEYS},
    1205: {'does': ['Zeichnet einen Polygonzug aus Linien und Bögen in der Höhe Z der Parameterleiste, als '
                    '2D-Figur des Grundrisses oder, mit „Ansicht“, der aktuellen Ansicht.'],
           'prompts': figure(13172),
           'keys': FIGURE_KEYS},
    # Bearbeiten > Bildschirmtransformationen
    1211: {'does': ['Legt eine Ansicht fest: Sie zeigen im Grundriss eine Linie, von der aus das Gebäude angesehen '
                    'wird (oder einen Anfangspunkt und zwei Richtungspunkte), und lassen mit F1 die Ansicht '
                    'erzeugen. Die Ansicht kann unter einem Namen gespeichert werden.'],
           'prompts': [13312, 13313, 13314]},
    1212: {'does': ['Legt eine Perspektive fest: Sie zeigen den Augpunkt, von dem aus geblickt wird, und den '
                    'Blickpunkt, auf den die Blickrichtung zeigt; die Höhen beider Punkte, den Öffnungswinkel und den '
                    'Namen der Perspektive nimmt der Befehl aus der Parameterleiste. F1 erzeugt die perspektivische '
                    'Darstellung.',
                    'Eine Einstellung gleichen Namens wird erst nach Rückfrage überschrieben.'],
           'prompts': [13318, 13319, 13320]},
    # Bearbeiten > Text
    1221: {'does': ['Setzt einen Text in die Zeichnung: Sie zeigen den Anfangspunkt und geben den Text ein; der neue '
                    'Text folgt dann dem Fadenkreuz, bis Sie seine Position zeigen oder mit F1 bestätigen. Schrift, Höhe, Winkel und Ausrichtung nimmt der Text aus der '
                    'Parameterleiste.',
                    '„einfacher Text“ setzt eine Textzeile, „erweiterter Text“ einen formatierten Textblock mit '
                    'eigenem Maßstab.'],
           'prompts': [13301, 13302]},
    # Bearbeiten > Flächenberechnung
    1231: {'does': ['Legt eine Raumfläche für die Flächenberechnung an. Im Modus „Manuell“ zeichnen Sie den Umriss des '
                    'Raums; in den übrigen Modi zeigen Sie einen Punkt im Raum, und das Programm sucht den Umriss aus '
                    'den umgebenden Elementen der Zeichnung (Wände, 3D-Elemente oder alle Elemente, wie der Modus '
                    'sagt).',
                    'Danach setzen Sie den Flächentext (Raumname und Fläche) an seine Stelle und bestätigen mit F1. '
                    'Die Werte des Textes stellt der Dialog „Parameter ...“ ein.'],
           'prompts': figure(13197) + [13199, 13198],
           'keys': FIGURE_KEYS},
    1232: {'does': ['Zieht von einer Raumfläche eine Teilfläche ab (zum Beispiel einen Schacht). Der Abzug wird wie '
                    'die Fläche eingegeben: als Umriss oder durch einen Punkt in der Teilfläche, wie der Modus sagt.'],
           'prompts': figure(13200) + [13201, 13202],
           'keys': FIGURE_KEYS},
    1237: {'does': ['Gibt markierten Raumflächen eine neue Schraffur. Sie markieren die Flächen einzeln, mit einem '
                    'Fenster oder einer Schnittlinie; F1 gibt ihnen die Schraffur, die der Dialog „Schraffur ...“ '
                    'einstellt.'],
           'prompts': marking(13212),
           'keys': MARK_KEYS},
    1637: {'does': ['Der Dialog stellt die Schraffur ein, die „Flächenschraffur ändern“ den markierten Raumflächen '
                    'gibt: Muster, Farbe und Linientyp, Abstand und Winkel.']},
    # Bearbeiten > Bemaßung
    1241: {'does': ['Bemaßt die Zeichnung. Die Bemaßungsart der Parameterleiste wählt die Art: Maßkette, Maßkette '
                    'mit Winkel, Laufmaß, Höhenkote, Winkelmaß, Bogenmaß oder Fenstermaß.',
                    'Für eine Maßkette zeigen Sie den ersten und die weiteren Punkte und danach die Lage der Kette; '
                    'F1 beendet die Kette. Das Aussehen der Maße stellt der Dialog „Stil ...“ ein.'],
           'prompts': [13238, 13240, 13242, 13241],
           'keys': ['die Aufforderungen der anderen Bemaßungsarten folgen deren Eingabe, beim Bogenmaß etwa '
                    '„Definiere Kreisbogen“, beim Fenstermaß „Fenstermaß: erster Punkt“']},
    # Bearbeiten > Löschen
    1251: {'does': ['Löscht ganze Elemente. Sie markieren sie einzeln, mit einem Fenster oder einer Schnittlinie; '
                    'F1 löscht alle markierten Elemente in einem Schritt, der rückgängig gemacht werden kann.',
                    'Glob/Lok legt fest, ob Elemente aller eingeblendeten Ebenen oder nur der aktuellen Ebene '
                    'markiert werden, „mit Block“, ob ein Element seinen ganzen Block mitnimmt.'],
           'prompts': marking(13456),
           'keys': MARK_KEYS},
    1252: {'does': ['Schneidet Teile von Elementen ab: Sie geben eine gerade Schnittlinie mit zwei Punkten ein und '
                    'zeigen dann die Elemente, jedes an einem Punkt. F1 entfernt von jedem gezeigten Element den Teil '
                    'auf der Seite der Schnittlinie, auf der Sie es gezeigt haben.'],
           'prompts': [13459, 13460, 13461]},
    1253: {'does': ['Teilt Elemente an einer geraden Linie: Sie geben die Teilungslinie mit zwei Punkten ein und '
                    'zeigen die Elemente, die geteilt werden; F1 zerlegt jedes in seine Teile auf beiden Seiten der '
                    'Linie.'],
           'prompts': [13462, 13463, 13464]},
    1254: {'does': ['Löscht mit F1 die Hilfslinien der gewählten Farbe in der aktuellen Ansicht auf einmal.'],
           'prompts': [13465]},
    # Bearbeiten > Manipulieren
    1260: {'does': ['Das Menü sammelt die Befehle, die vorhandene Elemente verschieben, kopieren und spiegeln oder '
                    'einzelne Punkte von Elementen verschieben.']},
    1261: {'does': ['Verschiebt markierte Elemente: Sie markieren sie, beenden die Markierung mit F1, zeigen den '
                    'Anfangspunkt und dann den Endpunkt der Verschiebung. Mit weiteren Endpunkten wird weiter '
                    'verschoben, F1 beendet den Befehl.'],
           'prompts': [13257, 13258, 13259, 13260, 13261],
           'keys': MARK_KEYS},
    1262: {'does': ['Kopiert markierte Elemente: nach der Markierung zeigen Sie den Anfangspunkt und einen oder '
                    'mehrere Endpunkte; an jedem Endpunkt entsteht eine Kopie. F1 beendet den Befehl.',
                    'Gehören markierte Elemente zu einem Makro oder Verbund, fragt das Programm, ob die Teile '
                    'kopiert werden sollen.'],
           'prompts': [13262, 13263, 13264, 13265, 13266],
           'keys': MARK_KEYS},
    1263: {'does': ['Spiegelt markierte Elemente an einer Achse, die Sie mit zwei Punkten zeigen; die Elemente werden '
                    'dabei verschoben, das Original bleibt nicht stehen.'],
           'prompts': [13267, 13268, 13269, 13270, 13271, 13272],
           'keys': MARK_KEYS},
    1264: {'does': ['Spiegelt markierte Elemente an einer Achse aus zwei Punkten und behält das Original: das '
                    'Spiegelbild entsteht als Kopie.'],
           'prompts': [13273, 13274, 13275, 13276, 13277, 13278],
           'keys': MARK_KEYS},
    # Bearbeiten > Bibliotheksfunktionen
    1281: {'does': ['Macht aus markierten Elementen ein Bibliothekssymbol: Sie markieren die Elemente, auf Wunsch '
                    'Texte, die zu Attributen des Symbols werden, und bestätigen oder verschieben den Bezugspunkt. '
                    'F1 speichert das Symbol unter dem Namen der Parameterleiste in der Bibliothek.',
                    'Gibt es das Symbol schon, meldet das Programm es und überschreibt nichts.'],
           'prompts': [13356, 13357, 13358, 13360, 13359],
           'keys': MARK_KEYS},
    1282: {'does': ['Setzt das Bibliothekssymbol, das die Parameterleiste nennt, an jeden Punkt, den Sie zeigen, mit '
                    'dem Drehwinkel W, der Höhe Z und dem Maßstab Sk der Parameterleiste. Der Befehl setzt so lange '
                    'Symbole, bis ein anderer Befehl gewählt wird.'],
           'prompts': [13363]},
    # Bearbeiten > Export
    1302: {'does': ['Schreibt die aktuelle Ansicht als 2D-Zeichnung in eine Datei, deren Namen der Knopf „Datei:“ '
                    'wählt. Die Art wählt eine Hidden-Line-Darstellung mit oder ohne 2D-Figuren oder das Abbild des '
                    'Drahtgittermodells; „Ebenen“ und „Schraffur-Ebene“ bestimmen, wie die Ebenen übernommen werden.',
                    'F1 erstellt die Datei; eine vorhandene Datei wird erst ersetzt, wenn die neue vollständig '
                    'geschrieben ist.'],
           'prompts': [13288]},
    1307: {'does': ['Schreibt die Zeichnung als DXF-Datei für andere CAD-Programme. Die Parameterleiste wählt, ob die '
                    'ganze Zeichnung oder nur die eingeblendeten Ebenen geschrieben werden und ob die Ebenen mit '
                    'Nummern oder mit Namen erscheinen. Der Export geht nur aus der Draufsicht.',
                    'F1 fragt nach dem Dateinamen und schreibt die Datei.'],
           'prompts': [13286]},
    # Render-Menü
    2201: {'title': 'Raytracing mit POV-Ray',
           'does': ['Berechnet die aktuelle Ansicht mit dem Programm POV-Ray als fotorealistisches Bild. Jedes F1 '
                    'schreibt die Szene als POV-Datei, lässt POV-Ray sie berechnen und zeigt das Ergebnis.'],
           'prompts': [13586]},
    2242: {'does': ['Speichert die Darstellung des Render-Fensters als Bitmap-Datei. Sie wählen einen Ausschnitt mit '
                    'zwei Punkten oder mit F1 das ganze Bild; die Auflösung stellt die Parameterleiste ein, die Datei '
                    'der Knopf „Datei:“.'],
           'prompts': [13634, 13635, 13636]},
    2243: {'title': 'Drucken',
           'does': ['Druckt die Darstellung des Render-Fensters: einen Ausschnitt aus zwei Punkten oder mit F1 das ganze '
                    'Bild. Druckqualität und die Zentrierung auf dem Blatt stellt die Parameterleiste ein.'],
           'prompts': [13638, 13639, 13640]},
}
