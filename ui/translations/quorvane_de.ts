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
    <name>CFolderComparisonOptionsPage</name>
    <message>
        <source>Default comparison methods</source>
        <translation>Standard-Vergleichsmethoden</translation>
    </message>
    <message>
        <source>Last-&amp;modified time</source>
        <translation>Letzte Ä&amp;nderung</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Größe</translation>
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
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>C&amp;RC</source>
        <translation>C&amp;RC</translation>
    </message>
    <message>
        <source>&amp;Binary (byte-by-byte)</source>
        <translation>&amp;Binär (Byte für Byte)</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>A&amp;utomatically scan all subfolders</source>
        <translation>Alle &amp;Unterordner automatisch durchsuchen</translation>
    </message>
    <message>
        <source>Default filters</source>
        <translation>Standardfilter</translation>
    </message>
    <message>
        <source>&amp;Include files:</source>
        <translation>Dateien &amp;einschließen:</translation>
    </message>
    <message>
        <source>E&amp;xclude files:</source>
        <translation>Dateien aus&amp;schließen:</translation>
    </message>
    <message>
        <source>I&amp;nclude folders:</source>
        <translation>&amp;Ordner einschließen:</translation>
    </message>
    <message>
        <source>Exclude f&amp;olders:</source>
        <translation>Or&amp;dner ausschließen:</translation>
    </message>
    <message>
        <source>Ignore &amp;differences of folders themselves</source>
        <translation>Unters&amp;chiede der Ordner selbst ignorieren</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Show &amp;grid lines</source>
        <translation>Gitternetz&amp;linien anzeigen</translation>
    </message>
    <message>
        <source>&amp;Quick merge mode</source>
        <translation>Schnellzusa&amp;mmenführung</translation>
    </message>
    <message>
        <source>Time toleranc&amp;e:</source>
        <translation>Zeittoleran&amp;z:</translation>
    </message>
    <message>
        <source>Folder Comparison</source>
        <translation>Ordnervergleich</translation>
    </message>
</context>
<context>
    <name>CTextComparisonOptionsPage</name>
    <message>
        <source>Default comparison rules</source>
        <translation>Standard-Vergleichsregeln</translation>
    </message>
    <message>
        <source>Highlight s&amp;yntax</source>
        <translation>S&amp;yntax hervorheben</translation>
    </message>
    <message>
        <source>Recompare a&amp;utomatically after editing</source>
        <translation>Nach dem Bearbeiten automatisch neu vergleic&amp;hen</translation>
    </message>
    <message>
        <source>&amp;Quick merge mode</source>
        <translation>&amp;Schnellzusammenführung</translation>
    </message>
    <message>
        <source>&amp;Jump to the first difference</source>
        <translation>Zum ersten Unterschied sp&amp;ringen</translation>
    </message>
    <message>
        <source>Highlight differences within li&amp;nes</source>
        <translation>Unterschiede innerhal&amp;b von Zeilen hervorheben</translation>
    </message>
    <message>
        <source>Text Comparison</source>
        <translation>Textvergleich</translation>
    </message>
</context>
<context>
    <name>CBinaryComparisonOptionsPage</name>
    <message>
        <source>Recompare a&amp;utomatically after every change</source>
        <translation>Nach jeder Änderung a&amp;utomatisch neu vergleichen</translation>
    </message>
    <message>
        <source>Binary Comparison</source>
        <translation>Binärvergleich</translation>
    </message>
</context>
<context>
    <name>CProjectComparisonOptionsPage</name>
    <message>
        <source>&amp;Supported project types (Unchecked = Disabled):</source>
        <translation>&amp;Unterstützte Projekttypen (nicht markiert = deaktiviert):</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Extensions</source>
        <translation>Erweiterungen</translation>
    </message>
    <message>
        <source>&amp;Match different project types (Treat as the same type):</source>
        <translation>Verschiedene Projekttypen &amp;gleichsetzen:</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Project Type Matching</source>
        <translation>Projekttypen gleichsetzen</translation>
    </message>
    <message>
        <source>(Example: .vcproj;.dsp;.vcp)</source>
        <translation>(Beispiel: .vcproj;.dsp;.vcp)</translation>
    </message>
    <message>
        <source>Project Comparison</source>
        <translation>Projektvergleich</translation>
    </message>
