<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>ZugwerkDesignerPlugin</name>
    <message>
        <source>Schachbrett mit Zugregeln, Ziehen mit der Maus und eingebauter Engine</source>
        <translation>Schachbrett mit Zugregeln, Ziehen mit der Maus und eingebauter Engine</translation>
    </message>
    <message>
        <source>Pfeilknopf: ein farbiges Dreieck in eine von vier Richtungen</source>
        <translation>Pfeilknopf: ein farbiges Dreieck in eine von vier Richtungen</translation>
    </message>
</context>
</TS>
