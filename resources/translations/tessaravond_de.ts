<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
    <context>
        <name>ActionHandler</name>
        <message>
            <source>Die Änderung der Seitenzahl ist nur in %1er-Schritten möglich. Mit der Taste %2 + Mausklick können Sie mehrere Doppelseiten auswählen.</source>
            <translation>Die Änderung der Seitenzahl ist nur in %1er-Schritten möglich. Mit der Taste %2 + Mausklick können Sie mehrere Doppelseiten auswählen.</translation>
        </message>
        <message>
            <source>Edit</source>
            <translation>Bearbeiten</translation>
        </message>
        <message>
            <source>Go to Details</source>
            <translation>Zur Detailansicht</translation>
        </message>
        <message>
            <source>Auto Correct</source>
            <translation>Autokorrektur</translation>
        </message>
        <message>
            <source>Undo</source>
            <translation>Rückgängig</translation>
        </message>
        <message>
            <source>Redo</source>
            <translation>Wiederholen</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>Ausschneiden</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>Delete Item under Cursor</source>
            <translation>Objekt unter dem Mauszeiger löschen</translation>
        </message>
        <message>
            <source>Select All</source>
            <translation>Alles auswählen</translation>
        </message>
        <message>
            <source>Add To Global Clipboard</source>
            <translation>Zur globalen Ablage hinzufügen</translation>
        </message>
        <message>
            <source>Copy Image style / effect</source>
            <translation>Bildstil / Effekt kopieren</translation>
        </message>
        <message>
            <source>Copy Text style / format</source>
            <translation>Textstil / Format kopieren</translation>
        </message>
        <message>
            <source>Paste Image content</source>
            <translation>Bildinhalt einfügen</translation>
        </message>
        <message>
            <source>Paste Image style / effects</source>
            <translation>Bildstil / Effekte einfügen</translation>
        </message>
        <message>
            <source>Paste Image effects</source>
            <translation>Bildeffekte einfügen</translation>
        </message>
        <message>
            <source>Paste Image style</source>
            <translation>Bildstil einfügen</translation>
        </message>
        <message>
            <source>Apply to selection</source>
            <translation>Auf Auswahl anwenden</translation>
        </message>
        <message>
            <source>Apply to sheet</source>
            <translation>Auf Seite anwenden</translation>
        </message>
        <message>
            <source>Apply to project</source>
            <translation>Auf Projekt anwenden</translation>
        </message>
        <message>
            <source>Paste Text style / format</source>
            <translation>Textstil / Format einfügen</translation>
        </message>
        <message>
            <source>Paste Text format</source>
            <translation>Textformat einfügen</translation>
        </message>
        <message>
            <source>Paste Text style</source>
            <translation>Textstil einfügen</translation>
        </message>
        <message>
            <source>Change to effect mode</source>
            <translation>In den Effektmodus wechseln</translation>
        </message>
        <message>
            <source>Show details</source>
            <translation>Details anzeigen</translation>
        </message>
        <message>
            <source>Fixation for Reference Line %1</source>
            <translation>Fixierung der Hilfslinien %1</translation>
        </message>
        <message>
            <source>on</source>
            <translation>ein</translation>
        </message>
        <message>
            <source>off</source>
            <translation>aus</translation>
        </message>
        <message>
            <source>Edit Content</source>
            <translation>Inhalt bearbeiten</translation>
        </message>
        <message>
            <source>Adjust Content</source>
            <translation>Inhalt anpassen</translation>
        </message>
        <message>
            <source>Edit Image Content</source>
            <translation>Bildinhalt bearbeiten</translation>
        </message>
        <message>
            <source>Fit Image to Frame</source>
            <translation>Bild an Rahmen anpassen</translation>
        </message>
        <message>
            <source>Fit Frame to Image</source>
            <translation>Rahmen an Bild anpassen</translation>
        </message>
        <message>
            <source>Flip Image Horizontally</source>
            <translation>Bild horizontal spiegeln</translation>
        </message>
        <message>
            <source>Flip Image Vertically</source>
            <translation>Bild vertikal spiegeln</translation>
        </message>
        <message>
            <source>Image rotate 90</source>
            <translation>Bild um 90° drehen</translation>
        </message>
        <message>
            <source>Clear content</source>
            <translation>Inhalt entfernen</translation>
        </message>
        <message>
            <source>Delete this Background</source>
            <translation>Diesen Hintergrund löschen</translation>
        </message>
        <message>
            <source>This Double page</source>
            <translation>Diese Doppelseite</translation>
        </message>
        <message>
            <source>This Left page</source>
            <translation>Diese linke Seite</translation>
        </message>
        <message>
            <source>This Right page</source>
            <translation>Diese rechte Seite</translation>
        </message>
        <message>
            <source>Define Background Effects</source>
            <translation>Hintergrundeffekte festlegen</translation>
        </message>
        <message>
            <source>Define Background Effect</source>
            <translation>Hintergrundeffekt festlegen</translation>
        </message>
        <message>
            <source>Apply Layout</source>
            <translation>Layout anwenden</translation>
        </message>
        <message>
            <source>on all Double pages</source>
            <translation>auf alle Doppelseiten</translation>
        </message>
        <message>
            <source>on all Left pages</source>
            <translation>auf alle linken Seiten</translation>
        </message>
        <message>
            <source>on all Right pages</source>
            <translation>auf alle rechten Seiten</translation>
        </message>
        <message>
            <source>Arrange</source>
            <translation>Anordnen</translation>
        </message>
        <message>
            <source>Bring to Front</source>
            <translation>In den Vordergrund</translation>
        </message>
        <message>
            <source>Send to Back</source>
            <translation>In den Hintergrund</translation>
        </message>
        <message>
            <source>Bring Forward</source>
            <translation>Eine Ebene nach vorne</translation>
        </message>
        <message>
            <source>Send Backward</source>
            <translation>Eine Ebene nach hinten</translation>
        </message>
        <message>
            <source>Group</source>
            <comment>in context of to group something</comment>
            <translation>Gruppieren</translation>
        </message>
        <message>
            <source>Ungroup</source>
            <comment>in context of to group something</comment>
            <translation>Gruppierung aufheben</translation>
        </message>
        <message>
            <source>Add TextBox</source>
            <translation>Textfeld hinzufügen</translation>
        </message>
        <message>
            <source>Add ImageBox</source>
            <translation>Bildfeld hinzufügen</translation>
        </message>
        <message>
            <source>Add EmbossingBox</source>
            <translation>Prägefeld hinzufügen</translation>
        </message>
        <message>
            <source>Add LineBox</source>
            <translation>Linie hinzufügen</translation>
        </message>
        <message>
            <source>Add sheet</source>
            <translation>Seiten hinzufügen</translation>
        </message>
        <message>
            <source>%1 pages</source>
            <translation>%1 Seiten</translation>
        </message>
        <message>
            <source>Open external with...</source>
            <translation>Extern öffnen mit...</translation>
        </message>
        <message>
            <source>Reset to original Image</source>
            <translation>Auf Originalbild zurücksetzen</translation>
        </message>
    </context>
    <context>
        <name>BasicUpdateDriver</name>
        <message>
            <source>You already have the newest version of %1.</source>
            <translation>Sie haben bereits die neueste Version von %1.</translation>
        </message>
        <message>
            <source>did not found a valid update</source>
            <translation>Es wurde kein gültiges Update gefunden</translation>
        </message>
        <message>
            <source>cannot delete temp folder</source>
            <translation>Der temporäre Ordner kann nicht gelöscht werden</translation>
        </message>
        <message>
            <source>Can't make a temporary directory for the update download at %1.</source>
            <translation>Für den Download des Updates kann unter %1 kein temporärer Ordner angelegt werden.</translation>
        </message>
        <message>
            <source>An error occurred while downloading the update. Please try again later.</source>
            <translation>Beim Herunterladen des Updates ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
        </message>
        <message>
            <source>MD5 Check Error: MD5 Check not succeeded.</source>
            <translation>MD5-Prüfungsfehler: Die MD5-Prüfung ist fehlgeschlagen.</translation>
        </message>
        <message>
            <source>Signature Check Error: Signature Check not succeeded.</source>
            <translation>Signaturprüfungsfehler: Die Signaturprüfung ist fehlgeschlagen.</translation>
        </message>
        <message>
            <source>An error occurred while extracting the archive. Please try again later.</source>
            <translation>Beim Entpacken des Archivs ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
        </message>
        <message>
            <source>An error occurred while installing the update. Please try again later.</source>
            <translation>Beim Installieren des Updates ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
        </message>
    </context>
    <context>
        <name>Appcast</name>
        <message>
            <source>An error occurred in retrieving update information. Please try again later.</source>
            <translation>Beim Abrufen der Update-Informationen ist ein Fehler aufgetreten. Bitte versuchen Sie es später erneut.</translation>
        </message>
    </context>
    <context>
        <name>DocumentManager</name>
        <message>
            <source>For automatic image assignment...</source>
            <translation>Für die automatische Bildzuweisung schalten Sie den manuellen Modus wieder aus.</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Hilfe</translation>
        </message>
        <message>
            <source>About</source>
            <translation>Über</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>View</source>
            <translation>Ansicht</translation>
        </message>
        <message>
            <source>File</source>
            <translation>Datei</translation>
        </message>
        <message>
            <source>Recent Projects</source>
            <translation>Zuletzt verwendete Projekte</translation>
        </message>
        <message>
            <source>Project Files (*.%1)</source>
            <translation>Projektdateien (*.%1)</translation>
        </message>
        <message>
            <source>ThemePack Files (*.%1)</source>
            <translation>Themenpaket-Dateien (*.%1)</translation>
        </message>
        <message>
            <source>Document</source>
            <translation>Dokument</translation>
        </message>
        <message>
            <source>ThemePack</source>
            <translation>Themenpaket</translation>
        </message>
        <message>
            <source>Project</source>
            <translation>Projekt</translation>
        </message>
        <message>
            <source>Save %1 As</source>
            <translation>%1 speichern unter</translation>
        </message>
        <message>
            <source>Open %1 File</source>
            <translation>%1-Datei öffnen</translation>
        </message>
    </context>
    <context>
        <name>ImageEffectFactory</name>
        <message>
            <source>User %1</source>
            <translation>Benutzer %1</translation>
        </message>
    </context>
    <context>
        <name>LocalisationUtilities</name>
        <message>
            <source>German</source>
            <translation>Deutsch</translation>
        </message>
        <message>
            <source>English</source>
            <translation>Englisch</translation>
        </message>
        <message>
            <source>French</source>
            <translation>Französisch</translation>
        </message>
        <message>
            <source>B</source>
            <comment>the unit for bytes</comment>
            <translation>B</translation>
        </message>
        <message>
            <source>KB</source>
            <comment>the unit for kilobytes</comment>
            <translation>KB</translation>
        </message>
        <message>
            <source>MB</source>
            <comment>the unit for megabytes</comment>
            <translation>MB</translation>
        </message>
        <message>
            <source>GB</source>
            <comment>the unit for gigabytes</comment>
            <translation>GB</translation>
        </message>
        <message>
            <source>%1 of %2 at %3/s</source>
            <translation>%1 von %2 mit %3/s</translation>
        </message>
        <message>
            <source>%1 of %2</source>
            <translation>%1 von %2</translation>
        </message>
        <message>
            <source>cardFolded</source>
            <translation>Klappkarte</translation>
        </message>
        <message>
            <source>cardFolded_desc</source>
            <translation>Klappkarten mit Ihren Fotos und Texten</translation>
        </message>
        <message>
            <source>poster</source>
            <translation>Poster</translation>
        </message>
        <message>
            <source>poster_desc</source>
            <translation>Ihr Foto als großer Posterdruck</translation>
        </message>
        <message>
            <source>realphotoplus</source>
            <translation>Echtfoto Plus</translation>
        </message>
        <message>
            <source>realphotoplus_desc</source>
            <translation>Flach aufliegendes Fotobuch auf echtem Fotopapier</translation>
        </message>
        <message>
            <source>acryl</source>
            <translation>Acrylglas</translation>
        </message>
        <message>
            <source>acryl_desc</source>
            <translation>Ihr Foto hinter brillantem Acrylglas</translation>
        </message>
        <message>
            <source>stool</source>
            <translation>Fotohocker</translation>
        </message>
        <message>
            <source>stool_desc</source>
            <translation>Ein Hocker mit Ihrem Foto auf der Sitzfläche</translation>
        </message>
        <message>
            <source>flyer</source>
            <translation>Flyer</translation>
        </message>
        <message>
            <source>flyer_desc</source>
            <translation>Flyer mit Ihren Fotos und Texten</translation>
        </message>
        <message>
            <source>foldflyer</source>
            <translation>Faltflyer</translation>
        </message>
        <message>
            <source>foldflyer_desc</source>
            <translation>Gefaltete Flyer mit Ihren Fotos und Texten</translation>
        </message>
        <message>
            <source>cup</source>
            <translation>Fototasse</translation>
        </message>
        <message>
            <source>cup_desc</source>
            <translation>Eine Tasse mit Ihren Fotos</translation>
        </message>
        <message>
            <source>photoCard</source>
            <translation>Fotokarte</translation>
        </message>
        <message>
            <source>photoCard_desc</source>
            <translation>Flache Karten mit Ihren Fotos</translation>
        </message>
        <message>
            <source>flatbook</source>
            <translation>Fotobuch Flach</translation>
        </message>
        <message>
            <source>flatbook_desc</source>
            <translation>Fotobuch mit Seiten, die ganz flach aufliegen</translation>
        </message>
        <message>
            <source>flatbookplus</source>
            <translation>Fotobuch Flach Plus</translation>
        </message>
        <message>
            <source>flatbookplus_desc</source>
            <translation>Flach aufliegendes Fotobuch mit extra dicken Seiten</translation>
        </message>
        <message>
            <source>softcover</source>
            <translation>Fotobuch Softcover</translation>
        </message>
        <message>
            <source>softcover_desc</source>
            <translation>Fotobuch mit flexiblem Umschlag</translation>
        </message>
        <message>
            <source>forex</source>
            <translation>Forex-Platte</translation>
        </message>
        <message>
            <source>forex_desc</source>
            <translation>Ihr Foto auf einer leichten, festen Hartschaumplatte</translation>
        </message>
        <message>
            <source>aludibond</source>
            <translation>Alu-Dibond</translation>
        </message>
        <message>
            <source>aludibond_desc</source>
            <translation>Ihr Foto auf einer stabilen Alu-Verbundplatte</translation>
        </message>
        <message>
            <source>realphotocalendar</source>
            <translation>Echtfoto-Kalender</translation>
        </message>
        <message>
            <source>realphotocalendar_desc</source>
            <translation>Kalender auf echtem Fotopapier</translation>
        </message>
        <message>
            <source>smartphonecase</source>
            <translation>Handyhülle</translation>
        </message>
        <message>
            <source>smartphonecase_desc</source>
            <translation>Eine Handyhülle mit Ihrem Foto</translation>
        </message>
        <message>
            <source>voucher</source>
            <translation>Gutschein</translation>
        </message>
        <message>
            <source>voucher_desc</source>
            <translation>Ein Geschenkgutschein zum Verschenken</translation>
        </message>
        <message>
            <source>photoprints</source>
            <translation>Fotoabzüge</translation>
        </message>
        <message>
            <source>photoprints_desc</source>
            <translation>Klassische Abzüge Ihrer Fotos</translation>
        </message>
        <message>
            <source>photoprints-brass</source>
            <translation>Fotoabzüge mit Messinghalter</translation>
        </message>
        <message>
            <source>photoprints-brass_desc</source>
            <translation>Fotoabzüge in einem Halter aus Messing</translation>
        </message>
        <message>
            <source>photoprints-walnut</source>
            <translation>Fotoabzüge mit Nussbaumhalter</translation>
        </message>
        <message>
            <source>photoprints-walnut_desc</source>
            <translation>Fotoabzüge in einem Halter aus Nussbaumholz</translation>
        </message>
        <message>
            <source>photostrips</source>
            <translation>Fotostreifen</translation>
        </message>
        <message>
            <source>photostrips_desc</source>
            <translation>Ihre Fotos als Fotoautomaten-Streifen</translation>
        </message>
        <message>
            <source>monthlyplannercalendar</source>
            <translation>Monatsplaner</translation>
        </message>
        <message>
            <source>monthlyplannercalendar_desc</source>
            <translation>Ein Kalender mit viel Platz für Notizen in jedem Monat</translation>
        </message>
        <message>
            <source>signature_flat</source>
            <translation>Unterschriftentafel</translation>
        </message>
        <message>
            <source>signature_flat_desc</source>
            <translation>Eine Tafel für Unterschriften und Wünsche rund um Ihr Foto</translation>
        </message>
        <message>
            <source>cube_flat</source>
            <translation>Fotowürfel</translation>
        </message>
        <message>
            <source>cube_flat_desc</source>
            <translation>Ein Würfel mit sechs Ihrer Fotos</translation>
        </message>
        <message>
            <source>puzzle</source>
            <translation>Fotopuzzle</translation>
        </message>
        <message>
            <source>puzzle_desc</source>
            <translation>Ein Puzzle aus Ihrem Foto</translation>
        </message>
        <message>
            <source>gallery</source>
            <translation>Galerierahmen</translation>
        </message>
        <message>
            <source>gallery_desc</source>
            <translation>Ihr Foto gerahmt und bereit zum Aufhängen</translation>
        </message>
        <message>
            <source>deskcalendar</source>
            <translation>Tischkalender</translation>
        </message>
        <message>
            <source>deskcalendar_desc</source>
            <translation>Ein Aufstellkalender für Ihren Schreibtisch</translation>
        </message>
        <message>
            <source>deskcalendar-walnut</source>
            <translation>Tischkalender Nussbaum</translation>
        </message>
        <message>
            <source>deskcalendar-walnut_desc</source>
            <translation>Ein Tischkalender in einem Ständer aus Nussbaumholz</translation>
        </message>
        <message>
            <source>deskcalendar-refill</source>
            <translation>Tischkalender Nachfüllset</translation>
        </message>
        <message>
            <source>deskcalendar-refill_desc</source>
            <translation>Neue Blätter für Ihren Tischkalenderständer</translation>
        </message>
        <message>
            <source>familyplannercalendar</source>
            <translation>Familienplaner</translation>
        </message>
        <message>
            <source>familyplannercalendar_desc</source>
            <translation>Ein Kalender mit einer Spalte für jedes Familienmitglied</translation>
        </message>
        <message>
            <source>adventcalendar</source>
            <translation>Adventskalender</translation>
        </message>
        <message>
            <source>adventcalendar_desc</source>
            <translation>24 Türchen mit Ihren Fotos bis Weihnachten</translation>
        </message>
        <message>
            <source>stylecalendar</source>
            <translation>Stilkalender</translation>
        </message>
        <message>
            <source>stylecalendar_desc</source>
            <translation>Ein Kalender im Rahmen mit auswechselbaren Blättern</translation>
        </message>
        <message>
            <source>stylecalendar-refill</source>
            <translation>Stilkalender Nachfüllset</translation>
        </message>
        <message>
            <source>stylecalendar-refill_desc</source>
            <translation>Neue Blätter für Ihren Stilkalender-Rahmen</translation>
        </message>
        <message>
            <source>Photobook Premium</source>
            <translation>Fotobuch Premium</translation>
        </message>
        <message>
            <source>Photobook Premium description</source>
            <translation>Fotobuch mit festem Einband und Premiumpapier</translation>
        </message>
        <message>
            <source>Photobook Professional</source>
            <translation>Fotobuch Professional</translation>
        </message>
        <message>
            <source>Photobook Professional description</source>
            <translation>Fotobuch für höchste Ansprüche, mit flach aufliegenden Seiten</translation>
        </message>
        <message>
            <source>Photografic</source>
            <translation>Echtfoto</translation>
        </message>
        <message>
            <source>Photografic description</source>
            <translation>Fotobuch auf echtem Fotopapier belichtet</translation>
        </message>
        <message>
            <source>Economy Books</source>
            <translation>Economy-Bücher</translation>
        </message>
        <message>
            <source>Economy Books description</source>
            <translation>Günstige Fotobücher mit Drahtbindung</translation>
        </message>
        <message>
            <source>Booklet</source>
            <translation>Booklet</translation>
        </message>
        <message>
            <source>Booklet description</source>
            <translation>Ein dünnes, geheftetes Fotoheft</translation>
        </message>
        <message>
            <source>Calendar</source>
            <translation>Kalender</translation>
        </message>
        <message>
            <source>Calendar description</source>
            <translation>Wandkalender mit Ihren Fotos</translation>
        </message>
        <message>
            <source>Canvas</source>
            <translation>Leinwand</translation>
        </message>
        <message>
            <source>Canvas description</source>
            <translation>Ihr Foto auf Leinwand, auf einen Holzrahmen gespannt</translation>
        </message>
        <message>
            <source>photoprints_wood</source>
            <translation>Fotoabzüge mit Holzhalter</translation>
        </message>
        <message>
            <source>photoprints_wood_desc</source>
            <translation>Fotoabzüge in einem Halter aus Holz</translation>
        </message>
        <message>
            <source>winter</source>
            <translation>Winterwunderland</translation>
        </message>
        <message>
            <source>winter_desc</source>
            <translation>Adventskalender im verschneiten Winterdesign</translation>
        </message>
        <message>
            <source>adv_elegant</source>
            <translation>Elegant</translation>
        </message>
        <message>
            <source>adv_elegant_desc</source>
            <translation>Adventskalender im eleganten Design</translation>
        </message>
        <message>
            <source>snow</source>
            <translation>Schneehase</translation>
        </message>
        <message>
            <source>snow_desc</source>
            <translation>Adventskalender mit verspieltem Schneehasen</translation>
        </message>
        <message>
            <source>desk</source>
            <translation>Schreibtisch</translation>
        </message>
        <message>
            <source>cards</source>
            <translation>Karten</translation>
        </message>
        <message>
            <source>books</source>
            <translation>Fotobücher</translation>
        </message>
        <message>
            <source>photos</source>
            <translation>Fotos</translation>
        </message>
        <message>
            <source>wallpictures</source>
            <translation>Wandbilder</translation>
        </message>
        <message>
            <source>calendars</source>
            <translation>Kalender</translation>
        </message>
        <message>
            <source>stools</source>
            <translation>Hocker</translation>
        </message>
        <message>
            <source>gifts</source>
            <translation>Geschenke</translation>
        </message>
        <message>
            <source>Projects</source>
            <translation>Projekte</translation>
        </message>
        <message>
            <source>orientation</source>
            <translation>Ausrichtung</translation>
        </message>
        <message>
            <source>acrylSuspension</source>
            <translation>Aufhängung</translation>
        </message>
        <message>
            <source>galerie</source>
            <translation>Galerie</translation>
        </message>
        <message>
            <source>algro</source>
            <translation>Algro</translation>
        </message>
        <message>
            <source>refutura</source>
            <translation>Refutura Recycling</translation>
        </message>
        <message>
            <source>icesilver</source>
            <translation>Eissilber</translation>
        </message>
        <message>
            <source>genesis</source>
            <translation>Genesis</translation>
        </message>
        <message>
            <source>family</source>
            <translation>Familie</translation>
        </message>
        <message>
            <source>language</source>
            <translation>Sprache</translation>
        </message>
        <message>
            <source>framethickness</source>
            <translation>Rahmenstärke</translation>
        </message>
        <message>
            <source>framethickness20</source>
            <translation>20 mm</translation>
        </message>
        <message>
            <source>framethickness40</source>
            <translation>40 mm</translation>
        </message>
        <message>
            <source>framethickness30</source>
            <translation>30 mm</translation>
        </message>
        <message>
            <source>coverMaterial</source>
            <translation>Einbandmaterial</translation>
        </message>
        <message>
            <source>silk-black</source>
            <translation>Seide Schwarz</translation>
        </message>
        <message>
            <source>silk-blue</source>
            <translation>Seide Blau</translation>
        </message>
        <message>
            <source>silk-red</source>
            <translation>Seide Rot</translation>
        </message>
        <message>
            <source>silk-white</source>
            <translation>Seide Weiß</translation>
        </message>
        <message>
            <source>silk-yellow</source>
            <translation>Seide Gelb</translation>
        </message>
        <message>
            <source>velvet-blue</source>
            <translation>Samt Blau</translation>
        </message>
        <message>
            <source>velvet-red</source>
            <translation>Samt Rot</translation>
        </message>
        <message>
            <source>velvet-black</source>
            <translation>Samt Schwarz</translation>
        </message>
        <message>
            <source>croco-red</source>
            <translation>Kroko Rot</translation>
        </message>
        <message>
            <source>croco-black</source>
            <translation>Kroko Schwarz</translation>
        </message>
        <message>
            <source>croco-brown</source>
            <translation>Kroko Braun</translation>
        </message>
        <message>
            <source>croco-pink</source>
            <translation>Kroko Rosa</translation>
        </message>
        <message>
            <source>croco-turquoise</source>
            <translation>Kroko Türkis</translation>
        </message>
        <message>
            <source>croco-violet</source>
            <translation>Kroko Violett</translation>
        </message>
        <message>
            <source>croco-white</source>
            <translation>Kroko Weiß</translation>
        </message>
        <message>
            <source>lizard-red</source>
            <translation>Eidechse Rot</translation>
        </message>
        <message>
            <source>lizard-black</source>
            <translation>Eidechse Schwarz</translation>
        </message>
        <message>
            <source>lizard-brown</source>
            <translation>Eidechse Braun</translation>
        </message>
        <message>
            <source>lizard-pink</source>
            <translation>Eidechse Rosa</translation>
        </message>
        <message>
            <source>lizard-turquoise</source>
            <translation>Eidechse Türkis</translation>
        </message>
        <message>
            <source>lizard-violet</source>
            <translation>Eidechse Violett</translation>
        </message>
        <message>
            <source>lizard-white</source>
            <translation>Eidechse Weiß</translation>
        </message>
        <message>
            <source>leather-black</source>
            <translation>Leder Schwarz</translation>
        </message>
        <message>
            <source>leather-red</source>
            <translation>Leder Rot</translation>
        </message>
        <message>
            <source>leather-brown</source>
            <translation>Leder Braun</translation>
        </message>
        <message>
            <source>wintan-safia-black</source>
            <translation>Wintan Safia Schwarz</translation>
        </message>
        <message>
            <source>wintan-safia-red</source>
            <translation>Wintan Safia Rot</translation>
        </message>
        <message>
            <source>wintan-safia-blue</source>
            <translation>Wintan Safia Blau</translation>
        </message>
        <message>
            <source>wintan-safia-brown</source>
            <translation>Wintan Safia Braun</translation>
        </message>
        <message>
            <source>palma-black</source>
            <translation>Palma Schwarz</translation>
        </message>
        <message>
            <source>palma-cuero</source>
            <translation>Palma Cognac</translation>
        </message>
        <message>
            <source>palma-weinrot</source>
            <translation>Palma Weinrot</translation>
        </message>
        <message>
            <source>kashmir-sand</source>
            <translation>Kaschmir Sand</translation>
        </message>
        <message>
            <source>kashmir-rot</source>
            <translation>Kaschmir Rot</translation>
        </message>
        <message>
            <source>kashmir-anthrazit</source>
            <translation>Kaschmir Anthrazit</translation>
        </message>
        <message>
            <source>kashmir-dunkelblau</source>
            <translation>Kaschmir Dunkelblau</translation>
        </message>
        <message>
            <source>kashmir-hellbraun</source>
            <translation>Kaschmir Hellbraun</translation>
        </message>
        <message>
            <source>embossingColor</source>
            <translation>Prägefarbe</translation>
        </message>
        <message>
            <source>gold</source>
            <translation>Gold</translation>
        </message>
        <message>
            <source>silver</source>
            <translation>Silber</translation>
        </message>
        <message>
            <source>transparent</source>
            <translation>Transparent</translation>
        </message>
        <message>
            <source>embossingFont</source>
            <translation>Prägeschrift</translation>
        </message>
        <message>
            <source>DI/16</source>
            <translation>Didot 16</translation>
        </message>
        <message>
            <source>DI/28</source>
            <translation>Didot 28</translation>
        </message>
        <message>
            <source>GR/16</source>
            <translation>Grotesk 16</translation>
        </message>
        <message>
            <source>GR/28</source>
            <translation>Grotesk 28</translation>
        </message>
        <message>
            <source>CW</source>
            <translation>Kalligrafie</translation>
        </message>
        <message>
            <source>round-suspension</source>
            <translation>Rundaufhängung</translation>
        </message>
        <message>
            <source>none-suspension</source>
            <translation>Ohne Aufhängung</translation>
        </message>
        <message>
            <source>screw-suspension</source>
            <translation>Schraubbefestigung</translation>
        </message>
        <message>
            <source>mirror-suspension</source>
            <translation>Spiegelaufhängung</translation>
        </message>
        <message>
            <source>rail-suspension</source>
            <translation>Schienenaufhängung</translation>
        </message>
        <message>
            <source>barcode</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>no-barcode</source>
            <translation>Ohne Barcode</translation>
        </message>
        <message>
            <source>no-card-barcode</source>
            <translation>Ohne Barcode</translation>
        </message>
        <message>
            <source>no-cube-barcode</source>
            <translation>Ohne Barcode</translation>
        </message>
        <message>
            <source>normal-barcode</source>
            <translation>Standard-Barcode</translation>
        </message>
        <message>
            <source>logo-barcode</source>
            <translation>Barcode mit Logo</translation>
        </message>
        <message>
            <source>card-barcode</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>cube-barcode</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>with_envelope</source>
            <translation>Mit Umschlag</translation>
        </message>
        <message>
            <source>without_envelope</source>
            <translation>Ohne Umschlag</translation>
        </message>
        <message>
            <source>brassCount</source>
            <translation>Anzahl Messinghalter</translation>
        </message>
        <message>
            <source>brasscount-1</source>
            <translation>1 Halter</translation>
        </message>
        <message>
            <source>brasscount-2</source>
            <translation>2 Halter</translation>
        </message>
        <message>
            <source>brasscount-3</source>
            <translation>3 Halter</translation>
        </message>
        <message>
            <source>brasscount-4</source>
            <translation>4 Halter</translation>
        </message>
        <message>
            <source>giftBox</source>
            <translation>Geschenkbox</translation>
        </message>
        <message>
            <source>no-giftbox</source>
            <translation>Ohne Geschenkbox</translation>
        </message>
        <message>
            <source>giftbox</source>
            <translation>Mit Geschenkbox</translation>
        </message>
        <message>
            <source>sharedProject</source>
            <translation>Geteiltes Projekt</translation>
        </message>
        <message>
            <source>sharedProject-true</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>sharedProject-false</source>
            <translation>Nein</translation>
        </message>
        <message>
            <source>eBook</source>
            <translation>E-Book</translation>
        </message>
        <message>
            <source>eBook-true</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>eBook-false</source>
            <translation>Nein</translation>
        </message>
        <message>
            <source>serverImageEnhancement</source>
            <translation>Automatische Bildverbesserung</translation>
        </message>
        <message>
            <source>serverImageEnhancement-true</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>serverImageEnhancement-false</source>
            <translation>Nein</translation>
        </message>
        <message>
            <source>Endleaf</source>
            <translation>Vorsatzpapier</translation>
        </message>
        <message>
            <source>Paper</source>
            <translation>Papier</translation>
        </message>
        <message>
            <source>Coating</source>
            <translation>Veredelung</translation>
        </message>
        <message>
            <source>Calender style</source>
            <translation>Kalenderstil</translation>
        </message>
        <message>
            <source>Binding</source>
            <translation>Bindung</translation>
        </message>
        <message>
            <source>White</source>
            <translation>Weiß</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Schwarz</translation>
        </message>
        <message>
            <source>Christmas</source>
            <translation>Weihnachten</translation>
        </message>
        <message>
            <source>Glossy</source>
            <translation>Glänzend</translation>
        </message>
        <message>
            <source>Mat</source>
            <translation>Matt</translation>
        </message>
        <message>
            <source>Weave</source>
            <translation>Leinenstruktur</translation>
        </message>
        <message>
            <source>Magno</source>
            <translation>Magno</translation>
        </message>
        <message>
            <source>Z-Offset</source>
            <translation>Z-Offset</translation>
        </message>
        <message>
            <source>Profibulk</source>
            <translation>Profibulk</translation>
        </message>
        <message>
            <source>Elustre</source>
            <translation>Elustre</translation>
        </message>
        <message>
            <source>Clip</source>
            <translation>Klammer</translation>
        </message>
        <message>
            <source>Thread</source>
            <translation>Fadenbindung</translation>
        </message>
        <message>
            <source>Portrait</source>
            <translation>Hochformat</translation>
        </message>
        <message>
            <source>Landscape</source>
            <translation>Querformat</translation>
        </message>
        <message>
            <source>leather-fibre</source>
            <translation>Lederfaser</translation>
        </message>
        <message>
            <source>Sauvage</source>
            <translation>Sauvage</translation>
        </message>
        <message>
            <source>Poster Paper Silk</source>
            <translation>Posterpapier seidenmatt</translation>
        </message>
        <message>
            <source>Opaque White</source>
            <translation>Deckweiß</translation>
        </message>
        <message>
            <source>not show</source>
            <translation>Nicht anzeigen</translation>
        </message>
        <message>
            <source>bottom, discreet</source>
            <translation>Unten, dezent</translation>
        </message>
        <message>
            <source>bottom</source>
            <translation>Unten</translation>
        </message>
        <message>
            <source>right</source>
            <translation>Rechts</translation>
        </message>
        <message>
            <source>left</source>
            <translation>Links</translation>
        </message>
        <message>
            <source>Start Month:</source>
            <translation>Startmonat:</translation>
        </message>
        <message>
            <source>Start Year:</source>
            <translation>Startjahr:</translation>
        </message>
        <message>
            <source>Monthly Planner</source>
            <translation>Monatsplaner</translation>
        </message>
        <message>
            <source>photogloss-paper</source>
            <translation>Fotopapier glänzend</translation>
        </message>
        <message>
            <source>photomatt-paper</source>
            <translation>Fotopapier matt</translation>
        </message>
        <message>
            <source>flatwhite-paper</source>
            <translation>Weißes Papier</translation>
        </message>
        <message>
            <source>flatnatural-paper</source>
            <translation>Naturpapier</translation>
        </message>
        <message>
            <source>flatmunkenpolar-paper</source>
            <translation>Munken Polar</translation>
        </message>
        <message>
            <source>flatmunkenpolar-paper-170</source>
            <translation>Munken Polar 170 g/m²</translation>
        </message>
        <message>
            <source>flatmunkenpolar-paper-cube</source>
            <translation>Munken Polar (Würfel)</translation>
        </message>
        <message>
            <source>flatmunkenkristall-paper</source>
            <translation>Munken Kristall</translation>
        </message>
        <message>
            <source>couvert</source>
            <translation>Umschläge</translation>
        </message>
        <message>
            <source>Photo Print Style</source>
            <translation>Abzugsstil</translation>
        </message>
        <message>
            <source>without frame</source>
            <translation>Ohne Rahmen</translation>
        </message>
        <message>
            <source>Polaroid</source>
            <translation>Polaroid</translation>
        </message>
        <message>
            <source>white frame</source>
            <translation>Weißer Rahmen</translation>
        </message>
        <message>
            <source>Photo Strip Style</source>
            <translation>Fotostreifen-Stil</translation>
        </message>
        <message>
            <source>Classic White</source>
            <translation>Klassisch Weiß</translation>
        </message>
        <message>
            <source>Vintage Photo Strip</source>
            <translation>Vintage-Fotostreifen</translation>
        </message>
        <message>
            <source>Design Yourself</source>
            <translation>Selbst gestalten</translation>
        </message>
        <message>
            <source>adventCalendarStyle</source>
            <translation>Füllung</translation>
        </message>
        <message>
            <source>backside</source>
            <translation>Rückseite</translation>
        </message>
        <message>
            <source>calendarModel</source>
            <translation>Kalenderart</translation>
        </message>
        <message>
            <source>coverPaper</source>
            <translation>Umschlagpapier</translation>
        </message>
        <message>
            <source>embossingBox</source>
            <translation>Prägung</translation>
        </message>
        <message>
            <source>orderQuantity</source>
            <translation>Anzahl</translation>
        </message>
        <message>
            <source>posterShape</source>
            <translation>Ecken</translation>
        </message>
        <message>
            <source>size</source>
            <translation>Grösse</translation>
        </message>
        <message>
            <source>advent-chocolate</source>
            <translation>Schokolade</translation>
        </message>
        <message>
            <source>advent-tea</source>
            <translation>Tee</translation>
        </message>
        <message>
            <source>with-barcode</source>
            <translation>Mit Barcode</translation>
        </message>
        <message>
            <source>blind</source>
            <translation>Blindprägung</translation>
        </message>
        <message>
            <source>box-none</source>
            <translation>Ohne Prägung</translation>
        </message>
        <message>
            <source>box-text</source>
            <translation>Textprägung</translation>
        </message>
        <message>
            <source>brass-none</source>
            <translation>Ohne Halter</translation>
        </message>
        <message>
            <source>coating-gloss</source>
            <translation>Glanzveredelung</translation>
        </message>
        <message>
            <source>coating-none</source>
            <translation>Ohne Veredelung</translation>
        </message>
        <message>
            <source>contentpaper-gloss</source>
            <translation>Glänzend</translation>
        </message>
        <message>
            <source>contentpaper-matte</source>
            <translation>Matt</translation>
        </message>
        <message>
            <source>coverpaper-gloss</source>
            <translation>Glänzend</translation>
        </message>
        <message>
            <source>coverpaper-matte</source>
            <translation>Matt</translation>
        </message>
        <message>
            <source>endleaf-black</source>
            <translation>Schwarz</translation>
        </message>
        <message>
            <source>endleaf-white</source>
            <translation>Weiss</translation>
        </message>
        <message>
            <source>envelope-kraft</source>
            <translation>Kraftpapier</translation>
        </message>
        <message>
            <source>envelope-white</source>
            <translation>Weiss</translation>
        </message>
        <message>
            <source>frame-2cm</source>
            <translation>2 cm</translation>
        </message>
        <message>
            <source>frame-4cm</source>
            <translation>4 cm</translation>
        </message>
        <message>
            <source>frame-slim</source>
            <translation>Schmal</translation>
        </message>
        <message>
            <source>glue</source>
            <translation>Klebebindung</translation>
        </message>
        <message>
            <source>hooks</source>
            <translation>Haken</translation>
        </message>
        <message>
            <source>linen-grey</source>
            <translation>Leinen grau</translation>
        </message>
        <message>
            <source>model-year</source>
            <translation>Jahreskalender</translation>
        </message>
        <message>
            <source>normal</source>
            <translation>Bedruckt</translation>
        </message>
        <message>
            <source>quantity</source>
            <translation>Im Warenkorb wählbar</translation>
        </message>
        <message>
            <source>rectangle</source>
            <translation>Eckig</translation>
        </message>
        <message>
            <source>rounded</source>
            <translation>Abgerundet</translation>
        </message>
        <message>
            <source>sans</source>
            <translation>Serifenlos</translation>
        </message>
        <message>
            <source>serif</source>
            <translation>Mit Serifen</translation>
        </message>
        <message>
            <source>size-40x30</source>
            <translation>40 × 30 cm</translation>
        </message>
        <message>
            <source>staple</source>
            <translation>Rückendrahtheftung</translation>
        </message>
        <message>
            <source>style-bottom-big</source>
            <translation>Grosses Kalendarium unten</translation>
        </message>
        <message>
            <source>style-bottom-short</source>
            <translation>Kleines Kalendarium unten</translation>
        </message>
        <message>
            <source>style-left-list</source>
            <translation>Liste links</translation>
        </message>
        <message>
            <source>style-right-list</source>
            <translation>Liste rechts</translation>
        </message>
        <message>
            <source>style-none</source>
            <translation>Ohne Kalendarium</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>RectPath</source>
            <translation>Rechteck</translation>
        </message>
        <message>
            <source> cm</source>
            <translation> cm</translation>
        </message>
        <message>
            <source> m</source>
            <translation> m</translation>
        </message>
        <message>
            <source> in</source>
            <translation> Zoll</translation>
        </message>
        <message>
            <source> mm</source>
            <translation> mm</translation>
        </message>
        <message>
            <source>The File has not a valid format.</source>
            <translation>Die Datei hat kein gültiges Format.</translation>
        </message>
        <message>
            <source>File does not exists!</source>
            <translation>Die Datei existiert nicht!</translation>
        </message>
        <message>
            <source>Invalid project structure!</source>
            <translation>Ungültige Projektstruktur!</translation>
        </message>
        <message>
            <source>Can&apos;t upgrade old project structure!</source>
            <translation>Die alte Projektstruktur kann nicht aktualisiert werden!</translation>
        </message>
        <message>
            <source>This project was created with a newer version. Please update your Application!</source>
            <translation>Dieses Projekt wurde mit einer neueren Version erstellt. Bitte aktualisieren Sie die Anwendung!</translation>
        </message>
        <message>
            <source>Cannot create a copy of the file: %1
