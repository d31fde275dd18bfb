<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TChessBrd</name>
    <message>
        <source>Schachbrett</source>
        <translation>Chessboard</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardCommands</name>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source> leer</source>
        <translation> empty</translation>
    </message>
    <message>
        <source> bis </source>
        <translation> to </translation>
    </message>
    <message>
        <source>: keine Figuren</source>
        <translation>: no pieces</translation>
    </message>
    <message>
        <source>Reihe %1: </source>
        <translation>Rank %1: </translation>
    </message>
    <message>
        <source>Linie </source>
        <translation>File </translation>
    </message>
    <message>
        <source> ist leer</source>
        <translation> is empty</translation>
    </message>
    <message>
        <source>Auf </source>
        <translation>On </translation>
    </message>
    <message>
        <source> steht eine schwarze Figur, Weiß ist am Zug</source>
        <translation> stands a black piece, White to move</translation>
    </message>
    <message>
        <source> steht eine weiße Figur, Schwarz ist am Zug</source>
        <translation> stands a white piece, Black to move</translation>
    </message>
    <message>
        <source> kann nicht ziehen</source>
        <translation> cannot move</translation>
    </message>
    <message>
        <source>Partie beendet: Schachmatt, </source>
        <translation>Game over: checkmate, </translation>
    </message>
    <message>
        <source> gewinnt</source>
        <translation> wins</translation>
    </message>
    <message>
        <source>Partie beendet: Patt, Remis</source>
        <translation>Game over: stalemate, draw</translation>
    </message>
    <message>
        <source>Partie beendet: ungenügendes Material, Remis</source>
        <translation>Game over: insufficient material, draw</translation>
    </message>
    <message>
        <source>Partie beendet: dreifache Stellungswiederholung, Remis</source>
        <translation>Game over: threefold repetition, draw</translation>
    </message>
    <message>
        <source>, Zug %1</source>
        <translation>, move %1</translation>
    </message>
    <message>
        <source>, Schach</source>
        <translation>, check</translation>
    </message>
    <message>
        <source>Noch kein Zug</source>
        <translation>No move yet</translation>
    </message>
    <message>
        <source>Letzter Zug: </source>
        <translation>Last move: </translation>
    </message>
    <message>
        <source>Züge: </source>
        <translation>Moves: </translation>
    </message>
    <message>
        <source>Weißer Bauer</source>
        <translation>White pawn</translation>
    </message>
    <message>
        <source>Weißer Springer</source>
        <translation>White knight</translation>
    </message>
    <message>
        <source>Weißer Läufer</source>
        <translation>White bishop</translation>
    </message>
    <message>
        <source>Weißer Turm</source>
        <translation>White rook</translation>
    </message>
    <message>
        <source>Weiße Dame</source>
        <translation>White queen</translation>
    </message>
    <message>
        <source>Weißer König</source>
        <translation>White king</translation>
    </message>
    <message>
        <source>Schwarzer Bauer</source>
        <translation>Black pawn</translation>
    </message>
    <message>
        <source>Schwarzer Springer</source>
        <translation>Black knight</translation>
    </message>
    <message>
        <source>Schwarzer Läufer</source>
        <translation>Black bishop</translation>
    </message>
    <message>
        <source>Schwarzer Turm</source>
        <translation>Black rook</translation>
    </message>
    <message>
        <source>Schwarze Dame</source>
        <translation>Black queen</translation>
    </message>
    <message>
        <source>Schwarzer König</source>
        <translation>Black king</translation>
    </message>
    <message>
        <source>Weiße Bauern</source>
        <translation>White pawns</translation>
    </message>
    <message>
        <source>Weiße Springer</source>
        <translation>White knights</translation>
    </message>
    <message>
        <source>Weiße Läufer</source>
        <translation>White bishops</translation>
    </message>
    <message>
        <source>Weiße Türme</source>
        <translation>White rooks</translation>
    </message>
    <message>
        <source>Weiße Damen</source>
        <translation>White queens</translation>
    </message>
    <message>
        <source>Weiße Könige</source>
        <translation>White kings</translation>
    </message>
    <message>
        <source>Schwarze Bauern</source>
        <translation>Black pawns</translation>
    </message>
    <message>
        <source>Schwarze Springer</source>
        <translation>Black knights</translation>
    </message>
    <message>
        <source>Schwarze Läufer</source>
        <translation>Black bishops</translation>
    </message>
    <message>
        <source>Schwarze Türme</source>
        <translation>Black rooks</translation>
    </message>
    <message>
        <source>Schwarze Damen</source>
        <translation>Black queens</translation>
    </message>
    <message>
        <source>Schwarze Könige</source>
        <translation>Black kings</translation>
    </message>
    <message>
        <source>Keine weißen Bauern</source>
        <translation>No white pawns</translation>
    </message>
    <message>
        <source>Keine weißen Springer</source>
        <translation>No white knights</translation>
    </message>
    <message>
        <source>Keine weißen Läufer</source>
        <translation>No white bishops</translation>
    </message>
    <message>
        <source>Keine weißen Türme</source>
        <translation>No white rooks</translation>
    </message>
    <message>
        <source>Keine weißen Damen</source>
        <translation>No white queens</translation>
    </message>
    <message>
        <source>Keine weißen Könige</source>
        <translation>No white kings</translation>
    </message>
    <message>
        <source>Keine schwarzen Bauern</source>
        <translation>No black pawns</translation>
    </message>
    <message>
        <source>Keine schwarzen Springer</source>
        <translation>No black knights</translation>
    </message>
    <message>
        <source>Keine schwarzen Läufer</source>
        <translation>No black bishops</translation>
    </message>
    <message>
        <source>Keine schwarzen Türme</source>
        <translation>No black rooks</translation>
    </message>
    <message>
        <source>Keine schwarzen Damen</source>
        <translation>No black queens</translation>
    </message>
    <message>
        <source>Keine schwarzen Könige</source>
        <translation>No black kings</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardCommands::Many</name>
    <message>
        <source>Bauern</source>
        <translation>Pawns</translation>
    </message>
    <message>
        <source>Springer</source>
        <translation>Knights</translation>
    </message>
    <message>
        <source>Läufer</source>
        <translation>Bishops</translation>
    </message>
    <message>
        <source>Türme</source>
        <translation>Rooks</translation>
    </message>
    <message>
        <source>Damen</source>
        <translation>Queens</translation>
    </message>
    <message>
        <source>Könige</source>
        <translation>Kings</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardCommands::One</name>
    <message>
        <source>Bauer</source>
        <translation>Pawn</translation>
    </message>
    <message>
        <source>Springer</source>
        <translation>Knight</translation>
    </message>
    <message>
        <source>Läufer</source>
        <translation>Bishop</translation>
    </message>
    <message>
        <source>Turm</source>
        <translation>Rook</translation>
    </message>
    <message>
        <source>Dame</source>
        <translation>Queen</translation>
    </message>
    <message>
        <source>König</source>
        <translation>King</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardKeyboard</name>
    <message>
        <source>Der Computer denkt nach</source>
        <translation>The computer is thinking</translation>
    </message>
    <message>
        <source>Unvollständiger Zug </source>
        <translation>Incomplete move </translation>
    </message>
    <message>
        <source> nach </source>
        <translation> to </translation>
    </message>
    <message>
        <source> ist nicht erlaubt</source>
        <translation> is not allowed</translation>
    </message>
    <message>
        <source> aufgenommen</source>
        <translation> picked up</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardScreenReader</name>
    <message>
        <source>Tasten: Pfeiltasten bewegen den Cursor, Leertaste oder Eingabe nimmt eine Figur auf und setzt sie. Züge auch als Text, etwa Sf3, Lxe5, 0-0, e8=D oder e2e4, mit Eingabe. F2 letzter Zug, F3 Zugliste, F4 Spielstand, F5 Züge der Figur am Cursor, F6 Reihe, F7 Linie, F8 weiße Figuren, F9 schwarze Figuren, F10 Figuren dieser Art, F1 diese Hilfe</source>
        <translation>Keys: arrow keys move the cursor, Space or Enter picks a piece up and puts it down. Moves also as text in German notation, such as Sf3, Lxe5, 0-0, e8=D or e2e4, with Enter. F2 last move, F3 move list, F4 game state, F5 moves of the piece at the cursor, F6 rank, F7 file, F8 white pieces, F9 black pieces, F10 pieces of this kind, F1 this help</translation>
    </message>
    <message>
        <source>, der Computer denkt nach</source>
        <translation>, the computer is thinking</translation>
    </message>
    <message>
        <source> ist leer</source>
        <translation> is empty</translation>
    </message>
    <message>
        <source>. </source>
        <translation>. </translation>
    </message>
    <message>
        <source>Eingabe gelöscht</source>
        <translation>Entry cleared</translation>
    </message>
    <message>
        <source>Der Computer denkt nach</source>
        <translation>The computer is thinking</translation>
    </message>