</context>
<context>
    <name>CComparisonSheet</name>
    <message>
        <source>Compare Files</source>
        <translation>Dateien vergleichen</translation>
    </message>
    <message>
        <source>Compare Folders</source>
        <translation>Ordner vergleichen</translation>
    </message>
    <message>
        <source>Compare Projects</source>
        <translation>Projekte vergleichen</translation>
    </message>
    <message>
        <source>Compare Files as Text</source>
        <translation>Dateien als Text vergleichen</translation>
    </message>
    <message>
        <source>Compare Files as Binary</source>
        <translation>Dateien binär vergleichen</translation>
    </message>
    <message>
        <source>Compare Wizard</source>
        <translation>Vergleichsassistent</translation>
    </message>
</context>
<context>
    <name>CComparisonWizard</name>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertig stellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CTabbedComparisonSheet</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Comparison Properties</source>
        <translation>Vergleichseigenschaften</translation>
    </message>
</context>
<context>
    <name>CFolderComparisonSheet</name>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Methods</source>
        <translation>Methoden</translation>
    </message>
</context>
<context>
    <name>CProjectComparisonSheet</name>
    <message>
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Methods</source>
        <translation>Methoden</translation>
    </message>
</context>
<context>
    <name>CTextComparisonSheet</name>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Rules</source>
        <translation>Regeln</translation>
    </message>
</context>
<context>
    <name>CBinaryComparisonSheet</name>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>CCmpStartPage</name>
    <message>
        <source>What do you want to do now?</source>
        <translation>Was möchten Sie jetzt tun?</translation>
    </message>
    <message>
        <source>Compare Folders</source>
        <translation>Ordner vergleichen</translation>
    </message>
    <message>
        <source>Compare Projects</source>
        <translation>Projekte vergleichen</translation>
    </message>
    <message>
        <source>Compare Files as Text</source>
        <translation>Dateien als Text vergleichen</translation>
    </message>
    <message>
        <source>Compare Files as Binary</source>
        <translation>Dateien binär vergleichen</translation>
    </message>
</context>
<context>
    <name>CCmpObjectsPage</name>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>B&amp;rowse...</source>
        <translation>Durch&amp;suchen...</translation>
    </message>
    <message>
        <source>Brows&amp;e...</source>
        <translation>Durchsuc&amp;hen...</translation>
    </message>
    <message>
        <source>Compare as read-&amp;only</source>
        <translation>Schreibgeschützt &amp;vergleichen</translation>
    </message>
    <message>
        <source>Compare as read-o&amp;nly</source>
        <translation>Schreibgeschützt ver&amp;gleichen</translation>
    </message>
    <message>
        <source>S&amp;wap</source>
        <translation>Ta&amp;uschen</translation>
    </message>
    <message>
        <source>Compare As:</source>
        <translation>Vergleichen als:</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>&amp;Binary</source>
        <translation>&amp;Binär</translation>
    </message>
    <message>
        <source>&amp;First Folder:</source>
        <translation>&amp;Erster Ordner:</translation>
    </message>
    <message>
        <source>&amp;Second Folder:</source>
        <translation>&amp;Zweiter Ordner:</translation>
    </message>
    <message>
        <source>Folders to Compare</source>
        <translation>Zu vergleichende Ordner</translation>
    </message>
    <message>
        <source>Pick the paths of the folders to compare</source>
        <translation>Wählen Sie die Pfade der zu vergleichenden Ordner</translation>
    </message>
    <message>
        <source>&amp;First Project:</source>
        <translation>&amp;Erstes Projekt:</translation>
    </message>
    <message>
        <source>&amp;Second Project:</source>
        <translation>&amp;Zweites Projekt:</translation>
    </message>
    <message>
        <source>Projects to Compare</source>
        <translation>Zu vergleichende Projekte</translation>
    </message>
    <message>
        <source>Pick the paths of the projects to compare</source>
        <translation>Wählen Sie die Pfade der zu vergleichenden Projekte</translation>
    </message>
    <message>
        <source>&amp;First File:</source>
        <translation>&amp;Erste Datei:</translation>
    </message>
    <message>
        <source>&amp;Second File:</source>
        <translation>&amp;Zweite Datei:</translation>
    </message>
    <message>
        <source>Files to Compare</source>
        <translation>Zu vergleichende Dateien</translation>
    </message>
    <message>
        <source>Pick the paths of the files to compare</source>
        <translation>Wählen Sie die Pfade der zu vergleichenden Dateien</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>%1