%2</source>
            <translation>Die Datei kann nicht kopiert werden: %1
%2</translation>
        </message>
        <message>
            <source>The file is still in use.</source>
            <translation>Die Datei wird noch verwendet.</translation>
        </message>
        <message>
            <source>The folder cannot be used for saving:
%1</source>
            <translation>Der Ordner kann nicht zum Speichern verwendet werden:
%1</translation>
        </message>
        <message>
            <source>Cannot replace the existing file: %1
%2</source>
            <translation>Die vorhandene Datei kann nicht ersetzt werden: %1
%2</translation>
        </message>
        <message>
            <source>Cannot create the file: %1
%2</source>
            <translation>Die Datei kann nicht erstellt werden: %1
%2</translation>
        </message>
        <message>
            <source>The document has not a valid format.</source>
            <translation>Das Dokument hat kein gültiges Format.</translation>
        </message>
        <message>
            <source>Old ThemePack can not be loaded.</source>
            <translation>Alte Themenpakete können nicht geladen werden.</translation>
        </message>
        <message>
            <source>%1 (ReadOnly)</source>
            <translation>%1 (schreibgeschützt)</translation>
        </message>
        <message>
            <source>%1 *</source>
            <translation>%1 *</translation>
        </message>
        <message>
            <source>Swiss German</source>
            <translation>Schweizerdeutsch</translation>
        </message>
        <message>
            <source>German</source>
            <translation>Deutsch</translation>
        </message>
        <message>
            <source>English</source>
            <translation>Englisch</translation>
        </message>
        <message>
            <source>Italian</source>
            <translation>Italienisch</translation>
        </message>
        <message>
            <source>French</source>
            <translation>Französisch</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Keine</translation>
        </message>
    </context>
    <context>
        <name>RecentProjectsManager</name>
        <message>
            <source>Search Source File</source>
            <translation>Quelldatei suchen</translation>
        </message>
        <message>
            <source>The project is no longer available on disk! Would you like to search for it?</source>
            <translation>Das Projekt ist nicht mehr auf dem Datenträger vorhanden! Möchten Sie danach suchen?</translation>
        </message>
    </context>
    <context>
        <name>SaveImagesOptionNavigationPage</name>
        <message>
            <source>Export project photos</source>
            <translation>Projektfotos exportieren</translation>
        </message>
        <message>
            <source>export project photos description</source>
            <translation>Alle in diesem Projekt verwendeten Bilder werden als Kopien in einem Ordner gesammelt.
