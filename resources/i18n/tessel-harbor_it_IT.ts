<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>CopyWorker</name>
    <message>
        <source>Elapsed time: %1 minutes</source>
        <translation>Tempo trascorso: %1 minuti</translation>
    </message>
    <message>
        <source>Failed to create destination directory:</source>
        <translation>Impossibile creare la cartella di destinazione:</translation>
    </message>
    <message>
        <source>Failed to remove existing file:</source>
        <translation>Impossibile rimuovere il file esistente:</translation>
    </message>
    <message>
        <source>Files: %1 (%2) in %3 directories</source>
        <translation>File: %1 (%2) in %3 cartelle</translation>
    </message>
    <message>
        <source>Not enought free space on destination drive</source>
        <translation>Spazio libero insufficiente sull&apos;unità di destinazione</translation>
    </message>
    <message>
        <source>Source directory does not exist:</source>
        <translation>La cartella di origine non esiste:</translation>
    </message>
    <message>
        <source>Terminated by User</source>
        <translation>Interrotto dall&apos;utente</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Errore sconosciuto</translation>
    </message>
    <message>
        <source>Failed to flush the destination drive:</source>
        <translation>Impossibile svuotare la cache dell&apos;unità di destinazione:</translation>
    </message>
    <message>
        <source>Files that could not be copied: %1</source>
        <translation>File che non è stato possibile copiare: %1</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>e altri %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>A new version (%1) is available! Download from: %2</source>
        <translation>È disponibile una nuova versione (%1)! Scaricala da: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to restore archive:</source>
        <translation>Sei sicuro di voler ripristinare l&apos;archivio:</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Backup Drive:</source>
        <translation>Unità di backup:</translation>
    </message>
    <message>
        <source>Backup Notification</source>
        <translation>Notifica di backup</translation>
    </message>
    <message>
        <source>Tessel-Harbor</source>
        <translation>Tessel-Harbor</translation>
    </message>
    <message>
        <source>Copy completed successfully</source>
        <translation>Copia completata con successo</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copia negli appunti</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Errore:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Please select the destination drive</source>
        <translation>Seleziona l&apos;unità di destinazione</translation>
    </message>
    <message>
        <source>Processing... (%1 / %2)</source>
        <translation>Elaborazione... (%1 / %2)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Select backup drive</source>
        <translation>Seleziona l&apos;unità di backup</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>User Directory:</source>
        <translation>Cartella utente:</translation>
    </message>
    <message>
        <source>Verifying... %1</source>
        <translation>Verifica... %1</translation>
    </message>
    <message>
        <source>Welcome to Tessel-Harbor</source>
        <translation>Benvenuto in Tessel-Harbor</translation>
    </message>
    <message>
        <source>on</source>
        <translation>su</translation>
    </message>
</context>
<context>
    <name>selectbackup</name>
    <message>
        <source>Are you sure you want to delete %1 and all its contents? This may take a moment.</source>
        <translation>Sei sicuro di voler eliminare %1 e tutto il suo contenuto? L&apos;operazione potrebbe richiedere qualche istante.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>Esplora</translation>
    </message>
    <message>
        <source>Overwrite files</source>
        <translation>Sovrascrivi i file</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Select backup archive</source>
        <translation>Seleziona l&apos;archivio di backup</translation>
    </message>
</context>
<context>
    <name>selectdrive</name>
    <message>
        <source>Select backup drive</source>
        <translation>Seleziona l&apos;unità di backup</translation>
    </message>
</context>
<context>
    <name>selectsettings</name>
    <message>
        <source>Backup count to keep:</source>
        <translation>Numero di backup da conservare:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
</context>
</TS>
