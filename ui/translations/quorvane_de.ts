<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutDialog</name>
    <message>
        <source>About Quorvane</source>
        <translation>Über Quorvane</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Compares two folders and the files in them by size, time and contents.</source>
        <translation>Vergleicht zwei Ordner und die Dateien darin nach Größe, Zeit und Inhalt.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CComboStatusBar</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
</context>
<context>
    <name>CGeneralOptionsPage</name>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>&amp;Show the start page at start-up</source>
        <translation>&amp;Startseite beim Programmstart anzeigen</translation>
    </message>
    <message>
        <source>Show whole &amp;paths in comparison titles</source>
        <translation>Vollständige &amp;Pfade in Vergleichstiteln anzeigen</translation>
    </message>
    <message>
        <source>&amp;Tabbed documents</source>
        <translation>Dokumente als &amp;Registerkarten</translation>
    </message>
    <message>
        <source>&amp;Watch compared files for changes</source>
        <translation>Verglichene Dateien auf Änderungen &amp;überwachen</translation>
    </message>
    <message>
        <source>&amp;Esc closes the active document window</source>
        <translation>&amp;Esc schließt das aktive Dokumentfenster</translation>
    </message>
    <message>
        <source>Reopen the last &amp;folder comparison at start-up</source>
        <translation>Letzten &amp;Ordnervergleich beim Start wieder öffnen</translation>
    </message>
    <message>
        <source>Reopen the last f&amp;ile comparison at start-up</source>
        <translation>Letzten &amp;Dateivergleich beim Start wieder öffnen</translation>
    </message>
    <message>
        <source>Recent lists</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>Entries in each &amp;history list:</source>
        <translation>Einträge je &amp;Verlaufsliste:</translation>
    </message>
    <message>
        <source>Recent files and co&amp;mparison files:</source>
        <translation>&amp;Letzte Dateien und Vergleichsdateien:</translation>
    </message>
    <message>
        <source>Recent &amp;comparisons:</source>
        <translation>Letzte V&amp;ergleiche:</translation>
    </message>
    <message>
        <source>Compared p&amp;airs of each type:</source>
        <translation>Verglichene P&amp;aare je Typ:</translation>
    </message>
    <message>
        <source>Remember in the recent comparisons:</source>
        <translation>In den letzten Vergleichen merken:</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>Keep one entry for the same two objects in either &amp;order</source>
        <translation>Nur ein Eintrag für dieselben zwei Objekte in beliebiger Reihenfol&amp;ge</translation>
    </message>
    <message>
        <source>External editors</source>
        <translation>Externe Editoren</translation>
    </message>
    <message>
        <source>Te&amp;xt editor:</source>
        <translation>Te&amp;xteditor:</translation>
    </message>
    <message>
        <source>&amp;Binary editor:</source>
        <translation>&amp;Binäreditor:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Select the Editor</source>
        <translation>Editor auswählen</translation>
    </message>
    <message>
        <source>Programs (*);;All Files (*)</source>
        <translation>Programme (*);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
</context>
<context>
    <name>CHelpViewer</name>
    <message>
        <source>Quorvane Help</source>
        <translation>Quorvane-Hilfe</translation>
    </message>
    <message>
        <source>Quorvane Help - %1</source>
        <translation>Quorvane-Hilfe - %1</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
