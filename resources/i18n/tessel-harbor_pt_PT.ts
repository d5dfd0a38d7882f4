<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>CopyWorker</name>
    <message>
        <source>Elapsed time: %1 minutes</source>
        <translation>Tempo decorrido: %1 minutos</translation>
    </message>
    <message>
        <source>Failed to create destination directory:</source>
        <translation>Não foi possível criar a pasta de destino:</translation>
    </message>
    <message>
        <source>Failed to remove existing file:</source>
        <translation>Não foi possível remover o ficheiro existente:</translation>
    </message>
    <message>
        <source>Files: %1 (%2) in %3 directories</source>
        <translation>Ficheiros: %1 (%2) em %3 pastas</translation>
    </message>
    <message>
        <source>Not enought free space on destination drive</source>
        <translation>Espaço livre insuficiente na unidade de destino</translation>
    </message>
    <message>
        <source>Source directory does not exist:</source>
        <translation>A pasta de origem não existe:</translation>
    </message>
    <message>
        <source>Terminated by User</source>
        <translation>Terminado pelo utilizador</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
    <message>
        <source>Failed to flush the destination drive:</source>
        <translation>Não foi possível esvaziar a cache da unidade de destino:</translation>
    </message>
    <message>
        <source>Files that could not be copied: %1</source>
        <translation>Ficheiros que não foi possível copiar: %1</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>e mais %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>A new version (%1) is available! Download from: %2</source>
        <translation>Está disponível uma nova versão (%1)! Transfira-a de: %2</translation>
    </message>
    <message>
        <source>Are you sure you want to restore archive:</source>
        <translation>Tem a certeza de que pretende restaurar o arquivo:</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Cópia de segurança</translation>
    </message>
    <message>
        <source>Backup Drive:</source>
        <translation>Unidade de cópia de segurança:</translation>
    </message>
    <message>
        <source>Backup Notification</source>
        <translation>Notificação de cópia de segurança</translation>
    </message>
    <message>
        <source>Tessel-Harbor</source>
        <translation>Tessel-Harbor</translation>
    </message>
    <message>
        <source>Copy completed successfully</source>
        <translation>Cópia concluída com êxito</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar para a área de transferência</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Erro:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Please select the destination drive</source>
        <translation>Selecione a unidade de destino</translation>
    </message>
    <message>
        <source>Processing... (%1 / %2)</source>
        <translation>A processar... (%1 / %2)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Select backup drive</source>
        <translation>Selecionar unidade de cópia de segurança</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>User Directory:</source>
        <translation>Pasta do utilizador:</translation>
    </message>
    <message>
        <source>Verifying... %1</source>
        <translation>A verificar... %1</translation>
    </message>
    <message>
        <source>Welcome to Tessel-Harbor</source>
        <translation>Bem-vindo ao Tessel-Harbor</translation>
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
        <translation>Tem a certeza de que pretende eliminar %1 e todo o seu conteúdo? Isto pode demorar um momento.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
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
        <translation>Substituir ficheiros</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Select backup archive</source>
        <translation>Selecionar arquivo de cópia de segurança</translation>
    </message>
</context>
<context>
    <name>selectdrive</name>
    <message>
        <source>Select backup drive</source>
        <translation>Selecionar unidade de cópia de segurança</translation>
    </message>
</context>
<context>
    <name>selectsettings</name>
    <message>
        <source>Backup count to keep:</source>
        <translation>Número de cópias de segurança a manter:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
</context>
</TS>