Sie können diesen Ordner zusammen mit Ihrem Projekt auf einem anderen Computer verwenden.
Die Fotos bleiben nach dem Speichern auch an ihrem ursprünglichen Ort erhalten.

ACHTUNG: Es werden nur Bilder exportiert, die im Projekt verwendet werden!</translation>
        </message>
        <message>
            <source>Add images as source after export</source>
            <translation>Exportierte Fotos als Quelle für mein Projekt verwenden</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>Choose album</source>
            <translation>Album auswählen</translation>
        </message>
        <message>
            <source>Please select a folder using the &apos;...&apos; button.</source>
            <translation>Bitte wählen Sie mit der Schaltfläche „...“ einen Ordner aus.</translation>
        </message>
        <message>
            <source>Please enter a valid folder path.</source>
            <translation>Bitte geben Sie einen gültigen Ordnerpfad an.</translation>
        </message>
        <message>
            <source>The selected path is not a folder.</source>
            <translation>Der gewählte Pfad ist kein Ordner.</translation>
        </message>
        <message>
            <source>The folder &quot;%1&quot; does not exist. Would you like to create it?</source>
            <translation>Der Ordner „%1“ existiert nicht. Möchten Sie ihn anlegen?</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>The folder could not be created. Please choose a different location.</source>
            <translation>Der Ordner konnte nicht angelegt werden. Bitte wählen Sie einen anderen Ort.</translation>
        </message>
    </context>
    <context>
        <name>SaveImagesProgressNavigationPage</name>
        <message>
            <source>The Export is finished!</source>
            <translation>Der Fotoexport ist abgeschlossen!</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>ThemePack</name>
        <message>
            <source>New ThemePack</source>
            <translation>Neues Themenpaket</translation>
        </message>
    </context>
    <context>
        <name>UserDefault</name>
        <message>
            <source>Birthdays</source>
            <translation>Geburtstage</translation>
        </message>
        <message>
            <source>Events</source>
            <translation>Ereignisse</translation>
        </message>
    </context>
    <context>
        <name>ChangeFormatOptionNavigationPage</name>
        <message>
            <source>Change Format</source>
            <translation>Format ändern</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>ChangeFormatOptionWidgetOverlayWidget</name>
        <message>
            <source>Ein neues Projekt mit einem neuen Format</source>
            <translation>Ein neues Projekt mit einem neuen Format</translation>
        </message>
        <message>
            <source>Bei der Anpassung des Formats wird eine Kopie des aktuellen Projekts erstellt.</source>
            <translation>Bei der Anpassung des Formats wird eine Kopie des aktuellen Projekts erstellt.</translation>
        </message>
        <message>
            <source>Im Anschluss können sie das Format wählen in die das neue Projekt angepasst werden soll. Nach der automatischen Anpassungen sollten sie noch die Bildausschnitte bzw. die Platzierung der Elemente auf der Seite nach ihren Wünschen ändern.</source>
            <translation>Im Anschluss können Sie das Format wählen, in das das neue Projekt angepasst werden soll. Nach der automatischen Anpassung sollten Sie noch die Bildausschnitte bzw. die Platzierung der Elemente auf der Seite nach Ihren Wünschen ändern.</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
    </context>
    <context>
        <name>ChangeFormatProgressNavigationPage</name>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Ready</source>
            <translation>Fertig</translation>
        </message>
        <message>
            <source>Preparing...</source>
            <translation>Bilder werden vorbereitet...</translation>
        </message>
        <message>
            <source>Sheet: %1</source>
            <translation>Seite: %1</translation>
        </message>
        <message>
            <source>Sheets: %1</source>
            <translation>Seiten: %1</translation>
        </message>
        <message>
            <source>Canceled</source>
            <translation>Abgebrochen</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>Error during rendering.</source>
            <translation>Beim Umwandeln ist ein Fehler aufgetreten.</translation>
        </message>
        <message>
            <source>The Project could not be filled.</source>
            <translation>Das Projekt konnte nicht in das neue Format übertragen werden.</translation>
        </message>
        <message>
            <source>Make sure you have enough free disk space.</source>
            <translation>Stellen Sie sicher, dass genügend freier Speicherplatz vorhanden ist.</translation>
        </message>
        <message>
            <source>Canceling...</source>
            <translation>Wird abgebrochen...</translation>
        </message>
    </context>
    <context>
        <name>FullScreenStartScreenNavigationPage</name>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
    </context>
    <context>
        <name>SideBarToolBar</name>
        <message>
            <source>My Photos</source>
            <translation>Fotos</translation>
        </message>
        <message>
            <source>Details</source>
            <translation>Optionen</translation>
        </message>
        <message>
            <source>Design</source>
            <translation>Design</translation>
        </message>
    </context>
    <context>
        <name>DrawingProjectWidgetSideBar</name>
        <message>
            <source>show design</source>
            <translation>Design anzeigen</translation>
        </message>
        <message>
            <source>show my photos</source>
            <translation>Fotos anzeigen</translation>
        </message>
        <message>
            <source>show product details</source>
            <translation>Optionen anzeigen</translation>
        </message>
        <message>
            <source>use preset effects</source>
            <translation>Voreingestellte Effekte verwenden</translation>
        </message>
        <message>
            <source>create own effects</source>
            <translation>Eigene Effekte erstellen</translation>
        </message>
    </context>
    <context>
        <name>ToolBar</name>
        <message>
            <source>UndoToolBar</source>
            <translation>Rückgängig</translation>
        </message>
        <message>
            <source>RedoToolBar</source>
            <translation>Wiederholen</translation>
        </message>
    </context>
    <context>
        <name>SheetWidget</name>
        <message>
            <source>Show my Fotos</source>
            <translation>Meine Fotos anzeigen</translation>
        </message>
    </context>
    <context>
        <name>ProductAttributeChangedDialog</name>
        <message>
            <source>Product Attributes Changed</source>
            <translation>Produkteigenschaften wurden geändert</translation>
        </message>
        <message>
            <source>Due to Production Reasons some product Attributes have to be changed.</source>
            <translation>Unser Produktangebot wurde angepasst. Dadurch können sich einzelne Eigenschaften Ihres Produkts geändert haben. Bitte prüfen Sie Ihre Produktangaben, bevor Sie bestellen.</translation>
        </message>
        <message>
            <source>Cut Countour</source>
            <translation>Zuschnittform</translation>
        </message>
        <message>
            <source>Max pagecount was set to %1</source>
            <translation>Maximale Seitenzahl auf %1 gesetzt.</translation>
        </message>
        <message>
            <source>Confirm changes</source>
            <translation>Änderungen bestätigen</translation>
        </message>
    </context>
    <context>
        <name>SignatureCoverPreviewOverlayWidget</name>
        <message>
            <source>signature preview description</source>
            <translation>Das Fotobuch Signature hat einen offenen Buchrücken. Der simulierte Bereich zwischen der Vorderseite und der Rückseite des Einbands kann nicht gestaltet werden.</translation>
        </message>
    </context>
    <context>
        <name>AlbumCell</name>
        <message>
            <source>%1 image</source>
            <translation>%1 Bild</translation>
        </message>
        <message>
            <source>%1 images</source>
            <translation>%1 Bilder</translation>
        </message>
        <message>
            <source>Unavailible</source>
            <translation>Nicht verfügbar</translation>
        </message>
        <message>
            <source>Not connected to Facebook</source>
            <translation>Nicht mit Facebook verbunden</translation>
        </message>
        <message>
            <source>Not connected to Instagram</source>
            <translation>Nicht mit Instagram verbunden</translation>
        </message>
        <message>
            <source>Not connected to Flickr</source>
            <translation>Nicht mit Flickr verbunden</translation>
        </message>
        <message>
            <source>Not connected to Google</source>
            <translation>Nicht mit Google verbunden</translation>
        </message>
        <message>
            <source>Facebook</source>
            <translation>Facebook</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>Lokal</translation>
        </message>
        <message>
            <source>IPhoto Roll</source>
            <translation>iPhoto-Ereignis</translation>
        </message>
        <message>
            <source>iPhoto Album</source>
            <translation>iPhoto-Album</translation>
        </message>
        <message>
            <source>Aperture Album</source>
            <translation>Aperture-Album</translation>
        </message>
        <message>
            <source>Instagram</source>
            <translation>Instagram</translation>
        </message>
        <message>
            <source>Dropbox</source>
            <translation>Dropbox</translation>
        </message>
        <message>
            <source>Flickr</source>
            <translation>Flickr</translation>
        </message>
        <message>
            <source>Photos Album</source>
            <translation>Fotos-Album</translation>
        </message>
        <message>
            <source>Google Photos</source>
            <translation>Google Fotos</translation>
        </message>
        <message>
            <source>No Images</source>
            <translation>Keine Bilder</translation>
        </message>
        <message>
            <source>Remove Favorite</source>
            <translation>Favorit entfernen</translation>
        </message>
        <message>
            <source>Do you really want to remove %1 from your favourites?</source>
            <translation>Möchten Sie %1 wirklich aus Ihren Favoriten entfernen?</translation>
        </message>
    </context>
    <context>
        <name>AlbumNavigator</name>
        <message>
            <source>Favorites</source>
            <translation>Favoriten</translation>
        </message>
        <message>
            <source>Instagram disabled</source>
            <translation>Instagram deaktiviert</translation>
        </message>
        <message>
            <source>Instagram is disabled</source>
            <translation>Instagram ist deaktiviert</translation>
        </message>
        <message>
            <source>Flickr disabled</source>
            <translation>Flickr deaktiviert</translation>
        </message>
        <message>
            <source>Flickr is disabled</source>
            <translation>Flickr ist deaktiviert</translation>
        </message>
        <message>
            <source>Choose album</source>
            <translation>Album auswählen</translation>
        </message>
        <message>
            <source>Choose Photolocation</source>
            <translation>Fotoquelle wählen</translation>
        </message>
        <message>
            <source>back to image folder selection</source>
            <translation>zurück zur Auswahl der Bildordner</translation>
        </message>
    </context>
    <context>
        <name>AlbumAddNavigator</name>
        <message>
            <source>Local file</source>
            <translation>Lokaler Ordner</translation>
        </message>
        <message>
            <source>iPhoto</source>
            <translation>iPhoto</translation>
        </message>
        <message>
            <source>Aperture</source>
            <translation>Aperture</translation>
        </message>
        <message>
            <source>Dropbox</source>
            <translation>Dropbox</translation>
        </message>
        <message>
            <source>Google</source>
            <translation>Google</translation>
        </message>
        <message>
            <source>Photos</source>
            <translation>Fotos</translation>
        </message>
        <message>
            <source>Choose album</source>
            <translation>Album auswählen</translation>
        </message>
        <message>
            <source>Invalid Folder</source>
            <translation>Ungültiger Ordner</translation>
        </message>
        <message>
            <source>The selected folder doesnt contain any images</source>
            <translation>Der gewählte Ordner enthält keine Bilder</translation>
        </message>
        <message>
            <source>Image Sources</source>
            <translation>Bildquellen</translation>
        </message>
        <message>
            <source>Google Photos</source>
            <translation>Google Fotos</translation>
        </message>
    </context>
    <context>
        <name>ImageDetailContentWidget</name>
        <message>
            <source>Error on load</source>
            <translation>Fehler beim Laden</translation>
        </message>
        <message>
            <source>There was an error loading the image</source>
            <translation>Beim Laden des Bildes ist ein Fehler aufgetreten</translation>
        </message>
    </context>
    <context>
        <name>GooglePhotosPickerWidget</name>
        <message>
            <source>Choose from Google Photos</source>
            <translation>Aus Google Fotos auswählen</translation>
        </message>
        <message>
            <source>Choose your photos from Google Photos to use in this application</source>
            <translation>Wählen Sie Ihre Fotos aus Google Fotos für dieses Programm aus</translation>
        </message>
        <message>
            <source>&lt;br&gt;Alternatively, scan the QR code with your phone to open the Google Photos Picker there.&lt;br&gt;</source>
            <translation>&lt;br&gt;Oder scannen Sie den QR-Code mit Ihrem Telefon, um die Google-Fotos-Auswahl dort zu öffnen.&lt;br&gt;</translation>
        </message>
        <message>
            <source>&lt;i&gt;Waiting for the Picker URL…&lt;/i&gt;</source>
            <translation>&lt;i&gt;Warten auf die Adresse der Auswahl…&lt;/i&gt;</translation>
        </message>
        <message>
            <source>&lt;br&gt;Click &lt;i&gt;Choose photos&lt;/i&gt; to open the Google Photos Picker. Select the photos you want and confirm your choice.&lt;br&gt;</source>
            <translation>&lt;br&gt;Klicken Sie auf &lt;i&gt;Fotos auswählen&lt;/i&gt;, um die Google-Fotos-Auswahl zu öffnen. Wählen Sie die gewünschten Fotos aus und bestätigen Sie Ihre Auswahl.&lt;br&gt;</translation>
        </message>
        <message>
            <source>Something went wrong while preparing the Google Photos Picker. Please try again.</source>
            <translation>Beim Vorbereiten der Google-Fotos-Auswahl ist etwas schiefgegangen. Bitte versuchen Sie es erneut.</translation>
        </message>
    </context>
    <context>
        <name>AlbumGroupTypeNavigator</name>
        <message>
            <source>iPhoto</source>
            <translation>iPhoto</translation>
        </message>
        <message>
            <source>Aperture</source>
            <translation>Aperture</translation>
        </message>
        <message>
            <source>Photos</source>
            <translation>Fotos</translation>
        </message>
        <message>
            <source>No Iphoto Albums or Rolls availible.</source>
            <translation>Keine iPhoto-Alben oder -Ereignisse verfügbar.</translation>
        </message>
        <message>
            <source>No Aperture Albums availible.</source>
            <translation>Keine Aperture-Alben verfügbar.</translation>
        </message>
        <message>
            <source>No Photos Albums availible.</source>
            <translation>Keine Fotos-Alben verfügbar.</translation>
        </message>
        <message>
            <source>No Drobox Folders with images availible.</source>
            <translation>Keine Dropbox-Ordner mit Bildern verfügbar.</translation>
        </message>
    </context>
    <context>
        <name>AlbumContentGridNavigator</name>
        <message>
            <source>You have not defined any favorite images.</source>
            <translation>Sie haben noch keine Lieblingsbilder festgelegt.</translation>
        </message>
        <message>
            <source>There are no images in the selected folder</source>
            <translation>Der gewählte Ordner enthält keine Bilder</translation>
        </message>
        <message>
            <source>There are no images for the selected filter</source>
            <translation>Für den gewählten Filter gibt es keine Bilder</translation>
        </message>
    </context>
    <context>
        <name>AlbumContentGridTitleBar</name>
        <message>
            <source>show filter options</source>
            <translation>Filteroptionen anzeigen</translation>
        </message>
        <message>
            <source>show sort options</source>
            <translation>Sortieroptionen anzeigen</translation>
        </message>
        <message>
            <source>show more options</source>
            <translation>weitere Optionen anzeigen</translation>
        </message>
        <message>
            <source>Image Fill</source>
            <translation>Bilder einfüllen</translation>
        </message>
        <message>
            <source>add all images</source>
            <translation>alle Bilder hinzufügen</translation>
        </message>
        <message>
            <source>Choose new from Google Photos</source>
            <translation>Neu aus Google Fotos wählen</translation>
        </message>
        <message>
            <source>Replace your current selection with new photos from Google Photos</source>
            <translation>Ersetzt Ihre aktuelle Auswahl durch neue Fotos aus Google Fotos</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Alle</translation>
        </message>
        <message>
            <source>Favorites</source>
            <translation>Favoriten</translation>
        </message>
        <message>
            <source>Square</source>
            <translation>Quadratisch</translation>
        </message>
        <message>
            <source>Portrait</source>
            <translation>Hochformat</translation>
        </message>
        <message>
            <source>Landscape</source>
            <translation>Querformat</translation>
        </message>
        <message>
            <source>Used</source>
            <translation>Verwendet</translation>
        </message>
        <message>
            <source>Unused</source>
            <translation>Unbenutzt</translation>
        </message>
        <message>
            <source>CreationDate %1</source>
            <translation>Erstellungsdatum %1</translation>
        </message>
        <message>
            <source>desc</source>
            <translation>absteigend</translation>
        </message>
        <message>
            <source>asc</source>
            <translation>aufsteigend</translation>
        </message>
        <message>
            <source>Name %1</source>
            <translation>Name %1</translation>
        </message>
        <message>
            <source>PhotosApp</source>
            <translation>Fotos-App</translation>
        </message>
        <message>
            <source>Show Folder name</source>
            <translation>Ordnernamen anzeigen</translation>
        </message>
        <message>
            <source>Show File Names</source>
            <translation>Dateinamen anzeigen</translation>
        </message>
        <message>
            <source>refresh list</source>
            <translation>Liste aktualisieren</translation>
        </message>
        <message>
            <source>reset favorites</source>
            <translation>Favoriten zurücksetzen</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>Image Fill can only be used with placeholders.</source>
            <translation>Bilder einfüllen ist nur mit Platzhaltern möglich.</translation>
        </message>
    </context>
    <context>
        <name>FacebookLoginWidget</name>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>An Error occured. Please try again!</source>
            <translation>Ein Fehler ist aufgetreten. Bitte versuchen Sie es erneut!</translation>
        </message>
    </context>
    <context>
        <name>GooglePhotosLoginWidget</name>
        <message>
            <source>Callback received. Feel free to close this page</source>
            <translation>Antwort erhalten. Sie können diese Seite jetzt schließen</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>An Error occured. Please try again!</source>
            <translation>Ein Fehler ist aufgetreten. Bitte versuchen Sie es erneut!</translation>
        </message>
    </context>
    <context>
        <name>General</name>
        <message>
            <source>Pages %1</source>
            <translation>Seiten %1</translation>
        </message>
        <message>
            <source>Page %1</source>
            <translation>Seite %1</translation>
        </message>
    </context>
    <context>
        <name>StartScreenWebviewPage</name>
        <message>
            <source>Jetzt gestalten</source>
            <translation>Jetzt gestalten</translation>
        </message>
        <message>
            <source>Optionen ändern</source>
            <translation>Optionen ändern</translation>
        </message>
        <message>
            <source>giftboxes</source>
            <translation>Fotobuch mit Geschenkbox</translation>
        </message>
        <message>
            <source>Show Projects</source>
            <translation>Meine Projekte</translation>
        </message>
        <message>
            <source>+%2 per Page</source>
            <translation>+%2 pro Seite</translation>
        </message>
    </context>
    <context>
        <name>PdfCreationNavigationPage</name>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>Your Preview PDF will be created...</source>
            <translation>Ihr Vorschau-PDF wird erstellt...</translation>
        </message>
        <message>
            <source>Your project is being prepared for ordering...</source>
            <translation>Ihr Projekt wird für die Bestellung vorbereitet...</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>Preparing...</source>
            <translation>Vorbereitung...</translation>
        </message>
        <message>
            <source>Canceling...</source>
            <translation>Wird abgebrochen...</translation>
        </message>
        <message>
            <source>Canceled</source>
            <translation>Abgebrochen</translation>
        </message>
        <message>
            <source>Your Preview PDF has been saved successfully.</source>
            <translation>Ihr Vorschau-PDF wurde erfolgreich gespeichert.</translation>
        </message>
        <message>
            <source>Progress %1%</source>
            <translation>Fortschritt %1%</translation>
        </message>
        <message>
            <source>An error occurred while creating the Preview PDF.</source>
            <translation>Beim Erstellen des Vorschau-PDFs ist ein Fehler aufgetreten.</translation>
        </message>
        <message>
            <source>An error occurred while creating the order file.</source>
            <translation>Beim Erstellen der Bestelldatei ist ein Fehler aufgetreten.</translation>
        </message>
        <message>
            <source>Make sure you have enough free disk space.</source>
            <translation>Stellen Sie sicher, dass genügend freier Speicherplatz vorhanden ist.</translation>
        </message>
        <message>
            <source>Please restart the Software.</source>
            <translation>Bitte starten Sie die Software neu.</translation>
        </message>
        <message>
            <source>Your shopping cart will remain unaffected.</source>
            <translation>Ihr Warenkorb bleibt davon unberührt.</translation>
        </message>
    </context>
    <context>
        <name>CartOrder</name>
        <message>
            <source>Unable to load cart</source>
            <translation>Warenkorb kann nicht geladen werden</translation>
        </message>
        <message>
            <source>Your cart could not be restored</source>
            <translation>Ihr Warenkorb konnte nicht wiederhergestellt werden</translation>
        </message>
        <message>
            <source>Unable to save Cart</source>
            <translation>Warenkorb kann nicht gespeichert werden</translation>
        </message>
        <message>
            <source>The cart could not be saved. Please check available diskspace and Write permissions in folder %1</source>
            <translation>Der Warenkorb konnte nicht gespeichert werden. Bitte prüfen Sie den freien Speicherplatz und die Schreibrechte im Ordner %1</translation>
        </message>
    </context>
    <context>
        <name>CartItem</name>
        <message>
            <source>unit price: %1</source>
            <translation>Stückpreis: %1</translation>
        </message>
    </context>
    <context>
        <name>AdditionalOptionsNavigationPage</name>
        <message>
            <source>Yes I want a giftbox.</source>
            <translation>Ja, ich möchte eine Geschenkbox.</translation>
        </message>
        <message>
            <source>So you want a giftbox ?</source>
            <translation>Möchten Sie eine Geschenkbox?</translation>
        </message>
        <message>
            <source>Die exklusive Geschenkverpackung zum Fotobuch.</source>
            <translation>Die exklusive Geschenkverpackung zum Fotobuch.</translation>
        </message>
        <message>
            <source>Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x 306 x 35 mm.</source>
            <translation>Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x 306 x 35 mm.</translation>
        </message>
        <message>
            <source>Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box.</source>
            <translation>Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box.</translation>
        </message>
        <message>
            <source>Giftbox</source>
            <translation>Geschenkbox</translation>
        </message>
    </context>
    <context>
        <name>CartItemWidget</name>
        <message>
            <source>added at %1 to the cart</source>
            <translation>am %1 in den Warenkorb gelegt</translation>
        </message>
        <message>
            <source>total:</source>
            <translation>Summe:</translation>
        </message>
        <message>
            <source>%1.</source>
            <translation>%1.</translation>
        </message>
        <message>
            <source>Copies:</source>
            <translation>Exemplare:</translation>
        </message>
        <message>
            <source>Producttitle:</source>
            <translation>Produkttitel:</translation>
        </message>
        <message>
            <source>Format:</source>
            <translation>Format:</translation>
        </message>
        <message>
            <source>%1 pages</source>
            <translation>%1 Seiten</translation>
        </message>
        <message>
            <source>Pagecount:</source>
            <translation>Seitenzahl:</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Nein</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>Ja</translation>
        </message>
        <message>
            <source>remove position</source>
            <translation>Position entfernen</translation>
        </message>
        <message>
            <source>Do you want to delete the position %1 from the cart?</source>
            <translation>Möchten Sie die Position %1 aus dem Warenkorb löschen?</translation>
        </message>
    </context>
    <context>
        <name>CartOrderTotalsWidget</name>
        <message>
            <source>Discounts will be considered on checkout.</source>
            <translation>Rabatte werden an der Kasse berücksichtigt.</translation>
        </message>
        <message>
            <source>Total:</source>
            <translation>Gesamt:</translation>
        </message>
    </context>
    <context>
        <name>CartViewNavigationPage</name>
        <message>
            <source>Your shopping cart is empty.</source>
            <translation>Ihr Warenkorb ist leer.</translation>
        </message>
        <message>
            <source>Start Data Transfer</source>
            <translation>Datenübertragung starten</translation>
        </message>
        <message>
            <source>Upload List</source>
            <translation>Upload-Liste</translation>
        </message>
        <message>
            <source>Empty List</source>
            <translation>Liste leeren</translation>
        </message>
        <message>
            <source>remove all positions</source>
            <translation>alle Positionen entfernen</translation>
        </message>
        <message>
            <source>Do you want to delete all the positions from the cart?</source>
            <translation>Möchten Sie alle Positionen aus dem Warenkorb löschen?</translation>
        </message>
        <message>
            <source>Server Maintenance</source>
            <translation>Serverwartung</translation>
        </message>
        <message>
            <source>Server Maintenance is active. Please try again later.</source>
            <translation>Der Server wird gewartet. Bitte versuchen Sie es später noch einmal.</translation>
        </message>
    </context>
    <context>
        <name>CheckCartNavigationPage</name>
        <message>
            <source>Close</source>
            <translation>Schliessen</translation>
        </message>
        <message>
            <source>Check Online Cart</source>
            <translation>Online-Warenkorb prüfen</translation>
        </message>
    </context>
    <context>
        <name>IssueLabel</name>
        <message>
            <source>Please click on the Label to get to the Page causes the Error</source>
            <translation>Klicken Sie auf den Eintrag, um zur betroffenen Seite zu gelangen</translation>
        </message>
    </context>
    <context>
        <name>IssueNavigationPage</name>
        <message>
            <source>Your project has Errors. A project with errors cant be ordered. Please go back to your project and correct the errors.</source>
            <translation>Ihr Projekt enthält Fehler. Ein Projekt mit Fehlern kann nicht bestellt werden. Bitte korrigieren Sie die Fehler in Ihrem Projekt.</translation>
        </message>
        <message>
            <source>A Warning descripes some minor issues. They can be ignored if you want to.</source>
            <translation>Eine Warnung beschreibt kleinere Probleme. Sie können sie ignorieren.</translation>
        </message>
        <message>
            <source>Return to project</source>
            <translation>Zurück zum Projekt</translation>
        </message>
        <message>
            <source>I have checked the project for possible errors and i want to order it.</source>
            <translation>Ich habe das Projekt auf mögliche Fehler geprüft und möchte es bestellen.</translation>
        </message>
        <message>
            <source>Add to cart</source>
            <translation>In den Warenkorb</translation>
        </message>
        <message>
            <source>Error report</source>
            <translation>Fehlerbericht</translation>
        </message>
    </context>
    <context>
        <name>OrderConfirmationNavigationPage</name>
        <message>
            <source>Upload successfull</source>
            <translation>Upload erfolgreich</translation>
        </message>
        <message>
            <source>Your order was uploaded successfully to %1. You will receive an order confirmation shortly per E-Mail.</source>
            <translation>Ihre Bestellung wurde erfolgreich an %1 übertragen. Sie erhalten in Kürze eine Bestellbestätigung per E-Mail.</translation>
        </message>
        <message>
            <source>With clicking on the Button the cart will open in you standard browser.</source>
            <translation>Mit einem Klick auf den Knopf öffnet sich der Warenkorb in Ihrem Standardbrowser.</translation>
        </message>
        <message>
            <source>Open Online-Cart</source>
            <translation>Online-Warenkorb öffnen</translation>
        </message>
        <message>
            <source>Order confirmation</source>
            <translation>Bestellbestätigung</translation>
        </message>
        <message>
            <source>Payment error</source>
            <translation>Zahlungsfehler</translation>
        </message>
        <message>
            <source>Unable to open Browser for your order.</source>
            <translation>Der Browser für Ihre Bestellung konnte nicht geöffnet werden.</translation>
        </message>
    </context>
    <context>
        <name>PdfCreationOptionNavigationPage</name>
        <message>
            <source>I already optimzed my images. Please do not touch these.</source>
            <translation>Ich habe meine Bilder bereits optimiert. Bitte nicht verändern.</translation>
        </message>
        <message>
            <source>Your images will be automatically optimzed by data transfer.</source>
            <translation>Ihre Bilder werden bei der Datenübertragung automatisch optimiert.</translation>
        </message>
        <message>
            <source>Please disable optimization only when... %1.</source>
            <translation>Bitte deaktivieren Sie die Optimierung nur, wenn ... %1.</translation>
        </message>
        <message>
            <source>contrast and brightness will be adjusted by 12%</source>
            <translation>Kontrast und Helligkeit werden um 12% angepasst</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>Image Optimization</source>
            <translation>Bildoptimierung</translation>
        </message>
        <message>
            <source>Images</source>
            <translation>Bilder</translation>
        </message>
        <message>
            <source>Your Images will NOT be optimzed. Do you want to proceed?</source>
            <translation>Ihre Bilder werden NICHT optimiert. Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>Your Images will be optimzed. Do you want to proceed?</source>
            <translation>Ihre Bilder werden optimiert. Möchten Sie fortfahren?</translation>
        </message>
    </context>
    <context>
        <name>PrestaHandler</name>
        <message>
            <source>An API error accoured. Please try again later</source>
            <translation>Ein Fehler der Schnittstelle ist aufgetreten. Bitte versuchen Sie es später noch einmal</translation>
        </message>
        <message>
            <source>Prepare Uploadlist...</source>
            <translation>Upload-Liste wird vorbereitet...</translation>
        </message>
        <message>
            <source>Prepare Project %1 of %2...</source>
            <translation>Projekt %1 von %2 wird vorbereitet...</translation>
        </message>
    </context>
    <context>
        <name>SharedProjectOptionNavigationPage</name>
        <message>
            <source>Add my project (free of charge)</source>
            <translation>Mein Projekt hinzufügen (kostenlos)</translation>
        </message>
        <message>
            <source>Share my project</source>
            <translation>Mein Projekt teilen</translation>
        </message>
        <message>
            <source>With «Share my project» you can make your photo book available for people in your environment orderable. We generate a link and you can send it to any person who is interested in your book.</source>
            <translation>Mit «Mein Projekt teilen» können Sie Ihr Fotobuch für Menschen in Ihrem Umfeld bestellbar machen. Wir erzeugen einen Link, den Sie an alle Interessierten senden können.</translation>
        </message>
        <message>
            <source>Learn more</source>
            <translation>Mehr erfahren</translation>
        </message>
    </context>
    <context>
        <name>TransferProgressWidget</name>
        <message>
            <source>Transfer Project Data to Online Cart</source>
            <translation>Projektdaten in den Online-Warenkorb übertragen</translation>
        </message>
        <message>
            <source>This Progress takes a while. Do not urn off your machine and connect your notebook to power supply</source>
            <translation>Dieser Vorgang dauert eine Weile. Schalten Sie Ihren Rechner nicht aus und schliessen Sie Ihr Notebook an die Stromversorgung an</translation>
        </message>
        <message>
            <source>Your Data is ready for upload. Please notice that address and payment data has moved to online cart. After Upload your will be redirected to the shopping cart</source>
            <translation>Ihre Daten sind bereit zum Upload. Adress- und Zahlungsdaten geben Sie im Online-Warenkorb ein. Nach dem Upload werden Sie zum Warenkorb weitergeleitet</translation>
        </message>
    </context>
    <context>
        <name>UploadNavigationPage</name>
        <message>
            <source>Start upload</source>
            <translation>Upload starten</translation>
        </message>
        <message>
            <source>Upload</source>
            <translation>Upload</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Warnung</translation>
        </message>
        <message>
            <source>Upload is in progress. You can not go back.</source>
            <translation>Der Upload läuft. Sie können nicht zurück.</translation>
        </message>
        <message>
            <source>Prepare upload...</source>
            <translation>Upload wird vorbereitet...</translation>
        </message>
        <message>
            <source>Upload failed!</source>
            <translation>Upload fehlgeschlagen!</translation>
        </message>
        <message>
            <source>Upload completed successfully.</source>
            <translation>Upload erfolgreich abgeschlossen.</translation>
        </message>
        <message>
            <source>Upload not started.</source>
            <translation>Upload nicht gestartet.</translation>
        </message>
        <message>
            <source>Finalize upload...</source>
            <translation>Upload wird abgeschlossen...</translation>
        </message>
        <message>
            <source>Verifying...</source>
            <translation>Wird geprüft...</translation>
        </message>
        <message>
            <source>Your Project Data is being transfered: %1 % (%2)</source>
            <translation>Ihre Projektdaten werden übertragen: %1 % (%2)</translation>
        </message>
        <message>
            <source>Your Project Data is being transfered.</source>
            <translation>Ihre Projektdaten werden übertragen.</translation>
        </message>
        <message>
            <source>An Error occoured while uploading your order. Please try again later.</source>
            <translation>Beim Übertragen Ihrer Bestellung ist ein Fehler aufgetreten. Bitte versuchen Sie es später noch einmal.</translation>
        </message>
    </context>
    <context>
        <name>WizardNavigationPage</name>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
    </context>
    <context>
        <name>UpdateAvailableOverlayWidget</name>
        <message>
            <source>Update available</source>
            <translation>Update verfügbar</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>Install Update</source>
            <translation>Update jetzt installieren</translation>
        </message>
        <message>
            <source>There is an update available. You will get notified.</source>
            <translation>Ein Update ist verfügbar und wird automatisch geladen. Sobald es geladen ist, werden Sie gefragt, ob es installiert werden soll.</translation>
        </message>
        <message>
            <source>No Update available</source>
            <translation>Kein Update verfügbar</translation>
        </message>
        <message>
            <source>%1 %2 is currently the newest version available.</source>
            <translation>%1 %2 ist die aktuelle Version.</translation>
        </message>
        <message>
            <source>Checking for new Update. Please be patient.</source>
            <translation>Es wird geprüft, ob eine neue Version verfügbar ist.</translation>
        </message>
        <message>
            <source>Downloading Update...</source>
            <translation>Das Update wird geladen...</translation>
        </message>
        <message>
            <source>Verifying Update</source>
            <translation>Das Update wird geprüft</translation>
        </message>
        <message>
            <source>Extracting Update</source>
            <translation>Die Installation wird vorbereitet</translation>
        </message>
        <message>
            <source>Extracting Finished</source>
            <translation>Das Update ist bereit zur Installation. Klicken Sie auf „Update installieren“, um die Software neu zu starten und das Update zu installieren. Sie können Ihre Projekte vorher sichern.</translation>
        </message>
        <message>
            <source>Install later</source>
            <translation>Später installieren</translation>
        </message>
        <message>
            <source>Installing Update</source>
            <translation>Das Update wird installiert</translation>
        </message>
        <message>
            <source>Update successfull</source>
            <translation>Update erfolgreich</translation>
        </message>
        <message>
            <source>Update success description</source>
            <translation>Das Update wurde erfolgreich installiert. Bitte starten Sie die Software neu, um den Vorgang abzuschließen.</translation>
        </message>
        <message>
            <source>Restart software</source>
            <translation>Anwendung neu starten</translation>
        </message>
        <message>
            <source>Update failed</source>
            <translation>Update fehlgeschlagen</translation>
        </message>
        <message>
            <source>Udpate failed description</source>
            <translation>Das Update konnte nicht installiert werden. Beim nächsten Start der Software wird es erneut versucht. Tritt der Fehler wiederholt auf, wenden Sie sich bitte an den Kundendienst (%1).</translation>
        </message>
    </context>
    <context>
        <name>StartScreenAutoFillPage</name>
        <message>
            <source>StartScreenAutoFillPageTitle</source>
            <translation>Ihr Projekt wird erstellt...</translation>
        </message>
        <message>
            <source>Ready</source>
            <translation>Fertig</translation>
        </message>
        <message>
            <source>Back to product selection</source>
            <translation>Zurück zur Produktauswahl</translation>
        </message>
    </context>
    <context>
        <name>ImagePickerOverlayWidget</name>
        <message>
            <source>to the editor</source>
            <translation>zum Editor</translation>
        </message>
        <message>
            <source>back to image picker</source>
            <translation>zurück zur Bildauswahl</translation>
        </message>
        <message>
            <source>%1 of %2 images selected</source>
            <translation>%1 von %2 Bildern ausgewählt</translation>
        </message>
        <message>
            <source>You have not choosen the required images for this product.</source>
            <translation>Sie haben nicht die benötigte Anzahl Bilder für dieses Produkt gewählt.</translation>
        </message>
    </context>
    <context>
        <name>ImagePickerWidget</name>
        <message>
            <source>%1 Images are choosen</source>
            <translation>%1 Bilder sind gewählt</translation>
        </message>
        <message>
            <source>The maximum is reached</source>
            <translation>Das Maximum ist erreicht</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>Übernehmen</translation>
        </message>
    </context>
</TS>
