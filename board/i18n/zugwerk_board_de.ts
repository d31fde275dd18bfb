<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>TChessBrd</name>
    <message>
        <source>Schachbrett</source>
        <translation>Schachbrett</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardCommands</name>
    <message>
        <source>Weiß</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source> leer</source>
        <translation> leer</translation>
    </message>
    <message>
        <source> bis </source>
        <translation> bis </translation>
    </message>
    <message>
        <source>: keine Figuren</source>
        <translation>: keine Figuren</translation>
    </message>
    <message>
        <source>Reihe %1: </source>
        <translation>Reihe %1: </translation>
    </message>
    <message>
        <source>Linie </source>
        <translation>Linie </translation>
    </message>
    <message>
        <source> ist leer</source>
        <translation> ist leer</translation>
    </message>
    <message>
        <source>Auf </source>
        <translation>Auf </translation>
    </message>
    <message>
        <source> steht eine schwarze Figur, Weiß ist am Zug</source>
        <translation> steht eine schwarze Figur, Weiß ist am Zug</translation>
    </message>
    <message>
        <source> steht eine weiße Figur, Schwarz ist am Zug</source>
        <translation> steht eine weiße Figur, Schwarz ist am Zug</translation>
    </message>
    <message>
        <source> kann nicht ziehen</source>
        <translation> kann nicht ziehen</translation>
    </message>
    <message>
        <source>Partie beendet: Schachmatt, </source>
        <translation>Partie beendet: Schachmatt, </translation>
    </message>
    <message>
        <source> gewinnt</source>
        <translation> gewinnt</translation>
    </message>
    <message>
        <source>Partie beendet: Patt, Remis</source>
        <translation>Partie beendet: Patt, Remis</translation>
    </message>
    <message>
        <source>Partie beendet: ungenügendes Material, Remis</source>
        <translation>Partie beendet: ungenügendes Material, Remis</translation>
    </message>
    <message>
        <source>Partie beendet: dreifache Stellungswiederholung, Remis</source>
        <translation>Partie beendet: dreifache Stellungswiederholung, Remis</translation>
    </message>
    <message>
        <source>, Zug %1</source>
        <translation>, Zug %1</translation>
    </message>
    <message>
        <source>, Schach</source>
        <translation>, Schach</translation>
    </message>
    <message>
        <source>Noch kein Zug</source>
        <translation>Noch kein Zug</translation>
    </message>
    <message>
        <source>Letzter Zug: </source>
        <translation>Letzter Zug: </translation>
    </message>
    <message>
        <source>Züge: </source>
        <translation>Züge: </translation>
    </message>
    <message>
        <source>Weißer Bauer</source>
        <translation>Weißer Bauer</translation>
    </message>
    <message>
        <source>Weißer Springer</source>
        <translation>Weißer Springer</translation>
    </message>
    <message>
        <source>Weißer Läufer</source>
        <translation>Weißer Läufer</translation>
    </message>
    <message>
        <source>Weißer Turm</source>
        <translation>Weißer Turm</translation>
    </message>
    <message>
        <source>Weiße Dame</source>
        <translation>Weiße Dame</translation>
    </message>
    <message>
        <source>Weißer König</source>
        <translation>Weißer König</translation>
    </message>
    <message>
        <source>Schwarzer Bauer</source>
        <translation>Schwarzer Bauer</translation>
    </message>
    <message>
        <source>Schwarzer Springer</source>
        <translation>Schwarzer Springer</translation>
    </message>
    <message>
        <source>Schwarzer Läufer</source>
        <translation>Schwarzer Läufer</translation>
    </message>
    <message>
        <source>Schwarzer Turm</source>
        <translation>Schwarzer Turm</translation>
    </message>
    <message>
        <source>Schwarze Dame</source>
        <translation>Schwarze Dame</translation>
    </message>
    <message>
        <source>Schwarzer König</source>
        <translation>Schwarzer König</translation>
    </message>
    <message>
        <source>Weiße Bauern</source>
        <translation>Weiße Bauern</translation>
    </message>
    <message>
        <source>Weiße Springer</source>
        <translation>Weiße Springer</translation>
    </message>
    <message>
        <source>Weiße Läufer</source>
        <translation>Weiße Läufer</translation>
    </message>
    <message>
        <source>Weiße Türme</source>
        <translation>Weiße Türme</translation>
    </message>
    <message>
        <source>Weiße Damen</source>
        <translation>Weiße Damen</translation>
    </message>
    <message>
        <source>Weiße Könige</source>
        <translation>Weiße Könige</translation>
    </message>
    <message>
        <source>Schwarze Bauern</source>
        <translation>Schwarze Bauern</translation>
    </message>
    <message>
        <source>Schwarze Springer</source>
        <translation>Schwarze Springer</translation>
    </message>
    <message>
        <source>Schwarze Läufer</source>
        <translation>Schwarze Läufer</translation>
    </message>
    <message>
        <source>Schwarze Türme</source>
        <translation>Schwarze Türme</translation>
    </message>
    <message>
        <source>Schwarze Damen</source>
        <translation>Schwarze Damen</translation>
    </message>
    <message>
        <source>Schwarze Könige</source>
        <translation>Schwarze Könige</translation>
    </message>
    <message>
        <source>Keine weißen Bauern</source>
        <translation>Keine weißen Bauern</translation>
    </message>
    <message>
        <source>Keine weißen Springer</source>
        <translation>Keine weißen Springer</translation>
    </message>
    <message>
        <source>Keine weißen Läufer</source>
        <translation>Keine weißen Läufer</translation>
    </message>
    <message>
        <source>Keine weißen Türme</source>
        <translation>Keine weißen Türme</translation>
    </message>
    <message>
        <source>Keine weißen Damen</source>
        <translation>Keine weißen Damen</translation>
    </message>
    <message>
        <source>Keine weißen Könige</source>
        <translation>Keine weißen Könige</translation>
    </message>
    <message>
        <source>Keine schwarzen Bauern</source>
        <translation>Keine schwarzen Bauern</translation>
    </message>
    <message>
        <source>Keine schwarzen Springer</source>
        <translation>Keine schwarzen Springer</translation>
    </message>
    <message>
        <source>Keine schwarzen Läufer</source>
        <translation>Keine schwarzen Läufer</translation>
    </message>
    <message>
        <source>Keine schwarzen Türme</source>
        <translation>Keine schwarzen Türme</translation>
    </message>
    <message>
        <source>Keine schwarzen Damen</source>
        <translation>Keine schwarzen Damen</translation>
    </message>
    <message>
        <source>Keine schwarzen Könige</source>
        <translation>Keine schwarzen Könige</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardCommands::Many</name>
    <message>
        <source>Bauern</source>
        <translation>Bauern</translation>
    </message>
    <message>
        <source>Springer</source>
        <translation>Springer</translation>
    </message>
    <message>
        <source>Läufer</source>
        <translation>Läufer</translation>
    </message>
    <message>
        <source>Türme</source>
        <translation>Türme</translation>
    </message>
    <message>
        <source>Damen</source>
        <translation>Damen</translation>
    </message>
    <message>
        <source>Könige</source>
        <translation>Könige</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardCommands::One</name>
    <message>
        <source>Bauer</source>
        <translation>Bauer</translation>
    </message>
    <message>
        <source>Springer</source>
        <translation>Springer</translation>
    </message>
    <message>
        <source>Läufer</source>
        <translation>Läufer</translation>
    </message>
    <message>
        <source>Turm</source>
        <translation>Turm</translation>
    </message>
    <message>
        <source>Dame</source>
        <translation>Dame</translation>
    </message>
    <message>
        <source>König</source>
        <translation>König</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardKeyboard</name>
    <message>
        <source>Der Computer denkt nach</source>
        <translation>Der Computer denkt nach</translation>
    </message>
    <message>
        <source>Unvollständiger Zug </source>
        <translation>Unvollständiger Zug </translation>
    </message>
    <message>
        <source> nach </source>
        <translation> nach </translation>
    </message>
    <message>
        <source> ist nicht erlaubt</source>
        <translation> ist nicht erlaubt</translation>
    </message>
    <message>
        <source> aufgenommen</source>
        <translation> aufgenommen</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardScreenReader</name>
    <message>
        <source>Tasten: Pfeiltasten bewegen den Cursor, Leertaste oder Eingabe nimmt eine Figur auf und setzt sie. Züge auch als Text, etwa Sf3, Lxe5, 0-0, e8=D oder e2e4, mit Eingabe. F2 letzter Zug, F3 Zugliste, F4 Spielstand, F5 Züge der Figur am Cursor, F6 Reihe, F7 Linie, F8 weiße Figuren, F9 schwarze Figuren, F10 Figuren dieser Art, F1 diese Hilfe</source>
        <translation>Tasten: Pfeiltasten bewegen den Cursor, Leertaste oder Eingabe nimmt eine Figur auf und setzt sie. Züge auch als Text, etwa Sf3, Lxe5, 0-0, e8=D oder e2e4, mit Eingabe. F2 letzter Zug, F3 Zugliste, F4 Spielstand, F5 Züge der Figur am Cursor, F6 Reihe, F7 Linie, F8 weiße Figuren, F9 schwarze Figuren, F10 Figuren dieser Art, F1 diese Hilfe</translation>
    </message>
    <message>
        <source>, der Computer denkt nach</source>
        <translation>, der Computer denkt nach</translation>
    </message>
    <message>
        <source> ist leer</source>
        <translation> ist leer</translation>
    </message>
    <message>
        <source>. </source>
        <translation>. </translation>
    </message>
    <message>
        <source>Eingabe gelöscht</source>
        <translation>Eingabe gelöscht</translation>
    </message>
    <message>
        <source>Der Computer denkt nach</source>
        <translation>Der Computer denkt nach</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardWording</name>
    <message>
        <source>Bauer</source>
        <translation>Bauer</translation>
    </message>
    <message>
        <source>Springer</source>
        <translation>Springer</translation>
    </message>
    <message>
        <source>Läufer</source>
        <translation>Läufer</translation>
    </message>
    <message>
        <source>Turm</source>
        <translation>Turm</translation>
    </message>
    <message>
        <source>Dame</source>
        <translation>Dame</translation>
    </message>
    <message>
        <source>König</source>
        <translation>König</translation>
    </message>
    <message>
        <source>weißer Bauer</source>
        <translation>weißer Bauer</translation>
    </message>
    <message>
        <source>weißer Springer</source>
        <translation>weißer Springer</translation>
    </message>
    <message>
        <source>weißer Läufer</source>
        <translation>weißer Läufer</translation>
    </message>
    <message>
        <source>weißer Turm</source>
        <translation>weißer Turm</translation>
    </message>
    <message>
        <source>weiße Dame</source>
        <translation>weiße Dame</translation>
    </message>
    <message>
        <source>weißer König</source>
        <translation>weißer König</translation>
    </message>
    <message>
        <source>schwarzer Bauer</source>
        <translation>schwarzer Bauer</translation>
    </message>
    <message>
        <source>schwarzer Springer</source>
        <translation>schwarzer Springer</translation>
    </message>
    <message>
        <source>schwarzer Läufer</source>
        <translation>schwarzer Läufer</translation>
    </message>
    <message>
        <source>schwarzer Turm</source>
        <translation>schwarzer Turm</translation>
    </message>
    <message>
        <source>schwarze Dame</source>
        <translation>schwarze Dame</translation>
    </message>
    <message>
        <source>schwarzer König</source>
        <translation>schwarzer König</translation>
    </message>
    <message>
        <source>%1, leer</source>
        <translation>%1, leer</translation>
    </message>
    <message>
        <source>Weiß am Zug</source>
        <translation>Weiß am Zug</translation>
    </message>
    <message>
        <source>Schwarz am Zug</source>
        <translation>Schwarz am Zug</translation>
    </message>
    <message>
        <source>Weiß: </source>
        <translation>Weiß: </translation>
    </message>
    <message>
        <source>Schwarz: </source>
        <translation>Schwarz: </translation>
    </message>
    <message>
        <source>kurze Rochade</source>
        <translation>kurze Rochade</translation>
    </message>
    <message>
        <source>lange Rochade</source>
        <translation>lange Rochade</translation>
    </message>
    <message>
        <source> nach </source>
        <translation> nach </translation>
    </message>
    <message>
        <source> schlägt en passant </source>
        <translation> schlägt en passant </translation>
    </message>
    <message>
        <source> schlägt </source>
        <translation> schlägt </translation>
    </message>
    <message>
        <source>, Umwandlung in </source>
        <translation>, Umwandlung in </translation>
    </message>
    <message>
        <source>, Schachmatt</source>
        <translation>, Schachmatt</translation>
    </message>
    <message>
        <source>, Schach</source>
        <translation>, Schach</translation>
    </message>
    <message>
        <source>, Patt</source>
        <translation>, Patt</translation>
    </message>
    <message>
        <source>, ungenügendes Material</source>
        <translation>, ungenügendes Material</translation>
    </message>
    <message>
        <source>, dreifache Stellungswiederholung</source>
        <translation>, dreifache Stellungswiederholung</translation>
    </message>
    <message>
        <source>, Remis</source>
        <translation>, Remis</translation>
    </message>
</context>
</TS>
