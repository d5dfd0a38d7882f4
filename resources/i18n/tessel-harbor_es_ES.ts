<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CopyWorker</name>
    <message>
        <source>Elapsed time: %1 minutes</source>
        <translation>Tiempo transcurrido: %1 minutos</translation>
    </message>
    <message>
        <source>Failed to create destination directory:</source>
        <translation>No se pudo crear el directorio de destino:</translation>
    </message>
    <message>
        <source>Failed to remove existing file:</source>
        <translation>No se pudo eliminar el archivo existente:</translation>
    </message>
    <message>
        <source>Files: %1 (%2) in %3 directories</source>
        <translation>Archivos: %1 (%2) en %3 directorios</translation>
    </message>
    <message>
        <source>Not enought free space on destination drive</source>
        <translation>No hay suficiente espacio libre en la unidad de destino</translation>
    </message>
    <message>
        <source>Source directory does not exist:</source>
        <translation>El directorio de origen no existe:</translation>
    </message>
    <message>
        <source>Terminated by User</source>
        <translation>Cancelado por el usuario</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>Failed to flush the destination drive:</source>
        <translation>No se pudo vaciar la caché de la unidad de destino:</translation>
    </message>
    <message>
        <source>Files that could not be copied: %1</source>
        <translation>Archivos que no se pudieron copiar: %1</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>y %1 más</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>A new version (%1) is available! Download from: %2</source>
        <translation>¡Hay una nueva versión (%1) disponible! Descárguela desde: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to restore archive:</source>
        <translation>¿Está seguro de que desea restaurar la copia de seguridad:</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>Backup Drive:</source>
        <translation>Unidad de copia de seguridad:</translation>
    </message>
    <message>
        <source>Backup Notification</source>
        <translation>Notificación de copia de seguridad</translation>
    </message>
    <message>
        <source>Tessel-Harbor</source>
        <translation>Tessel-Harbor</translation>
    </message>
    <message>
        <source>Copy completed successfully</source>
        <translation>Copia realizada correctamente</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Error:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Please select the destination drive</source>
        <translation>Seleccione la unidad de destino</translation>
    </message>
    <message>
        <source>Processing... (%1 / %2)</source>
        <translation>Procesando... (%1 / %2)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Select backup drive</source>
        <translation>Seleccionar unidad de copia de seguridad</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>User Directory:</source>
        <translation>Directorio de usuario:</translation>
    </message>
    <message>
        <source>Verifying... %1</source>
        <translation>Verificando... %1</translation>
    </message>
    <message>
        <source>Welcome to Tessel-Harbor</source>
        <translation>Bienvenido a Tessel-Harbor</translation>
    </message>
    <message>
        <source>on</source>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>selectbackup</name>
    <message>
        <source>Are you sure you want to delete %1 and all its contents? This may take a moment.</source>
        <translation>¿Está seguro de que desea eliminar %1 y todo su contenido? Esto puede tardar un momento.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Explore</source>
        <translation>Explorar</translation>
    </message>
    <message>
        <source>Overwrite files</source>
        <translation>Sobrescribir archivos</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Select backup archive</source>
        <translation>Seleccionar copia de seguridad</translation>
    </message>
</context>
<context>
    <name>selectdrive</name>
    <message>
        <source>Select backup drive</source>
        <translation>Seleccionar unidad de copia de seguridad</translation>
    </message>
</context>
<context>
    <name>selectsettings</name>
    <message>
        <source>Backup count to keep:</source>
        <translation>Número de copias de seguridad que conservar:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
</context>
</TS>