</context>
<context>
    <name>CLanguageDialog</name>
    <message>
        <source>Select Language</source>
        <translation>Sprache wählen</translation>
    </message>
    <message>
        <source>Select the user interface language</source>
        <translation>Wählen Sie die Sprache der Benutzeroberfläche</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Translator</source>
        <translation>Übersetzer</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CNewComparisonDialog</name>
    <message>
        <source>New Comparison</source>
        <translation>Neuer Vergleich</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Textdateien</translation>
    </message>
    <message>
        <source>Binary files</source>
        <translation>Binärdateien</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>&amp;Compare:</source>
        <translation>&amp;Vergleichen:</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>&amp;Links:</translation>
    </message>
    <message>
        <source>&amp;Right:</source>
        <translation>&amp;Rechts:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Br&amp;owse...</source>
        <translation>Durch&amp;suchen...</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Choose a file</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>COptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CProcessDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Recent &amp;Files</source>
        <translation>&amp;Letzte Dateien</translation>
    </message>
    <message>
        <source>Recent &amp;Comparisons</source>
        <translation>Letzte &amp;Vergleiche</translation>
    </message>
    <message>
        <source>&amp;New Comparison...</source>
        <translation>&amp;Neuer Vergleich...</translation>
    </message>
    <message>
        <source>Compare &amp;Folders...</source>
        <translation>&amp;Ordner vergleichen...</translation>
    </message>
    <message>
        <source>Compare &amp;Projects...</source>
        <translation>&amp;Projekte vergleichen...</translation>
    </message>
    <message>
        <source>Compare Files as &amp;Text...</source>
        <translation>Dateien als &amp;Text vergleichen...</translation>
    </message>
    <message>
        <source>Compare Files as &amp;Binary...</source>
        <translation>Dateien &amp;binär vergleichen...</translation>
    </message>
    <message>
        <source>Compare the selected file/folders to a specified file/folder</source>
        <translation>Die ausgewählten Dateien/Ordner mit einer angegebenen Datei bzw. einem Ordner vergleichen</translation>
    </message>
    <message>
        <source>&amp;Open Comparison...</source>
        <translation>Vergleich ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Text File</source>
        <translation>&amp;Textdatei</translation>
    </message>
    <message>
        <source>&amp;Binary File</source>
        <translation>&amp;Binärdatei</translation>
    </message>
    <message>
        <source>&amp;Open File...</source>
        <translation>Datei ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open this comparison</source>
        <translation>Diesen Vergleich öffnen</translation>
    </message>
    <message>
        <source>Save the active comparison</source>
        <translation>Den aktiven Vergleich speichern</translation>
    </message>
    <message>
        <source>Save all open comparisons to a single file</source>
        <translation>Alle offenen Vergleiche in einer Datei speichern</translation>
    </message>
    <message>
        <source>Save all open documents</source>
        <translation>Alle offenen Dokumente speichern</translation>
    </message>
    <message>
        <source>Close all documents</source>
        <translation>Alle Dokumente schließen</translation>
    </message>
    <message>
        <source>Close all open documents but this</source>
        <translation>Alle offenen Dokumente außer diesem schließen</translation>
    </message>
    <message>
        <source>Open the start page</source>
        <translation>Die Startseite öffnen</translation>
    </message>
    <message>
        <source>Change the program options</source>
        <translation>Die Programmoptionen ändern</translation>
    </message>
    <message>
        <source>Display the table of contents for the online documentation</source>
        <translation>Das Inhaltsverzeichnis der Online-Dokumentation anzeigen</translation>
    </message>
    <message>
        <source>Display the table of keyboard shortcuts</source>
        <translation>Die Tabelle der Tastenkombinationen anzeigen</translation>
    </message>
    <message>
        <source>Display the usage of the command line</source>
        <translation>Die Verwendung der Befehlszeile anzeigen</translation>
    </message>
    <message>
        <source>Check the program web site for product updates</source>
        <translation>Auf der Website des Programms nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Go to the program home page</source>
        <translation>Zur Homepage des Programms gehen</translation>
    </message>
    <message>
        <source>Send your questions about the program to us</source>
        <translation>Senden Sie uns Ihre Fragen zum Programm</translation>
    </message>
    <message>
        <source>&amp;About Quorvane...</source>
        <translation>Ü&amp;ber Quorvane...</translation>
    </message>
    <message>
        <source>Change the printing options</source>
        <translation>Die Druckoptionen ändern</translation>
    </message>
    <message>
        <source>&amp;Save Comparison...</source>
        <translation>Vergleich &amp;speichern...</translation>
    </message>
    <message>
        <source>Save All Co&amp;mparisons...</source>
        <translation>Alle Ver&amp;gleiche speichern...</translation>
    </message>
    <message>
        <source>Save All &amp;Documents</source>
        <translation>Alle &amp;Dokumente speichern</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>Seite ein&amp;richten...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Copy &amp;Left Path</source>
        <translation>&amp;Linken Pfad kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Right Path</source>
        <translation>&amp;Rechten Pfad kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Both Paths</source>
        <translation>&amp;Beide Pfade kopieren</translation>
    </message>
    <message>
        <source>&amp;Tool Bar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>S&amp;tatusleiste</translation>
    </message>
    <message>
        <source>F&amp;ull Screen</source>
        <translation>&amp;Vollbild</translation>
    </message>
    <message>
        <source>Start &amp;Page</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>&amp;Next Document</source>
        <translation>&amp;Nächstes Dokument</translation>
    </message>
    <message>
        <source>&amp;Previous Document</source>
        <translation>&amp;Vorheriges Dokument</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>&amp;Alle schließen</translation>
    </message>
    <message>
        <source>Close All &amp;But This</source>
        <translation>Alle &amp;außer diesem schließen</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>Command &amp;Line</source>
        <translation>&amp;Befehlszeile</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Nach &amp;Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>&amp;Homepage</translation>
    </message>
    <message>
        <source>Send a &amp;Question...</source>
        <translation>&amp;Frage senden...</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>&amp;Language...</source>
        <translation>&amp;Sprache...</translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>Start Page</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Help file is missing!</source>
        <translation>Die Hilfedatei fehlt!</translation>
    </message>
    <message>
        <source>Failed to create empty document.</source>
        <translation>Das leere Dokument konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Binary file(s) cannot compare as text.
