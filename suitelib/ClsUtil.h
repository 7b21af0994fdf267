// ClsUtil: the suite utility library's text and value helpers and its run-time error dialog.
#pragma once

#include "platform/base/ErrorEjecucion.h"
#include "platform/base/Moneda.h"
#include "platform/base/Variante.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace suitelib {

class ClsUtil {
public:
    // Created once on first use and shared.
    static ClsUtil& compartido();

    // The value with Null made empty text; any other value unchanged.
    base::Variante ValorSinNulo(const base::Variante& valor) const;

    // The text without every occurrence of c1 (and of c2, c3 when given).
    QString QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2 = {},
                             const QString& c3 = {}) const;
    // Every occurrence of buscar replaced by reemplazo.
    QString Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo) const;
    QString ReemplazarNombre(const QString& texto, const QString& buscar, const QString& reemplazo) const;

    // Width of account and point-of-sale codes wherever they are stored right-aligned.
    static constexpr int AnchoCodigo = 20;
    QString AlinearDerecha(const QString& texto, int ancho = AnchoCodigo) const;
    QString AjustarAncho(const QString& texto, int ancho) const;
    QString Truncar(const QString& texto, int ancho) const;

    base::Moneda TextoAMoneda(const QString& texto) const;
    std::int16_t TextoAEntero(const QString& texto) const;
    int CantidadPalabras(const QString& texto) const;
    QString FechaSQL(const QString& fecha) const;
    QString RutaConBarra(const QString& carpeta) const;

    void PrepararFormulario(QWidget* formulario, bool opcion = false) const;
    void IndicarOcupado(bool ocupado) const;

    // The run-time error dialog: shows number, description and procedure and returns
    // the answer (Abort/Retry/Ignore, or Retry/Cancel for button set 5).
    int ManejarError(const base::ErrorEjecucion& error, int botones = 0, const QString& procedimiento = {}) const;
};

}  // namespace suitelib
