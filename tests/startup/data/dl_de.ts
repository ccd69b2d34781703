<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tst_startup</name>
    <message>
        <source>Hello</source>
        <translation>Hallo aus dem Download</translation>
    </message>
    <message>
        <source>Only downloaded</source>
        <translation>Nur im Download</translation>
    </message>
</context>
</TS>