Compare as binary?</source>
        <translation>Binärdateien können nicht als Text verglichen werden.
Als Binärdateien vergleichen?</translation>
    </message>
    <message>
        <source>Binary files cannot be edited in this version of Quorvane.</source>
        <translation>Binärdateien können in dieser Version von Quorvane nicht bearbeitet werden.</translation>
    </message>
    <message>
        <source>Text files cannot be edited in this version of Quorvane.</source>
        <translation>Textdateien können in dieser Version von Quorvane nicht bearbeitet werden.</translation>
    </message>
    <message>
        <source>The change to the User Interface Language will take effect
when you next start Quorvane</source>
        <translation>Die geänderte Sprache der Benutzeroberfläche gilt
ab dem nächsten Start von Quorvane</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Identical</source>
        <translation>Identisch</translation>
    </message>
    <message>
        <source>Same</source>
        <translation>Gleich</translation>
    </message>
    <message>
        <source>Similar</source>
        <translation>Ähnlich</translation>
    </message>
    <message>
        <source>Different</source>
        <translation>Verschieden</translation>
    </message>
    <message>
        <source>Comparing</source>
        <translation>Vergleich läuft</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>FolderCompare</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Show &amp;All</source>
        <translation>&amp;Alle anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;Identical</source>
        <translation>&amp;Identische anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;Different</source>
        <translation>&amp;Unterschiedliche anzeigen</translation>
    </message>
    <message>
        <source>Show Left &amp;Orphans</source>
        <translation>Nur links &amp;vorhandene anzeigen</translation>
    </message>
    <message>
        <source>Show Right Orphans</source>
        <translation>Nur rechts vorhandene anzeigen</translation>
    </message>
    <message>
        <source>Show Left &amp;Newer</source>
        <translation>Links &amp;neuere anzeigen</translation>
    </message>
    <message>
        <source>Show Right Newer</source>
        <translation>Rechts neuere anzeigen</translation>
    </message>
    <message>
        <source>Show All But Identical</source>
        <translation>Alle außer identischen anzeigen</translation>
    </message>
    <message>
        <source>Show All &amp;Different But Orphans</source>
        <translation>Alle &amp;unterschiedlichen außer einseitigen anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;All But Orphans</source>
        <translation>&amp;Alle außer einseitigen anzeigen</translation>
    </message>
    <message>
        <source>Show Just &amp;Orphans</source>
        <translation>Nur &amp;einseitige anzeigen</translation>
    </message>
    <message>
        <source>Show Just Left Orphans</source>
        <translation>Nur links vorhandene anzeigen</translation>
    </message>
    <message>
        <source>Show Just Right Orphans</source>
        <translation>Nur rechts vorhandene anzeigen</translation>
    </message>
    <message>
        <source>Show Just &amp;Left Newer</source>
        <translation>Nur &amp;links neuere anzeigen</translation>
    </message>
    <message>
        <source>Show Just &amp;Right Newer</source>
        <translation>Nur &amp;rechts neuere anzeigen</translation>
    </message>
    <message>
        <source>Show Just Left Newer and Orphans</source>
        <translation>Nur links neuere und links vorhandene anzeigen</translation>
    </message>
    <message>
        <source>Show Just Right Newer and Orphans</source>
        <translation>Nur rechts neuere und rechts vorhandene anzeigen</translation>
    </message>
    <message>
        <source>Show Just Identical</source>
        <translation>Nur identische anzeigen</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Größe</translation>
    </message>
    <message>
        <source>&amp;Modified</source>
        <translation>&amp;Geändert</translation>
    </message>
    <message>
        <source>&amp;Extension</source>
        <translation>&amp;Erweiterung</translation>
    </message>
    <message>
        <source>&amp;Attributes</source>
        <translation>&amp;Attribute</translation>
    </message>
    <message>
        <source>&amp;Version</source>
        <translation>&amp;Version</translation>
    </message>
    <message>
        <source>&amp;CRC</source>
        <translation>&amp;CRC</translation>
    </message>
    <message>
        <source>&amp;Type</source>
        <translation>&amp;Typ</translation>
    </message>
    <message>
        <source>&amp;Recompare</source>
        <translation>&amp;Neu vergleichen</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Neu &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Suppress Filters</source>
        <translation>Filter &amp;aussetzen</translation>
    </message>
    <message>
        <source>Show &amp;Hidden Items</source>
        <translation>&amp;Ausgeblendete Einträge anzeigen</translation>
    </message>
    <message>
        <source>Swap Panes</source>
        <translation>Seiten tauschen</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>&amp;Both</source>
        <translation>&amp;Beide</translation>
    </message>
    <message>
        <source>E&amp;xpand All</source>
        <translation>Alle &amp;aufklappen</translation>
    </message>
    <message>
        <source>Co&amp;llapse All</source>
        <translation>Alle &amp;zuklappen</translation>
    </message>
    <message>
        <source>&amp;First Difference</source>
        <translation>&amp;Erster Unterschied</translation>
    </message>
    <message>
        <source>&amp;Previous Difference</source>
        <translation>&amp;Vorheriger Unterschied</translation>
    </message>
    <message>
        <source>&amp;Next Difference</source>
        <translation>&amp;Nächster Unterschied</translation>
    </message>
    <message>
        <source>L&amp;ast Difference</source>
        <translation>&amp;Letzter Unterschied</translation>
    </message>
    <message>
        <source>Toggle &amp;Orientation</source>
        <translation>&amp;Ausrichtung wechseln</translation>
    </message>
    <message>
        <source>&amp;Map Bar</source>
        <translation>Ü&amp;bersichtsleiste</translation>
    </message>
    <message>
        <source>&amp;Grid Lines</source>
        <translation>&amp;Gitterlinien</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Vergleiche...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>&amp;Vergleich</translation>
    </message>
    <message>
        <source>&amp;Display Filters</source>
        <translation>&amp;Anzeigefilter</translation>
    </message>
    <message>
        <source>C&amp;olumns</source>
        <translation>&amp;Spalten</translation>
    </message>
    <message>
        <source>Read-&amp;only</source>
        <translation>&amp;Schreibgeschützt</translation>
    </message>
    <message>
        <source>&amp;Up One Level</source>
        <translation>Eine Ebene &amp;höher</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Ext</source>
        <translation>Erw.</translation>
    </message>
    <message>
        <source>Attr</source>
        <translation>Attr.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Up One Level</source>
        <translation>Eine Ebene höher</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>This side is read-only</source>
        <translation>Diese Seite ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Comparison &amp;Properties...</source>
        <translation>Vergleichs&amp;eigenschaften...</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>E&amp;xpand</source>
        <translation>&amp;Aufklappen</translation>
    </message>
    <message>
        <source>Com&amp;pare</source>
        <translation>&amp;Vergleichen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Hide Selected Items</source>
        <translation>Ausgewählte Einträge &amp;ausblenden</translation>
    </message>
    <message>
        <source>Exclude Selected Items</source>
        <translation>Ausgewählte Einträge ausschließen</translation>
    </message>
    <message>
        <source>Copy &amp;Path</source>
        <translation>&amp;Pfad kopieren</translation>
    </message>
    <message>
        <source>Copy Pat&amp;hs</source>
        <translation>Pfa&amp;de kopieren</translation>
    </message>
    <message>
        <source>&amp;Report...</source>
        <translation>&amp;Bericht...</translation>
    </message>
    <message>
        <source>Folder Propert&amp;ies</source>
        <translation>Ordner&amp;eigenschaften</translation>
    </message>
    <message>
        <source>Quick Merge Mode</source>
        <translation>Schnellabgleich</translation>
    </message>
    <message>
        <source>%1