is a file, not a folder.</source>
        <translation>%1
ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>%1
is a folder, not a file.</source>
        <translation>%1
ist ein Ordner, keine Datei.</translation>
    </message>
</context>
<context>
    <name>CCmpFileFiltersPage</name>
    <message>
        <source>File and Folder Filters</source>
        <translation>Datei- und Ordnerfilter</translation>
    </message>
    <message>
        <source>Select filters to include and/or exclude files and folders</source>
        <translation>Wählen Sie Filter zum Ein- und Ausschließen von Dateien und Ordnern</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>&amp;Include files:</source>
        <translation>Dateien &amp;einschließen:</translation>
    </message>
    <message>
        <source>&amp;Exclude files:</source>
        <translation>Dateien &amp;ausschließen:</translation>
    </message>
    <message>
        <source>I&amp;nclude folders:</source>
        <translation>&amp;Ordner einschließen:</translation>
    </message>
    <message>
        <source>E&amp;xclude folders:</source>
        <translation>O&amp;rdner ausschließen:</translation>
    </message>
    <message>
        <source>Presets...</source>
        <translation>Vorgaben...</translation>
    </message>
    <message>
        <source>&amp;Presets...</source>
        <translation>&amp;Vorgaben...</translation>
    </message>
    <message>
        <source>Pick from file types in use</source>
        <translation>Aus verwendeten Dateitypen wählen</translation>
    </message>
    <message>
        <source>Pick from folders in use</source>
        <translation>Aus verwendeten Ordnern wählen</translation>
    </message>
    <message>
        <source>Include &amp;All</source>
        <translation>Alle ein&amp;schließen</translation>
    </message>
    <message>
        <source>Exclude A&amp;ll Folders</source>
        <translation>A&amp;lle Ordner ausschließen</translation>
    </message>
    <message>
        <source>&amp;More Filters...</source>
        <translation>&amp;Weitere Filter...</translation>
    </message>
</context>
<context>
    <name>CCmpMethodsPage</name>
    <message>
        <source>Comparison Methods</source>
        <translation>Vergleichsmethoden</translation>
    </message>
    <message>
        <source>Select the comparison methods for comparing folders</source>
        <translation>Wählen Sie die Methoden zum Vergleichen von Ordnern</translation>
    </message>
    <message>
        <source>Select the comparison methods for comparing projects</source>
        <translation>Wählen Sie die Methoden zum Vergleichen von Projekten</translation>
    </message>
    <message>
        <source>Compare files by</source>
        <translation>Dateien vergleichen nach</translation>
    </message>
    <message>
        <source>Last-&amp;modified time</source>
        <translation>Letzte Ä&amp;nderung</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Größe</translation>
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
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Compare C&amp;RC</source>
        <translation>C&amp;RC vergleichen</translation>
    </message>
    <message>
        <source>Compare as &amp;binary (byte-by-byte)</source>
        <translation>&amp;Binär vergleichen (Byte für Byte)</translation>
    </message>
    <message>
        <source>Compare as &amp;text</source>
        <translation>Als &amp;Text vergleichen</translation>
    </message>
    <message>
        <source>A&amp;utomatically scan all subfolders</source>
        <translation>Alle &amp;Unterordner automatisch durchsuchen</translation>
    </message>
