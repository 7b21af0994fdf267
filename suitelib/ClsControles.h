// ClsControles: finding a control of a control array by the field it is bound to.
//
// A control array is any list of pointers to QObject-derived controls (QList, std::vector,
// an initializer list...). Each control names its field in the dynamic property
// "NombreCampo" (set it with AsignarNombreCampo); a control without it has no field.
#pragma once

#include <QObject>
#include <QString>

namespace suitelib {

class ClsControles {
public:
    // Created once on first use and shared.
    static ClsControles& compartido();

    static constexpr const char* PropiedadNombreCampo = "NombreCampo";
    static void AsignarNombreCampo(QObject* control, const QString& nombre);
    static QString NombreCampo(const QObject* control);

    // Index of the control whose field name equals the name (blanks around either and
    // letter case ignored, as for column names); -1 when none, or when the name is blank.
    // When several controls have that field the first one is returned, or the last one
    // with ultimo true.
    template <typename Lista>
    int IndiceControl(const QString& nombre, const Lista& controles, bool ultimo = false) const {
        int encontrado = -1;
        int indice = 0;
        for (const auto* control : controles) {
            if (Coincide(control, nombre)) {
                encontrado = indice;
                if (!ultimo) break;
            }
            ++indice;
        }
        return encontrado;
    }

    // True when the control is bound to the field of that name.
    static bool Coincide(const QObject* control, const QString& nombre);
};

}  // namespace suitelib
