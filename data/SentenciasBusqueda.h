// The statements of DB_Dll's one-call lookups and schema helpers, built from fixed fragments.
#pragma once

#include "platform/base/Variante.h"

#include <QString>

namespace data::busqueda {

// Tipodato: 8 text, 7 date, 3/4/5 numbers (the value's leading number), anything else as given.
// A searched text goes in with its quotes doubled: it stays one literal. A date or any other
// kind is a fragment of SQL the caller wrote, like Condicion, and goes in as given.
QString sentenciaDatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                            const base::Variante& Tipodato, const QString& Condicion, bool UsaTrim);
QString sentenciaExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                               const base::Variante& Tipodato, const QString& Condicion);
QString sentenciaExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                                 const base::Variante& Tipodato, const QString& Condicion);

// Condicion Empty means not given.
QString sentenciaBuscaMaximo(const QString& QueTabla, const QString& QueCampo, const base::Variante& Condicion);
QString sentenciaBuscaMinimo(const QString& QueTabla, const QString& QueCampo, const base::Variante& Condicion);
QString sentenciaBuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const QString& Condicion);

// ValorDefault Empty means no default constraint.
QString sentenciaAddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                          const base::Variante& ValorDefault);

}  // namespace data::busqueda
