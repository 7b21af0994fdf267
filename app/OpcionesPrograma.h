// OpcionesPrograma: what the program's arguments ask for: the session's command-line
// text and the options after it.
#pragma once

#include <QString>
#include <QStringList>

struct OpcionesPrograma {
    // The arguments before the first option ("--..."), joined by blanks.
    QString lineaComandos;
    // --captura FILE.png: render the loaded screen to that file and end.
    QString archivoCaptura;
    // --vista NAME (with --captura): the tab or the command's window captured.
    QString vista;
    bool ayuda = false;
    // Not empty when the arguments cannot be understood.
    QString error;

    // args: the program's arguments without the program name.
    static OpcionesPrograma leer(const QStringList& args);
    static QString uso();
};
