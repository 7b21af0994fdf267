// The exception an engine throws: the provider errors of one failed operation.
#pragma once

#include "platform/ado/Error.h"

#include <exception>
#include <string>
#include <vector>

namespace ado {

class FallaMotor : public std::exception {
public:
    explicit FallaMotor(Error e) : errores_{std::move(e)}, what_(errores_.front().Description().toStdString()) {}
    // Several provider errors of one operation, in the order the provider gave them (not empty).
    explicit FallaMotor(std::vector<Error> errores)
        : errores_(std::move(errores)), what_(errores_.front().Description().toStdString()) {}

    // The first error decides the run-time error raised to the caller.
    const Error& principal() const { return errores_.front(); }
    const std::vector<Error>& errores() const { return errores_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::vector<Error> errores_;
    std::string what_;
};

}  // namespace ado
