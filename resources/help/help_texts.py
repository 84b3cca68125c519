"""What each command does and the prompts it shows, for make_help.py. The
sentences are written for the help. A prompt is a string-table id, a text,
or a tuple of both where the program puts a prompt together from a prefix
and the figure input's prompt; keys lists what the command does with keys
its prompts do not name."""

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
                    'erzeugen. „Linie“ oder „3 Punkte“ der Parameterleiste wählen, wie die Richtung gegeben wird.'],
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
                    'gibt; er öffnet sich mit dem Knopf „Schraffur ...“ der Parameterleiste dieses Befehls.']},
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
    # Ansicht, Hilfsfunktionen, Einstellungen
    1015: {'does': ['Vergrößert einen Ausschnitt der Zeichnung: Sie zeigen zwei Ecken eines Fensters um den Teil, '
                    'der den Bildschirm füllen soll.'],
           'prompts': [21002, 21003],
           'keys': ['die Rückschritt-Taste nimmt die erste Ecke zurück']},
    1016: {'does': ['Verschiebt den sichtbaren Ausschnitt, ohne den Maßstab zu ändern: Sie zeigen einen Punkt und '
                    'dann die Stelle, an die er rücken soll.'],
           'prompts': [21004, 21005],
           'keys': ['die Rückschritt-Taste nimmt den ersten Punkt zurück']},
    1031: {'does': ['Misst den Abstand zwischen zwei Punkten oder von einem Punkt zu einer Figur und zeigt ihn an; '
                    'an der Zeichnung ändert der Befehl nichts.'],
           'prompts': [13124, 13125]},
    1044: {'does': ['Misst den Winkel zwischen zwei Figuren oder zwischen drei Punkten und zeigt ihn an. Sind die '
                    'beiden Figuren parallel, meldet der Befehl es.'],
           'prompts': [13338, 13339, 13340, 13341, 13342]},
    1043: {'does': ['Zeigt die Daten eines Elements der Zeichnung an, das Sie mit dem Fadenkreuz wählen; an der '
                    'Zeichnung ändert der Befehl nichts.'],
           'prompts': [13421]},
    1045: {'does': ['Legt das Raster fest, auf das das Fadenkreuz einrastet: seinen Anfangspunkt zeigen Sie in der '
                    'Zeichnung, die übrigen Werte stellt der Dialog ein.'],
           'prompts': [13508]},
    1049: {'does': ['Ändert die Bildgrenzen, den Bereich der Zeichnung, den die Ansicht umfasst.']},
    1050: {'does': ['Stellt im Dialog ein, wie der Bildschirm die Zeichnung zeigt.']},
    1059: {'does': ['Legt den Nullpunkt der Koordinaten neu fest: Sie zeigen ihn in der Zeichnung; alle '
                    'Koordinateneingaben beziehen sich danach auf ihn.'],
           'prompts': [13284]},
    # Bearbeiten > Eingabe (weitere)
    1206: {'does': ['Führt einen Querschnitt (ein Profil) an einem Pfad entlang, der einen Körper ergibt, zum '
                    'Beispiel ein Gesims oder einen Handlauf. Der Modus der Parameterleiste wählt den Schritt: '
                    '„Erstellen“ macht aus markierten 2D-Polygonen und einem Bezugspunkt eine Profildatei, '
                    '„Eingabe“ zeichnet den Pfad eines neuen Profilelements mit dem aktuellen Querschnitt.',
                    '„P Ein“ und „P löschen“ fügen Punkte in den Pfad ein oder löschen sie, „Abschluß“ gibt einem '
                    'Ende einen neuen Abschluss, „Neu“ baut markierte Profilelemente mit dem aktuellen Querschnitt '
                    'neu, „Lösen“ löst sie in einzelne Elemente auf.'],
           'prompts': [13173, 13174, 13175, 13176, (13177, 13148)]},
    1208: {'does': ['Erzeugt ein Geländenetz aus Punkten oder Schichtenlinien, die Sie zeigen oder aus einer Datei '
                    'lesen; F1 berechnet das Netz. Weitere Modi fügen Punkte ein, löschen sie, berechnen das Netz neu, '
                    'lösen es auf oder schneiden einen Aushub hinein.'],
           'prompts': [13130, 13131, 13132]},
    1267: {'does': ['Gibt markierten Elementen neue Höhen: Sie markieren die Elemente, F1 setzt die Höhen der '
                    'Parameterleiste. Haben die markierten Elemente verschiedene Höhen, zeigt das Feld „variiert“.'],
           'prompts': marking(13865),
           'keys': MARK_KEYS},
    # Bearbeiten > Bildschirmtransformationen (weitere)
    1213: {'does': ['Legt einen Schnitt fest: Sie zeigen die Schnittlinie (oder einen Anfangspunkt und zwei '
                    'Richtungspunkte) und die hintere Grenze des Schnitts; F1 erzeugt ihn. Ein Schnitt gleichen '
                    'Namens wird erst nach Rückfrage überschrieben.'],
           'prompts': [13321, 13323, 13327]},
    1215: {'does': ['Ordnet markierte 2D-Elemente einer Ansicht zu, damit sie nur dort erscheinen: Sie markieren sie, '
                    'F1 gibt ihnen allen die gewählte 2D-Ansicht.'],
           'prompts': marking(13328),
           'keys': MARK_KEYS},
    # Bearbeiten > Text (weitere)
    1222: {'does': ['Liest eine Textdatei, deren Namen der Knopf „Datei:“ wählt, und setzt ihren Inhalt als Text an '
                    'den Anfangspunkt, den Sie zeigen. Schrift, Höhe und Winkel nimmt der Text aus der '
                    'Parameterleiste.'],
           'prompts': [13303, 13302]},
    1223: {'does': ['Gibt markierten Texten die Darstellung der Parameterleiste und des Dialogs „Stil ...“: '
                    'Sie markieren die Texte, F1 setzt die neuen Werte.'],
           'prompts': marking(13304),
           'keys': MARK_KEYS},
    1224: {'does': ['Ändert den Wortlaut eines vorhandenen Textes: Sie zeigen den Text und bearbeiten ihn; GROSS '
                    'oder Klein der Parameterleiste bestimmt die Schreibung.'],
           'prompts': [13307]},
    1225: {'does': ['Löst markierte Textblöcke in einzelne Textzeilen auf: Sie markieren die Blöcke, F1 löst sie.'],
           'prompts': marking(13308),
           'keys': MARK_KEYS},
    # Bearbeiten > Flächenberechnung (weitere)
    1230: {'does': ['Das Menü sammelt die Befehle der Flächenberechnung: Raumflächen eingeben, Abzüge, Umrisse, '
                    'Texte und Schraffuren der Flächen ändern und die Flächenliste ausgeben.']},
    1233: {'does': ['Ändert den Umriss einer vorhandenen Raumfläche: Sie zeigen den Umriss und geben das neue Stück '
                    'wie bei der Flächeneingabe ein.'],
           'prompts': [13204, (13203, 13148)],
           'keys': FIGURE_KEYS},
    1234: {'does': ['Gibt markierten Raumflächen neue Parameter für Text und Berechnung, wie der Dialog '
                    '„Parameter ...“ sie einstellt, und den Winkel W ihrer Texte.'],
           'prompts': marking(13205),
           'keys': MARK_KEYS},
    1235: {'does': ['Zeigt die Daten einer Raumfläche in einem Dialog zum Ändern an; Sie zeigen die Fläche.'],
           'prompts': [13208]},
    1236: {'does': ['Verschiebt den Text einer Raumfläche: Sie zeigen den Text und dann seine neue Position; „Ganzer '
                    'Block“ verschiebt den ganzen Textblock der Fläche.'],
           'prompts': [13210, 13211]},
    1238: {'does': ['Schreibt die Raumflächen als Liste in eine Textdatei (Raumnummer, Bezeichnung, Fläche, Umfang, '
                    'Volumen und die übrigen Spalten). Die Parameterleiste wählt die Flächen, den Dezimaltrenner und '
                    'die Sortierung; F1 fragt nach dem Dateinamen.'],
           'prompts': [13651]},
    # Bearbeiten > Bemaßung (weitere)
    1240: {'does': ['Das Menü sammelt die Befehle, die Maßketten, Höhenkoten und Winkelmaße eingeben und ändern.']},
    1242: {'does': ['Fügt einer vorhandenen Maßkette einen Punkt hinzu: Sie zeigen die Maßkette und dann den neuen '
                    'Punkt.'],
           'prompts': [13111, 13112]},
    1243: {'does': ['Nimmt einen Punkt aus einer Maßkette: Sie zeigen die Kote, die wegfallen soll.'],
           'prompts': [13115]},
    1244: {'does': ['Verschiebt den Maßtext einer Maßkette: Sie zeigen den Maßtext und dann, wohin er rückt; Delta-X '
                    'und Delta-Y der Parameterleiste geben den Versatz als Zahl.'],
           'prompts': [13116, 13117]},
    1245: {'does': ['Gibt markierten Maßketten, Höhenkoten oder Winkelmaßen neue Parameter, wie der Dialog „Stil ...“ '
                    'sie einstellt; F1 setzt sie.'],
           'prompts': [13246],
           'keys': MARK_KEYS},
    1246: {'does': ['Vereint zwei Maßketten zu einer: Sie zeigen die erste und dann die zweite Maßkette; F1 vereint '
                    'sie.'],
           'prompts': [13255, 13256]},
    1247: {'does': ['Teilt eine Maßkette oder ein Bogenmaß, indem ein Abschnitt herausgenommen wird: Sie zeigen die '
                    'Kote, an der geteilt wird.'],
           'prompts': [13118]},
    1248: {'does': ['Bearbeitet die vier Zusatztexte eines Maßtextes (zum Beispiel „ca.“ davor): Sie zeigen den '
                    'Maßtext, die Texte stehen in der Parameterleiste, F1 setzt sie.'],
           'prompts': [13119, 13120]},
    # Bearbeiten > Löschen, Manipulieren (weitere)
    1250: {'does': ['Das Menü sammelt die Befehle, die ganze Elemente löschen, Teile von Elementen abschneiden, '
                    'Elemente teilen und Hilfslinien löschen.']},
    1265: {'does': ['Verschiebt einzelne Punkte von Elementen, ohne die übrigen Punkte zu bewegen: Sie markieren die '
                    'Punkte einzeln oder mit einem Fenster, zeigen den Anfangspunkt und den Endpunkt der '
                    'Verschiebung.'],
           'prompts': [13279, 13280, 13281, 13282, 13283],
           'keys': MARK_KEYS},
    # Bearbeiten > Trimmen
    1360: {'does': ['Das Menü sammelt die Befehle, die Elemente miteinander verschneiden, zu Ecken verbinden und '
                    'Wandenden bearbeiten.']},
    1361: {'does': ['Verschneidet eine Kante eines Polygons oder einer Wand mit einer anderen Figur: Sie zeigen '
                    'zuerst die Kante, die sich ändern soll, dann die Figur, die sie begrenzt; die Kante wird bis an '
                    'diese Figur geführt.',
                    'Im Eingabemodus „Schnittlinie“ ziehen Sie eine Linie über beliebig viele Kanten; jede gerade '
                    'Kante, die sie kreuzt, wird an der danach gezeigten Figur verschnitten.'],
           'prompts': [13596, 13597]},
    1362: {'does': ['Verbindet zwei Figuren zu einer Ecke, auf Wunsch mit der Rundung, deren Radius die '
                    'Parameterleiste nennt: Sie zeigen die beiden Figuren.'],
           'prompts': [13598, 13599]},
    1365: {'does': ['Bearbeitet das Ende einer Wand: Sie zeigen das Wandende, die Parameterleiste wählt, wie es '
                    'ausgebildet wird.'],
           'prompts': [13607]},
    # Bearbeiten > Attribute
    1270: {'does': ['Das Menü sammelt die Befehle, die Material, Farbe, Linientyp und Ebene vorhandener Elemente '
                    'ändern und Elemente zu Verbünden zusammenfassen oder sie daraus lösen.']},
    1271: {'does': ['Gibt markierten Elementen das Material der Parameterleiste: Sie markieren die Elemente, F1 weist '
                    'das Material zu.'],
           'prompts': marking(13086),
           'keys': MARK_KEYS},
    1272: {'does': ['Gibt markierten Elementen die Farbe und den Linientyp der Parameterleiste: Sie markieren die '
                    'Elemente, F1 ändert sie.'],
           'prompts': marking(13089),
           'keys': MARK_KEYS},
    1273: {'does': ['Legt markierte Elemente auf die Ebene, deren Nummer „EbNr Neu:“ nennt: Sie markieren die '
                    'Elemente, F1 ändert ihre Ebene.'],
           'prompts': marking(13092),
           'keys': MARK_KEYS},
    1274: {'does': ['Fasst markierte Elemente zu einem Verbund zusammen, der danach wie ein Element markiert, '
                    'verschoben und kopiert wird: Sie markieren die Elemente, F1 bildet den Verbund.'],
           'prompts': marking(13095),
           'keys': MARK_KEYS},
    1277: {'does': ['Löst markierte Verbünde und Makros wieder in ihre Elemente auf: Sie markieren sie, F1 löst sie.'],
           'prompts': marking(13105),
           'keys': MARK_KEYS},
    # Bearbeiten > Bibliotheksfunktionen (weitere)
    1280: {'does': ['Das Menü sammelt die Befehle, die Bibliothekssymbole erstellen, einsetzen, ändern, auflösen und '
                    'austauschen, und die Befehle, die andere Zeichnungen und DXF-Dateien einlesen.']},
    1283: {'does': ['Ändert die Attributwerte markierter Bibliothekssymbole (zum Beispiel die Beschriftung einer '
                    'Tür): Sie markieren die Symbole, F1 setzt die neuen Werte.'],
           'prompts': marking(13364),
           'keys': MARK_KEYS},
    1284: {'does': ['Löst markierte Bibliothekssymbole in ihre Elemente auf, die danach einzeln bearbeitet werden '
                    'können.'],
           'prompts': marking(13367),
           'keys': MARK_KEYS},
    1285: {'does': ['Ersetzt markierte Bibliothekssymbole durch das Symbol, das die Parameterleiste nennt: Sie '
                    'markieren die Symbole, F1 tauscht sie aus.'],
           'prompts': marking(13370),
           'keys': MARK_KEYS},
    1286: {'does': ['Liest eine gespeicherte 2D-Zeichnung in die aktuelle Zeichnung ein: Sie wählen die Datei und '
                    'zeigen die Einfügeposition (die linke untere Ecke).'],
           'prompts': [13373]},
    1287: {'does': ['Liest eine andere 3D-Zeichnung in die aktuelle Zeichnung ein: Sie wählen die Datei und zeigen die '
                    'Einfügeposition (die linke untere Ecke).'],
           'prompts': [13374]},
    1288: {'does': ['Liest eine DXF- oder DWG-Datei anderer CAD-Programme ein: F1 öffnet die Dateiauswahl, danach '
                    'zeigen Sie die Einfügeposition. Die Parameterleiste wählt, wie die Ebenen der Datei übernommen '
                    'werden.'],
           'prompts': [13375, 13376]},
    # Bearbeiten > Export (weitere)
    1300: {           'does': ['Das Menü sammelt die Befehle, die aus dem Modell 2D-Zeichnungen, Kontrollpläne, Massendaten und '
                    'DXF-Dateien schreiben.']},
    1303: {'does': ['Schreibt die markierten Elemente für die Massenberechnung: als Punktdatei oder als Stückliste, je '
                    'nach Modus. Sie markieren die Elemente, F1 fragt nach dem Dateinamen und speichert.'],
           'prompts': marking(13290),
           'keys': MARK_KEYS},
    1304: {'does': ['Erstellt einen Kontrollplan zur Massenberechnung, einen Plan mit Nummern an den Elementen; die '
                    'Größe der Nummern stellt die Parameterleiste ein. Texte, die sich überdecken, können Sie verschieben, F1 '
                    'speichert den Plan.'],
           'prompts': [13298, 13299]},
    1306: {'does': ['Erstellt gespeicherte 2D-Zeichnungen aus dem geänderten Modell neu. „Auswahl ...“ wählt die '
                    'Zeichnungen, „Verwaltung ...“ verwaltet sie, F1 erstellt sie.'],
           'prompts': [13300]},
    # Render-Menü (weitere)
    2250: {'does': ['Das Menü sammelt die Befehle für die Lichtquellen der gerenderten Darstellung: die Sonne, '
                    'eigene Lichtquellen, ihre Parameter und das Ein- und Ausschalten.']},
    2251: {'does': ['Stellt den Stand der Sonne ein: die Parameterleiste zeigt ihren Azimut und nimmt ihre Höhe, '
                    '„Geographisch ...“ bestimmt den Stand aus der geographischen Lage. In der Zeichnung zeigen Sie '
                    'die Richtung mit zwei Punkten, nach und von, und übernehmen sie mit F1.'],
           'prompts': [13547, 13548, 13549],
           'keys': ['die Rückschritt-Taste nimmt den letzten Punkt zurück']},
    2252: {'does': ['Setzt eine Lichtquelle in das Modell: Spot, Punkt- oder Flächenlicht, wie die Parameterleiste '
                    'wählt. Sie zeigen die Position und, beim Spot, die Richtung; Höhe und Neigung stehen in der '
                    'Parameterleiste, die übrigen Werte im Dialog „Parameter ...“.'],
           'prompts': [13192, 13193]},
    2253: {'does': ['Gibt markierten Lichtquellen neue Parameter: Sie markieren sie, F1 setzt die Werte des Dialogs.'],
           'prompts': marking(13194),
           'keys': MARK_KEYS},
    2254: {'does': ['Schaltet markierte Lichtquellen ein oder aus, wie die Parameterleiste wählt.'],
           'prompts': marking(13544),
           'keys': MARK_KEYS},
    2210: {'does': ['Das Menü sammelt die Befehle, die im Render-Menü den Blick auf das Modell bestimmen: Ansicht, '
                    'Perspektive, Viewer, Gehen und Drehen, Hinter- und Vordergrund.']},
    1216: {'does': ['Bewegt die Kamera der Echtzeit-Darstellung: Sie drehen, verschieben oder nähern die Ansicht mit '
                    'der Maus oder den Pfeilen der Parameterleiste. F1 bereitet die Szene zuerst auf.'],
           'prompts': [13542, 13543]},
    2214: {'does': ['Legt ein Bild als Hintergrund der gerenderten Darstellung fest und verschiebt oder passt es ein: '
                    'Sie wählen die Bilddatei und zeigen Punkte im Bild und in der Zeichnung.'],
           'prompts': [13571, 13572, 13573]},
    2215: {'does': ['Legt Vordergrund-Umrisse fest, die vor dem gerenderten Modell liegen, und bearbeitet, verschiebt '
                    'oder löscht sie.'],
           'prompts': [(13575, 13148), 13579, 13581]},
    2216: {'does': ['Geht durch das Modell: Sie zeigen die Startposition (den Augpunkt) und den Blickpunkt; danach '
                    'bewegen Sie sich durch die Darstellung, F1 beendet das Gehen.'],
           'prompts': [13593, 13594, 13595]},
    2217: {'does': ['Lässt die Kamera der Echtzeit-Perspektive um ein Objekt kreisen: Sie zeigen in der Draufsicht den '
                    'Mittelpunkt des Objekts und die Startposition des Auges; F1 dreht das Auge dann auf einem '
                    'waagrechten Kreis um den Mittelpunkt.'],
           'prompts': [13590, 13592]},
    2218: {'does': ['Berechnet die Beleuchtungsdaten (Light-Maps) der aktuellen Szene und speichert sie in einer '
                    'VLM-Datei, lädt eine solche Datei in die 3D-Ansicht oder schaltet zurück auf das Rendern ohne '
                    'Beleuchtungsdaten.'],
           'prompts': [13612, 13613, 13621]},
    2220: {           'does': ['Das Menü sammelt die Befehle, die Flächen des Modells für die gerenderte Darstellung Farben und '
                    'Texturen geben.']},
    2221: {'does': ['Gibt markierten Flächen oder ganzen Elementen eine neue Farbe für die gerenderte Darstellung: Sie '
                    'markieren sie, die Farbe wählt der Dialog „Farbwahl ...“, F1 setzt sie.'],
           'prompts': marking(13531),
           'keys': MARK_KEYS},
    2222: {'does': ['Gibt markierten Flächen oder ganzen Elementen eine Textur: Sie markieren sie, die Textur wählt '
                    'der Dialog „Textur ...“, F1 setzt sie.'],
           'prompts': marking(13535),
           'keys': MARK_KEYS},
    2260: {'does': ['Das Menü sammelt die Befehle, die Kamerapfade eingeben und ändern und aus ihnen Filme '
                    'berechnen.']},
    2261: {'does': ['Zeichnet einen Kamerapfad für einen Film: Sie zeigen den ersten Punkt und weitere Punkte, F1 '
                    'beendet den Pfad. Name, Bild- und Pfad-Parameter und die Höhe stehen in der Parameterleiste.'],
           'prompts': [13550, 13551]},
    2262: {'does': ['Ändert einen Kamerapfad: Punkte einfügen, löschen oder verschieben und die Parameter einzelner '
                    'Punkte oder der Bilder neu setzen, wie die Parameterleiste wählt.'],
           'prompts': [13552, 13553, 13554, 13556, 13557]},
    2263: {'does': ['Richtet eine Kamera eines Kamerapfads, oder alle, auf einen neuen Zielpunkt aus: Sie zeigen die '
                    'Kamera und die neue Position, F1 beendet.'],
           'prompts': [13562, 13563]},
    2264: {'does': ['Berechnet einen Film entlang eines Kamerapfads, mit OpenGL oder mit POV-Ray: Sie zeigen den '
                    'Filmpfad, F1 erstellt den Film.'],
           'prompts': [13564, 13565]},
    2265: {'does': ['Fügt mehrere AVI-Dateien zu einem Film zusammen; der Knopf der Parameterleiste wählt die Dateien.'],
           'prompts': [13560]},
    2240: {'does': ['Das Menü sammelt die Befehle, die die gerenderte Darstellung ausgeben: POV-Ray, Bitmap und '
                    'Drucken.']},
    1210: {'does': ['Das Menü sammelt die Befehle, die festlegen, wie das Modell angesehen wird: Ansicht, '
                    'Perspektive und Schnitt, und die Zuordnung von 2D-Elementen zu Ansichten.']},
    1220: {'does': ['Das Menü sammelt die Befehle, die Texte eingeben, aus Dateien lesen, ihre Darstellung und ihren '
                    'Wortlaut ändern und Textblöcke auflösen.']},
    1275: {'does': ['Ändert die Attributwerte markierter Verbünde: Sie markieren die Verbünde, F1 öffnet für jeden den '
                    'Dialog seiner Attributwerte; alle Änderungen bilden einen Schritt, der rückgängig gemacht werden '
                    'kann.'],
           'keys': MARK_KEYS},
    1276: {'does': ['Ordnet Makros ihren Elementen neu zu. Der Menüeintrag ist in dieser Fassung des Programms noch '
                    'gesperrt.']},
}