</context>
<context>
    <name>CCmpTextRulesPage</name>
    <message>
        <source>Comparison Rules</source>
        <translation>Vergleichsregeln</translation>
    </message>
    <message>
        <source>Select the comparison rules for comparing text files</source>
        <translation>Wählen Sie die Regeln zum Vergleichen von Textdateien</translation>
    </message>
    <message>
        <source>Ignore &amp;all whitespace</source>
        <translation>&amp;Alle Leerräume ignorieren</translation>
    </message>
    <message>
        <source>Ignore &amp;whitespace differences</source>
        <translation>&amp;Unterschiede im Leerraum ignorieren</translation>
    </message>
    <message>
        <source>Ignore &amp;leading whitespace</source>
        <translation>&amp;Führende Leerräume ignorieren</translation>
    </message>
    <message>
        <source>Ignore &amp;trailing whitespace</source>
        <translation>&amp;Nachfolgende Leerräume ignorieren</translation>
    </message>
    <message>
        <source>Ignore tab e&amp;xpansion</source>
        <translation>Tabulator&amp;erweiterung ignorieren</translation>
    </message>
    <message>
        <source>Ignore c&amp;haracter case</source>
        <translation>&amp;Groß-/Kleinschreibung ignorieren</translation>
    </message>
    <message>
        <source>Ignore line &amp;endings</source>
        <translation>&amp;Zeilenenden ignorieren</translation>
    </message>
    <message>
        <source>Ignore &amp;blank lines</source>
        <translation>&amp;Leerzeilen ignorieren</translation>
    </message>
    <message>
        <source>Ignore &amp;comments</source>
        <translation>&amp;Kommentare ignorieren</translation>
    </message>
    <message>
        <source>&amp;Ignore lines matching the regular expression:</source>
        <translation>Zeilen &amp;ignorieren, die dem regulären Ausdruck entsprechen:</translation>
    </message>
    <message>
        <source>&amp;Presets</source>
        <translation>&amp;Vorgaben</translation>
    </message>
</context>
<context>
    <name>CFilterPickDialog</name>
    <message>
        <source>Select Filter</source>
        <translation>Filter auswählen</translation>
    </message>
    <message>
        <source>Pick Filter</source>
        <translation>Filter wählen</translation>
    </message>
    <message>
        <source>&amp;Select from preset filters:</source>
        <translation>Aus &amp;Vorgaben auswählen:</translation>
    </message>
    <message>
        <source>&amp;Pick from file types in use:</source>
        <translation>Aus verwendeten &amp;Dateitypen wählen:</translation>
    </message>
    <message>
        <source>&amp;Pick from folders in use:</source>
        <translation>Aus verwendeten &amp;Ordnern wählen:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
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
    <name>CFilterSheet</name>
    <message>
        <source>More Filters</source>
        <translation>Weitere Filter</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Include:</source>
        <translation>&amp;Einschließen:</translation>
    </message>
    <message>
        <source>E&amp;xclude:</source>
        <translation>&amp;Ausschließen:</translation>
    </message>
    <message>
        <source>&amp;Match case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Modified &amp;from:</source>
        <translation>Geändert &amp;von:</translation>
    </message>
    <message>
        <source>Modified &amp;to:</source>
        <translation>Geändert &amp;bis:</translation>
    </message>
    <message>
        <source>Size at &amp;least (bytes):</source>
        <translation>Größe &amp;mindestens (Bytes):</translation>
    </message>
    <message>
        <source>Size at mo&amp;st (bytes):</source>
        <translation>Größe ma&amp;ximal (Bytes):</translation>
    </message>
    <message>
        <source>no bound</source>
        <translation>keine Grenze</translation>
    </message>
    <message>
        <source>&amp;Read-only</source>
        <translation>&amp;Schreibgeschützt</translation>
    </message>
    <message>
        <source>&amp;Archive</source>
        <translation>A&amp;rchiv</translation>
    </message>
    <message>
        <source>S&amp;ystem</source>
        <translation>S&amp;ystem</translation>
    </message>
    <message>
        <source>&amp;Hidden</source>
        <translation>Versteck&amp;t</translation>
    </message>
    <message>
        <source>T&amp;ext files</source>
        <translation>Textdate&amp;ien</translation>
    </message>
    <message>
        <source>&amp;Binary files</source>
        <translation>Binär&amp;dateien</translation>
    </message>
    <message>
        <source>&amp;Directories</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>Exclude attributes:</source>
        <translation>Attribute ausschließen:</translation>
    </message>
    <message>
        <source>Exclude types:</source>
        <translation>Typen ausschließen:</translation>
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
