<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CopyWorker</name>
    <message>
        <source>Elapsed time: %1 minutes</source>
        <translation>Verstrichene Zeit: %1 Minuten</translation>
    </message>
    <message>
        <source>Failed to create destination directory:</source>
        <translation>Zielverzeichnis konnte nicht erstellt werden:</translation>
    </message>
    <message>
        <source>Failed to remove existing file:</source>
        <translation>Vorhandene Datei konnte nicht entfernt werden:</translation>
    </message>
    <message>
        <source>Files: %1 (%2) in %3 directories</source>
        <translation>Dateien: %1 (%2) in %3 Verzeichnissen</translation>
    </message>
    <message>
        <source>Not enought free space on destination drive</source>
        <translation>Nicht genügend freier Speicherplatz auf dem Ziellaufwerk</translation>
    </message>
    <message>
        <source>Source directory does not exist:</source>
        <translation>Quellverzeichnis existiert nicht:</translation>
    </message>
    <message>
        <source>Terminated by User</source>
        <translation>Vom Benutzer abgebrochen</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Failed to flush the destination drive:</source>
        <translation>Die Puffer des Ziellaufwerks konnten nicht geleert werden:</translation>
    </message>
    <message>
        <source>Files that could not be copied: %1</source>
        <translation>Dateien, die nicht kopiert werden konnten: %1</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>A new version (%1) is available! Download from: %2</source>
        <translation>Eine neue Version (%1) ist verfügbar! Herunterladen von: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to restore archive:</source>
        <translation>Möchten Sie folgendes Archiv wirklich wiederherstellen:</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Backup Drive:</source>
        <translation>Sicherungslaufwerk:</translation>
    </message>
    <message>
        <source>Backup Notification</source>
        <translation>Sicherungsbenachrichtigung</translation>
    </message>
    <message>
        <source>Tessel-Harbor</source>
        <translation>Tessel-Harbor</translation>
    </message>
    <message>
        <source>Copy completed successfully</source>
        <translation>Kopie erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Please select the destination drive</source>
        <translation>Bitte wählen Sie das Ziellaufwerk aus</translation>
    </message>
    <message>
        <source>Processing... (%1 / %2)</source>
        <translation>Verarbeitung... (%1 / %2)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Select backup drive</source>
        <translation>Sicherungslaufwerk auswählen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>User Directory:</source>
        <translation>Benutzerverzeichnis:</translation>
    </message>
    <message>
        <source>Verifying... %1</source>
        <translation>Überprüfung... %1</translation>
    </message>
    <message>
        <source>Welcome to Tessel-Harbor</source>
        <translation>Willkommen bei Tessel-Harbor</translation>
    </message>
    <message>
        <source>on</source>
        <translation>von</translation>
    </message>
</context>
<context>
    <name>selectbackup</name>
    <message>
        <source>Are you sure you want to delete %1 and all its contents? This may take a moment.</source>
        <translation>Möchten Sie %1 und den gesamten Inhalt wirklich löschen? Dies kann einen Moment dauern.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Overwrite files</source>
        <translation>Dateien überschreiben</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Select backup archive</source>
        <translation>Sicherungsarchiv auswählen</translation>
    </message>
</context>
<context>
    <name>selectdrive</name>
    <message>
        <source>Select backup drive</source>
        <translation>Sicherungslaufwerk auswählen</translation>
    </message>
</context>
<context>
    <name>selectsettings</name>
    <message>
        <source>Backup count to keep:</source>
        <translation>Anzahl aufzubewahrender Sicherungen:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
</TS>
