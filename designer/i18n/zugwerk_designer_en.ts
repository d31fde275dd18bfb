<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ZugwerkDesignerPlugin</name>
    <message>
        <source>Schachbrett mit Zugregeln, Ziehen mit der Maus und eingebauter Engine</source>
        <translation>Chessboard with the rules of chess, mouse dragging and a built-in engine</translation>
    </message>
    <message>
        <source>Pfeilknopf: ein farbiges Dreieck in eine von vier Richtungen</source>
        <translation>Arrow button: a coloured triangle pointing in one of four directions</translation>
    </message>
</context>
</TS>
