<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
  <context>
    <name>CAboutDialog</name>
    <message>
      <location filename="../AboutDialog.cpp" line="14" />
      <source>About Quorvane</source>
      <translation>Über Quorvane</translation>
    </message>
    <message>
      <location filename="../AboutDialog.cpp" line="26" />
      <source>Version %1</source>
      <translation>Version %1</translation>
    </message>
    <message>
      <location filename="../AboutDialog.cpp" line="29" />
      <source>Compares and merges folders, projects, text files and binary files.</source>
      <translation>Vergleicht und führt Ordner, Projekte, Text- und Binärdateien zusammen.</translation>
    </message>
    <message>
      <location filename="../AboutDialog.cpp" line="44" />
      <source>OK</source>
      <translation>OK</translation>
    </message>
  </context>
  <context>
    <name>CComboStatusBar</name>
    <message>
      <location filename="../ComboStatusBar.cpp" line="47" />
      <source>Ready</source>
      <translation>Bereit</translation>
    </message>
  </context>
  <context>
    <name>CGeneralOptionsPage</name>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="54" />
      <source>Program</source>
      <translation>Programm</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="56" />
      <source>&amp;Show the start page at start-up</source>
      <translation>&amp;Startseite beim Programmstart anzeigen</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="57" />
      <source>Show whole &amp;paths in comparison titles</source>
      <translation>Vollständige &amp;Pfade in Vergleichstiteln anzeigen</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="58" />
      <source>&amp;Tabbed documents</source>
      <translation>Dokumente als &amp;Registerkarten</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="59" />
      <source>&amp;Watch compared files for changes</source>
      <translation>Verglichene Dateien auf Änderungen &amp;überwachen</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="60" />
      <source>&amp;Esc closes the active document window</source>
      <translation>&amp;Esc schließt das aktive Dokumentfenster</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="62" />
      <source>Reopen the last &amp;folder comparison at start-up</source>
      <translation>Letzten &amp;Ordnervergleich beim Start wieder öffnen</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="64" />
      <source>Reopen the last f&amp;ile comparison at start-up</source>
      <translation>Letzten &amp;Dateivergleich beim Start wieder öffnen</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="66" />
      <source>Recent lists</source>
      <translation>Zuletzt verwendet</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="69" />
      <source>Entries in each &amp;history list:</source>
      <translation>Einträge je &amp;Verlaufsliste:</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="70" />
      <source>Recent files and co&amp;mparison files:</source>
      <translation>&amp;Letzte Dateien und Vergleichsdateien:</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="71" />
      <source>Recent &amp;comparisons:</source>
      <translation>Letzte V&amp;ergleiche:</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="72" />
      <source>Compared p&amp;airs of each type:</source>
      <translation>Verglichene P&amp;aare je Typ:</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="74" />
      <source>Remember in the recent comparisons:</source>
      <translation>In den letzten Vergleichen merken:</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="83" />
      <source>Folder</source>
      <translation>Ordner</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="84" />
      <source>Project</source>
      <translation>Projekt</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="85" />
      <source>Text</source>
      <translation>Text</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="86" />
      <source>Binary</source>
      <translation>Binär</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="89" />
      <source>Keep one entry for the same two objects in either &amp;order</source>
      <translation>Nur ein Eintrag für dieselben zwei Objekte in beliebiger Reihenfol&amp;ge</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="95" />
      <source>External editors</source>
      <translation>Externe Editoren</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="97" />
      <source>Te&amp;xt editor:</source>
      <translation>Te&amp;xteditor:</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="99" />
      <source>&amp;Binary editor:</source>
      <translation>&amp;Binäreditor:</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="116" />
      <source>Browse...</source>
      <translation>Durchsuchen...</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="128" />
      <source>Select the Editor</source>
      <translation>Editor auswählen</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="129" />
      <source>Programs (*);;All Files (*)</source>
      <translation>Programme (*);;Alle Dateien (*)</translation>
    </message>
    <message>
      <location filename="../GeneralOptionsPage.cpp" line="136" />
      <source>General</source>
      <translation>Allgemein</translation>
    </message>
  </context>
  <context>
    <name>CHelpViewer</name>
    <message>
      <location filename="../HelpViewer.cpp" line="52" />
      <location filename="../HelpViewer.cpp" line="65" />
      <source>Quorvane Help</source>
      <translation>Quorvane-Hilfe</translation>
    </message>
    <message>
      <location filename="../HelpViewer.cpp" line="52" />
      <source>Quorvane Help - %1</source>
      <translation>Quorvane-Hilfe - %1</translation>
    </message>
    <message>
      <location filename="../HelpViewer.cpp" line="61" />
      <source>Back</source>
      <translation>Zurück</translation>
    </message>
    <message>
      <location filename="../HelpViewer.cpp" line="62" />
      <source>Forward</source>
      <translation>Vorwärts</translation>
    </message>
    <message>
      <location filename="../HelpViewer.cpp" line="63" />
      <source>Contents</source>
      <translation>Inhalt</translation>
    </message>
  </context>
  <context>
    <name>COptionsDialog</name>
    <message>
      <location filename="../OptionsDialog.cpp" line="22" />
      <source>Options</source>
      <translation>Optionen</translation>
    </message>
    <message>
      <location filename="../OptionsDialog.cpp" line="33" />
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <location filename="../OptionsDialog.cpp" line="34" />
      <source>Cancel</source>
      <translation>Abbrechen</translation>
    </message>
  </context>
  <context>
    <name>CProcessDialog</name>
    <message>
      <location filename="../ProcessDialog.cpp" line="64" />
      <source>Cancel</source>
      <translation>Abbrechen</translation>
    </message>
  </context>
  <context>
    <name>Command</name>
    <message>
      <location filename="../CommandTexts.h" line="20" />
      <source>&amp;File</source>
      <translation>&amp;Datei</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="20" />
      <source>&amp;Edit</source>
      <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="21" />
      <source>&amp;View</source>
      <translation>&amp;Ansicht</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="21" />
      <source>&amp;Window</source>
      <translation>&amp;Fenster</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="22" />
      <source>&amp;Help</source>
      <translation>&amp;Hilfe</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="26" />
      <source>&amp;New</source>
      <translation>&amp;Neu</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="27" />
      <source>Recent &amp;Files</source>
      <translation>&amp;Letzte Dateien</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="28" />
      <source>Recent &amp;Comparisons</source>
      <translation>Letzte &amp;Vergleiche</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="33" />
      <source>&amp;New Comparison...</source>
      <translation>&amp;Neuer Vergleich...</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="34" />
      <source>Compare &amp;Folders...</source>
      <translation>&amp;Ordner vergleichen...</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="35" />
      <source>Compare &amp;Projects...</source>
      <translation>&amp;Projekte vergleichen...</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="36" />
      <source>Compare Files as &amp;Text...</source>
      <translation>Dateien als &amp;Text vergleichen...</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="37" />
      <source>Compare Files as &amp;Binary...</source>
      <translation>Dateien &amp;binär vergleichen...</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="38" />
      <source>Compare the selected file/folders to a specified file/folder</source>
      <translation>Die ausgewählten Dateien/Ordner mit einer angegebenen Datei bzw. einem Ordner vergleichen</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="39" />
      <source>&amp;Open Comparison...</source>
      <translation>Vergleich ö&amp;ffnen...</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="40" />
      <source>&amp;Text File</source>
      <translation>&amp;Textdatei</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="41" />
      <source>&amp;Binary File</source>
      <translation>&amp;Binärdatei</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="42" />
      <source>&amp;Open File...</source>
      <translation>Datei ö&amp;ffnen...</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="43" />
      <source>Open this comparison</source>
      <translation>Diesen Vergleich öffnen</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="44" />
      <source>Save the active comparison</source>
      <translation>Den aktiven Vergleich speichern</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="45" />
      <source>Save all open comparisons to a single file</source>
      <translation>Alle offenen Vergleiche in einer Datei speichern</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="46" />
      <source>Save all open documents</source>
      <translation>Alle offenen Dokumente speichern</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="47" />
      <source>Close all documents</source>
      <translation>Alle Dokumente schließen</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="48" />
      <source>Close all open documents but this</source>
      <translation>Alle offenen Dokumente außer diesem schließen</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="49" />
      <source>Open the start page</source>
      <translation>Die Startseite öffnen</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="50" />
      <source>Change the program options</source>
      <translation>Die Programmoptionen ändern</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="51" />
      <source>Display the table of contents for the online documentation</source>
      <translation>Das Inhaltsverzeichnis der Online-Dokumentation anzeigen</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="52" />
      <source>Display the table of keyboard shortcuts</source>
      <translation>Die Tabelle der Tastenkombinationen anzeigen</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="53" />
      <source>Display the usage of the command line</source>
      <translation>Die Verwendung der Befehlszeile anzeigen</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="54" />
      <source>Check the program web site for product updates</source>
      <translation>Auf der Website des Programms nach Aktualisierungen suchen</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="55" />
      <source>Go to the program home page</source>
      <translation>Zur Homepage des Programms gehen</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="56" />
      <source>Send your questions about the program to us</source>
      <translation>Senden Sie uns Ihre Fragen zum Programm</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="57" />
      <source>&amp;About Quorvane...</source>
      <translation>Ü&amp;ber Quorvane...</translation>
    </message>
    <message>
      <location filename="../CommandTexts.h" line="58" />
      <source>Change the printing options</source>
      <translation>Die Druckoptionen ändern</translation>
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
      <source>French</source>
      <translation>Französisch</translation>
    </message>
    <message>
      <source>Spanish</source>
      <translation>Spanisch</translation>
    </message>
    <message>
      <source>Italian</source>
      <translation>Italienisch</translation>
    </message>
  </context>
</TS>