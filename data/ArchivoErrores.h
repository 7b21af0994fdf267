// The error log OXERR.LOG: where it lives, how a line reads, and appending one.
#pragma once

#include <QDateTime>
#include <QString>

namespace data::registro {

// The log file: archivoErrores when set, otherwise OXERR.LOG in the application folder.
// The folder gets a "/" unless it already ends with "/" or "\". An empty folder means
// the program folder of ClsEntorno (the executable's folder unless the start-up set one).
QString rutaArchivoErrores(const QString& archivoErrores, const QString& carpetaAplicacion = {});

// The word logged for a message-box answer: Reintentar, Ignorar, Abortar, Cancelar, Sí, No;
// empty for OK and anything else.
QString palabraRespuesta(int respuesta);

// One log line, CR LF included:
// "mm-dd-yyyy hh:mm:ss Rutina: [- rutina] Mensaje <mensaje> Respondió : <answer word>".
QString lineaArchivoErrores(const QDateTime& momento, const QString& rutina, const QString& mensaje,
                            int respuesta);

// Appends the line in Windows-1252, the code page the suite's tools read the log in.
// Returns false when the file could not be written; the log then keeps no part of the line.
bool anexarArchivoErrores(const QString& ruta, const QString& linea);

}  // namespace data::registro
