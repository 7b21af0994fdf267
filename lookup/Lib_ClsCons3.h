// Lib_ClsCons3: the lookup query builder. Composes a bounded SELECT for a table (from
// a query mask or from the table's own columns), shows it in the list lookup and
// hands back the chosen row's values. Also shows fixed lists of options.
#pragma once

#include "lookup/Coleccion.h"
#include "platform/base/Variante.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace lookup {

class Lib_ClsCons3 {
public:
    // Reads its configuration ("Stk_Nivel1".."Stk_Nivel4", "MostrarStockenConsultas",
    // "UsaConsultaLike") through the shared database connection.
    Lib_ClsCons3();
    ~Lib_ClsCons3();
    Lib_ClsCons3(const Lib_ClsCons3&) = delete;
    Lib_ClsCons3& operator=(const Lib_ClsCons3&) = delete;

    // The process-wide builder, created on first use (after the connection is open).
    // The start-up sets its gConnString, gUsarMascarasConsultas and gRutaMascaraConsultas.
    static Lib_ClsCons3& compartido();

    // Public members, in the suite's order.
    base::Variante StkNivel1;
    base::Variante StkNivel2;
    base::Variante StkNivel3;
    base::Variante StkNivel4;
    QString MuestraStock;
    Coleccion CmpsDevueltos = QStringList();  // not used by the builder itself
    Coleccion Valores = QStringList();
    Coleccion Cantidades;
    bool Checks = false;                      // next lookup is multiple choice
    base::Variante ValorDevuelto;
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    QString CampoDevuelto;
    // The list opens on the row whose CampoDevuelto holds this value (the code the caller's
    // field holds); cleared by each lookup.
    QString ValorInicial;

    // Shows the lookup of a table (or of a full statement) modally. Set CampoDevuelto
    // (and Checks, UsaCantidades) before; read ValorDevuelto, Valores and Cantidades
    // after. Where is rewritten to " (" + Where + ") " in the caller's variable, an empty
    // CampoBusqueda receives the search column, and the caller's CmpsDevueltos is
    // emptied and set to none. TreeView true shows the codes as a tree instead of a list.
    void ConsultaSearch(const QString& SQL, Coleccion& CmpsDevueltos, QString& Clave, QString& CampoBusqueda,
                        QString& Where, QString& SentenciaOpcional, bool& TreeView, QString& ValoresDefault);

    // The statement a lookup shows (its first five steps, Where and CampoBusqueda
    // rewritten as ConsultaSearch does); nothing when the lookup ends with the
    // "Debe configurar la consulta para esta tabla" message.
    std::optional<QString> ArmarSentencia(const QString& SQL, QString& CampoBusqueda, QString& Where,
                                          const QString& SentenciaOpcional);

    // A list of options to pick one from; returns the chosen text ("" after Cancelar).
    QString MenuOpciones(const QString& Titulo, const QStringList& Opc);
    // A list of options to check; each option starts with its initial mark ("1" checked).
    // The texts of the checked rows end in Valores. Returns 0.
    int CheckOpciones(const QString& Titulo, const Coleccion& CmpsDevueltos, const QStringList& Opc);

private:
    QString ComposicionComun(const QString& SQL, QString& CampoBusqueda, const QString& Where,
                             const QString& SentenciaOpcional, long long limite);
    void mostrarOpciones(const QString& Titulo, const QStringList& Opc, bool marcas, QString* elegido);

    bool usaConsultaLike_ = false;
};

}  // namespace lookup
