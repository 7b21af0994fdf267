// The statements of Lbc_Asiento.
#include "accounting/SentenciasAsiento.h"

#include "accounting/Lbc_Asiento_p.h"
#include "suitelib/ClsUtil.h"

namespace accounting::sentencias {

using detalle::numeroSQL;
using detalle::textoSQL;
using detalle::valorComoTexto;

namespace {

// Voucher type codes and business units are stored right-aligned to four characters.
QString alineado(const QString& codigo) { return suitelib::ClsUtil::compartido().AlinearDerecha(codigo.trimmed(), 4); }

}  // namespace

// The statement is fixed, so every call returns the same text and no value can change it.
QString ejercicios() { return QStringLiteral("SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO"); }

QString ejercicio(const base::Variante& periodo) {
    // numeroSQL checks the value before it is joined, so a Variante holding "2020" gives "PERIODO
    // = 2020", while one holding "20a" raises 13 and no statement is returned at all.
    return QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO = ") + numeroSQL(periodo);
}

QString ejerciciosAnteriores(const QString& queEjercicio) {
    // Unlike ejercicio, the text is not checked here: valorComoTexto writes back its numeric
    // value, so only that number reaches the statement.
    return QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO < ") + valorComoTexto(queEjercicio) +
           QStringLiteral(" ORDER BY PERIODO");
}

QString ultimoAjuste(int periodo) {
    // periodo is an int, so QString::number yields plain digits and needs no literal check; with
    // no ORDER BY, TOP 1 keeps whichever matching row the server returns first.
    return QStringLiteral("SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = ") + QString::number(periodo) +
           QStringLiteral(" AND EsAjuste = 1");
}

QString movimientosFuera(const QString& periodo, const QString& desde, const QString& hasta) {
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    // Both dates go through FechaSQL before being joined, while VAL(PERIODO) compares the column's
    // numeric value with the number valorComoTexto writes.
    const QString literalDesde = util.FechaSQL(desde);
    const QString literalHasta = util.FechaSQL(hasta);
    return QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE VAL(PERIODO) = ") + valorComoTexto(periodo) +
           QStringLiteral(" AND (FECHA <= ") + literalDesde + QStringLiteral(" OR FECHA >= ") + literalHasta +
           QStringLiteral(" )");
}

QString ultimoNumero(const base::Variante& mes, const QString& ejercicio, const QString& tipoReg) {
    // The month goes through numeroSQL, but the fiscal year is quoted as text. MAX over no
    // matching rows still returns one row, with NRO_ASIENTO Null.
    QString s = QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WHERE MES_OPERATIVO = ") +
                numeroSQL(mes) + QStringLiteral(" AND PERIODO = ") + textoSQL(ejercicio);
    // An empty register type accepts two stored forms, the fixed code or an empty TIPO_REG. Any
    // other type is placed as given, untrimmed.
    if (tipoReg.isEmpty()) {
        return s + QStringLiteral(" AND (TIPO_REG = ") + textoSQL(QChar(0xFF) + QStringLiteral("RS")) +
               QStringLiteral(" OR TIPO_REG = '') ");
    }
    return s + QStringLiteral(" AND TIPO_REG = ") + textoSQL(tipoReg) + u' ';
}

QString talonarios(const QString& tc, const QString& unidad) {
    // alineado trims before aligning, so "FA" and " FA " produce the same literal and match the
    // stored right-aligned form.
    QString s = QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = ") + textoSQL(alineado(tc));
    // A unit made only of blanks is not empty, so it still adds the condition, with an empty code
    // aligned to four.
    if (!unidad.isEmpty()) s += QStringLiteral(" AND UNEGOCIO = ") + textoSQL(alineado(unidad));
    return s + QStringLiteral(" ORDER BY TALONARIO ASC");
}

QString comprobante(const QString& tc) {
    return QStringLiteral("SELECT * FROM TA_COMPROBANTES WHERE CODIGO = ") + textoSQL(alineado(tc));
}

std::array<QString, 3> duplicados(const QString& subdiario, const QString& tc, const QString& sucursal,
                                  const QString& numero, const QString& letra, const QString& fecha,
                                  const QString& cuenta) {
    // sucursal and numero go in untrimmed and letra trimmed; the three statements share this
    // voucher part and narrow from journal and date to any journal.
    const QString tipo = textoSQL(alineado(tc));
    const QString voucher = QStringLiteral(" AND SUCURSAL = ") + textoSQL(sucursal) + QStringLiteral(" AND NUMERO = ") +
                            textoSQL(numero) + QStringLiteral(" AND LETRA = ") + textoSQL(letra.trimmed());
    const QString porCuenta = cuenta.trimmed().isEmpty() ? QString() : QStringLiteral(" AND CUENTA = ") + textoSQL(cuenta);
    // A blank date skips FechaSQL and is placed as a quoted empty text.
    const QString literalFecha =
        fecha.trimmed().isEmpty() ? textoSQL(QString()) : suitelib::ClsUtil::compartido().FechaSQL(fecha);
    const QString inicio = QStringLiteral("SELECT TOP 1 *  FROM MV_ASIENTOS WHERE ");
    return {
        inicio + QStringLiteral("TIPO_REG = ") + textoSQL(subdiario) + QStringLiteral(" AND  TC = ") + tipo + voucher +
            QStringLiteral(" and Fecha = ") + literalFecha + porCuenta,
        inicio + QStringLiteral("TIPO_REG = ") + textoSQL(subdiario) + QStringLiteral(" AND TC = ") + tipo + voucher +
            porCuenta,
        inicio + QStringLiteral("TC = ") + tipo + voucher + porCuenta,
    };
}

// ---- subsidiary-journal report ----

QString borrarAuxiliarSubdiarios(const QString& usuario) {
    // Both sides are trimmed, so a row stored as "USR1  " is deleted for the logged user " USR1".
    return QStringLiteral("DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = ") + textoSQL(usuario.trimmed());
}

QString asientosDelSubdiario(const QString& tipoSub, const QString& desde, const QString& hasta) {
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    const QString literalDesde = util.FechaSQL(desde);
    const QString literalHasta = util.FechaSQL(hasta);
    // DISTINCT over the three key columns yields one row per entry, however many lines it has, so
    // the report visits each entry once. Rows are ordered by month and number only, not by
    // Periodo.
    return QStringLiteral("SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS WHERE "
                          "RTRIM(LTRIM(TIPO_REG)) = ") +
           textoSQL(tipoSub.trimmed()) + QStringLiteral(" AND FECHA >= ") + literalDesde +
           QStringLiteral(" AND FECHA <= ") + literalHasta + QStringLiteral(" ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]");
}

// SELECT * gives the updatable recordset every column the report assigns, from Usuario to
// importe_H.
QString auxiliarSubdiarios() { return QStringLiteral("SELECT * FROM AUX_SUBDIARIOS"); }

QString lineasDelAsiento(const QString& tipoSub, const QString& numero, const QString& mes, const QString& periodo,
                         QChar lado) {
    // numero, mes and periodo arrive as texts read from the entry list, and numeroSQL checks each
    // one. ORDER BY CUENTA fixes the order in which debit and credit lines are paired row by row.
    return QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = ") + textoSQL(tipoSub.trimmed()) +
           QStringLiteral(" AND [NUMERO ASIENTO] = ") + numeroSQL(base::Variante(numero)) +
           QStringLiteral(" AND MES_OPERATIVO = ") + numeroSQL(base::Variante(mes)) +
           QStringLiteral(" AND RTRIM(LTRIM(PERIODO)) = ") + numeroSQL(base::Variante(periodo)) +
           QStringLiteral(" AND [DEBE-HABER] = ") + textoSQL(QString(lado)) + QStringLiteral(" ORDER BY CUENTA");
}

// ---- accounts and fixed assets ----

QString cuentaActiva(const QString& codigo) {
    // Unlike cuenta and datosAdicionales, the code is placed untrimmed, so padded input must match
    // the stored padding.
    return QStringLiteral("SELECT * FROM MA_CUENTAS WHERE CODIGO =") + textoSQL(codigo) +
           QStringLiteral(" AND DADA_DE_BAJA=0");
}

QString cuenta(const QString& codigo) {
    return QStringLiteral("SELECT * FROM MA_CUENTAS WHERE Codigo = ") + textoSQL(codigo.trimmed());
}

QString datosAdicionales(const QString& codigo) {
    return QStringLiteral("SELECT * FROM MA_CUENTASADIC WHERE Codigo = ") + textoSQL(codigo.trimmed());
}

// On an empty table, MAX returns one row with ELCODIGO Null.
QString ultimoBien() { return QStringLiteral("SELECT MAX(CODIGO) AS [ELCODIGO] FROM MA_BIENES"); }

QString ultimaNovedadBien(const QString& codigoBien) {
    // The code is trimmed and then checked as a number, so " 15 " is accepted and "B15" raises 13.
    return QStringLiteral("SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades WHERE CODIGO = ") +
           numeroSQL(base::Variante(codigoBien.trimmed()));
}

// ---- journal registration checks ----

QString comprobantesDelSubdiario(const QString& subdiario) {
    // Both the column and the argument are trimmed, so padding on either side does not prevent a
    // match.
    return QStringLiteral("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES WHERE RTRIM(LTRIM(SUBDIARIO)) = ") +
           textoSQL(subdiario.trimmed());
}

QString subdiariosDelComprobante(const QString& tipo) {
    // Here only the argument is trimmed, and TC is compared as stored.
    return QStringLiteral("SELECT TC FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC=") + textoSQL(tipo.trimmed());
}

QString resumenesDelSubdiario(const QString& subdiario, int periodo) {
    return QStringLiteral("SELECT * FROM MV_CONTROL_AS_RES WHERE RTRIM(LTRIM(SUBDIARIO)) = ") +
           textoSQL(subdiario.trimmed()) + QStringLiteral(" AND PERIODO = ") + QString::number(periodo);
}

QString resumen(const QString& subdiario, const QString& numero, const QString& mes, int periodo) {
    // numero is matched against the summary's ID, and mes against the month of FECHA_DESDE; both
    // are checked as numbers.
    return QStringLiteral("SELECT * FROM MV_CONTROL_AS_RES WHERE SUBDIARIO=") + textoSQL(subdiario.trimmed()) +
           QStringLiteral(" AND ID=") + numeroSQL(base::Variante(numero)) + QStringLiteral(" AND MONTH(FECHA_DESDE) = ") +
           numeroSQL(base::Variante(mes)) + QStringLiteral(" AND PERIODO = ") + QString::number(periodo);
}

namespace {

// The journal keeps voucher types right-aligned to four; a type typed trimmed matches both forms.
QString condicionTipo(const QString& tc) {
    // When the trimmed type already fills four characters, for example "FACT", both forms are
    // equal and one equality is enough; "FA" gives TC IN ('FA', its aligned form).
    const QString recortado = tc.trimmed();
    const QString alineadoA4 = alineado(recortado);
    if (alineadoA4 == recortado) return QStringLiteral("TC = ") + textoSQL(recortado);
    return QStringLiteral("TC IN (") + textoSQL(recortado) + QStringLiteral(", ") + textoSQL(alineadoA4) + u')';
}

QString condicionComprobante(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra) {
    // The result is a complete SELECT, and callers append further " AND" clauses to it.
    return QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE ") + condicionTipo(tc) + QStringLiteral(" AND SUCURSAL = ") +
           textoSQL(sucursal) + QStringLiteral(" AND NUMERO = ") + textoSQL(numero) + QStringLiteral(" AND LETRA = ") +
           textoSQL(letra.trimmed());
}

QString condicionProveedor(const std::optional<QString>& proveedor) {
    // With no provider, nothing is added; the leading space keeps the appended condition separated
    // from the statement before it.
    return proveedor ? QStringLiteral(" AND CABCUENTA = ") + textoSQL(proveedor->trimmed()) : QString();
}

}  // namespace

QString lineasDelComprobante(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                             const std::optional<QString>& proveedor) {
    return condicionComprobante(tc, sucursal, numero, letra) + condicionProveedor(proveedor);
}

QString lineasDelComprobanteEnAsiento(const QString& tc, const QString& sucursal, const QString& numero,
                                      const QString& letra, const QString& tipoReg, const QString& nroAsiento,
                                      const QString& mesOP, const QString& periodo,
                                      const std::optional<QString>& proveedor) {
    // nroAsiento and mesOP are trimmed here, and periodo is trimmed by numeroSQL itself. ESRESUMEN
    // = 0 keeps summary entries out.
    return condicionComprobante(tc, sucursal, numero, letra) + QStringLiteral(" AND [NUMERO ASIENTO] = ") +
           numeroSQL(base::Variante(nroAsiento.trimmed())) + QStringLiteral(" AND Periodo = ") +
           numeroSQL(base::Variante(periodo)) + QStringLiteral(" AND MES_OPERATIVO = ") +
           numeroSQL(base::Variante(mesOP.trimmed())) + QStringLiteral(" AND Tipo_Reg = ") + textoSQL(tipoReg) +
           QStringLiteral(" AND (ESRESUMEN = 0)") + condicionProveedor(proveedor);
}

}  // namespace accounting::sentencias
