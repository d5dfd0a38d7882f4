<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>CopyWorker</name>
    <message>
        <source>Elapsed time: %1 minutes</source>
        <translation>Verstreken tijd: %1 minuten</translation>
    </message>
    <message>
        <source>Failed to create destination directory:</source>
        <translation>Kan de doelmap niet aanmaken:</translation>
    </message>
    <message>
        <source>Failed to remove existing file:</source>
        <translation>Kan het bestaande bestand niet verwijderen:</translation>
    </message>
    <message>
        <source>Files: %1 (%2) in %3 directories</source>
        <translation>Bestanden: %1 (%2) in %3 mappen</translation>
    </message>
    <message>
        <source>Not enought free space on destination drive</source>
        <translation>Onvoldoende vrije ruimte op het doelstation</translation>
    </message>
    <message>
        <source>Source directory does not exist:</source>
        <translation>De bronmap bestaat niet:</translation>
    </message>
    <message>
        <source>Terminated by User</source>
        <translation>Afgebroken door de gebruiker</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Onbekende fout</translation>
    </message>
    <message>
        <source>Failed to flush the destination drive:</source>
        <translation>Kan de buffers van het doelstation niet wegschrijven:</translation>
    </message>
    <message>
        <source>Files that could not be copied: %1</source>
        <translation>Bestanden die niet gekopieerd konden worden: %1</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>en nog %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>A new version (%1) is available! Download from: %2</source>
        <translation>Er is een nieuwe versie (%1) beschikbaar! Downloaden via: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to restore archive:</source>
        <translation>Weet u zeker dat u dit archief wilt herstellen:</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Back-up</translation>
    </message>
    <message>
        <source>Backup Drive:</source>
        <translation>Back-upstation:</translation>
    </message>
    <message>
        <source>Backup Notification</source>
        <translation>Back-upmelding</translation>
    </message>
    <message>
        <source>Tessel-Harbor</source>
        <translation>Tessel-Harbor</translation>
    </message>
    <message>
        <source>Copy completed successfully</source>
        <translation>Kopie succesvol voltooid</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Naar klembord kopiëren</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Fout:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Please select the destination drive</source>
        <translation>Selecteer het doelstation</translation>
    </message>
    <message>
        <source>Processing... (%1 / %2)</source>
        <translation>Verwerking... (%1 / %2)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Select backup drive</source>
        <translation>Back-upstation selecteren</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>User Directory:</source>
        <translation>Gebruikersmap:</translation>
    </message>
    <message>
        <source>Verifying... %1</source>
        <translation>Controleren... %1</translation>
    </message>
    <message>
        <source>Welcome to Tessel-Harbor</source>
        <translation>Welkom bij Tessel-Harbor</translation>
    </message>
    <message>
        <source>on</source>
        <translation>van</translation>
    </message>
</context>
<context>
    <name>selectbackup</name>
    <message>
        <source>Are you sure you want to delete %1 and all its contents? This may take a moment.</source>
        <translation>Weet u zeker dat u %1 en de volledige inhoud wilt verwijderen? Dit kan even duren.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>Verkennen</translation>
    </message>
    <message>
        <source>Overwrite files</source>
        <translation>Bestanden overschrijven</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Select backup archive</source>
        <translation>Back-uparchief selecteren</translation>
    </message>
</context>
<context>
    <name>selectdrive</name>
    <message>
        <source>Select backup drive</source>
        <translation>Back-upstation selecteren</translation>
    </message>
</context>
<context>
    <name>selectsettings</name>
    <message>
        <source>Backup count to keep:</source>
        <translation>Aantal te bewaren back-ups:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
</context>
</TS>
