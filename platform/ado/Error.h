// One provider error, as the connection's Errors collection holds it.
#pragma once

#include <QString>

namespace ado {

class Error {
public:
    // A default error has number 0, native code 0 and empty texts.
    Error() = default;
    // Values are stored as given; failures raised during provider resolution and engine creation
    // pass native code 0.
    Error(int numero, QString descripcion, QString sqlState, int nativo, QString origen)
        : numero_(numero), descripcion_(std::move(descripcion)), sqlState_(std::move(sqlState)),
          nativo_(nativo), origen_(std::move(origen)) {}

    int Number() const { return numero_; }
    const QString& Description() const { return descripcion_; }
    const QString& SQLState() const { return sqlState_; }
    int NativeError() const { return nativo_; }
    const QString& Source() const { return origen_; }

private:
    int numero_ = 0;
    QString descripcion_;
    QString sqlState_;
    int nativo_ = 0;
    QString origen_;
};

}  // namespace ado