Modified: %2
Created: %3
Attributes: %4
Contains: %5 files, %6 folders</source>
        <translation>%1

Geändert: %2
Erstellt: %3
Attribute: %4
Enthält: %5 Dateien, %6 Ordner</translation>
    </message>
    <message>
        <source>Compare &amp;To...</source>
        <translation>Vergleichen &amp;mit...</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Identical</source>
        <translation>Identisch</translation>
    </message>
    <message>
        <source>Different</source>
        <translation>Verschieden</translation>
    </message>
    <message>
        <source>Only on this side</source>
        <translation>Nur auf dieser Seite</translation>
    </message>
    <message>
        <source>Missing on this side</source>
        <translation>Fehlt auf dieser Seite</translation>
    </message>
    <message>
        <source>Not compared yet</source>
        <translation>Noch nicht verglichen</translation>
    </message>
    <message>
        <source>The same file or folder on both sides</source>
        <translation>Dieselbe Datei oder derselbe Ordner auf beiden Seiten</translation>
    </message>
    <message>
        <source>No longer on disk</source>
        <translation>Nicht mehr auf dem Datenträger</translation>
    </message>
    <message>
        <source>Could not be compared: the row&apos;s tooltip says why</source>
        <translation>Konnte nicht verglichen werden: der Tooltip der Zeile nennt den Grund</translation>
    </message>
    <message>
        <source>Text: the newer, larger or higher value</source>
        <translation>Text: der neuere, größere oder höhere Wert</translation>
    </message>
    <message>
        <source>Text: the value that differs</source>
        <translation>Text: der abweichende Wert</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message numerus="yes">
        <source>Comparing... %n item(s) so far</source>
        <translation>
            <numerusform>Vergleiche... bisher %n Eintrag</numerusform>
            <numerusform>Vergleiche... bisher %n Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>Quick merge</source>
        <translation>Schnellabgleich</translation>
    </message>
    <message>
        <source>Quick Merge Mode is on: Left and Right copy the focused item, Up and Down go to the differences</source>
        <translation>Der Schnellabgleich ist an: Links und Rechts kopieren den markierten Eintrag, Auf und Ab gehen zu den Unterschieden</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>999</source>
        <translation>1031
