// DB_Dll: one-call lookups (a column of the first matching row, existence, largest and
// smallest values) and the schema helpers.
#include "data/DB_Dll.h"

#include "data/DB_Dll_p.h"
#include "data/SentenciasBusqueda.h"
#include "platform/base/Pasos.h"
#include "platform/base/ValorNumerico.h"
#include "platform/ui/Interaccion.h"
#include "suitelib/ClsUtil.h"

namespace data {

using detalle::contiene;

namespace {

// Field values pass through the shared utility's ValorSinNulo before they are read as text.
base::Variante sinNulo(const base::Variante& v) { return suitelib::ClsUtil::compartido().ValorSinNulo(v); }

// The column read as a number; Empty when the recordset has no row.
base::Variante leerAgregado(ado::Connection& cn, const QString& sentencia, const char* columna) {
    ado::Recordset rs;
    // The text is opened as given, with no synonym rewrite or Oracle translation, unlike
    // AbrirRecordset. Nothing here catches errors, so a failure reaches the caller of BuscaMaximo,
    // BuscaMinimo or BuscaUltimoCodigo.
    rs.Open(sentencia, cn, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified);
    base::Variante resultado;
    if (!rs.BOF()) {
        rs.MoveFirst();
        // The column is read by the alias the sentence builders give it: "MAYOR" or "MENOR".
        resultado = base::Variante(base::valorNumerico(sinNulo(rs.Fields()[columna].Value()).aTexto()));
    }
    rs.Close();
    return resultado;
}

bool igualesSinBlancos(const base::Variante& a, const QString& b) {
    // Nulls, surrounding blanks and case are ignored. Example: " Clientes " matches "CLIENTES".
    return sinNulo(a).aTexto().trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

base::Decision DB_Dll::avisoAlOperador(const base::ErrorEjecucion& e) {
    // The operator's answer (abort, retry or ignore) becomes the step runner's decision.
    return suitelib::decisionDeRespuesta(ui::mensaje(detalle::sinClaves(e).descripcion(),
                       ui::estilo::AbortarReintentarIgnorar | ui::estilo::Critico,
                       QStringLiteral("Aviso al Operador")));
}

base::Variante DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                                  const QString& Campo, const base::Variante& Tipodato, const QString& Condicion,
                                  bool UsaTrim, bool IgnoraError) {
    QString sentencia;
    QString resultado;
    ado::Recordset rs;
    // The steps are: build the text, open it with ConvOracle true (synonyms and Oracle
    // translation), read the first row, close.
    base::ejecutarPasos(
        {
            [&] { sentencia = busqueda::sentenciaDatosTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion, UsaTrim); },
            [&] {
                AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly,
                               ado::adCmdUnspecified, true);
            },
            [&] {
                // Only the first row is read. With no row, resultado stays empty and an empty text
                // is returned.
                if (!rs.BOF()) resultado = sinNulo(rs.Fields()[CampoDevuelto].Value()).aTexto();
            },
            [&] { CierraRecordset(rs); },
        },
        [&](const base::ErrorEjecucion& e) {
            // With IgnoraError the failure is silent and the caller gets an empty text, as if
            // nothing matched.
            if (IgnoraError) {
                resultado.clear();
                return base::Decision::Salir;
            }
            return avisoAlOperador(e);
        });
    // The result is always text, even when the column holds a number.
    return base::Variante(resultado);
}

bool DB_Dll::existeEnTablaSobre(const ado::Connection& conexion, const QString& sentencia, ado::Recordset* Lrcs,
                                bool SoloLectura, bool traducir) {
    bool existe = false;
    ado::Recordset propio;
    std::vector<base::Paso> pasos;
    // Without Lrcs a private recordset is opened and closed again. With Lrcs, the caller's
    // recordset is left open on the first matching row.
    if (!Lrcs) {
        pasos = {
            [&] {
                // traducir decides whether the Oracle translation is applied to the text.
                propio.Open(traducir ? ORACLE_Dicc(sentencia) : sentencia, conexion, ado::adOpenForwardOnly,
                            ado::adLockReadOnly, ado::adCmdUnspecified);
            },
            [&] { existe = !propio.BOF(); },
            [&] { propio.Close(); },
        };
    } else {
        pasos = {
            [&] {
                if (Lrcs->State() != ado::adStateClosed) Lrcs->Close();
            },
            [&] {
                if (SoloLectura) {
                    Lrcs->Open(sentencia, conexion, ado::adOpenForwardOnly, ado::adLockReadOnly, ado::adCmdUnspecified);
                } else {
                    // The caller's own cursor and lock settings are kept, so a caller that set
                    // them before the call gets a recordset it can edit.
                    Lrcs->Open(sentencia, conexion, Lrcs->CursorType(), Lrcs->LockType(), ado::adCmdUnspecified);
                }
            },
            [&] { existe = !Lrcs->BOF(); },
        };
    }
    // Any failure asks the operator. existe stays false unless the BOF step ran.
    base::ejecutarPasos(pasos, [](const base::ErrorEjecucion& e) { return avisoAlOperador(e); });
    return existe;
}

bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                           ado::Recordset* Lrcs, const base::Variante& Tipodato, const QString& Condicion,
                           bool SoloLectura) {
    // The synonym rewrite happens here, and the Oracle translation later in existeEnTablaSobre,
    // both on this object's connection.
    const QString sentencia = SS_TSinonimos(busqueda::sentenciaExisteEnTabla(Tabla, ValorBuscado, Campo, Tipodato, Condicion));
    return existeEnTablaSobre(gCnn, sentencia, Lrcs, SoloLectura, true);
}

bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                             ado::Recordset* Lrcs, const base::Variante& Tipodato, const QString& Condicion,
                             bool SoloLectura) {
    // The text is used as built: no synonym rewrite and no Oracle translation.
    const QString sentencia = busqueda::sentenciaExisteEnTablaST(Tabla, ValorBuscado, Campo, Tipodato, Condicion);
    // Always on the company connection, whichever object is asked.
    return existeEnTablaSobre(compartido().gCnn, sentencia, Lrcs, SoloLectura, false);
}

base::Variante DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const base::Variante& /*Tipo*/,
                                   const base::Variante& Condicion) {
    // Tipo is ignored; only the table, the field and the condition shape the statement.
    return leerAgregado(gCnn, busqueda::sentenciaBuscaMaximo(QueTabla, QueCampo, Condicion), "MAYOR");
}

base::Variante DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const base::Variante& /*Tipo*/,
                                   const base::Variante& Condicion) {
    return leerAgregado(gCnn, busqueda::sentenciaBuscaMinimo(QueTabla, QueCampo, Condicion), "MENOR");
}

base::Variante DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo,
                                         const base::Variante& /*Tipo*/, const QString& Condicion) {
    // Reads the "MAYOR" column like BuscaMaximo; only the sentence builder differs.
    return leerAgregado(gCnn, busqueda::sentenciaBuscaUltimoCodigo(QueTabla, QueCampo, Condicion), "MAYOR");
}

// ---- Schema ----

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    // Every table in the schema list is scanned, and salirDePasos stops both the loop and the
    // remaining steps at the first match.
    bool existe = false;
    ado::Recordset lista;
    base::ejecutarPasos(
        {
            [&] { lista = gCnn.OpenSchema(ado::adSchemaTables); },
            [&] {
                for (; !lista.adoEOF(); lista.MoveNext()) {
                    if (igualesSinBlancos(lista.Fields()["TABLE_NAME"].Value(), Tabla)) {
                        existe = true;
                        base::salirDePasos();
                    }
                }
            },
        },
        [](const base::ErrorEjecucion& e) {
            // Errors go to the shared object's log dialog under "VerificaCampos", whichever object
            // was asked.
            return suitelib::decisionDeRespuesta(compartido().TratamientoErrores(e, 18, QStringLiteral("VerificaCampos")));
        });
    return existe;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    // When the shared object's provider contains "ORACLE", the column is reported present without
    // any check.
    if (contiene(compartido().gProveedor, "ORACLE")) return true;
    bool existe = false;
    ado::Recordset lista;
    base::ejecutarPasos(
        {
            [&] {
                // The restrictions are catalog, schema, table and column. The loop below still
                // compares each column name itself.
                lista = gCnn.OpenSchema(ado::adSchemaColumns, {base::Variante(gDBName), base::Variante(QString()),
                                                               base::Variante(Tabla), base::Variante(QString())});
            },
            [&] {
                for (; !lista.adoEOF(); lista.MoveNext()) {
                    if (igualesSinBlancos(lista.Fields()["COLUMN_NAME"].Value(), Campo)) {
                        existe = true;
                        base::salirDePasos();
                    }
                }
            },
        },
        [](const base::ErrorEjecucion& e) {
            return suitelib::decisionDeRespuesta(compartido().TratamientoErrores(e, 18, QStringLiteral("VerificaCampos")));
        });
    return existe;
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const base::Variante& ValorDefault) {
    // The checks short-circuit: ExisteCampoDB is not run when the table is missing, and the column
    // is added only when the table exists, the column doesn't and Agregar is true.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar) {
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    }
    // The answer is true whatever happened above.
    return true;
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const base::Variante& ValorDefault) {
    QString sentencia;
    // Per its header, EjecutaConsultaSQL never raises, so this handler covers failures while the
    // statement is built.
    base::ejecutarPasos(
        {
            [&] { sentencia = busqueda::sentenciaAddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault); },
            [&] { EjecutaConsultaSQL(sentencia); },
        },
        [](const base::ErrorEjecucion& e) {
            return suitelib::decisionDeRespuesta(compartido().TratamientoErrores(e, 18, QStringLiteral("errAddField")));
        });
}

}  // namespace data
