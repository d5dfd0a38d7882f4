<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CopyWorker</name>
    <message>
        <source>Elapsed time: %1 minutes</source>
        <translation>Temps écoulé : %1 minutes</translation>
    </message>
    <message>
        <source>Failed to create destination directory:</source>
        <translation>Impossible de créer le dossier de destination :</translation>
    </message>
    <message>
        <source>Failed to remove existing file:</source>
        <translation>Impossible de supprimer le fichier existant :</translation>
    </message>
    <message>
        <source>Files: %1 (%2) in %3 directories</source>
        <translation>Fichiers : %1 (%2) dans %3 dossiers</translation>
    </message>
    <message>
        <source>Not enought free space on destination drive</source>
        <translation>Espace libre insuffisant sur le lecteur de destination</translation>
    </message>
    <message>
        <source>Source directory does not exist:</source>
        <translation>Le dossier source n&apos;existe pas :</translation>
    </message>
    <message>
        <source>Terminated by User</source>
        <translation>Interrompu par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Failed to flush the destination drive:</source>
        <translation>Impossible de vider les tampons du lecteur de destination :</translation>
    </message>
    <message>
        <source>Files that could not be copied: %1</source>
        <translation>Fichiers qui n&apos;ont pas pu être copiés : %1</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 autres</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>A new version (%1) is available! Download from: %2</source>
        <translation>Une nouvelle version (%1) est disponible ! Téléchargez-la depuis : %2</translation>
    </message>
    <message>
        <source>Are you sure you want to restore archive:</source>
        <translation>Voulez-vous vraiment restaurer l&apos;archive :</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message>
        <source>Backup Drive:</source>
        <translation>Lecteur de sauvegarde :</translation>
    </message>
    <message>
        <source>Backup Notification</source>
        <translation>Notification de sauvegarde</translation>
    </message>
    <message>
        <source>Tessel-Harbor</source>
        <translation>Tessel-Harbor</translation>
    </message>
    <message>
        <source>Copy completed successfully</source>
        <translation>La copie a été effectuée avec succès</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Erreur :</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Please select the destination drive</source>
        <translation>Veuillez sélectionner le lecteur de destination</translation>
    </message>
    <message>
        <source>Processing... (%1 / %2)</source>
        <translation>Traitement... (%1 / %2)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Select backup drive</source>
        <translation>Sélectionner le lecteur de sauvegarde</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>User Directory:</source>
        <translation>Dossier utilisateur :</translation>
    </message>
    <message>
        <source>Verifying... %1</source>
        <translation>Vérification... %1</translation>
    </message>
    <message>
        <source>Welcome to Tessel-Harbor</source>
        <translation>Bienvenue dans Tessel-Harbor</translation>
    </message>
    <message>
        <source>on</source>
        <translation>sur</translation>
    </message>
</context>
<context>
    <name>selectbackup</name>
    <message>
        <source>Are you sure you want to delete %1 and all its contents? This may take a moment.</source>
        <translation>Voulez-vous vraiment supprimer %1 et tout son contenu ? Cela peut prendre un moment.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>Explorer</translation>
    </message>
    <message>
        <source>Overwrite files</source>
        <translation>Écraser les fichiers</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Select backup archive</source>
        <translation>Sélectionner l&apos;archive de sauvegarde</translation>
    </message>
</context>
<context>
    <name>selectdrive</name>
    <message>
        <source>Select backup drive</source>
        <translation>Sélectionner le lecteur de sauvegarde</translation>
    </message>
</context>
<context>
    <name>selectsettings</name>
    <message>
        <source>Backup count to keep:</source>
        <translation>Nombre de sauvegardes à conserver :</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
</context>
</TS>