Quorvane-Team
Deutsche Übersetzung der Benutzeroberfläche</translation>
    </message>
</context>
<context>
    <name>LanguageName</name>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>Norwegian Bokmål</source>
        <translation>Norwegisch (Bokmål)</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slowenisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
</context>
<context>
    <name>QShortcut</name>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Einfg</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>PgUp</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>PgDown</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Welcome to Quorvane</source>
        <translation>Willkommen bei Quorvane</translation>
    </message>
    <message>
        <source>Your recent comparisons are listed below, newest first. Double-click one or press Enter to open it again, or start a new comparison with File &gt; New &gt; New Comparison (Ctrl+N).</source>
        <translation>Unten stehen Ihre letzten Vergleiche, der neueste zuerst. Doppelklicken Sie einen oder drücken Sie die Eingabetaste, um ihn wieder zu öffnen, oder beginnen Sie einen neuen Vergleich mit Datei &gt; Neu &gt; Neuer Vergleich (Strg+N).</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Object 1</source>
        <translation>Objekt 1</translation>
    </message>
    <message>
        <source>Object 2</source>
        <translation>Objekt 2</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>No comparisons yet. Start one with File &gt; New &gt; New Comparison (Ctrl+N), or drop a comparison file on this window.</source>
        <translation>Noch keine Vergleiche. Beginnen Sie einen mit Datei &gt; Neu &gt; Neuer Vergleich (Strg+N), oder ziehen Sie eine Vergleichsdatei auf dieses Fenster.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Decide by content</source>
        <translation>Nach Inhalt entscheiden</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>Open as &amp;read-only</source>
        <translation>&amp;Schreibgeschützt öffnen</translation>
    </message>
    <message>
        <source>Open &amp;as:</source>
        <translation>Öffnen &amp;als:</translation>
    </message>
</context>
</TS>