</context>
<context>
    <name>Zugwerk::BoardWording</name>
    <message>
        <source>Bauer</source>
        <translation>Pawn</translation>
    </message>
    <message>
        <source>Springer</source>
        <translation>Knight</translation>
    </message>
    <message>
        <source>Läufer</source>
        <translation>Bishop</translation>
    </message>
    <message>
        <source>Turm</source>
        <translation>Rook</translation>
    </message>
    <message>
        <source>Dame</source>
        <translation>Queen</translation>
    </message>
    <message>
        <source>König</source>
        <translation>King</translation>
    </message>
    <message>
        <source>weißer Bauer</source>
        <translation>white pawn</translation>
    </message>
    <message>
        <source>weißer Springer</source>
        <translation>white knight</translation>
    </message>
    <message>
        <source>weißer Läufer</source>
        <translation>white bishop</translation>
    </message>
    <message>
        <source>weißer Turm</source>
        <translation>white rook</translation>
    </message>
    <message>
        <source>weiße Dame</source>
        <translation>white queen</translation>
    </message>
    <message>
        <source>weißer König</source>
        <translation>white king</translation>
    </message>
    <message>
        <source>schwarzer Bauer</source>
        <translation>black pawn</translation>
    </message>
    <message>
        <source>schwarzer Springer</source>
        <translation>black knight</translation>
    </message>
    <message>
        <source>schwarzer Läufer</source>
        <translation>black bishop</translation>
    </message>
    <message>
        <source>schwarzer Turm</source>
        <translation>black rook</translation>
    </message>
    <message>
        <source>schwarze Dame</source>
        <translation>black queen</translation>
    </message>
    <message>
        <source>schwarzer König</source>
        <translation>black king</translation>
    </message>
    <message>
        <source>%1, leer</source>
        <translation>%1, empty</translation>
    </message>
    <message>
        <source>Weiß am Zug</source>
        <translation>White to move</translation>
    </message>
    <message>
        <source>Schwarz am Zug</source>
        <translation>Black to move</translation>
    </message>
    <message>
        <source>Weiß: </source>
        <translation>White: </translation>
    </message>
    <message>
        <source>Schwarz: </source>
        <translation>Black: </translation>
    </message>
    <message>
        <source>kurze Rochade</source>
        <translation>kingside castling</translation>
    </message>
    <message>
        <source>lange Rochade</source>
        <translation>queenside castling</translation>
    </message>
    <message>
        <source> nach </source>
        <translation> to </translation>
    </message>
    <message>
        <source> schlägt en passant </source>
        <translation> takes en passant </translation>
    </message>
    <message>
        <source> schlägt </source>
        <translation> takes </translation>
    </message>
    <message>
        <source>, Umwandlung in </source>
        <translation>, promotes to </translation>
    </message>
    <message>
        <source>, Schachmatt</source>
        <translation>, checkmate</translation>
    </message>
    <message>
        <source>, Schach</source>
        <translation>, check</translation>
    </message>
    <message>
        <source>, Patt</source>
        <translation>, stalemate</translation>
    </message>
    <message>
        <source>, ungenügendes Material</source>
        <translation>, insufficient material</translation>
    </message>
    <message>
        <source>, dreifache Stellungswiederholung</source>
        <translation>, threefold repetition</translation>
    </message>
    <message>
        <source>, Remis</source>
        <translation>, draw</translation>
    </message>
</context>
</TS>
