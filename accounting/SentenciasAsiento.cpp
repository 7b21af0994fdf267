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

QString ejercicios() { return QStringLiteral("SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO"); }

QString ejercicio(const base::Variante& periodo) {
    return QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO = ") + numeroSQL(periodo);
}

QString ejerciciosAnteriores(const QString& queEjercicio) {
    return QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO < ") + valorComoTexto(queEjercicio) +
           QStringLiteral(" ORDER BY PERIODO");
}

QString ultimoAjuste(int periodo) {
    return QStringLiteral("SELECT top 1  * FROM MV_ASIENTOS WHERE PERIODO = ") + QString::number(periodo) +
           QStringLiteral(" AND EsAjuste = 1");
}

QString movimientosFuera(const QString& periodo, const QString& desde, const QString& hasta) {
    const suitelib::ClsUtil& util = suitelib::ClsUtil::compartido();
    const QString literalDesde = util.FechaSQL(desde);
    const QString literalHasta = util.FechaSQL(hasta);
    return QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE VAL(PERIODO) = ") + valorComoTexto(periodo) +
           QStringLiteral(" AND (FECHA <= ") + literalDesde + QStringLiteral(" OR FECHA >= ") + literalHasta +
           QStringLiteral(" )");
}

QString ultimoNumero(const base::Variante& mes, const QString& ejercicio, const QString& tipoReg) {
    QString s = QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WHERE MES_OPERATIVO = ") +
                numeroSQL(mes) + QStringLiteral(" AND PERIODO = ") + textoSQL(ejercicio);
    if (tipoReg.isEmpty()) {
        return s + QStringLiteral(" AND (TIPO_REG = ") + textoSQL(QChar(0xFF) + QStringLiteral("RS")) +
               QStringLiteral(" OR TIPO_REG = '') ");
    }
    return s + QStringLiteral(" AND TIPO_REG = ") + textoSQL(tipoReg) + u' ';
}

QString talonarios(const QString& tc, const QString& unidad) {
    QString s = QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = ") + textoSQL(alineado(tc));
    if (!unidad.isEmpty()) s += QStringLiteral(" AND UNEGOCIO = ") + textoSQL(alineado(unidad));
    return s + QStringLiteral(" ORDER BY TALONARIO ASC");
}

QString comprobante(const QString& tc) {
    return QStringLiteral("SELECT * FROM TA_COMPROBANTES WHERE CODIGO = ") + textoSQL(alineado(tc));
}

std::array<QString, 3> duplicados(const QString& subdiario, const QString& tc, const QString& sucursal,
                                  const QString& numero, const QString& letra, const QString& fecha,
                                  const QString& cuenta) {
    const QString tipo = textoSQL(alineado(tc));
    const QString voucher = QStringLiteral(" AND SUCURSAL = ") + textoSQL(sucursal) + QStringLiteral(" AND NUMERO = ") +
                            textoSQL(numero) + QStringLiteral(" AND LETRA = ") + textoSQL(letra.trimmed());
    const QString porCuenta = cuenta.trimmed().isEmpty() ? QString() : QStringLiteral(" AND CUENTA = ") + textoSQL(cuenta);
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

}  // namespace accounting::sentencias
